// Screenshots of every screen, drawn without a display by the runner's `shot`, each read
// back and checked against what its draw list says is there; the pictures are kept in
// the build folder. A screen whose pictures are missing, moved or drawn in the wrong order
// fails (the faults below are made on purpose to show it). Each screen can also be used:
// its buttons lie on the screen and take a tap at their centre, its full-screen pictures
// cover it and its pictures sit as its layout places them.
#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/FileService.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "engine/Stage.h"
#include "engine/View.h"
#include "foundation/SaveKeys.h"
#include "support/SaveFileBuilder.h"
#include "RunnerFixture.h"
#include "ScreenLayout.h"
#include "ScreenProbe.h"
#include "ScreenUse.h"
#include "SdlRenderer.h"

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

using Rule = ScreenLayout::Rule;
using Kind = ScreenLayout::Kind;

struct ScreenCase {
    const char* name;
    bool newPlayer;      // a fresh save (title and first tutorial) or a played one
    std::string script;  // up to the screen; the shot is added
    // The class of the popup that is the screen: the Part puts it over the screen beneath
    // on purpose, so the buttons under it are out of reach. None: the whole scene.
    const char* top = "";
    std::vector<Rule> layout = {};
};

// On every screen: a list is not cut by the mask it is shown in.
const Rule kEveryScreen[] = {{Kind::InsideItsClip, "TableView"}};

std::vector<ScreenCase> screenCases() {
    const std::string map = kToMap, level = map + kToLevel;
    // clang-format off
    return {
        {"Title", true, "wait 1\n", "", {{Kind::CoversScreen, "welcome_bg.png"}}},
        {"MapTutorialStep", true,
         "wait 1\ntap-frame welcomeBtn.png\nuntil scene LevelScene within 10\n"
         "until text Welcome to your noodle bar! Tap anywhere to begin.\nwait 1\n",
         "GuideLayer"},
        {"Map", false, map},
        {"PreLevelPanel", false, map + "tap-text 5\nuntil frame checkedBtn_1.png\nwait 1\n", "CheckedLayer",
         {{Kind::Inside, "TableView", "checkedBox.png"}, {Kind::Inside, "arrowsBtn_1.png", "checkedBox.png"}}},
        {"LevelInPlay", false, level, "", {{Kind::CoversScreen, "levelBg_1.png"}}},
        {"PauseMenu", false, level + "tap-tag 501\nwait 1\ntap-frame selfeAd_close.png\nwait 1\n", "GamePauseLayer",
         {{Kind::Inside, "pause_btn_circle_1.png", "textBox.png"}, {Kind::Inside, "btn_strip_1.png", "textBox.png"}}},
        {"PhonePopup", false, level + "tap-frame market_phone_Lv1.png\nwait 1\n", "PhoneLayer",
         {{Kind::CentredOn, "AwayFood", "pane.png"}, {Kind::Inside, "pane.png", "phoneBox.png"}}},
        {"Results", false, level + "until frame closingBox.png within 400\nwait 3\n", "ClosingLayer",
         {{Kind::Inside, "closing_achievement_btn.png", "closingBox.png"},
          {Kind::Apart, "closing_level_btn.png", "closing_replay_btn.png"},
          {Kind::Apart, "closing_replay_btn.png", "closing_next_btn.png"}}},
        {"Store", false, map + "tap-frame addBtn.png\nwait 1\n", "StoreLayer",
         {{Kind::Smaller, "store_label_box.png", "store_commodity_box.png"},
          {Kind::Inside, "store_commodity_box.png", "store_box_buttom.png"}}},
        {"KitchenUpgrade", false, map + "tap-frame shangcheng.png\nwait 1\n", "UpgradeLayer",
         {{Kind::Inside, "TableView", "kitchenUpgradeBox.png"}}},
        {"FoodUpgrade", false, map + "tap-frame shicaishengji.png\nwait 1\n", "UpgradeFoodLayer",
         {{Kind::Inside, "TableView", "upgradeFoodBox.png"},
          {Kind::Apart, "TableView", "okBtn.png"},
          {Kind::Apart, "TableView", "resetBtn.png"}}},
        {"Album", false, map + "tap-frame chengjiu.png\nwait 1\n", "CollectionLayer",
         {{Kind::Inside, "TableView", "collectionWhite.png"}, {Kind::Inside, "collectionWhite.png", "collectionBox.png"}}},
        {"CapsuleMachine", false, map + "tap-frame level_ndj.png\nwait 1\n", "GashapoLayer",
         {{Kind::CoversScreen, "nd_bg.png"}}},
        {"CapsuleBook", false, map + "tap-frame level_nd.png\nwait 1\n", "GashapoCollectLayer",
         {{Kind::Inside, "ndtj_box_0.png", "screen"}, {Kind::Inside, "ndtj_box_0.png", "ndtj_bg.png"}}},
        {"Settings", false, map + "tap-frame shezhi.png\nwait 1\n", "SettingSoundLayer",
         {{Kind::Inside, "btn_circle_small_1.png", "soundBox.png"}}},
        {"FreeReward", false, map + "tap-frame free_btn.png\nwait 1\n", "RewardHintLayer",
         {{Kind::Inside, "setting_tip_no.png", "language_box_tip.png"},
          {Kind::Inside, "setting_tip_ok.png", "language_box_tip.png"}}},
    };
    // clang-format on
}

