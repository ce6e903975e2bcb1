/*
 * Keeps one retained texture per full path and answers asynchronous requests from a frame hook.
 * Requests that must load wait in pending_; pump() moves those of earlier frames to working_,
 * loads each through addImage() and passes it to deliver(), or to held_ while completions are
 * held. A queued request owns a reference to its target and, once loaded, to its result. Request
 * has no destructor that gives these up, so each must go through deliver() or drop() before its
 * queue is cleared.
 */
#include "engine/TextureCache.h"

#include <cstdio>
#include <iterator>
#include <utility>

#include "engine/FileService.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/Texture.h"

namespace eng {
namespace {

// Each byte is widened before the shift, as a plain unsigned char would be promoted to a signed
// int; 00 00 01 00 gives 256.
std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

}  // namespace

// Overwrites this request's pointers without releasing them, so the destination must own nothing.
// The queues meet this because erase and insert assign onto elements already moved from.
TextureCache::Request& TextureCache::Request::operator=(Request&& o) noexcept {
    if (this == &o) return *this;
    path = std::move(o.path);
    target = std::exchange(o.target, nullptr);
    done = std::move(o.done);
    result = std::exchange(o.result, nullptr);
    frame = o.frame;
    loaded = o.loaded;
    return *this;
}

TextureCache& TextureCache::instance() {
    // Never destroyed: completions and hooks may still reach it while statics go away.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

bool TextureCache::readPngSize(const std::string& fullPath, std::uint32_t& wide, std::uint32_t& high) {
    // Signature, then the first chunk, which must be a 13-byte IHDR: width, height, ...
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Eight signature bytes, then four each for chunk length, chunk type, width and height, so the
    // size starts at offset 16. On failure wide and high stay untouched.
    unsigned char head[24];
    std::FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) return false;
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (got != sizeof head) return false;
    for (int i = 0; i < 8; ++i)
        if (head[i] != kSignature[i]) return false;
    if (bigEndian32(head + 8) != 13u) return false;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
    const std::uint32_t w = bigEndian32(head + 16);
    const std::uint32_t h = bigEndian32(head + 20);
    // PNG sizes are 1 to 2^31 - 1.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    wide = w;
    high = h;
    return true;
}

Texture* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    const std::string full = FileService::instance().fullPath(path);
    auto it = textures_.find(full);
    // The key is the full path, so two names that resolve to one file share a texture, which keeps
    // the name it was first asked by.
    if (it != textures_.end()) return it->second;
    std::uint32_t w = 0, h = 0;
    if (!readPngSize(full, w, h)) return nullptr;
    Texture* t = Texture::create(path, full, w, h);
    if (!t) return nullptr;
    // create() left only an autoreleased reference; this one is the cache's own and lasts until
    // the entry is removed.
    t->retain();
    textures_.emplace(full, t);
    return t;
}

Texture* TextureCache::getTextureForKey(const std::string& path) const {
    if (path.empty()) return nullptr;
    auto it = textures_.find(FileService::instance().fullPath(path));
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& path) {
    if (path.empty()) return;
    auto it = textures_.find(FileService::instance().fullPath(path));
    if (it == textures_.end()) return;
    Texture* t = it->second;
    textures_.erase(it);
    t->release();
}

void TextureCache::removeAllTextures() {
    auto all = std::move(textures_);
    textures_.clear();
    for (auto& entry : all) entry.second->release();
}

void TextureCache::addImageAsync(const std::string& path, Node* target, Completion done) {
    Texture* cached = getTextureForKey(path);
    if (cached && !holding_) {
        if (done) done(cached);
        return;
    }
    Request r;
    r.path = path;
    r.target = target;
    r.done = std::move(done);
    r.frame = Stage::instance().frameCount();
    if (target) target->retain();
    ensureHook();
    if (cached) {  // held
        // The request's own reference keeps the texture alive if the cache removes it during the
        // hold.
        cached->retain();
        r.result = cached;
        r.loaded = true;
        // Behind loads still pending it waits its turn, so that order is kept.
        if (pending_.empty()) {
            held_.push_back(std::move(r));
            return;
        }
    }
    pending_.push_back(std::move(r));
}

