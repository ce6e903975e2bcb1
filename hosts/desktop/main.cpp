// nuvelta_desktop: the game in a resizable portrait window (see DesktopWindow.h).
//   nuvelta_desktop [--size WxH] [--assets DIR] [--save-dir DIR] [--stats]
//           [--frames N --shot FILE]   (quit after N frames, keeping the last one)
// Exit codes: 0 done, 2 a bad option or save folder, 3 no display.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "DesktopWindow.h"
#include "SaveFolder.h"
#include "engine/FileService.h"
#include "foundation/ConfigXml.h"

namespace {

int usage(const std::string& why) {
    std::fprintf(stderr,
                 "nuvelta_desktop: %s\nusage: nuvelta_desktop [--size WxH] [--assets DIR] [--save-dir DIR] [--stats] "
                 "[--frames N] [--shot FILE]\n",
                 why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    DesktopOptions options;
    // The generated pack once the build has written it, else the shipped folder.
    const bool packBuilt = std::ifstream(NUVELTA_PACK_ASSETS "/pack.stamp").good();
    options.assets = packBuilt ? NUVELTA_PACK_ASSETS : NUVELTA_DEFAULT_ASSETS;
    std::string error = DesktopOptions::parse(argc, argv, options);
    if (!error.empty()) return usage(error);

    std::string dir = options.saveDir;
    if (dir.empty()) {
        error = SaveFolder::perUserPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), dir);
        if (error.empty()) error = SaveFolder::makePerUser(dir);
    }
    if (error.empty()) error = SaveFolder::check(dir, ConfigXml::saveFileName());
    if (!error.empty()) return usage(error);
    eng::FileService::instance().setWritablePath(dir);
    eng::FileService::instance().setAssetRoot(options.assets);

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "nuvelta_desktop: no display (%s)\n", SDL_GetError());
        return 3;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) std::fprintf(stderr, "nuvelta_desktop: no audio (%s)\n", SDL_GetError());
    TTF_Init();
    int result = 3;
    {
        DesktopWindow window(options);
        if (window.open()) {
            window.launch();
            result = window.run();
        } else {
            std::fprintf(stderr, "nuvelta_desktop: cannot open the window (%s)\n", SDL_GetError());
        }
    }
    TTF_Quit();
    SDL_Quit();
    return result;
}