// The case's top node, or null for the whole scene.
const eng::Node* topOf(const ScreenCase& c) {
    if (!*c.top) return nullptr;
    const std::vector<eng::Node*> tops =
        ScreenLayout(eng::Stage::instance().getRunningScene(), eng::Rect()).nodes(c.top);
    return tops.empty() ? nullptr : tops.back();
}

eng::Rect visibleRect() {
    const eng::View& view = *eng::Stage::instance().getView();
    const eng::Vec2 origin = view.getVisibleOrigin();
    const eng::Size size = view.getVisibleSize();
    return eng::Rect(origin.x, origin.y, size.width, size.height);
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

std::string smallFolder() {
    const std::string dir = shotFolder() + "small";
    mkdir(dir.c_str(), 0755);
    return dir + "/";
}

std::vector<Rule> rulesOf(const ScreenCase& c) {
    std::vector<Rule> rules(std::begin(kEveryScreen), std::end(kEveryScreen));
    rules.insert(rules.end(), c.layout.begin(), c.layout.end());
    return rules;
}

bool inList(const eng::Node* node) {
    for (const eng::Node* n = node; n; n = n->getParent())
        if (dynamic_cast<const eng::ScrollView*>(n)) return true;
    return false;
}

// Half the shot's size, each pixel the mean of four: the pictures the README shows.
void writeSmall(SDL_Surface* shot, const std::string& file) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, rgba->w / 2, rgba->h / 2, 32, SDL_PIXELFORMAT_RGBA32);
    if (small) {
        for (int y = 0; y < small->h; ++y)
            for (int x = 0; x < small->w; ++x)
                for (int channel = 0; channel < 4; ++channel) {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx)
                            sum += static_cast<const Uint8*>(
                                rgba->pixels)[(2 * y + dy) * rgba->pitch + (2 * x + dx) * 4 + channel];
                    static_cast<Uint8*>(small->pixels)[y * small->pitch + x * 4 + channel] =
                        static_cast<Uint8>((sum + 2) / 4);
                }
        IMG_SavePNG(small, file.c_str());
        SDL_FreeSurface(small);
    }
    SDL_FreeSurface(rgba);
}

class Screenshots : public runner_test::RunnerTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // Keep: the pictures kept in the build folder (and their small copies); the other
    // runs, which may run beside it, draw elsewhere.
    enum class Run { Keep, Faults, Use };

    struct Shot {
        bool taken = false;
        Result result;
        Result fromFile;
        std::vector<std::string> faults;  // a fault that was not seen
        int faultsMade = 0;
        std::vector<std::string> layoutBroken;
        ScreenUse::Report use;
        std::vector<std::string> marked;       // pictures with marks in their middle
        std::vector<std::string> sceneFaults;  // a fault made in the scene that was not seen
        int sceneFaultsMade = 0;
    };

    // Plays the case and checks its shot inside the observer, while the list is live.
    Shot play(const ScreenCase& c, Run run) {
        if (!c.newPlayer) {
            eng::FileService::instance().setWritablePath(folder.path());
            testing_support::pastTheTutorials().write();
        }
        const std::string file = (run == Run::Keep ? shotFolder() : folder.path()) + c.name + ".png";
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
            if (run == Run::Keep) writeSmall(renderer.surface(), smallFolder() + c.name + ".png");
            if (run == Run::Faults) checkFaults(renderer, list, probe, shot);
            if (run == Run::Use) {
                shot.marked = probe.marksInTheMiddle();
                // Last: the finger put down on each button changes what a screen shows.
                checkUse(c, shot);
            }
            if (run == Run::Faults) checkSceneFaults(c, shot);
        };
        const int exit = play(std::string(c.script) + "shot " + file + "\n");
        EXPECT_EQ(exit, ScriptRunner::kExitDone) << wholeLog();
        return shot;
    }

    static void checkUse(const ScreenCase& c, Shot& shot) {
        const ScreenLayout layout(eng::Stage::instance().getRunningScene(), visibleRect());
        const std::vector<Rule> rules = rulesOf(c);
        for (std::size_t i = 0; i < rules.size(); ++i) {
            // A rule of every screen holds where the screen has what it names.
            if (i < std::size(kEveryScreen) && layout.nodes(rules[i].a).empty()) continue;
            for (const std::string& line : layout.broken(rules[i]))
                shot.layoutBroken.push_back(rules[i].describe() + ": " + line);
        }
        const eng::Node* top = topOf(c);
        if (*c.top && !top) shot.layoutBroken.push_back(std::string("no ") + c.top + " on the screen");
        shot.use = ScreenUse(eng::Stage::instance().getRunningScene(), visibleRect(), top).check();
    }

    // Breaks the running scene on purpose and expects the checks to see it.
    static void checkSceneFaults(const ScreenCase& c, Shot& shot) {
        eng::Node* scene = eng::Stage::instance().getRunningScene();
        const eng::Rect visible = visibleRect();
        const ScreenLayout layout(scene, visible);
        for (const Rule& rule : c.layout) {
            if (rule.kind != Kind::CoversScreen) continue;
            std::vector<std::pair<eng::Node*, eng::Vec2>> scales;
            for (eng::Node* n : layout.nodes(rule.a)) {
                scales.emplace_back(n, eng::Vec2(n->getScaleX(), n->getScaleY()));
                n->setScale(n->getScaleX() * 0.9f, n->getScaleY() * 0.9f);
            }
            ++shot.sceneFaultsMade;
            if (layout.broken(rule).empty()) shot.sceneFaults.push_back(std::string(rule.a) + " shrunk to 90%");
            for (const auto& [n, scale] : scales) n->setScale(scale.x, scale.y);
        }
        const ScreenUse use(scene, visible, topOf(c));
        for (eng::MenuItem* item : use.check().usable) {
            if (inList(item)) continue;
            eng::Node* menu = item->getParent();
            const eng::Vec2 at = menu->getPosition();
            menu->setPosition(at.x + visible.size.width, at.y);
            ++shot.sceneFaultsMade;
            if (use.check().problems.empty()) shot.sceneFaults.push_back("a button moved off the screen");
            menu->setPosition(at);
            break;
        }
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
        ScriptRunner::Setup shots = scriptSetup();
        shots.screen = eng::Size(kShotWidth, kShotHeight);
        shots.assets = assetRoot(folder.path());
        return RunnerTest::play(script, shots, observer);
    }

    ScriptRunner::ShotObserver observer;
};

