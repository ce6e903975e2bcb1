// Runs the game without a window: a virtual clock of exact 1/60 s frames, the null
// renderer and the recording sound and host back ends. For scripted runs and for
// looking at a run from the command line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/FileService.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/Ticks.h"
#include "foundation/GameApp.h"
#include "foundation/SharedConstants.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: nuvelta_headless [--seconds S] [--screen WxH] [--writable DIR] [--assets DIR]\n"
                 "  runs the game for S seconds of virtual time (default 5) and prints what ran\n");
}

bool parseScreen(const char* text, eng::Size& out) {
    int w = 0, h = 0;
    if (std::sscanf(text, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w > 10000 || h > 10000) return false;
    out = eng::Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

void printTree(const eng::Node* n, int depth) {
    std::printf("%*s%s", depth * 2, "", n->kind());
    if (n->getTag() != eng::Node::kNoTag) std::printf(" #%d", n->getTag());
    std::printf(" (%.1f, %.1f)%s\n", static_cast<double>(n->getPositionX()),
                static_cast<double>(n->getPositionY()), n->isVisible() ? "" : " hidden");
    for (const eng::Node* c : n->getChildren()) printTree(c, depth + 1);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 5.0;
    eng::Size screen(kDesignWidth, kDesignHeight);
    std::string writable = ".";
    std::string assets = "assets";
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--seconds") && hasValue) {
            char* end = nullptr;
            seconds = std::strtod(argv[++i], &end);
            if (!end || *end || !(seconds >= 0.0) || seconds > 86400.0) {
                usage();
                return 2;
            }
        } else if (!std::strcmp(argv[i], "--screen") && hasValue) {
            if (!parseScreen(argv[++i], screen)) {
                usage();
                return 2;
            }
        } else if (!std::strcmp(argv[i], "--writable") && hasValue) {
            writable = argv[++i];
        } else if (!std::strcmp(argv[i], "--assets") && hasValue) {
            assets = argv[++i];
        } else {
            usage();
            return 2;
        }
    }

    eng::Log::setEcho(true);
    eng::FileService::instance().setWritablePath(writable);
    eng::FileService::instance().setAssetRoot(assets);
    eng::Stage& stage = eng::Stage::instance();
    stage.setScreenSize(screen);

    // The platform's launch callback: one debug line, then the application object.
    eng::Log::debug("main", "launching Nuvelta");
    auto* app = new GameApp();
    stage.setApplication(app);
    app->initContextAttributes();
    if (!app->applicationDidFinishLaunching()) return 1;

    const long frames = static_cast<long>(seconds * 60.0 + 0.5);
    for (long f = 0; f < frames && !stage.hasEnded(); ++f) stage.step(eng::kTicksPerFrame60);

    std::printf("frames %llu, virtual time %.3f s\n", static_cast<unsigned long long>(stage.frameCount()),
                static_cast<double>(stage.virtualTime()) / static_cast<double>(eng::kTicksPerSecond));
    if (const eng::Scene* scene = stage.getRunningScene()) printTree(scene, 0);
    if (!stage.hasEnded()) {
        stage.end();
        stage.step(eng::kTicksPerFrame60);  // destroys the application, which saves
    }
    return 0;
}
