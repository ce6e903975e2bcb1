// The demo that the README's run command plays, as the runner plays it there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "RunnerProcess.h"

namespace {

TEST(DemoScript, PlaysLevelOneToAWinAndReturnsToTheTitle) {
    testing_support::TempFolder scratch;
    const runner_test::ProcessRun r = runner_test::runRunner(
        {{"--fresh", "--time", "1800000000", NUVELTA_SOURCE_DIR "/demo/first_visit.txt"}, "", {}, ""}, scratch.path());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("FAIL"), std::string::npos) << r.out;
    // The screens in order: the tutorial, a day of level 1 won with three stars, the
    // album's first reward on the map, and Back to the title.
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
        "tap-kind Guest (Guest #3 guest_01_01.png)",
        "sound sound/xin_wan_luo_xia.mp3",
        "tap-kind Money (Money #3",
        "sound sound/pay_coin.mp3",
        "tap-kind Money",
        // The bar closes: the banner goes, the takings count into the coins, three stars.
        "host cppCallJava {\"cmd\":\"hideBanner\"}",
        "ok: expect-scene InGameScene",
        "sound sound/jin_bi_gun_dong.mp3",
        "save Game2 game2 (coins) = 168",
        "sound sound/tong_guan_xing_xing.mp3",
        "sound sound/tong_guan_xing_xing.mp3",
        "sound sound/tong_guan_xing_xing.mp3",
        "save Game10 game10_1 (level 1 stars) = 3",
        "save Game1 game1 (highest unlocked level) = 2",
        "ok: expect-save Game1 game1 2",
        "ok: expect-save Game10 game10_1 3",
        "ok: expect-balance energy 14",
        "tap-frame closing_achievement_btn.png",
        "scene LevelScene",
        "tap-frame claim_00.png",
        "ok: expect-save Game2 game2 268",
        " back\n",
        "scene WelcomeScene",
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
