// Screenshots of every screen, drawn without a display by the runner's `shot`, each read
// back and checked against what its draw list says is there; the pictures are kept in
// the build folder. A screen whose pictures are missing, moved or drawn in the wrong order
// fails (the faults below are made on purpose to show it).
#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RunnerFixture.h"
#include "ScreenProbe.h"
#include "SdlRenderer.h"
#include "engine/FileService.h"
#include "engine/Stage.h"
#include "foundation/SaveKeys.h"
#include "support/SaveFileBuilder.h"

namespace {

using screen_probe::Probe;
using screen_probe::Result;

// The window's default size: every screen is drawn as a player first sees it.
constexpr int kShotWidth = 405;
constexpr int kShotHeight = 720;

// From the title to the map of a player past level 4 with every tutorial done.
constexpr const char* kToMap =
    "wait 1\n"
    "tap-frame welcomeBtn.png\n"
    "until scene LevelScene within 10\n"
    "wait 1\n";
constexpr const char* kToLevel =
    "tap-text 5\n"
    "until frame checkedBtn_1.png\n"
    "wait 1\n"
    "tap-frame checkedBtn_1.png\n"
    "until scene InGameScene within 5\n"
    "wait 8\n";

struct ScreenCase {
    const char* name;
    bool newPlayer;      // a fresh save (title and first tutorial) or a played one
    std::string script;  // up to the screen; the shot is added
};

std::vector<ScreenCase> screenCases() {
    const std::string map = kToMap, level = map + kToLevel;
    return {
        {"Title", true, "wait 1\n"},
        {"MapTutorialStep", true,
         "wait 1\ntap-frame welcomeBtn.png\nuntil scene LevelScene within 10\n"
         "until text Welcome to your noodle bar! Tap anywhere to begin.\nwait 1\n"},
        {"Map", false, map},
        {"PreLevelPanel", false, map + "tap-text 5\nuntil frame checkedBtn_1.png\nwait 1\n"},
        {"LevelInPlay", false, level},
        {"PauseMenu", false, level + "tap-tag 501\nwait 1\ntap-frame selfeAd_close.png\nwait 1\n"},
        {"PhonePopup", false, level + "tap-frame market_phone_Lv1.png\nwait 1\n"},
        {"Results", false, level + "until frame closingBox.png within 400\nwait 3\n"},
        {"Store", false, map + "tap-frame addBtn.png\nwait 1\n"},
        {"KitchenUpgrade", false, map + "tap-frame shangcheng.png\nwait 1\n"},
        {"FoodUpgrade", false, map + "tap-frame shicaishengji.png\nwait 1\n"},
        {"Album", false, map + "tap-frame chengjiu.png\nwait 1\n"},
        {"CapsuleMachine", false, map + "tap-frame level_ndj.png\nwait 1\n"},
        {"CapsuleBook", false, map + "tap-frame level_nd.png\nwait 1\n"},
        {"Settings", false, map + "tap-frame shezhi.png\nwait 1\n"},
        {"FreeReward", false, map + "tap-frame free_btn.png\nwait 1\n"},
    };
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The generated art pack over the project's assets (its files win), as links in folder;
// the project's assets alone while there is no pack.
std::string assetRoot(const std::string& folder) {
    const std::string pack = NUVELTA_ART_PACK_DIR;
    if (!isFolder(pack)) return NUVELTA_ASSET_DIR;
    const std::string root = folder + "assets/";
    mkdir(root.c_str(), 0755);
    for (const std::string& from : {pack, std::string(NUVELTA_ASSET_DIR)}) {
        DIR* dir = opendir(from.c_str());
        if (!dir) continue;
        while (const dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            // An existing link is the pack's: it stays.
            if (symlink((from + "/" + name).c_str(), (root + name).c_str()) != 0) continue;
        }
        closedir(dir);
    }
    return root;
}

std::string shotFolder() {
    const std::string dir = NUVELTA_SHOT_DIR;
    mkdir(dir.c_str(), 0755);
    return dir + "/";
}

class Screenshots : public runner_test::RunnerTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    struct Shot {
        bool taken = false;
        Result result;
        Result fromFile;
        std::vector<std::string> faults;  // a fault that was not seen
        int faultsMade = 0;
    };

    // Plays the case and checks its shot inside the observer, while the list is live.
    Shot play(const ScreenCase& c, bool makeFaults) {
        if (!c.newPlayer) {
            eng::FileService::instance().setWritablePath(folder.path());
            testing_support::pastTheTutorials().write();
        }
        // The kept pictures are the plain runs'; a fault run, which may run beside one, draws elsewhere.
        const std::string file = (makeFaults ? folder.path() : shotFolder()) + c.name + ".png";
        std::remove(file.c_str());
        Shot shot;
        observer = [&](const std::string& written, SdlRenderer& renderer, const eng::DrawList& list) {
            shot.taken = true;
            const Probe probe(renderer, list, renderer.scale(), renderer.pixelHeight());
            shot.result = probe.check(renderer.surface());
            if (SDL_Surface* png = IMG_Load(written.c_str())) {
                shot.fromFile = probe.check(png);
                SDL_FreeSurface(png);
            }
            if (makeFaults) checkFaults(renderer, list, probe, shot);
        };
        const int exit = play(std::string(c.script) + "shot " + file + "\n");
        EXPECT_EQ(exit, ScriptRunner::kExitDone) << wholeLog();
        return shot;
    }

    // Draws broken copies of the list and expects the probe to see each.
    static void checkFaults(SdlRenderer& renderer, const eng::DrawList& list, const Probe& probe, Shot& shot) {
        const int target = probe.prominentPicture();
        if (target < 0) return;
        const eng::View& view = *eng::Stage::instance().getView();
        const int under = probe.beneath(target);
        struct Fault {
            const char* name;
            void (*make)(std::vector<eng::DrawCommand>&, std::size_t, int);
        };
        using Commands = std::vector<eng::DrawCommand>;
        const Fault faults[] = {
            {"blank screen", [](Commands& v, std::size_t, int) { v.clear(); }},
            {"a picture left out", [](Commands& v, std::size_t i, int) { v.erase(v.begin() + long(i)); }},
            // 12 points are 7.6 pixels here: past the points checked 6 pixels inside its corners.
            {"a picture moved 12 points right", [](Commands& v, std::size_t i, int) { v[i].world.tx += 12; }},
            {"a picture moved 12 points down", [](Commands& v, std::size_t i, int) { v[i].world.ty -= 12; }},
            {"the picture under it drawn over it",
             [](Commands& v, std::size_t i, int j) {
                 if (j < 0) return;
                 const eng::DrawCommand c = v[static_cast<std::size_t>(j)];
                 v.insert(v.begin() + long(i) + 1, c);
                 v.erase(v.begin() + j);
             }},
            {"the whole list drawn backwards", [](Commands& v, std::size_t, int) { std::reverse(v.begin(), v.end()); }},
        };
        for (const Fault& f : faults) {
            if (under < 0 && std::string(f.name) == "the picture under it drawn over it") continue;
            std::vector<eng::DrawCommand> commands = list.commands();
            f.make(commands, static_cast<std::size_t>(target), under);
            eng::DrawList broken;
            for (const eng::DrawCommand& c : commands) broken.add() = c;
            renderer.render(broken, view);
            ++shot.faultsMade;
            if (probe.check(renderer.surface()).misses.empty()) shot.faults.push_back(f.name);
        }
        renderer.render(list, view);
    }

    int play(const std::string& script) {
        const ScriptParser::Result parsed = ScriptParser::parse(script);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        if (!parsed.ok()) return -1;
        log.setEcho(false);
        ScriptRunner::Setup setup;
        setup.screen = eng::Size(kShotWidth, kShotHeight);
        setup.assets = assetRoot(folder.path());
        setup.saveDir = folder.path();
        setup.time = runner_test::kStartTime;
        setup.date = eng::LocalDate{127, 1, 15};
        ScriptRunner runner(log);
        runner.setShotObserver(observer);
        return runner.run(setup, parsed.commands);
    }

    ScriptRunner::ShotObserver observer;
};

TEST_P(Screenshots, ShowWhatTheDrawListSaysAtEveryCheckedPoint) {
    const Shot shot = play(GetParam(), false);
    ASSERT_TRUE(shot.taken) << wholeLog();
    // Enough of the screen could be told, and some of it is pictures, not the clear colour.
    EXPECT_GE(shot.result.checked, 100) << shot.result.describe();
    EXPECT_GE(shot.result.onPictures, 20) << shot.result.describe();
    EXPECT_TRUE(shot.result.misses.empty()) << shot.result.describe();
    // The PNG file holds the same picture.
    EXPECT_EQ(shot.fromFile.checked, shot.result.checked);
    EXPECT_TRUE(shot.fromFile.misses.empty()) << shot.fromFile.describe();
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, Screenshots, ::testing::ValuesIn(screenCases()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

// Blank, moved and misordered drawing is seen on screens of the three kinds of scene.
class ScreenshotFaults : public Screenshots {};

TEST_P(ScreenshotFaults, EachFaultMadeOnPurposeIsSeen) {
    const Shot shot = play(GetParam(), true);
    ASSERT_TRUE(shot.taken) << wholeLog();
    EXPECT_GE(shot.faultsMade, 5) << "no picture to make the faults on";
    EXPECT_TRUE(shot.faults.empty()) << "unseen: " << ::testing::PrintToString(shot.faults);
}

std::vector<ScreenCase> faultCases() {
    std::vector<ScreenCase> picked;
    for (const ScreenCase& c : screenCases())
        for (const char* name : {"Title", "PreLevelPanel", "LevelInPlay", "Store"})
            if (std::string(c.name) == name) picked.push_back(c);
    return picked;
}

INSTANTIATE_TEST_SUITE_P(SomeScreens, ScreenshotFaults, ::testing::ValuesIn(faultCases()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace
