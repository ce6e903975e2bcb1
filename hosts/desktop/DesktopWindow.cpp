/*
 * Runs the game in an SDL window, from reading the options to ending the application. open() makes
 * the window, renderer, text metrics and sound, launch() needs them to start the game, and run()
 * then loops: pumpEvents turns SDL events and a caught signal into touches, keys and life-cycle
 * calls, and stepAndDraw advances the shared stage and draws its list. The stage, dispatcher and
 * audio engine are process-wide singletons, so the destructor unhooks what open() hooked into
 * them. Once quit_ is set, app_ is null and no further event is handled.
 */
#include "DesktopWindow.h"

#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "engine/AudioEngine.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyboardListener.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/TextMetrics.h"
#include "engine/Ticks.h"
#include "foundation/GameApp.h"
#include "menus/WelcomeScene.h"
#include "QuietStderr.h"

const char* DesktopOptions::usage() {
    return "usage: nuvelta_desktop [options]\n"
           "  plays the game in a resizable portrait window\n"
           "  --size WxH       the window's size (default 405x720)\n"
           "  --assets DIR     the asset folder (default: the generated art pack once built, else assets/)\n"
           "  --save-dir DIR   the save folder (default $XDG_DATA_HOME/nuvelta or ~/.local/share/nuvelta)\n"
           "  --stats          show the frame's drawing time\n"
           "  --frames N       play N frames and end (no display needed)\n"
           "  --shot FILE      with --frames: the last frame as a PNG\n"
           "  --help, --version\n"
           "keys: the mouse is the finger; Escape or Backspace = Back; F3 = frame time;\n"
           "      F12 = screenshot (nuvelta-shot-NNN.png in the current folder).\n"
           "Closing the window or Ctrl+C ends the game, which saves.\n";
}

namespace {

// Zero means no signal yet. This is the type the language lets a signal handler write while the
// main code reads it.
volatile std::sig_atomic_t g_endSignal = 0;

// Only notes the signal: neither SDL nor the engine may be called from a handler, so pumpEvents
// does the ending.
void onEndSignal(int sig) { g_endSignal = sig; }

}  // namespace

// Fields without an option keep what o held before. Parsing stops at the first error, leaving the
// options read up to then in o.
std::string DesktopOptions::parse(int argc, char** argv, DesktopOptions& o) {
    std::string error;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--stats") {
            o.stats = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            // Tested ahead of the branches that take a value, so that argv[++i] in them stays
            // inside the array.
            o.version = true;
        } else if ((a == "--size" || a == "--assets" || a == "--save-dir" || a == "--frames" || a == "--shot") &&
                   !hasValue) {
            error = a + " needs a value";
            return error;
        } else if (a == "--size") {
            int w = 0, h = 0;
            char end = 0;
            // The extra %c catches trailing text: "405x720" converts 2 items and passes,
            // "405x720p" converts 3 and "405" only 1, so both are refused.
            if (std::sscanf(argv[++i], "%dx%d%c", &w, &h, &end) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size wants WxH, each 64 to 8192";
                return error;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--assets") {
            o.assets = argv[++i];
        } else if (a == "--save-dir") {
            o.saveDir = argv[++i];
        } else if (a == "--frames") {
            char* end = nullptr;
            o.frames = std::strtol(argv[++i], &end, 10);
            // *end is the first character not read, so "12a" fails on it; an empty value reads as
            // 0 and fails the range test.
            if (!end || *end || o.frames < 1) {
                error = "--frames wants a positive number";
                return error;
            }
        } else if (a == "--shot") {
            o.shot = argv[++i];
        } else {
            error = "unknown option " + a;
            return error;
        }
    }
    // Checked after the loop so that --shot may come before --frames. frames starts at -1, so not
    // given also lands here.
    if (!o.shot.empty() && o.frames <= 0) error = "--shot goes with --frames N (the picture of the last frame)";
    return error;
}

// Also runs after an open() that failed halfway, hence the null checks. The singletons are
// unhooked first because they point at members about to die, and the SDL renderer goes only after
// the object that draws through it.
DesktopWindow::~DesktopWindow() {
    if (metrics_ && &eng::TextMetrics::current() == metrics_.get()) eng::TextMetrics::setCurrent(nullptr);
    eng::AudioEngine::instance().setBackend(nullptr);
    metrics_.reset();  // before the renderer, whose fonts it measures
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
}

