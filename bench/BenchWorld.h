#pragma once
// The set-up the game's benchmarks share: a save folder of their own, made under
// NUVELTA_BENCH_DIR (to put the save on another file system) or else the system's
// temporary folder, set as the writable path and removed with the object; the project's
// assets with the English string table; and the stage with its 640 x 1136 view.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/FileService.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/View.h"
#include "foundation/ResourceLoader.h"

namespace bench {

class BenchWorld {
public:
    // The folder is named "<prefix>-XXXXXX"; a folder that cannot be made ends the run.
    explicit BenchWorld(const char* prefix) {
        namespace fs = std::filesystem;
        const char* base = std::getenv("NUVELTA_BENCH_DIR");
        std::string tmpl = (fs::path(base ? base : fs::temp_directory_path().string()) / prefix).string() + "-XXXXXX";
        if (!mkdtemp(tmpl.data())) std::abort();
        dir_ = tmpl;
        eng::FileService::instance().setWritablePath(dir_);
    }
    ~BenchWorld() { std::filesystem::remove_all(dir_); }
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    const std::string& dir() const { return dir_; }

    // The shipped assets, so names and explanations are really filled.
    static void useShippedAssets() {
        namespace fs = std::filesystem;
        eng::FileService::instance().setAssetRoot((fs::path(__FILE__).parent_path().parent_path() / "assets").string());
        ResourceLoader::getInstance()->loadStringResource("language/Config_0.xml");
    }
    // An empty stage with the design view, fixed height.
    static void resetStage() {
        eng::Stage& stage = eng::Stage::instance();
        stage.reset();
        if (!stage.getView()) stage.setView(std::make_unique<eng::View>("Nuvelta", eng::Size(640, 1136)));
        stage.getView()->setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::FixedHeight);
    }
    // A frame of that size without a picture.
    static void frame(const std::string& name, float w, float h) {
        eng::SpriteFrameCache::instance().addSpriteFrame(name, eng::Size(w, h));
    }

private:
    std::string dir_;
};

}  // namespace bench