TEST_P(Screenshots, ShowWhatTheDrawListSaysAtEveryCheckedPoint) {
    const Shot shot = play(GetParam(), Run::Keep);
    ASSERT_TRUE(shot.taken) << wholeLog();
    // Enough of the screen could be told, and some of it is pictures, not the clear colour.
    EXPECT_GE(shot.result.checked, 100) << shot.result.describe();
    EXPECT_GE(shot.result.onPictures, 20) << shot.result.describe();
    EXPECT_TRUE(shot.result.misses.empty()) << shot.result.describe();
    // The PNG file holds the same picture.
    EXPECT_EQ(shot.fromFile.checked, shot.result.checked);
    EXPECT_TRUE(shot.fromFile.misses.empty()) << shot.fromFile.describe();
}

// Every enabled button lies on the screen and a tap at its centre reaches it; the
// pictures sit as the screen's layout places them, with nothing drawn over their middle.
TEST_P(Screenshots, CanBeUsedAndShowItsPicturesWhereItsLayoutPutsThem) {
    const Shot shot = play(GetParam(), Run::Use);
    ASSERT_TRUE(shot.taken) << wholeLog();
    EXPECT_FALSE(shot.use.usable.empty()) << shot.use.describe();
    EXPECT_TRUE(shot.use.problems.empty()) << shot.use.describe();
    EXPECT_TRUE(shot.layoutBroken.empty()) << ::testing::PrintToString(shot.layoutBroken);
    EXPECT_TRUE(shot.marked.empty()) << "marked in the middle: " << ::testing::PrintToString(shot.marked);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, Screenshots, ::testing::ValuesIn(screenCases()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

// Blank, moved and misordered drawing, a button moved off the screen and a shrunk
// full-screen picture are seen on screens of the three kinds of scene.
class ScreenshotFaults : public Screenshots {};

TEST_P(ScreenshotFaults, EachFaultMadeOnPurposeIsSeen) {
    const Shot shot = play(GetParam(), Run::Faults);
    ASSERT_TRUE(shot.taken) << wholeLog();
    EXPECT_GE(shot.faultsMade, 5) << "no picture to make the faults on";
    EXPECT_TRUE(shot.faults.empty()) << "unseen: " << ::testing::PrintToString(shot.faults);
    // A button moved off the screen, and a full-screen picture shrunk where there is one.
    const auto covers = std::count_if(GetParam().layout.begin(), GetParam().layout.end(),
                                      [](const Rule& r) { return r.kind == Kind::CoversScreen; });
    EXPECT_EQ(shot.sceneFaultsMade, 1 + covers) << "no button to move";
    EXPECT_TRUE(shot.sceneFaults.empty()) << "unseen: " << ::testing::PrintToString(shot.sceneFaults);
}

std::vector<ScreenCase> faultCases() {
    std::vector<ScreenCase> picked;
    for (const ScreenCase& c : screenCases())
        for (const char* name : {"Title", "PreLevelPanel", "LevelInPlay", "Store", "CapsuleMachine"})
            if (std::string(c.name) == name) picked.push_back(c);
    return picked;
}

INSTANTIATE_TEST_SUITE_P(SomeScreens, ScreenshotFaults, ::testing::ValuesIn(faultCases()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace
