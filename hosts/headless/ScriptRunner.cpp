/*
 * Starts the game in this process and plays a parsed script against it, writing what happens to
 * the event log. The run sets up save folder, clock and random seed, launches the application,
 * carries out the commands in order until one fails, and then ends the application. Time moves
 * when frames are stepped, and after each frame and each command a poll collects new scenes,
 * sounds, host calls and log lines. Polling remembers how far it has read in each source, so
 * nothing it has logged is logged again.
 */
#include "ScriptRunner.h"

#include <algorithm>
#include <cstdio>

#include "engine/AudioEngine.h"
#include "engine/EventDispatcher.h"
#include "engine/FileService.h"
#include "engine/HeadlessAudioBackend.h"
#include "engine/HostInbox.h"
#include "engine/KeyboardListener.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NodeQuery.h"
#include "engine/Random.h"
#include "engine/RecordingHostSeam.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/TextMetrics.h"
#include "engine/Ticks.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameApp.h"
#include "menus/WelcomeScene.h"
#include "SaveValueNames.h"
#include "SdlRenderer.h"
#include "SdlTextMetrics.h"

namespace {

using Op = eng::HeadlessAudioBackend::Op;

std::string pointText(double x, double y) {
    char text[64];
    // %g drops needless zeros and keeps six significant digits, so a point reads "(320, 568.5)".
    std::snprintf(text, sizeof text, "(%g, %g)", x, y);
    return text;
}

std::string pointText(eng::Vec2 p) { return pointText(p.x, p.y); }

std::string dateText(const eng::LocalDate& d) {
    char text[48];
    // Undoes the year offset of LocalDate: {124, 2, 29} prints as 2024-02-29.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.yearsSince1900 + 1900, d.month, d.day);
    return text;
}

// A node as the log names it: kind, tag and what it shows.
std::string nodeText(const eng::Node* n) {
    std::string s = n->kind();
    if (n->getTag() != eng::Node::kNoTag) s += " #" + std::to_string(n->getTag());
    const std::string look = eng::NodeQuery::looks(n);
    if (!look.empty()) s += " " + look;
    return s;
}

// Who took a touch, as the log names them.
std::string takerText(const eng::TouchDriver::Report& r) {
    // The order matters when several fields are set: a menu item is the most telling name, then
    // the listener's node, then the owner of a fixed listener. tapNode picks its covering node in
    // the same order.
    if (r.menuItem) return "menu item " + nodeText(r.menuItem);
    if (r.node) return "listener of " + nodeText(r.node);
    if (r.owner) return "fixed listener of " + nodeText(r.owner);
    if (r.accepted) return "a listener without a node";
    return "nobody";
}

std::string screenText() {
    const eng::Stage& stage = eng::Stage::instance();
    const eng::Vec2 o = stage.getVisibleOrigin();
    const eng::Size s = stage.getVisibleSize();
    // Gives two opposite corners, origin and origin plus size, not a width and height.
    return pointText(o) + " to " + pointText(o.x + s.width, o.y + s.height);
}

// Press and release follow each other with no frame between them, so a key is never left down.
void key(int code) {
    eng::EventDispatcher::instance().keyPressed(code);
    eng::EventDispatcher::instance().keyReleased(code);
}

}  // namespace

// Names the running scene by its oldest child, the one with the lowest order of arrival, whatever
// place it has in the child list. A scene without children gives its own kind, and no running
// scene gives an empty string.
std::string ScriptRunner::sceneKind() {
    const eng::Scene* scene = eng::Stage::instance().getRunningScene();
    if (!scene) return "";
    const eng::Node* first = nullptr;
    for (const eng::Node* child : scene->getChildren())
        if (!first || child->getOrderOfArrival() < first->getOrderOfArrival()) first = child;
    return first ? first->kind() : scene->kind();
}

ScriptRunner::ScriptRunner(EventLog& log) : log_(log) {}
ScriptRunner::~ScriptRunner() {
    // The current text measure is a global pointer, and ours dies with this object, so it is
    // withdrawn first. If another one has been installed since, it is left alone.
    if (metrics_ && &eng::TextMetrics::current() == metrics_.get()) eng::TextMetrics::setCurrent(nullptr);
}

