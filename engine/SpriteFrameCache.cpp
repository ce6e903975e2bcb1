/*
 * Turns frame-list XML into shared frames and answers lookups from two separate maps, one for
 * atlas frames and one for plain image files. A list is parsed completely into a temporary vector
 * before its frames enter the map, so a bad element leaves the cache as it was. Lookups through
 * resolve and resolveImage fall back to one shared placeholder and note the miss, and both feed
 * the same miss list. Replacing an entry swaps a pointer and leaves the old frame object
 * untouched.
 */
#include "engine/SpriteFrameCache.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/FileService.h"
#include "engine/TextureCache.h"

namespace eng {
namespace {

// The whole attribute must be a finite number: "12px" is an error, not 12.
bool readNumber(const tinyxml2::XMLElement* e, const char* attr, float& out) {
    const char* text = e->Attribute(attr);
    if (!text || !*text) return false;
    char* end = nullptr;
    float v = std::strtof(text, &end);
    // strtof also accepts "inf" and "nan" and turns "1e99" into infinity, so finiteness is tested
    // apart from whether the whole text was consumed. out is written only on success, which lets
    // callers preload a default.
    if (end == text || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Optional attribute: absent keeps the default, present must be valid.
bool readOptionalNumber(const tinyxml2::XMLElement* e, const char* attr, float& out) {
    if (!e->Attribute(attr)) return true;
    return readNumber(e, attr, out);
}

bool readOptionalFlag(const tinyxml2::XMLElement* e, const char* attr, bool& out) {
    const char* text = e->Attribute(attr);
    if (!text) return true;
    // The spelling must match exactly: "TRUE" or an empty value is an error. An absent attribute
    // leaves out as the caller set it.
    if (!std::strcmp(text, "1") || !std::strcmp(text, "true"))
        out = true;
    else if (!std::strcmp(text, "0") || !std::strcmp(text, "false"))
        out = false;
    else
        return false;
    return true;
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    // The trailing slash is kept so a file name can be appended directly: "ui/a.xml" gives "ui/",
    // and "a.xml" gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder, not to an extension: "v1.2/atlas" becomes
    // "v1.2/atlas.png" rather than "v1.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

// Expects a freshly constructed f, because absent optional attributes keep what is there. On
// failure f may be half filled and must be discarded.
bool parseFrame(const tinyxml2::XMLElement* e, SpriteFrame& f) {
    const char* name = e->Attribute("name");
    if (!name || !*name) return false;
    f.name = name;
    float x, y, w, h;
    if (!readNumber(e, "x", x) || !readNumber(e, "y", y) || !readNumber(e, "w", w) || !readNumber(e, "h", h) ||
        w < 0.f || h < 0.f)
        return false;
    f.textureRect = Rect(x, y, w, h);
    // An untrimmed frame needs no original size: with w=40 and h=30 alone, the original is 40 x 30
    // and the offset 0, 0.
    float ow = w, oh = h, ox = 0.f, oy = 0.f;
    if (!readOptionalNumber(e, "ow", ow) || !readOptionalNumber(e, "oh", oh) || !readOptionalNumber(e, "ox", ox) ||
        !readOptionalNumber(e, "oy", oy))
        return false;
    // Only a size that was written out must be positive. w="0" without ow passes with an original
    // width of 0, while ow="0" rejects the frame.
    if ((e->Attribute("ow") && ow <= 0.f) || (e->Attribute("oh") && oh <= 0.f)) return false;
    f.originalSize = Size(ow, oh);
    f.offset = Vec2(ox, oy);
    return readOptionalFlag(e, "rotated", f.rotated);
}

// Width and height from a PNG's header; false for anything that is not a PNG.
bool readPngSize(const std::string& path, Size& out) {
    std::uint32_t w = 0, h = 0;
    if (!TextureCache::readPngSize(path, w, h)) return false;
    out = Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

// The file path serves as both name and texture, and the rectangle covers the whole picture, so
// there is no trimming offset.
std::shared_ptr<const SpriteFrame> imageFrame(const std::string& file, const Size& size) {
    auto f = std::make_shared<SpriteFrame>();
    f->name = file;
    f->originalSize = size;
    f->textureFile = file;
    f->textureRect = Rect(0, 0, size.width, size.height);
    return f;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

// The one placeholder is built here and handed out for every miss. Its name stays empty; the name
// that was asked for is found only in the miss list.
SpriteFrameCache::SpriteFrameCache() {
    auto p = std::make_shared<SpriteFrame>();
    p->originalSize = kPlaceholderSize;
    p->textureRect = Rect(0, 0, kPlaceholderSize.width, kPlaceholderSize.height);
    p->placeholder = true;
    placeholder_ = std::move(p);
}

bool SpriteFrameCache::addFramesWithFile(const std::string& path) { return addFramesWithFile(path, std::string()); }

bool SpriteFrameCache::addFramesWithFile(const std::string& path, const std::string& textureFile) {
    const FileService& files = FileService::instance();
    const std::string text = files.readAll(files.fullPath(path));
    if (text.empty()) return false;
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return false;
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), "frames") != 0) return false;

    const char* attr = root->Attribute("texture");
    // A leading slash means the name is used as it stands. Otherwise, for "ui/a.xml",
    // texture="b.png" gives "ui/b.png", and no texture attribute gives "ui/a.png".
    const std::string named =
        attr && *attr ? (attr[0] == '/' ? std::string(attr) : folderOf(path) + attr) : withPngExtension(path);
    std::string texture = textureFile;
    // A pack that ships its pictures in another format names them: a passed texture
    // that is not there gives way to the named one that is.
    if (!texture.empty() && attr && *attr && !files.exists(files.fullPath(texture)) &&
        files.exists(files.fullPath(named)))
        texture = named;
    // The one-argument overload passes an empty texture and so ends up here.
    if (texture.empty()) texture = named;

    // Everything is checked before anything is registered.
    std::vector<SpriteFrame> parsed;
    // Walks elements only, so XML comments between frames do no harm. A root without children
    // registers nothing and still returns true.
    for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Name(), "frame") != 0) return false;
        SpriteFrame f;
        if (!parseFrame(e, f)) return false;
        f.textureFile = texture;
        parsed.push_back(std::move(f));
    }
    // Registering in list order makes the last of several equal names win.
    for (SpriteFrame& f : parsed) addSpriteFrame(f);
    return true;
}

void SpriteFrameCache::addSpriteFrame(const std::string& name, const Size& originalSize) {
    SpriteFrame f;
    f.name = name;
    f.originalSize = originalSize;
    f.textureRect = Rect(0, 0, originalSize.width, originalSize.height);
    addSpriteFrame(f);
}

// Stores a copy, so the caller may change or drop its frame afterwards. The placeholder flag is
// cleared because anything registered counts as a real picture, even a copy of the placeholder.
void SpriteFrameCache::addSpriteFrame(const SpriteFrame& frame) {
    auto f = std::make_shared<SpriteFrame>(frame);
    f->placeholder = false;
    frames_[frame.name] = std::move(f);
}

SpriteFrameCache::FramePtr SpriteFrameCache::find(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

// A miss is not stored in frames_, so a frame registered later is found by the next call. The
// earlier miss stays listed until it is cleared.
SpriteFrameCache::FramePtr SpriteFrameCache::resolve(const std::string& name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second;
    recordMissing(name);
    return placeholder_;
}

// A size read from a header is kept under the name as asked for, so the file is read once.
// Failures are not kept: each further call tries the file again. An empty name skips the read but
// is still recorded.
SpriteFrameCache::FramePtr SpriteFrameCache::resolveImage(const std::string& file) {
    auto it = images_.find(file);
    if (it != images_.end()) return it->second;
    Size size;
    if (!file.empty() && readPngSize(FileService::instance().fullPath(file), size)) {
        FramePtr f = imageFrame(file, size);
        images_[file] = f;
        return f;
    }
    recordMissing(file);
    return placeholder_;
}

// Replaces any known size, and since resolveImage looks in images_ first, the file's own header is
// then not consulted.
void SpriteFrameCache::registerImageSize(const std::string& file, const Size& size) {
    images_[file] = imageFrame(file, size);
}

// The set answers whether a name is known and the vector keeps the order, so both must change
// together.
void SpriteFrameCache::recordMissing(const std::string& name) {
    if (missingSet_.count(name)) return;
    missingSet_.insert(name);
    missing_.push_back(name);
}

void SpriteFrameCache::clearMissingNames() {
    missing_.clear();
    missingSet_.clear();
}

// Drops only the cache's own references: frames that nodes still hold live on, and the placeholder
// stays.
void SpriteFrameCache::reset() {
    frames_.clear();
    images_.clear();
    clearMissingNames();
}

}  // namespace eng
