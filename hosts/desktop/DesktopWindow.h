#pragma once
// The game in a resizable portrait window: SDL events in, the engine's frames and draw
// list out. Mouse as the finger, Escape and Backspace as the Back keys (eng::keycode),
// focus loss or minimising as the background (and back), closing as the application's
// end (which saves), and so are Ctrl+C and the other ending signals. F12 saves a
// screenshot, F3 switches the frame-time display.
// Real time is cut into fixed 1/60 s steps (FrameClock).
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/TouchDriver.h"
#include "engine/View.h"
#include "FrameClock.h"
#include "SdlAudioBackend.h"
#include "SdlRenderer.h"
#include "SdlTextMetrics.h"

class GameApp;

struct DesktopOptions {
    int width = 405, height = 720;
    std::string assets;
    std::string saveDir;
    bool stats = false;
    long frames = -1;  // quit after this many frames; -1: run until closed
    std::string shot;  // screenshot of the last frame
    bool help = false;
    bool version = false;
    // Empty on success.
    static std::string parse(int argc, char** argv, DesktopOptions& o);
    static const char* usage();
};

class DesktopWindow {
public:
    explicit DesktopWindow(const DesktopOptions& o) : options_(o) {}
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window, its renderer and the sound (silent without a device).
    bool open();
    // Creates the application and runs its launch hooks (the file service is set up).
    void launch();
    // The frame loop until the window closes or the game ends. 0, or kExitShotFailed
    // when the picture of the last counted frame could not be written.
    int run();
    static constexpr int kExitShotFailed = 1;

    // Ctrl+C (SIGINT), SIGTERM and SIGHUP (its terminal closed) end the window as closing
    // it does, with the application's end; a second one ends the process at once.
    static void endOnSignals();

    // One turn of the loop, for tests: every queued event, then `steps` frames and a draw.
    void pumpEvents();
    void stepAndDraw(int steps);
    bool quit() const { return quit_; }
    // A point of the window (window coordinates) in design points.
    eng::Vec2 toDesign(int x, int y) const;
    // The window point of a design point: the inverse of toDesign.
    SDL_Point toWindow(eng::Vec2 design) const;
    SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    static eng::View::PixelMap pixelMap(int pixelWidth, int pixelHeight);
    void resized();
    void handle(const SDL_Event& e);
    void toBackground();
    void toForeground();
    void key(int code);
    void screenshot();
    void endApplication();

    DesktopOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlTextMetrics> metrics_;  // labels measure the fonts the renderer draws
    SdlAudioBackend audio_;
    GameApp* app_ = nullptr;  // the stage destroys it at the end
    eng::TouchDriver finger_;
    FrameClock clock_;
    bool background_ = false;
    bool quit_ = false;
    int shots_ = 0;
    double drawMillis_ = 0;
};
