/*
 * Prepares a test on the game's save data: a writable folder of its own, a manual clock, and reads
 * that go through ConfigXml.
 */
#include "support/GameFixture.h"

#include "engine/FileService.h"
#include "engine/WallClock.h"
#include "foundation/ConfigXml.h"

namespace testing_support {

void GameTest::SetUp() {
    EngineTest::SetUp();
    // Must follow the base SetUp, which sets the path to "./" and the clock to system time.
    eng::FileService::instance().setWritablePath(folder.path());
    eng::WallClock::instance().setManual(kDefaultWallClock, eng::LocalDate{127, 1, 15});
}

int GameTest::saved(const char* section, const char* key) { return ConfigXml::getProp(section, key); }
int GameTest::saved(const SignedKey& key) { return ConfigXml::getProp(key); }
unsigned GameTest::saved(const UnsignedKey& key) { return ConfigXml::getUProp(key); }

std::string GameTest::savePath() const { return folder.path() + ConfigXml::saveFileName(); }

}  // namespace testing_support
