/*
 * Checks the registration of skeleton files, the player that records what an armature was asked to
 * play, and the armature as a node in a scene. The fixture points the file service at a temporary
 * folder and resets the data manager around each test, since both are singletons that outlive it.
 * The registration tests add file sets and read them back by description name. The player test
 * makes calls and compares the recorded state without stepping a frame, while the last two tests
 * put armatures on the stage and run frames.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/Action.h"
#include "engine/Armature.h"
#include "engine/ArmatureAnimation.h"
#include "engine/ArmatureDataManager.h"
#include "engine/FileService.h"
#include "engine/MoveBy.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "support/EngineReset.h"
#include "support/TempFolder.h"

using namespace eng;
using testing_support::EngineTest;
using State = ArmatureAnimation::State;

namespace {

class Skeletons : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ArmatureDataManager::instance().reset();
        // Saved before the next line replaces it, so that TearDown can put it back.
        oldRoot = FileService::instance().assetRoot();
        FileService::instance().setAssetRoot(dir);
    }
    void TearDown() override {
        EngineTest::TearDown();
        ArmatureDataManager::instance().reset();
        // Later tests share this singleton, and the temporary folder belongs to this one fixture
        // object.
        FileService::instance().setAssetRoot(oldRoot);
    }
    // Makes a one-byte file, enough for a test of existence. The folder must be there already,
    // since fopen creates none; a failed ASSERT_NE leaves just this helper, not the calling test.
    void touch(const std::string& name) {
        const std::string path = dir + "/" + name;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        std::fputs("x", f);
        std::fclose(f);
    }
    // Must stay declared before dir: members are initialised in the order of declaration, and dir
    // reads the path from here.
    testing_support::TempFolder tempFolder;
    const std::string dir = tempFolder.path().substr(0, tempFolder.path().size() - 1);  // without the last '/'
    std::string oldRoot;
};

TEST_F(Skeletons, RegistrationRecordsTheFileSetAndWhichFilesExist) {
    ASSERT_EQ(::mkdir((dir + "/skeleton").c_str(), 0755), 0);
    touch("skeleton/full.png");
    touch("skeleton/full.plist");
    touch("skeleton/full.xml");
    touch("skeleton/half.png");
    touch("skeleton/other.xml");
    struct Case {
        const char* name;
        std::string picture, frameList, description;
        // True registers by a base name, from which the manager forms the three file names; false
        // passes all three names.
        bool usesBase;
        bool picFound, listFound, descFound;
    };
    const Case cases[] = {
        {"all three present", "skeleton/full.png", "skeleton/full.plist", "skeleton/full.xml", true, true, true, true},
        {"only the picture", "skeleton/half.png", "skeleton/half.plist", "skeleton/half.xml", true, true, false, false},
        {"nothing on disk", "skeleton/none.png", "skeleton/none.plist", "skeleton/none.xml", true, false, false, false},
        {"own description file", "skeleton/half.png", "skeleton/full.plist", "skeleton/other.xml", false, true, true,
         true},
    };
    auto& manager = ArmatureDataManager::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.usesBase) {
            // Cuts the 4 characters of ".xml": "skeleton/full.xml" becomes "skeleton/full".
            const std::string base = c.description.substr(0, c.description.size() - 4);
            manager.addArmatureFileInfo(base);
        } else {
            manager.addArmatureFileInfo(c.picture, c.frameList, c.description);
        }
        // The description is the key. Two rows share half.png and still get separate sets, because
        // their descriptions differ.
        const ArmatureDataManager::FileSet* set = manager.find(c.description);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->picture, c.picture);
        EXPECT_EQ(set->frameList, c.frameList);
        EXPECT_EQ(set->description, c.description);
        EXPECT_EQ(set->pictureFound, c.picFound);
        EXPECT_EQ(set->frameListFound, c.listFound);
        EXPECT_EQ(set->descriptionFound, c.descFound);
        // One missing file is enough to make a set incomplete: half.png alone gives false.
        EXPECT_EQ(set->complete(), c.picFound && c.listFound && c.descFound);
    }
    ASSERT_EQ(manager.fileSets().size(), 4u);
    // Sets keep the order in which they were registered, so the second row is at index 1.
    EXPECT_EQ(manager.fileSets()[1].description, "skeleton/half.xml");
}

TEST_F(Skeletons, RegisteringTheSameDescriptionAgainChangesNothing) {
    auto& manager = ArmatureDataManager::instance();
    manager.addArmatureFileInfo("skeleton/a");
    manager.addArmatureFileInfo("skeleton/b");
    manager.addArmatureFileInfo("skeleton/a");
    // The base form above already registered skeleton/a.xml, so this meets the same key with other
    // files. The first registration wins and its picture stays.
    manager.addArmatureFileInfo("other.png", "other.plist", "skeleton/a.xml");
    ASSERT_EQ(manager.fileSets().size(), 2u);
    EXPECT_EQ(manager.fileSets()[0].picture, "skeleton/a.png");
    EXPECT_EQ(manager.fileSets()[1].description, "skeleton/b.xml");
    manager.removeArmatureFileInfo("skeleton/a.xml");
    EXPECT_FALSE(manager.isRegistered("skeleton/a.xml"));
    EXPECT_TRUE(manager.isRegistered("skeleton/b.xml"));
    // Removing an unknown description must leave the remaining set alone.
    manager.removeArmatureFileInfo("never.xml");
    EXPECT_EQ(manager.fileSets().size(), 1u);
}

// One argument to playWithIndex leaves blend and loop to the data; with three, the second is the
// blend and the third the loop. A blend of -1 reads back as kFromData.
TEST_F(Skeletons, TheAnimationPlayerRecordsWhatWasAsked) {
    struct Expect {
        int index;
        int frame;
        State state;
        int loop;
        int durationTo;
    };
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*calls)(ArmatureAnimation&);
        Expect expect;
    };
    const int data = ArmatureAnimation::kFromData;
    const Case cases[] = {
        {"untouched", [](ArmatureAnimation&) {}, {-1, 0, State::Stopped, data, data}},
        {"play 0 as the data says",
         [](ArmatureAnimation& a) { a.playWithIndex(0); },
         {0, 0, State::Playing, data, data}},
        {"play 0 looped", [](ArmatureAnimation& a) { a.playWithIndex(0, -1, 1); }, {0, 0, State::Playing, 1, data}},
        {"play 2 once with a blend",
         [](ArmatureAnimation& a) { a.playWithIndex(2, 10, 0); },
         {2, 0, State::Playing, 0, 10}},
        {"play then go to frame 0 and pause",
         [](ArmatureAnimation& a) {
             a.playWithIndex(0);
             a.gotoAndPause(0);
         },
         {0, 0, State::Paused, data, data}},
        {"pause on a later frame",
         [](ArmatureAnimation& a) {
             a.playWithIndex(1, -1, 1);
             // Pausing on a frame changes frame and state but keeps the index and loop of the last
             // play.
             a.gotoAndPause(7);
         },
         {1, 7, State::Paused, 1, data}},
        {"negative frame counts as 0",
         [](ArmatureAnimation& a) {
             a.playWithIndex(1);
             a.gotoAndPause(-3);
         },
         {1, 0, State::Paused, data, data}},
        {"playing again starts from frame 0",
         [](ArmatureAnimation& a) {
             a.playWithIndex(0, -1, 0);
             a.gotoAndPause(5);
             // Starting again drops the loop of 0 as well as frame 5, so nothing of the earlier
             // play remains.
             a.playWithIndex(0);
         },
         {0, 0, State::Playing, data, data}},
        {"negative index ignored",
         [](ArmatureAnimation& a) {
             a.playWithIndex(3, 4, 1);
             // The refused call must not touch anything: index 3, blend 4 and loop 1 all stay.
             a.playWithIndex(-1, 0, 0);
         },
         {3, 0, State::Playing, 1, 4}},
        {"pause and resume",
         [](ArmatureAnimation& a) {
             a.playWithIndex(0);
             a.pause();
             a.resume();
         },
         {0, 0, State::Playing, data, data}},
        {"resume with nothing chosen stays paused",
         [](ArmatureAnimation& a) {
             a.gotoAndPause(0);
             // gotoAndPause works without a chosen animation, but resume needs one, so the index
             // stays -1 and the state Paused.
             a.resume();
         },
         {-1, 0, State::Paused, data, data}},
        {"pause while stopped does nothing",
         [](ArmatureAnimation& a) { a.pause(); },
         {-1, 0, State::Stopped, data, data}},
        {"stop",
         [](ArmatureAnimation& a) {
             a.playWithIndex(4);
             a.stop();
             // stop keeps index 4, yet resume continues from a pause and not from a stop, so the
             // state remains Stopped.
             a.resume();
         },
         {4, 0, State::Stopped, data, data}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new armature for each row, so no state carries over from the row before.
        Armature* armature = Armature::create("Machine");
        ASSERT_NE(armature, nullptr);
        ArmatureAnimation& a = *armature->getAnimation();
        c.calls(a);
        EXPECT_EQ(a.getCurrentIndex(), c.expect.index);
        EXPECT_EQ(a.getCurrentFrame(), c.expect.frame);
        EXPECT_EQ(a.getState(), c.expect.state);
        // isPlaying and isPaused must agree with the state; for Stopped both are false.
        EXPECT_EQ(a.isPlaying(), c.expect.state == State::Playing);
        EXPECT_EQ(a.isPaused(), c.expect.state == State::Paused);
        EXPECT_EQ(a.getLoop(), c.expect.loop);
        EXPECT_EQ(a.getDurationTo(), c.expect.durationTo);
    }
}

TEST_F(Skeletons, AnArmatureIsAnOrdinaryNode) {
    Armature* armature = Armature::create("Machine");
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getArmatureName(), "Machine");
    // kind() is a C string, so the text is compared and not the pointer.
    EXPECT_STREQ(armature->kind(), "Armature");
    armature->setPosition(320, 634);
    Scene* scene = Scene::create();
    // 1 is the z order and 123 the tag, both read back below.
    scene->addChild(armature, 1, 123);
    Stage::instance().runWithScene(scene);
    armature->runAction(MoveBy::create(0.5, Vec2(50.f, 0)));
    // The move takes 30 frames, so after 40 it is over and x stands at 320 + 50 = 370.
    frames(40);
    EXPECT_EQ(scene->getChildByTag(123), armature);
    EXPECT_EQ(armature->getLocalZOrder(), 1);
    EXPECT_TRUE(armature->isRunning());
    EXPECT_FLOAT_EQ(armature->getPositionX(), 370.f);
    EXPECT_FLOAT_EQ(armature->getPositionY(), 634.f);
    // Playing does not disturb the node's own state.
    armature->getAnimation()->playWithIndex(0);
    frames(5);
    EXPECT_FLOAT_EQ(armature->getPositionX(), 370.f);
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
}

TEST_F(Skeletons, MissingFilesNeverCrash) {
    // Baseline for the leak check at the end, taken before the first armature or scene exists.
    const std::int64_t before = Ref::liveCount();
    ArmatureDataManager::instance().addArmatureFileInfo("skeleton/Nowhere");
    // Empty names must be accepted too.
    ArmatureDataManager::instance().addArmatureFileInfo("", "", "");
    // One name whose files are registered but not on disk, an empty one, and one the manager has
    // never heard of; create must return a usable node of size 0 for each.
    for (const char* name : {"Nowhere", "", "never registered"}) {
        SCOPED_TRACE(name);
        Armature* armature = Armature::create(name);
        ASSERT_NE(armature, nullptr);
        EXPECT_EQ(armature->getContentSize(), Size(0, 0));
        EXPECT_EQ(armature->getArmatureName(), name);
        Scene* scene = Scene::create();
        scene->addChild(armature);
        Stage::instance().runWithScene(scene);
        armature->getAnimation()->playWithIndex(0, -1, 1);
        frames(3);
        armature->getAnimation()->gotoAndPause(0);
        EXPECT_TRUE(armature->getAnimation()->isPaused());
        armature->removeFromParent();
        // A frame after the removal shows that the stage runs on without the armature.
        frames(1);
    }
    // The set is found although its files are missing, because registering records the names
    // either way.
    EXPECT_FALSE(ArmatureDataManager::instance().find("skeleton/Nowhere.xml")->complete());
    // The scene of the last round is still on the stage; it has to be let go before the objects
    // are counted.
    Stage::instance().reset();
    EXPECT_EQ(Ref::liveCount(), before);
}

}  // namespace
