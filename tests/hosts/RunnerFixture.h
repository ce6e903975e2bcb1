#pragma once
// The runner inside the test process: a checked script played on the real game in a
// fresh save folder, on the wall clock of the harness, with the event log kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ConfigXml.h"
#include "support/EngineReset.h"
#include "support/TempFolder.h"
#include "EventLog.h"
#include "ScriptParser.h"
#include "ScriptRunner.h"

namespace runner_test {

constexpr std::int64_t kStartTime = 1800000000;
// From the title through the loading screen to the map of a new save.
constexpr const char* kToTheMap =
    "wait 1\n"
    "tap-frame welcomeBtn.png\n"
    "until scene LevelScene within 10\n";

class RunnerTest : public testing_support::EngineTest {
protected:
    // The project's assets, the save folder and the start time.
    ScriptRunner::Setup scriptSetup() const {
        ScriptRunner::Setup setup;
        setup.assets = NUVELTA_ASSET_DIR;
        setup.saveDir = folder.path();
        setup.time = kStartTime;
        setup.date = eng::LocalDate{127, 1, 15};
        return setup;
    }
    int play(const std::string& script) { return play(script, scriptSetup()); }
    // The runner's exit code, or -1 when the script does not parse.
    int play(const std::string& script, const ScriptRunner::Setup& setup,
             const ScriptRunner::ShotObserver& observer = nullptr) {
        const ScriptParser::Result parsed = ScriptParser::parse(script);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        if (!parsed.ok()) return -1;
        log.setEcho(false);
        ScriptRunner runner(log);
        runner.setShotObserver(observer);
        return runner.run(setup, parsed.commands);
    }
    // The first log line holding text, or empty.
    std::string lineWith(const std::string& text) const {
        for (const std::string& line : log.lines())
            if (line.find(text) != std::string::npos) return line;
        return "";
    }
    bool logged(const std::string& text) const { return !lineWith(text).empty(); }
    std::string wholeLog() const {
        std::string all;
        for (const std::string& line : log.lines()) all += line + "\n";
        return all;
    }
    std::string savePath() const { return folder.path() + ConfigXml::saveFileName(); }

    testing_support::TempFolder folder;
    EventLog log{nullptr};  // lines() only: nothing printed into the test's output
};

}  // namespace runner_test
