// nuvelta_desktop: the game in a resizable portrait window (see DesktopWindow.h).
//   nuvelta_desktop [--size WxH] [--assets DIR] [--save-dir DIR] [--stats]
//           [--frames N [--shot FILE]]   (quit after N frames, keeping the last one)
// Exit codes: 0 done, 1 the --shot picture could not be written, 2 a bad option or save
// folder (another program playing on it included), 3 no display.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/FileService.h"
#include "DesktopWindow.h"
#include "HostSetup.h"
#include "QuietStderr.h"

namespace {

constexpr int kExitBadInput = 2;
constexpr int kExitNoDisplay = 3;

int usage(const std::string& why) {
    std::fprintf(stderr, "nuvelta_desktop: %s\n%s", why.c_str(), DesktopOptions::usage());
    return kExitBadInput;
}

// SDL falls back to these when it finds no display: they draw, but nobody sees it.
bool offScreen(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// A window started from a desktop may have no terminal to read: with a display the
// reason is also shown in a message box.
int refuse(const std::string& why, bool onScreen) {
    std::fprintf(stderr, "nuvelta_desktop: %s\n", why.c_str());
    if (onScreen) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Nuvelta", why.c_str(), nullptr);
    SDL_Quit();
    return kExitBadInput;
}

}  // namespace

int main(int argc, char** argv) {
    DesktopOptions options;
    std::string error = DesktopOptions::parse(argc, argv, options);
    if (!error.empty()) return usage(error);
    if (options.help) {
        std::fputs(DesktopOptions::usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("nuvelta_desktop %s\n", NUVELTA_VERSION);
        return 0;
    }
    error = HostSetup::assetFolder(options.assets, NUVELTA_PACK_ASSETS, NUVELTA_DEFAULT_ASSETS, options.assets);
    if (!error.empty()) return usage(error);

    bool video;
    {
        QuietStderr quiet;  // the lines of the display libraries SDL tries and finds absent
        video = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (!video) {
        std::fprintf(stderr, "nuvelta_desktop: no display (%s)\n", SDL_GetError());
        return kExitNoDisplay;
    }
    // Before the save folder is touched: a window nobody sees would play on and save.
    const bool onScreen = !offScreen(SDL_GetCurrentVideoDriver());
    const char* askedDriver = std::getenv("SDL_VIDEODRIVER");
    if (!onScreen && options.frames <= 0 && !(askedDriver && *askedDriver)) {
        std::fprintf(stderr,
                     "nuvelta_desktop: no display (SDL fell back to its %s video driver, nothing would show); "
                     "--frames N or SDL_VIDEODRIVER=offscreen plays off-screen anyway\n",
                     SDL_GetCurrentVideoDriver());
        SDL_Quit();
        return kExitNoDisplay;
    }

    // Held until the window ends: a second program on this folder is refused.
    SaveFolderLock lock;
    std::string dir;
    error = HostSetup::saveFolder(options.saveDir, false, lock, dir);
    if (!error.empty()) return refuse(error, onScreen);
    eng::FileService::instance().setWritablePath(dir);
    eng::FileService::instance().setAssetRoot(options.assets);

    {
        QuietStderr quiet;  // the window says "no sound" itself when there is no device
        SDL_InitSubSystem(SDL_INIT_AUDIO);
    }
    TTF_Init();
    DesktopWindow::endOnSignals();  // over SDL's own, which know no SIGHUP
    int result = kExitNoDisplay;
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
