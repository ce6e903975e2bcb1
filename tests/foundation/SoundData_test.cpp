/*
 * Checks how the effect switch gates the play and stop calls that SoundData passes to the audio
 * backend. The harness lists the backend calls, so a silent path shows as an empty list and a
 * played effect as an entry with its file, loop flag and id. A started effect has a non-zero id,
 * which the caller keeps in effectIds to stop a loop later, while 0 means that nothing was
 * started.
 */
#include <gtest/gtest.h>

#include "engine/AudioEngine.h"
#include "foundation/SoundData.h"
#include "support/Harness.h"

using testing_support::Harness;
using Op = eng::HeadlessAudioBackend::Op;

namespace {

class SoundSwitches : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the harness is in place before the
    // SoundData instance is fetched.
    Harness h;
    SoundData* sound = SoundData::getInstance();
};

TEST_F(SoundSwitches, EffectsAreSilentUntilTheDataLoadSwitchesThemOn) {
    EXPECT_TRUE(sound->musicOn);
    EXPECT_FALSE(sound->effectOn);
    EXPECT_EQ(sound->playSound("sound/buttondown.mp3", false), 0u);
    EXPECT_TRUE(h.soundCalls().empty());
    sound->effectOn = true;
    const std::uint32_t id = sound->playSound("sound/buttondown.mp3", false);
    EXPECT_NE(id, 0u);
    ASSERT_EQ(h.soundCalls().size(), 1u);
    const auto& call = h.soundCalls().front();
    EXPECT_EQ(call.op, Op::PlayEffect);
    EXPECT_EQ(call.file, "sound/buttondown.mp3");
    EXPECT_FALSE(call.loop);
    EXPECT_EQ(call.pitch, 1.0f);
    EXPECT_EQ(call.pan, 0.0f);
    EXPECT_EQ(call.gain, 1.0f);
}

TEST_F(SoundSwitches, ALoopedEffectsIdIsKeptAndStopped) {
    sound->effectOn = true;
    sound->effectIds[9] = sound->playSound("sound/machine.mp3", true);
    ASSERT_NE(sound->effectIds[9], 0u);
    EXPECT_TRUE(h.soundCalls().back().loop);
    sound->stopSound(sound->effectIds[9]);
    EXPECT_EQ(h.soundCalls().back().op, Op::StopEffect);
    EXPECT_EQ(h.soundCalls().back().id, sound->effectIds[9]);
}

TEST_F(SoundSwitches, StoppingIdZeroOrWithEffectsOffDoesNothing) {
    sound->effectOn = true;
    sound->stopSound(0);
    EXPECT_TRUE(h.soundCalls().empty());
    // Effects off: the looping sound never starts, its id stays 0, stopping is silent.
    sound->effectOn = false;
    sound->effectIds[9] = sound->playSound("sound/machine.mp3", true);
    EXPECT_EQ(sound->effectIds[9], 0u);
    // The id is non-zero on purpose: the silence must come from the switch being off, not from the
    // check for id 0.
    sound->stopSound(5);
    EXPECT_TRUE(h.soundCalls().empty());
}

}  // namespace