void TextureCache::ensureHook() {
    if (!hookToken_.expired()) return;
    // The Stage dropped its hooks (reset): what was pending belongs to the old run.
    auto stale = std::move(pending_);
    pending_.clear();
    for (Request& r : stale) drop(r);
    // The hook's copy is the token's sole owner once this call returns, so hookToken_ expires when
    // the hook is destroyed. While it lives no second hook is added, even after reset().
    auto token = std::make_shared<char>(0);
    hookToken_ = token;
    Stage::instance().addFrameHook([token] { TextureCache::instance().pump(); });
}

void TextureCache::pump() {
    if (pending_.empty()) return;
    // Only requests of earlier frames: one asked during this step waits a frame.
    const std::uint64_t now = Stage::instance().frameCount();
    // pending_ is in order of request frame, so the due requests form a prefix: with frames 7, 7,
    // 8 at frame 8, due becomes 2.
    std::size_t due = 0;
    while (due < pending_.size() && pending_[due].frame < now) ++due;
    if (due == 0) return;
    working_.insert(working_.end(), std::make_move_iterator(pending_.begin()),
                    std::make_move_iterator(pending_.begin() + static_cast<std::ptrdiff_t>(due)));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
    // Index loop: a completion may reset the cache, which empties working_.
    for (std::size_t i = 0; i < working_.size(); ++i) {
        Request& r = working_[i];
        // A cached texture queued behind other loads, or one back from a hold, already has its
        // result and is not read again.
        if (!r.loaded) {
            r.loaded = true;
            r.result = addImage(r.path);
            if (r.result) r.result->retain();
        }
        if (holding_)
            held_.push_back(std::move(r));
        else
            deliver(r);
    }
    working_.clear();
}

void TextureCache::deliver(Request& r) {
    // Taken out first: the completion may reset the cache and clear the queue it is in.
    Completion done = std::move(r.done);
    Node* target = r.target;
    Texture* result = r.result;
    r.target = nullptr;
    r.result = nullptr;
    if (done && (!target || target->isRunning())) done(result);
    // Released only after done has run, so target and result outlive their own completion even
    // when it removes the node or empties the cache.
    if (target) target->release();
    if (result) result->release();
}

void TextureCache::drop(Request& r) {
    if (r.target) r.target->release();
    if (r.result) r.result->release();
    r.target = nullptr;
    r.result = nullptr;
}

void TextureCache::holdAsync(bool hold) {
    holding_ = hold;
    if (hold || held_.empty()) return;
    // Back in front of the queue: they are older than anything pending.
    ensureHook();
    pending_.insert(pending_.begin(), std::make_move_iterator(held_.begin()), std::make_move_iterator(held_.end()));
    held_.clear();
}

void TextureCache::releaseHeld() {
    // Moved to a local batch, so a completion may add to held_ or reset the cache without
    // disturbing this loop.
    std::vector<Request> batch = std::move(held_);
    held_.clear();
    for (Request& r : batch) deliver(r);
}

void TextureCache::setArchiveKey(std::uint32_t k0, std::uint32_t k1, std::uint32_t k2, std::uint32_t k3) {
    key_ = ArchiveKey{{k0, k1, k2, k3}};
    hasKey_ = true;
}

void TextureCache::reset() {
    auto pending = std::move(pending_);
    auto held = std::move(held_);
    pending_.clear();
    held_.clear();
    for (Request& r : pending) drop(r);
    for (Request& r : held) drop(r);
    // Requests that pump() has already delivered or moved to held_ have null pointers here, so
    // nothing is released twice. Emptying working_ then ends pump()'s loop when a completion
    // called this.
    for (Request& r : working_) drop(r);
    working_.clear();
    removeAllTextures();
    key_ = ArchiveKey();
    hasKey_ = false;
    holding_ = false;
}

}  // namespace eng
