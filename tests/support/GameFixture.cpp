#include "support/GameFixture.h"

#include "bridge/AdHelper.h"
#include "engine/FileService.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SoundData.h"
#include "foundation/StringLoader.h"

namespace testing_support {

void resetGameState() {
    ConfigXml::reset();
    GameData::getInstance()->resetForTests();
    SoundData::getInstance()->resetForTests();
    ImageControl::resetForTests();
    StringLoader::getInstance()->resetForTests();
    AdHelper::resetForTests();
    eng::Random::instance().clearQueues();
    eng::Random::instance().clearDraws();
    eng::Random::instance().seed(0);
}

void GameTest::SetUp() {
    EngineTest::SetUp();
    eng::FileService::instance().setWritablePath(folder.path());
    eng::FileService::instance().setOps(nullptr);
    eng::WallClock::instance().setManual(kDefaultWallClock, eng::LocalDate{127, 1, 15});
    resetGameState();
}

void GameTest::TearDown() {
    EngineTest::TearDown();
    resetGameState();
    eng::FileService::instance().setOps(nullptr);
    eng::WallClock::instance().useSystem();
}

int GameTest::saved(const char* section, const char* key) { return ConfigXml::getProp(section, key); }
int GameTest::saved(const SignedKey& key) { return ConfigXml::getProp(key); }
unsigned GameTest::saved(const UnsignedKey& key) { return ConfigXml::getUProp(key); }

std::string GameTest::savePath() const { return folder.path() + "Nuvelta_config.xml"; }

}  // namespace testing_support