// On failure what was already made stays in the members for the destructor. A software renderer is
// tried when no accelerated one can be had.
bool DesktopWindow::open() {
    window_ = SDL_CreateWindow("Nuvelta", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return false;
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) return false;
    renderer_ = std::make_unique<SdlRenderer>(sdl_);
    metrics_ = std::make_unique<SdlTextMetrics>(renderer_->fonts());
    eng::TextMetrics::setCurrent(metrics_.get());
    bool sound;
    {
        QuietStderr quiet;  // the audio library's own lines about the missing device
        sound = audio_.open();
    }
    // Missing sound does not fail open(): the game plays on, and the backend is set either way.
    if (!sound) std::fprintf(stderr, "nuvelta_desktop: no sound (%s)\n", SDL_GetError());
    eng::AudioEngine::instance().setBackend(&audio_);
    return true;
}

void DesktopWindow::resized() {
    int w = 0, h = 0;
    // Asks for pixels, not window points; the two differ on high-density screens. The view is null
    // until the application has made one.
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    eng::Stage& stage = eng::Stage::instance();
    stage.setScreenSize(eng::Size(float(w), float(h)));
    if (eng::View* view = stage.getView()) view->setFrameSize(eng::Size(float(w), float(h)));
}

eng::Vec2 DesktopWindow::toDesign(int x, int y) const {
    // Window points to pixels (high-density screens), then pixels to design points.
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_, &pw, &ph);
    // With a 405x720 window drawn at 810x1440 pixels, the point (100, 200) becomes pixel (200,
    // 400). A size of 0 skips the scaling instead of dividing by it.
    const float px = ww > 0 ? float(x) * pw / ww : float(x), py = wh > 0 ? float(y) * ph / wh : float(y);
    return pixelMap(pw, ph).toDesign(eng::Vec2(px, py));
}

eng::View::PixelMap DesktopWindow::pixelMap(int pw, int ph) {
    // The view's own map of the drawn pixels: through the bands of a window taller than the design.
    const eng::View* view = eng::Stage::instance().getView();
    if (view) return view->pixelMap(eng::Size(float(pw), float(ph)));
    eng::View::PixelMap same;
    // Without a view, the origin is the bottom left corner of the output, as SDL's pixel rows
    // count downwards.
    same.origin = eng::Vec2(0, float(ph));
    return same;
}

// Press and release go out together, so the game never sees one of these keys held; the real
// key-up event is not used.
void DesktopWindow::key(int code) {
    eng::EventDispatcher::instance().keyPressed(code);
    eng::EventDispatcher::instance().keyReleased(code);
}

// Minimising can bring both a minimised and a focus-lost event; background_ lets only the first
// through. app_ is null before launch() and after the end, when there is nobody to tell.
void DesktopWindow::toBackground() {
    if (background_ || !app_ || eng::Stage::instance().hasEnded()) return;
    background_ = true;
    // The button may come up while another window has the focus, so the touch is ended here and
    // not left hanging.
    if (finger_.isDown()) finger_.release();
    app_->applicationDidEnterBackground();
}

void DesktopWindow::toForeground() {
    if (!background_ || !app_ || eng::Stage::instance().hasEnded()) return;
    background_ = false;
    app_->applicationWillEnterForeground();
}

void DesktopWindow::screenshot() {
    char name[64];
    // Counted up before use, so the first picture is 001; a failed one uses up its number too.
    std::snprintf(name, sizeof name, "nuvelta-shot-%03d.png", ++shots_);
    if (renderer_->saveScreenshot(name))
        std::printf("screenshot %s\n", name);
    else
        std::fprintf(stderr, "nuvelta_desktop: screenshot %s failed\n", name);
}

void DesktopWindow::endApplication() {
    eng::Stage& stage = eng::Stage::instance();
    if (!stage.hasEnded()) {
        stage.startAnimation();  // a loop stopped in the background would never end
        stage.end();
        // The loop in run() stops once quit_ is set, so the frame that follows end() has to be
        // stepped here.
        stage.step(eng::kTicksPerFrame60);
    }
    app_ = nullptr;
    quit_ = true;
}