// Draws the stage's current draw list and writes it to the file named in the command. No frame is
// stepped, so taking a picture does not move the game on.
bool ScriptRunner::shot(const ScriptCommand& c) {
    const int w = static_cast<int>(screen_.width), h = static_cast<int>(screen_.height);
    // Normally run has made the renderer already; this is a second try if that failed.
    if (!renderer_) renderer_ = SdlRenderer::offscreen(w, h);
    const eng::View* view = eng::Stage::instance().getView();
    if (!renderer_ || !view) return fail(c, "a picture of the screen", "no renderer or view");
    renderer_->render(eng::Stage::instance().drawList(), *view);
    if (!renderer_->saveScreenshot(c.text)) return fail(c, "the screenshot written", "cannot write " + c.text);
    event("shot " + c.text + " (" + std::to_string(w) + "x" + std::to_string(h) + ", " +
          std::to_string(eng::Stage::instance().drawList().size()) + " draw commands)");
    // Told after the file has been written, so an observer can count on its being there.
    if (shotObserver_) shotObserver_(c.text, *renderer_, eng::Stage::instance().drawList());
    return true;
}

// Plays the whole script and returns the exit code. The commands are expected to come from
// ScriptParser, because execute relies on its checks, such as indices that are not negative.
int ScriptRunner::run(const Setup& setup, const std::vector<ScriptCommand>& commands) {
    if (std::any_of(commands.begin(), commands.end(), [](const ScriptCommand& c) { return c.op == ScriptOp::Shot; })) {
        // The shots' renderer from the start: the measure shares its fonts.
        renderer_ = SdlRenderer::offscreen(static_cast<int>(setup.screen.width), static_cast<int>(setup.screen.height));
        // Installed before boot, so the game is measured with it from launch. Without a renderer
        // the measure is still made, on its own, and the shot command reports the failure when it
        // is reached. A script with no shot leaves the current measure as it was.
        metrics_ =
            renderer_ ? std::make_unique<SdlTextMetrics>(renderer_->fonts()) : std::make_unique<SdlTextMetrics>();
        eng::TextMetrics::setCurrent(metrics_.get());
    }
    boot(setup);
    bool failed = false;
    for (const ScriptCommand& c : commands) {
        failed = !execute(c);
        // Polled before the loop is left, so what a failing command set off is still logged.
        poll();
        if (failed) break;
    }
    // Runs after a failure as well, so the application is ended either way.
    finish();
    return failed ? kExitFailed : kExitDone;
}

// Prepares the services and launches the game; the order carries meaning. The save is read as the
// baseline before the watcher becomes the file back end, and both happen before launch, so the
// game's first write is already compared and logged.
void ScriptRunner::boot(const Setup& setup) {
    eng::FileService& files = eng::FileService::instance();
    files.setWritablePath(setup.saveDir);
    files.setAssetRoot(setup.assets);
    saveWatch_.watch(
        ConfigXml::savePath(),
        [this](const std::vector<SaveWatch::Value>& changed) {
            poll();  // what happened before the write is logged before it
            logSaveWrite(changed);
        },
        [this](const std::string& aside) {
            poll();
            event("save file unreadable: kept aside as " + aside);
        });
    files.setOps(&saveWatch_);
    // Clock and seed are set before the application object exists, so launch code already sees the
    // chosen time and random numbers.
    eng::WallClock::instance().setManual(setup.time, setup.date);
    eng::Random::instance().seed(setup.seed);
    eng::Stage& stage = eng::Stage::instance();
    stage.setScreenSize(setup.screen);
    screen_ = setup.screen;

    // The platform's launch callback: one debug line, then the application object.
    eng::Log::debug("main", "launching Nuvelta");
    auto* app = new GameApp(&WelcomeScene::createScene);
    stage.setApplication(app);
    app_ = app;
    app->initContextAttributes();
    app->applicationDidFinishLaunching();
    poll();
    // One frame passes before the first script command runs.
    stepFrames(1);
}

