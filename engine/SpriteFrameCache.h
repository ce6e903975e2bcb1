#pragma once
// The process-wide registry of sprite frames and plain image sizes.
//
// Frame lists are our own XML (read with tinyxml2), one per atlas texture:
//   <frames texture="atlas.pvr.ccz">
//     <frame name="a.png" x="0" y="0" w="40" h="30" ow="44" oh="32" ox="1" oy="0"
//            rotated="1"/>
//   </frames>
// - the root is <frames>; every child element is a <frame>;
// - name (non-empty), x, y, w and h are required; w and h are >= 0;
// - ow/oh (original size, > 0) default to w/h; ox/oy default to 0; rotated is 0 or 1
//   (also true/false), default 0;
// - texture is relative to the frame list's folder; without it the frame list's name
//   with the extension swapped for ".png" is used; a texture passed to
//   addFramesWithFile overrides both, unless that file is missing under the asset
//   root while the texture the frame list names is there (then that one is used);
// - a later frame of the same name replaces the earlier one (also across files).
// A missing, empty or malformed file registers nothing and returns false.
//
// Frames are never unloaded. Nodes keep a shared reference, so a frame replaced
// later does not change a node that already shows it.
//
// A name that is not registered resolves to a placeholder of kPlaceholderSize and
// the name is recorded (once, in order of first miss) for the harness to read and
// clear; nothing is logged. Plain image files resolve the same way: a registered size
// first, then the PNG header of the file under the asset root, else the placeholder.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Geometry.h"
#include "engine/SpriteFrame.h"

namespace eng {

class SpriteFrameCache {
public:
    static constexpr Size kPlaceholderSize{32.f, 32.f};
    using FramePtr = std::shared_ptr<const SpriteFrame>;

    static SpriteFrameCache& instance();

    // path is resolved with FileService::fullPath (absolute paths stay).
    bool addFramesWithFile(const std::string& path);
    bool addFramesWithFile(const std::string& path, const std::string& textureFile);
    // A frame of the given size with no texture (tests and the harness).
    void addSpriteFrame(const std::string& name, const Size& originalSize);
    void addSpriteFrame(const SpriteFrame& frame);

    // Plain lookups: no placeholder, nothing recorded.
    FramePtr find(const std::string& name) const;
    bool contains(const std::string& name) const { return frames_.count(name) != 0; }

    // What a node shows for name: the frame, or the placeholder with the miss recorded.
    FramePtr resolve(const std::string& name);
    // The same for a plain image file (Sprite::create(file)).
    FramePtr resolveImage(const std::string& file);
    // Size of a plain image file, known before any texture is loaded.
    void registerImageSize(const std::string& file, const Size& size);

    const FramePtr& placeholder() const { return placeholder_; }
    const std::vector<std::string>& missingNames() const { return missing_; }
    void clearMissingNames();

    // Forgets every frame, image size and miss: a fresh cache for the next test.
    void reset();

private:
    SpriteFrameCache();
    void recordMissing(const std::string& name);

    std::unordered_map<std::string, FramePtr> frames_;
    std::unordered_map<std::string, FramePtr> images_;
    std::vector<std::string> missing_;
    std::unordered_set<std::string> missingSet_;
    FramePtr placeholder_;
};

}  // namespace eng
