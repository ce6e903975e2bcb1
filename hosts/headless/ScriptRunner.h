#pragma once
// Plays a checked script on the real game: boots it through the real launch hook on the
// virtual clock (exact 1/60 s frames), runs the commands in order and writes what
// happens to the event log: scene changes, touches and who took them, sounds and music,
// host commands and messages, save writes, the game's log lines and failures.
//
// Rules:
// - the first failed check or refused touch ends the script: it is logged with its
//   line, what was expected and what was found, and run() returns kExitFailed;
// - touches are a finger's: a point off the screen is refused (nothing sent); a tap on
//   a node fails when its press is taken by something over the node (a popup), which
//   is named, and the touch is cancelled rather than released;
// - the wall clock moves only by clock, date and the options: frames pass on the
//   virtual clock alone;
// - a game that is still running when the script ends is ended through the real end
//   of the application (its destruction saves the balances);
// - one runner per process: it uses the process-wide engine and game services;
// - shot FILE draws the last frame's draw list with the software renderer at the screen
//   size into a PNG file (no display needed); a file that cannot be written fails. A
//   script that takes shots runs with the renderer's text measure from the boot (labels
//   measure the fonts they are drawn in); others keep the engine's estimate.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/TouchDriver.h"
#include "engine/WallClock.h"
#include "EventLog.h"
#include "SaveWatch.h"
#include "ScriptCommand.h"

class GameApp;
class SdlRenderer;
class SdlTextMetrics;

namespace eng {
class DrawList;
class Node;
class Scene;
}  // namespace eng

class ScriptRunner {
public:
    static constexpr int kExitDone = 0;
    static constexpr int kExitFailed = 1;
    static constexpr int kExitBadInput = 2;

    struct Setup {
        eng::Size screen{640, 1136};
        std::string assets;
        std::string saveDir;
        std::uint32_t seed = 0;
        std::int64_t time = 0;
        eng::LocalDate date;
    };

    // Called after each shot is written, with the renderer that drew it and the list.
    using ShotObserver = std::function<void(const std::string& file, SdlRenderer& renderer, const eng::DrawList& list)>;

    explicit ScriptRunner(EventLog& log);
    ~ScriptRunner();
    void setShotObserver(ShotObserver observer) { shotObserver_ = std::move(observer); }
    int run(const Setup& setup, const std::vector<ScriptCommand>& commands);

    // The running scene's main layer: its first child; the class name of that layer
    // names the screen ("WelcomeScene", "LevelScene", ...). Empty without a scene.
    static std::string sceneKind();
    // The visible running nodes topmost first that pass the test: what the taps and the
    // waits of a script find.
    static std::vector<eng::Node*> visibleInTouchOrder(const std::function<bool(eng::Node*)>& pred);
    // A value of the save file as it is now, decoded; "(no readable save file)" or
    // "(not in the save)" when there is none.
    static std::string saveValue(const std::string& section, const std::string& key);

private:
    void boot(const Setup& setup);
    void finish();
    // False when the command failed (logged already).
    bool execute(const ScriptCommand& c);
    bool executeCheck(const ScriptCommand& c);
    void stepFrames(long n);
    // Logs what happened since the last look: scene, sounds, host calls, log lines.
    void poll();
    void event(const std::string& text);
    // A line the script asked for (dump, print-save): shown even when quiet.
    void report(const std::string& text);
    void logSaveWrite(const std::vector<SaveWatch::Value>& changed);
    bool fail(const ScriptCommand& c, const std::string& expected, const std::string& found);

    // False (failed) when the point is off the screen.
    bool onScreen(const ScriptCommand& c, eng::Vec2 at);
    // A finger's tap meant for the node; fails when something over it takes the touch.
    bool tapNode(const ScriptCommand& c, eng::Node* node, const std::string& what, eng::Vec2 offset = eng::Vec2());
    // Why frames asked for did not move.
    static std::string stillText();
    void logTouch(const std::string& what, const eng::TouchDriver::Report& r);
    bool untilHolds(const ScriptCommand& c) const;
    static std::string untilTarget(const ScriptCommand& c);
    void dump();
    bool shot(const ScriptCommand& c);
    void printSave();

    EventLog& log_;
    eng::Size screen_{640, 1136};
    std::unique_ptr<SdlRenderer> renderer_;    // made for a script with shots
    std::unique_ptr<SdlTextMetrics> metrics_;  // installed for a script with shots, after renderer_
    ShotObserver shotObserver_;
    GameApp* app_ = nullptr;  // the stage destroys it when the application ends
    SaveWatch saveWatch_;
    eng::TouchDriver finger_;
    const eng::Scene* lastScene_ = nullptr;
    std::string lastKind_;
    bool endLogged_ = false;
    std::size_t soundsSeen_ = 0;
    std::size_t hostSeen_ = 0;
    std::size_t logSeen_ = 0;
};
