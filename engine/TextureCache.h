#pragma once
// Loaded pictures by file, and their asynchronous loads.
//
// Rules:
// - addImage(path) loads at once: the size comes from the PNG header of the file
//   (relative names resolve under the asset root). A missing file or one that is not
//   a PNG gives null and nothing is cached. A cached path is not read again.
// - addImageAsync(path, target, done): when the picture is cached, done runs at once,
//   inside the call. Otherwise the file is read, and done runs on the main thread, at
//   step 4 of a later frame (the first one after the request's frame). done runs
//   whatever the result, with null on failure.
// - The target node is retained until then. A deferred completion is delivered only
//   while its target is running; one whose target was removed meanwhile is dropped.
//   A null target means no node to check: always delivered.
// - Completions of one frame run in request order.
// - holdAsync(true) keeps every completion (immediate ones too) until releaseHeld(),
//   which delivers at once, in request order, those whose loads are done, under the
//   same target rule. holdAsync(false) sends those still held to the next frame.
// - The texture-archive key is stored as given, for the reader of encrypted atlases.
// - reset() forgets everything (textures, loads, key, hold). Loads still pending at a
//   Stage::reset() are abandoned: dropped without completion at the next request.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/ArchiveKey.h"

namespace eng {

class Node;
class Texture;

class TextureCache {
public:
    using Completion = std::function<void(Texture*)>;

    static TextureCache& instance();

    Texture* addImage(const std::string& path);
    Texture* getTextureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    std::size_t textureCount() const { return textures_.size(); }

    void addImageAsync(const std::string& path, Node* target, Completion done);
    template <class T>
    void addImageAsync(const std::string& path, T* target, void (T::*done)(Texture*)) {
        static_assert(std::is_base_of<Node, T>::value, "completion targets are nodes");
        addImageAsync(path, static_cast<Node*>(target), Completion([target, done](Texture* t) { (target->*done)(t); }));
    }
    // Requests not yet completed (pending or held).
    std::size_t pendingAsyncCount() const { return pending_.size() + held_.size(); }

    void holdAsync(bool hold);
    bool isHoldingAsync() const { return holding_; }
    std::size_t heldCount() const { return held_.size(); }
    void releaseHeld();

    void setArchiveKey(std::uint32_t k0, std::uint32_t k1, std::uint32_t k2, std::uint32_t k3);
    void setArchiveKey(const ArchiveKey& key) { setArchiveKey(key.parts[0], key.parts[1], key.parts[2], key.parts[3]); }
    bool hasArchiveKey() const { return hasKey_; }
    const ArchiveKey& getArchiveKey() const { return key_; }

    // Runs due completions; the frame hook calls it at step 4.
    void pump();
    void reset();

    // Reads the pixel size from the start of a PNG file; false when it is no PNG.
    static bool readPngSize(const std::string& fullPath, std::uint32_t& wide, std::uint32_t& high);

private:
    TextureCache() = default;
    struct Request {
        Request() = default;
        // Moving hands over the references, so a moved-from request owns nothing.
        Request(Request&& o) noexcept { *this = std::move(o); }
        Request& operator=(Request&& o) noexcept;
        Request(const Request&) = delete;
        Request& operator=(const Request&) = delete;

        std::string path;
        Node* target = nullptr;  // retained
        Completion done;
        Texture* result = nullptr;  // retained once loaded
        std::uint64_t frame = 0;    // frame in which it was asked
        bool loaded = false;
    };
    void ensureHook();
    void deliver(Request& r);
    static void drop(Request& r);

    std::unordered_map<std::string, Texture*> textures_;  // by full path, retained
    std::vector<Request> pending_;
    std::vector<Request> held_;
    std::vector<Request> working_;   // reused by pump()
    std::weak_ptr<char> hookToken_;  // expires when the Stage drops its hooks
    ArchiveKey key_;
    bool hasKey_ = false;
    bool holding_ = false;
};

}  // namespace eng