void DesktopWindow::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: endApplication(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: resized(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: toBackground(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: toForeground(); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) finger_.press(toDesign(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (finger_.isDown()) finger_.move(toDesign(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A button-up whose touch was already ended by toBackground finds no finger down and
            // is dropped.
            if (e.button.button == SDL_BUTTON_LEFT && finger_.isDown())
                finger_.release(toDesign(e.button.x, e.button.y));
            break;
        case SDL_KEYDOWN:
            // Holding Escape must give one Back, not a stream of them.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE) key(eng::keycode::kBack);
            if (e.key.keysym.sym == SDLK_BACKSPACE) key(eng::keycode::kBackspace);
            if (e.key.keysym.sym == SDLK_F12) screenshot();
            if (e.key.keysym.sym == SDLK_F3)
                eng::Stage::instance().setDisplayStats(!eng::Stage::instance().isDisplayStats());
            break;
        default: break;
    }
}

void DesktopWindow::launch() {
    eng::Stage& stage = eng::Stage::instance();
    // The stage needs the window's size before the application's launch hooks run, as the game
    // builds its view from it. This uses the SDL renderer, so open() must have succeeded.
    resized();
    eng::Log::debug("main", "launching Nuvelta");
    app_ = new GameApp(&WelcomeScene::createScene);
    stage.setApplication(app_);
    app_->initContextAttributes();
    app_->applicationDidFinishLaunching();
    resized();  // the game made its view from the screen size; keep it in step
    if (options_.stats) stage.setDisplayStats(true);
}

void DesktopWindow::endOnSignals() {
    struct sigaction sa {};
    sa.sa_handler = onEndSignal;
    sa.sa_flags = SA_RESETHAND;  // the second one is not caught
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
}

void DesktopWindow::pumpEvents() {
    // The signal comes before the queue, and the queue is left as soon as quit_ is set: later
    // events would reach a game that has ended.
    if (g_endSignal && !quit_) endApplication();
    SDL_Event e;
    while (!quit_ && SDL_PollEvent(&e)) handle(e);
}

void DesktopWindow::stepAndDraw(int steps) {
    eng::Stage& stage = eng::Stage::instance();
    // The game may end itself in any step, so the rest of the batch is then dropped and nothing is
    // drawn.
    for (int i = 0; i < steps && !stage.hasEnded(); ++i) stage.step(eng::kTicksPerFrame60);
    if (stage.hasEnded()) {
        app_ = nullptr;
        quit_ = true;
        return;
    }
    // No step means nothing new to show: the last presented picture stays up.
    if (steps <= 0 || !stage.getView()) return;
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    if (stage.isDisplayStats()) {
        char text[64];
        // The text is set before the frame is drawn, so the time shown is that of the previous
        // draw, 0.00 at first.
        std::snprintf(text, sizeof text, "draw %.2f ms  %zu commands", drawMillis_, stage.drawList().size());
        renderer_->setOverlayText(text);
    } else {
        renderer_->setOverlayText(std::string());
    }
    renderer_->render(stage.drawList(), *stage.getView());
    // Taken before the present, so that call's time is not counted as drawing.
    drawMillis_ = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    SDL_RenderPresent(sdl_);
}

int DesktopWindow::run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long frames = 0;
    int result = 0;
    while (!quit_) {
        pumpEvents();
        if (quit_) break;
        const auto now = Clock::now();
        const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - last).count();
        last = now;
        // A run of counted frames steps exactly once a loop, as the runner does.
        const int steps = options_.frames > 0 ? 1 : clock_.advance(elapsed);
        stepAndDraw(steps);
        if (quit_) break;
        frames += steps;
        if (options_.frames > 0 && frames >= options_.frames) {
            // The picture is taken before the application is ended below, while the stage still
            // has its last frame.
            if (!options_.shot.empty() && !renderer_->saveScreenshot(options_.shot)) {
                std::fprintf(stderr, "nuvelta_desktop: screenshot %s failed\n", options_.shot.c_str());
                result = kExitShotFailed;
            }
            break;
        }
        // Sleep until the next step is due.
        const std::int64_t wait = FrameClock::kStepMicros - clock_.pendingMicros();
        // With 5000 microseconds pending, 11667 are left, so it sleeps 11 ms. A millisecond or
        // less is not slept; the loop just comes round again.
        if (options_.frames <= 0 && wait > 1000) SDL_Delay(static_cast<Uint32>(wait / 1000));
    }
    // Leaving after the last counted frame has not ended the application yet; quitting by event or
    // signal has.
    if (!eng::Stage::instance().hasEnded()) endApplication();
    return result;
}

SDL_Point DesktopWindow::toWindow(eng::Vec2 design) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_, &pw, &ph);
    const eng::Vec2 p = pixelMap(pw, ph).toPixels(design);
    const float px = p.x, py = p.y;
    // The reverse scaling: at 810x1440 pixels in a 405x720 window, pixel (200, 400) gives (100,
    // 200). The cast cuts off fractions, so a round trip can be slightly off.
    return SDL_Point{static_cast<int>(pw > 0 ? px * ww / pw : px), static_cast<int>(ph > 0 ? py * wh / ph : py)};
}
