// The demo that the README's run command plays, as the runner plays it there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerProcess.h"
#include "support/TempFolder.h"

namespace {

TEST(DemoScript, PlaysFromTheTitleToLevelOnesCookedFirstDish) {
    testing_support::TempFolder scratch;
    const runner_test::ProcessRun r = runner_test::runRunner(
        {{"--fresh", "--time", "1800000000", NUVELTA_SOURCE_DIR "/demo/first_visit.txt"}, "", {}, ""}, scratch.path());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("FAIL"), std::string::npos) << r.out;
    // The screens in order, and the tutorial as far as the level goes today.
    const std::vector<std::string> milestones = {
        "scene WelcomeScene",
        "tap-frame welcomeBtn.png",
        "scene LoadingScene",
        "scene LevelScene",
        "music sound/backgroundMusic.mp3 (looped)",
        "tap-text \"1\"",
        "tap-frame checkedBtn_1.png",
        "ok: expect-balance energy 12",
        "host cppCallJava {\"cmd\":\"showBanner\"}",
        "scene InGameScene",
        "sound sound/Customer Appears.mp3",
        "tap-frame soup_yellow_01.png",
        "ok: expect-scene InGameScene",
        "application ended",
    };
    std::size_t at = 0;
    for (const std::string& m : milestones) {
        at = r.out.find(m, at);
        EXPECT_NE(at, std::string::npos) << "missing, or out of order: " << m << "\n" << r.out;
        if (at == std::string::npos) break;
    }
}

}  // namespace