// Logs the values one save changed, folding long runs. Neighbours belong to a run when section and
// value agree: game10_1 to game10_5 all set to 0 give "save Game10 game10_1 .. game10_5 (level
// stars, 5 values) = 0". Three equal values still get a line each; four are folded.
void ScriptRunner::logSaveWrite(const std::vector<SaveWatch::Value>& changed) {
    if (changed.empty()) event("save written, no value changed");
    // A long run of one section's keys set to one value (a first-run migration) is one line.
    constexpr std::size_t kShortRun = 3;
    for (std::size_t i = 0; i < changed.size();) {
        const SaveWatch::Value& v = changed[i];
        std::size_t end = i + 1;
        while (end < changed.size() && changed[end].section == v.section && changed[end].decoded == v.decoded) ++end;
        if (end - i > kShortRun) {
            // The group name is taken from the run's first key and left out when that key is in no
            // family.
            const std::string group = SaveValueNames::groupOf(v.section, v.key);
            event("save " + v.section + " " + v.key + " .. " + changed[end - 1].key + " (" +
                  (group.empty() ? "" : group + ", ") + std::to_string(end - i) + " values) = " + v.decoded);
            i = end;
        } else {
            event("save " + SaveValueNames::labelled(v.section, v.key) + " = " + v.decoded);
            // Advances by one, not to end. The rest of a short run is measured again and is
            // shorter still, so it also comes out line by line.
            ++i;
        }
    }
}

// Ends the application if it has not ended yet, then detaches this object from the global
// services.
void ScriptRunner::finish() {
    eng::Stage& stage = eng::Stage::instance();
    if (!stage.hasEnded()) {
        // The game may have asked for the end itself (Back on the title).
        if (!stage.isEnding()) event("script done: ending the application");
        // A loop stopped in the background would never reach the end.
        stage.startAnimation();
        stage.end();
        // Asking for the end does not complete it; the loop has to take one more step to get
        // there.
        stage.step(eng::kTicksPerFrame60);
    }
    // Must come before the pointers are dropped, so that events of the shutdown reach the log.
    poll();
    app_ = nullptr;
    // The file service is global, while the watcher is a member of this object. Leaving it
    // installed would leave a dangling pointer after the runner is gone.
    eng::FileService::instance().setOps(nullptr);
}

// Steps up to n frames and stops early once the application has ended. Polling after each frame,
// not after the batch, gives events the number of the frame they belong to.
void ScriptRunner::stepFrames(long n) {
    eng::Stage& stage = eng::Stage::instance();
    for (long i = 0; i < n && !stage.hasEnded(); ++i) {
        stage.step(eng::kTicksPerFrame60);
        poll();
    }
}

// The frame number is the one at the time of logging, not of the happening, so news has to be
// polled before further frames pass.
void ScriptRunner::event(const std::string& text) { log_.event(eng::Stage::instance().frameCount(), text); }

void ScriptRunner::report(const std::string& text) { log_.report(eng::Stage::instance().frameCount(), text); }

// Always returns false, so a command can log its failure and leave in one statement.
bool ScriptRunner::fail(const ScriptCommand& c, const std::string& expected, const std::string& found) {
    log_.failure(eng::Stage::instance().frameCount(),
                 "line " + std::to_string(c.line) + ": " + c.source + ": expected " + expected + ", found " + found);
    return false;
}

// Logs whatever is new since the last call. The sources are read one after another, so among
// events found in one call the order is scene, sound, host, log, end, which need not be the order
// in which they happened. It also runs from the save callbacks, in the middle of game code.
void ScriptRunner::poll() {
    eng::Stage& stage = eng::Stage::instance();
    const eng::Scene* scene = stage.getRunningScene();
    const std::string kind = sceneKind();
    // The kind is compared as well as the pointer, because the same scene object is named anew
    // when its oldest child changes.
    if (scene != lastScene_ || kind != lastKind_) {
        lastScene_ = scene;
        lastKind_ = kind;
        event("scene " + (kind.empty() ? std::string("(none)") : kind));
    }

    const auto& calls = eng::AudioEngine::instance().headless().calls();
    // A list shorter than the count already read must have been emptied, so reading starts over:
    // with 12 seen and 3 present, entries 0 to 2 are logged.
    if (soundsSeen_ > calls.size()) soundsSeen_ = 0;
    for (; soundsSeen_ < calls.size(); ++soundsSeen_) {
        const eng::HeadlessAudioBackend::Call& c = calls[soundsSeen_];
        switch (c.op) {
            case Op::PlayEffect: event("sound " + c.file + (c.loop ? " (looped)" : "")); break;
            case Op::PlayMusic: event("music " + c.file + (c.loop ? " (looped)" : "")); break;
            case Op::PauseMusic: event("music paused"); break;
            case Op::ResumeMusic: event("music resumed"); break;
            case Op::StopMusic: event("music stopped"); break;
            case Op::StopEffect: event("sound stopped #" + std::to_string(c.id)); break;
            case Op::StopAllEffects: event("sounds stopped"); break;
            case Op::PreloadMusic:
            case Op::PreloadEffect: break;  // the loading screen's list, not events
        }
    }

    const auto& host = eng::RecordingHostSeam::shared().events();
    if (hostSeen_ > host.size()) hostSeen_ = 0;
    for (; hostSeen_ < host.size(); ++hostSeen_) {
        const eng::RecordingHostSeam::Event& e = host[hostSeen_];
        using Kind = eng::RecordingHostSeam::EventKind;
        if (e.kind == Kind::CallWithString) event("host " + e.name + " " + e.text);
        if (e.kind == Kind::CallWithInt) event("host " + e.name + " " + std::to_string(e.number));
        // A lookup that succeeds is not worth a line; one that fails is logged as missing.
        if (e.kind == Kind::Lookup && !e.found) event("host " + e.name + " missing");
    }

    const auto& lines = eng::Log::lines();
    if (logSeen_ > lines.size()) logSeen_ = 0;
    for (; logSeen_ < lines.size(); ++logSeen_) event("log " + lines[logSeen_].tag + ": " + lines[logSeen_].text);

    // The flag keeps this to one line, as polling goes on after the end.
    if (stage.hasEnded() && !endLogged_) {
        endLogged_ = true;
        event("application ended");
    }
}

// Collects the nodes that match and can be tapped now, in touch order. A script's index counts
// within this list, so hidden matches do not use up a number.
std::vector<eng::Node*> ScriptRunner::visibleInTouchOrder(const std::function<bool(eng::Node*)>& pred) {
    std::vector<eng::Node*> out;
    for (eng::Node* n : eng::NodeQuery::inTouchOrder(eng::Stage::instance().getRunningScene()))
        if (pred(n) && eng::NodeQuery::whyNotTappable(n).empty()) out.push_back(n);
    return out;
}

void ScriptRunner::logTouch(const std::string& what, const eng::TouchDriver::Report& r) {
    event(what + " taken by " + takerText(r));
}

// Logs the failure itself, so callers just return false.
bool ScriptRunner::onScreen(const ScriptCommand& c, eng::Vec2 at) {
    if (eng::TouchDriver::onScreen(at)) return true;
    return fail(c, "a point on the screen, " + screenText(), pointText(at));
}

// Taps a node found by one of the tap commands and fails unless the touch really reaches it. A tap
// at a bare point, in contrast, just logs who took it.
bool ScriptRunner::tapNode(const ScriptCommand& c, eng::Node* node, const std::string& what, eng::Vec2 offset) {
    const std::string why = eng::NodeQuery::whyNotTappable(node);
    if (!why.empty()) return fail(c, "a node that can be tapped", "one " + why);
    const eng::Vec2 at = eng::NodeQuery::tapPoint(node) + offset;
    // Tested after the offset is added, since DX and DY can push a point off the screen even when
    // the node is on it.
    if (!onScreen(c, at)) return false;
    const std::string meant = nodeText(node);  // the press may remove it
    const eng::TouchDriver::Report r = finger_.pressOn(node, offset);
    // Named now: the end of the touch may remove the taker.
    const std::string who = takerText(r);
    if (r.covered) {
        // Picked by the same priority as in takerText, so the path printed belongs to the node
        // named.
        const eng::Node* taker = r.menuItem ? r.menuItem : r.node ? r.node : r.owner;
        const std::string where =
            taker && taker->getParent() ? " in " + eng::NodeQuery::pathOf(taker->getParent()) : "";
        // Cancelled, so that a button over the node does not activate.
        finger_.cancel();
        return fail(c, "the touch at " + pointText(at) + " to reach " + meant,
                    who + where + " over it (the touch was cancelled)");
    }
    finger_.release();
    event(what + " at " + pointText(at) + " taken by " + who);
    return true;
}

std::string ScriptRunner::stillText() {
    const eng::Stage& stage = eng::Stage::instance();
    // Callers use this after seeing that the frame count stood still. An ended application is
    // tested for first; what remains is the background.
    if (stage.hasEnded()) return "no frame moved: the application has ended";
    return "no frame moved: the game is in the background";
}

// Carries out one command and returns false when it failed, with the failure already logged.
// Commands that had no effect, such as a tap nobody took, are logged and still count as done.
bool ScriptRunner::execute(const ScriptCommand& c) {
    eng::Stage& stage = eng::Stage::instance();
    switch (c.op) {
        case ScriptOp::Frames:
        case ScriptOp::Wait: {
            const std::uint64_t before = stage.frameCount();
            stepFrames(c.frames);
            // Frames that do not move are noted but are no failure; until, which needs the change,
            // does fail. A count of 0 is meant to move nothing and gets no note.
            if (c.frames > 0 && stage.frameCount() == before) event(c.source + ": " + stillText());
            return true;
        }
        case ScriptOp::Until: {
            const std::uint64_t before = stage.frameCount();
            // One check more than there are steps: a bound of 300 frames checks before the first
            // step and after each of the 300. A bound of 0 looks once at the present state.
            for (long i = 0; i <= c.frames; ++i) {
                if (untilHolds(c)) return true;
                if (i < c.frames && !stage.hasEnded()) stepFrames(1);
            }
            const std::string found =
                c.until == UntilKind::Scene ? "the scene " + (sceneKind().empty() ? "(none)" : sceneKind()) : "none";
            const bool still = c.frames > 0 && stage.frameCount() == before;
            return fail(c, untilTarget(c) + " within " + std::to_string(c.frames) + " frames",
                        found + (still ? " (" + stillText() + ")" : ""));
        }
        case ScriptOp::Tap:
            if (!onScreen(c, eng::Vec2(c.x, c.y))) return false;
            logTouch("tap " + pointText(c.x, c.y), finger_.tapAt(eng::Vec2(c.x, c.y)));
            return true;
        case ScriptOp::Press:
            if (!onScreen(c, eng::Vec2(c.x, c.y))) return false;
            logTouch("press " + pointText(c.x, c.y), finger_.press(eng::Vec2(c.x, c.y)));
            return true;
        case ScriptOp::Move:
            if (!onScreen(c, eng::Vec2(c.x, c.y))) return false;
            finger_.move(eng::Vec2(c.x, c.y));
            event("move " + pointText(c.x, c.y));
            return true;
        case ScriptOp::Release:
            event("release " + pointText(finger_.lastPoint()));
            finger_.release();
            return true;
        case ScriptOp::TapFrame: {
            const auto found = visibleInTouchOrder(eng::NodeQuery::withFrame(c.text));
            // The cast is sound because the parser accepts no negative index; an index equal to
            // the size is already past the end.
            if (static_cast<std::size_t>(c.number) >= found.size())
                return fail(c, "a visible " + c.text + " at index " + std::to_string(c.number),
                            std::to_string(found.size()) + " visible");
            // Off the centre: a button whose centre another one covers.
            return tapNode(c, found[c.number], "tap-frame " + c.text, eng::Vec2(c.x, c.y));
        }
        case ScriptOp::TapText: {
            const auto found = visibleInTouchOrder(eng::NodeQuery::withText(c.text));
            // Index 0 is the default and is left out of the messages.
            const std::string index = c.number ? " " + std::to_string(c.number) : "";
            if (static_cast<std::size_t>(c.number) >= found.size())
                return fail(c, "a visible text \"" + c.text + "\"" + (c.number ? " at index" + index : ""),
                            found.empty() ? std::string("none") : std::to_string(found.size()) + " visible");
            return tapNode(c, found[c.number], "tap-text \"" + c.text + "\"" + index);
        }
        case ScriptOp::TapKind: {
            const auto found = visibleInTouchOrder(eng::NodeQuery::ofKind(c.text));
            if (static_cast<std::size_t>(c.number) >= found.size())
                return fail(c, "a visible " + c.text + " at index " + std::to_string(c.number),
                            std::to_string(found.size()) + " visible");
            eng::Node* node = found[c.number];
            // The description is built before the tap, because the touch may remove the node.
            return tapNode(c, node, "tap-kind " + c.text + " (" + nodeText(node) + ")");
        }
        case ScriptOp::TapTag: {
            const auto found = visibleInTouchOrder(eng::NodeQuery::withTag(c.number));
            if (found.empty()) return fail(c, "a visible node with tag " + std::to_string(c.number), "none");
            // This command takes no index, so the first match in touch order is used.
            return tapNode(c, found.front(),
                           "tap-tag " + std::to_string(c.number) + " (" + nodeText(found.front()) + ")");
        }
        case ScriptOp::Back:
            // Logged before the key goes out, so what it sets off follows it in the log.
            event("back");
            key(eng::keycode::kBack);
            return true;
        case ScriptOp::Backspace:
            event("backspace");
            key(eng::keycode::kBackspace);
            return true;
        case ScriptOp::Background:
        case ScriptOp::Foreground:
            // After the end there is no application to tell, so the command is logged and passes.
            if (stage.hasEnded()) {
                event(std::string(c.op == ScriptOp::Background ? "background" : "foreground") +
                      ": the application has ended");
                return true;
            }
            if (c.op == ScriptOp::Background) {
                event("background");
                // The platform takes every finger away before the application hears of it.
                eng::EventDispatcher::instance().cancelAllTouches();
                // The touches are already cancelled, so the finger's own state is dropped without
                // another event. The parser likewise refuses a move or release after this until a
                // new press.
                finger_.forget();
                app_->applicationDidEnterBackground();
            } else {
                event("foreground");
                // Coming back needs no touch handling, as no finger survived the background.
                app_->applicationWillEnterForeground();
            }
            return true;
        case ScriptOp::Clock:
            eng::WallClock::instance().advance(c.seconds);
            // A negative number prints its own sign, so "+" is added just for the others, as in
            // "clock +3600".
            event("clock " + std::string(c.seconds < 0 ? "" : "+") + std::to_string(c.seconds) + ": wall clock at " +
                  std::to_string(eng::WallClock::instance().seconds()));
            return true;
        case ScriptOp::Date:
            eng::WallClock::instance().setDate(c.date);
            event("date " + dateText(c.date));
            return true;
        case ScriptOp::Random:
            // Queued in script order for later draws; nothing is drawn here.
            for (double v : c.draws) eng::Random::instance().queueUniform(v);
            event("random: " + std::to_string(c.draws.size()) + " draws queued");
            return true;
        case ScriptOp::RandomIndex:
            for (std::int32_t v : c.indexDraws) eng::Random::instance().queueIndexDraw(v);
            event("random-index: " + std::to_string(c.indexDraws.size()) + " draws queued");
            return true;
        case ScriptOp::Seed:
            eng::Random::instance().seed(c.seed);
            event("seed " + std::to_string(c.seed));
            return true;
        case ScriptOp::Host: {
            const bool taken = eng::HostInbox::instance().deliver(c.text);
            // A message nobody takes is marked as dropped, yet the script goes on.
            event("host message " + c.text + (taken ? "" : " (dropped: nobody listens yet)"));
            return true;
        }
        case ScriptOp::Shot: return shot(c);
        // Takes the expect commands, dump and print-save. A new operation without a case above
        // would end up here too.
        default: return executeCheck(c);
    }
}
