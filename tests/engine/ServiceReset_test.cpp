// resetServices() leaves every process-wide service as a new process has it: each
// service is made dirty on its own, reset, and checked against its state at start.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/AdHelper.h"
#include "engine/ArmatureDataManager.h"
#include "engine/AudioEngine.h"
#include "engine/BitmapFont.h"
#include "engine/DelayTime.h"
#include "engine/EventDispatcher.h"
#include "engine/FileService.h"
#include "engine/HostInbox.h"
#include "engine/HostSeam.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Menu.h"
#include "engine/Misuse.h"
#include "engine/Random.h"
#include "engine/RecordingHostSeam.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/TextMetrics.h"
#include "engine/TextureCache.h"
#include "engine/TouchListener.h"
#include "engine/WallClock.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameApp.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/SoundData.h"
#include "foundation/StringLoader.h"
#include "menus/WelcomeScene.h"
#include "shop/CollectionLayer.h"
#include "support/EngineReset.h"

using namespace eng;

namespace {

// Objects a dirtying step leaves for its check; released after the check.
struct Leftovers {
    // A step that sets this or listener also calls retain(), so the pointer stays valid across the
    // reset and the check can still query the object.
    Node* node = nullptr;
    TouchListener* listener = nullptr;
    std::shared_ptr<const BitmapFont> font;
    // HostSeam gets the bare address of this member, and TextMetrics that of metrics below, so
    // both must live until a reset has made those services point elsewhere.
    RecordingHostSeam otherSeam;
    TextMetrics metrics;
    // Gives back the one reference that the dirtying step took. Most steps set neither pointer,
    // hence the null tests.
    ~Leftovers() {
        if (node) node->release();
        if (listener) listener->release();
    }
};

// One row per service. dirty and fresh get the same Leftovers object, so fresh can ask about the
// very node, listener or font that dirty put there.
struct ServiceCheck {
    const char* name;  // as in serviceResets()
    std::function<void(Leftovers&)> dirty;
    std::function<bool(Leftovers&)> fresh;
};

// Tells a generator at its start by comparing sequences: the draw it would give next has to equal
// the first draw after seed(0). It changes the generator itself, so the caller has to reset again
// afterwards.
bool freshRandom() {
    Random& r = Random::instance();
    // Looked at before the draws below, which could otherwise show up in the list.
    if (!r.draws().empty()) return false;
    // Taken before seeding. If seed 7 from the dirtying step were still in force, this value would
    // come from that sequence and not match.
    const double first = r.uniform();
    r.seed(0);
    // 0.25 is the value the dirtying step queued. Getting it here would mean the queue outlived
    // the reset, even if both draws agreed.
    return first == r.uniform() && first != 0.25;
}

// Rows must stand in the same order as serviceResets(), because the first test compares the two
// name lists position by position. The list is built once and shared by both tests; the lambdas
// capture nothing, so reusing them carries no state from one run to the next.
const std::vector<ServiceCheck>& checks() {
    static const std::vector<ServiceCheck> all = {
        {"Misuse", [](Leftovers&) { Misuse::record(MisuseKind::BadChild, "dirty"); },
         [](Leftovers&) { return Misuse::records().empty(); }},
        {"Stage",
         [](Leftovers& l) {
             // Each call here has its counterpart in the check: the running scene, the frame
             // count, the pause flag and the visible size. The size differs from the starting 640
             // x 1136 in width alone.
             Stage& stage = Stage::instance();
             stage.runWithScene(Scene::create());
             stage.step(kTicksPerFrame60);
             stage.pause();
             stage.setScreenSize(Size(720, 1136));
             // A node outside the scene keeps waiting timers and actions.
             l.node = Node::create();
             // Without this reference the node could be gone after the reset, and the check passes
             // it to the scheduler and calls it directly.
             l.node->retain();
             l.node->scheduleUpdate();
             l.node->runAction(DelayTime::create(1.0f));
         },
         [](Leftovers& l) {
             const Stage& stage = Stage::instance();
             // The last two terms ask about the leftover node. It was never part of the scene, so
             // dropping the scene would not be enough to clear its timer and its action.
             return !stage.getRunningScene() && stage.frameCount() == 0 && !stage.isPaused() &&
                    stage.getVisibleSize() == Size(640, 1136) && Scheduler::instance().timerCount(l.node) == 0 &&
                    l.node->getNumberOfRunningActions() == 0;
         }},
        {"EventDispatcher",
         [](Leftovers& l) {
             l.listener = TouchListener::create();
             // Keeps the listener alive, so that its own isRegistered() can tell whether the
             // dispatcher let go of it.
             l.listener->retain();
             EventDispatcher::instance().addWithFixedPriority(l.listener, -1);
         },
         [](Leftovers& l) { return !l.listener->isRegistered(); }},
        {"TextureCache", [](Leftovers&) { TextureCache::instance().setArchiveKey(1, 2, 3, 4); },
         [](Leftovers&) {
             const TextureCache& c = TextureCache::instance();
             // The step sets only the archive key; the texture and pending counts are held to
             // their starting value of zero as well.
             return !c.hasArchiveKey() && c.textureCount() == 0 && c.pendingAsyncCount() == 0;
         }},
        {"ArmatureDataManager",
         [](Leftovers&) { ArmatureDataManager::instance().addArmatureFileInfo("a.png", "a.plist", "a.json"); },
         [](Leftovers&) { return ArmatureDataManager::instance().fileSets().empty(); }},
        {"SpriteFrameCache",
         [](Leftovers&) {
             SpriteFrameCache::instance().addSpriteFrame("dirty.png", Size(4, 4));
             SpriteFrameCache::instance().find("absent.png");
         },
         [](Leftovers&) {
             const SpriteFrameCache& c = SpriteFrameCache::instance();
             return !c.contains("dirty.png") && c.missingNames().empty();
         }},
        {"BitmapFont", [](Leftovers& l) { l.font = BitmapFont::get("fonts/absent.fnt"); },
         [](Leftovers& l) { return BitmapFont::get("fonts/absent.fnt") != l.font; }},
        {"TextMetrics", [](Leftovers& l) { TextMetrics::setCurrent(&l.metrics); },
         [](Leftovers&) { return &TextMetrics::current() == &TextMetrics::estimate(); }},
        {"AudioEngine", [](Leftovers&) { AudioEngine::instance().playMusic("sound/dirty.mp3"); },
         [](Leftovers&) {
             AudioEngine& a = AudioEngine::instance();
             // The play call went to the headless back end, so an empty log shows that the log was
             // cleared too. The back ends are compared by address: it must be the engine's own
             // headless object, not merely one of the same kind.
             return a.musicState() == AudioEngine::MusicState::Stopped && a.headless().calls().empty() &&
                    &a.backend() == &a.headless();
         }},
        {"MainThreadQueue", [](Leftovers&) { MainThreadQueue::instance().post([] {}); },
         [](Leftovers&) { return MainThreadQueue::instance().empty(); }},
        {"HostInbox", [](Leftovers&) { HostInbox::instance().setHandler([](const std::string&) {}); },
         [](Leftovers&) { return !HostInbox::instance().hasHandler(); }},
        {"HostSeam", [](Leftovers& l) { HostSeam::setCurrent(&l.otherSeam); },
         [](Leftovers&) { return &HostSeam::current() == &RecordingHostSeam::shared(); }},
        {"RecordingHostSeam",
         [](Leftovers&) {
             RecordingHostSeam& seam = RecordingHostSeam::shared();
             // Two separate traces are left: method m marked as missing, and a lookup of n that
             // leaves an event. Looking up n keeps the mark on m as something for the check to
             // find.
             seam.setMissing("a/B", "m");
             HostMethod m;
             seam.findStaticMethod(m, "a/B", "n", "()V");
         },
         [](Leftovers&) {
             RecordingHostSeam& seam = RecordingHostSeam::shared();
             // Comes before the lookup below, which adds an event of its own.
             if (!seam.events().empty()) return false;
             HostMethod m;
             // This succeeds only if the missing mark on m is gone, so the lookup stands in for
             // reading the mark directly.
             const bool found = seam.findStaticMethod(m, "a/B", "m", "()V");
             seam.clearEvents();
             return found;
         }},
        {"FileService",
         [](Leftovers&) {
             FileService& f = FileService::instance();
             f.setWritablePath("/tmp/dirty");
             f.setAssetRoot("/tmp/dirty-assets");
         },
         [](Leftovers&) {
             FileService& f = FileService::instance();
             // The operations table is compared by address with the POSIX one, although the step
             // changes only the two paths.
             return f.writablePath() == "./" && f.assetRoot() == "./" && &f.ops() == &FileOps::posix();
         }},
        {"WallClock",
         [](Leftovers&) {
             WallClock::instance().setManual(5, LocalDate{100, 2, 3});
         },
         [](Leftovers&) { return !WallClock::instance().manual(); }},
        {"Random",
         [](Leftovers&) {
             Random::instance().seed(7);
             Random::instance().uniform();
             // Queued after the draw above. In the other order that draw could use up the value,
             // and nothing would be waiting when the reset comes.
             Random::instance().queueUniform(0.25);
         },
         [](Leftovers&) { return freshRandom(); }},
        {"Log", [](Leftovers&) { Log::debug("dirty", "line"); }, [](Leftovers&) { return Log::lines().empty(); }},
        {"ConfigXml",
         [](Leftovers&) {
             ConfigXml::inited = true;
             ConfigXml::dynaConf["Game1::dirty"] = "x";
             ConfigXml::parseCount = 3;
         },
         [](Leftovers&) { return !ConfigXml::inited && ConfigXml::dynaConf.empty() && ConfigXml::parseCount == 0; }},
        {"GameData", [](Leftovers&) { GameData::getInstance()->gameScore(12); },
         [](Leftovers&) { return GameData::getInstance()->targetMoney == 0; }},
        {"SoundData", [](Leftovers&) { SoundData::getInstance()->musicOn = false; },
         [](Leftovers&) { return SoundData::getInstance()->musicOn; }},
        {"ImageControl", [](Leftovers&) { ImageControl::bImageLoadFlag[3] = true; },
         [](Leftovers&) {
             // Looks at every flag, though the step sets only the one at index 3, so a reset that
             // clears just part of the array fails.
             for (bool loaded : ImageControl::bImageLoadFlag)
                 if (loaded) return false;
             return true;
         }},
        {"StringLoader",
         [](Leftovers&) {
             StringLoader* s = StringLoader::getInstance();
             s->parseState = StringLoader::kInString;
             s->currentKey = "dirty";
             s->stringMap["dirty"] = std::make_shared<const std::string>("x");
         },
         [](Leftovers&) {
             const StringLoader* s = StringLoader::getInstance();
             // The start state is written as plain 0, so this row relies on kInString having
             // another value.
             return s->parseState == 0 && s->currentKey.empty() && s->stringMap.empty();
         }},
        {"AdHelper", [](Leftovers&) { AdHelper::getInstance(); }, [](Leftovers&) { return !AdHelper::exists(); }},
        {"CollectionLayer button list",
         [](Leftovers& l) {
             l.node = Menu::create();
             l.node->retain();
             // The cast back is valid because node was created as a Menu just above. The list gets
             // a bare pointer, which the reference in Leftovers keeps valid.
             CollectionLayer::btnList.push_back(static_cast<Menu*>(l.node));
         },
         [](Leftovers&) { return CollectionLayer::btnList.empty(); }},
        {"ReleasePool", [](Leftovers&) { Node::create(); },
         [](Leftovers&) { return ReleasePool::instance().size() == 0; }},
    };
    return all;
}

class ServiceResetTest : public testing_support::EngineTest {};

// A service added to the reset without a check here (or the other way round) fails.
TEST_F(ServiceResetTest, EveryServiceInTheResetHasAFreshnessCheck) {
    std::vector<std::string> reset, checked;
    for (const auto& s : testing_support::serviceResets()) reset.push_back(s.name);
    for (const auto& c : checks()) checked.push_back(c.name);
    // Whole vectors are compared, so order and repeats count: the same names with two rows swapped
    // fail as well.
    EXPECT_EQ(reset, checked);
}

TEST_F(ServiceResetTest, EachServiceIsFreshAfterAReset) {
    for (const ServiceCheck& check : checks()) {
        SCOPED_TRACE(check.name);
        // Made anew for each row and destroyed at the end of the loop body, after the second
        // reset. Moving it out of the loop would let one row's node or listener overwrite the last
        // one's without a release.
        Leftovers leftovers;
        check.dirty(leftovers);
        testing_support::resetServices();
        EXPECT_TRUE(check.fresh(leftovers)) << check.name << " kept state across the reset";
        // Some checks change state themselves, for example by drawing random numbers or asking for
        // a font, so the next row needs another reset. It also runs while leftovers still exists,
        // before its seam and metrics go away.
        testing_support::resetServices();
    }
}

}  // namespace
