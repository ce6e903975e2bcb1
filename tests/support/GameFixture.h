#pragma once
// A fresh game process for a test: clean engine, an empty writable folder, the save
// file forgotten, GameData at its construction values and a manual wall clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/SaveKey.h"
#include "support/EngineReset.h"
#include "support/TempFolder.h"

namespace testing_support {

constexpr std::int64_t kDefaultWallClock = 1800000000;  // an ordinary day in 2027

class GameTest : public EngineTest {
protected:
    void SetUp() override;
    // The decoded value of a save key, as the game reads it.
    static int saved(const char* section, const char* key);
    static int saved(const SignedKey& key);
    static unsigned saved(const UnsignedKey& key);
    std::string savePath() const;
    TempFolder folder;
};

}  // namespace testing_support
