#pragma once
// The loading screen between the title and the level map: a white screen with the
// logo, all preloading in one timer 2.0 s after it shows, then the hand-over 0.5 s
// after the marker picture reports back.
#include <cstdint>

#include "engine/Layer.h"
#include "engine/NodeFactory.h"

namespace eng {
class Scene;
class Texture;
}  // namespace eng

class LoadingScene : public eng::Layer {
public:
    static constexpr int kAtlasLoading = 1;
    static constexpr float kPreloadDelay = 2.0f;
    static constexpr float kHandOverDelay = 0.5f;

    static eng::Scene* createScene();
    static LoadingScene* create();
    ~LoadingScene() override = default;
    bool init() override;
    const char* kind() const override { return "LoadingScene"; }

    void addMaterial(float);
    void pvrPlistImageAsyncCallback(eng::Texture* texture);
    void assetsLoaded(float);

    std::int32_t loadsExpected = 1;
    std::int32_t loadsDone = 0;

protected:
    LoadingScene() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
