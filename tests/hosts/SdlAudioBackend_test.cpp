// Sound through SDL2_mixer on SDL's dummy audio driver (no device needed): effects get
// ids of their own and stop by id, music pauses and resumes, a file that is not there
// plays nothing, and without an open device every call is a silent no-op.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileService.h"
#include "support/EngineReset.h"
#include "support/TempFolder.h"
#include "SdlAudioBackend.h"

namespace {

// A second of a 440 Hz square wave as 16-bit mono PCM in a WAV file.
void writeTone(const std::string& path) {
    constexpr std::uint32_t kRate = 22050, kSamples = kRate;
    std::vector<std::int16_t> pcm(kSamples);
    for (std::uint32_t i = 0; i < kSamples; ++i) pcm[i] = (i / 25) % 2 ? 8000 : -8000;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = kSamples * 2;
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

class SdlSound : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        writeTone(folder.path() + "tone.wav");
        eng::FileService::instance().setAssetRoot(folder.path());
    }
    void TearDown() override {
        SDL_Quit();
        EngineTest::TearDown();
    }
    testing_support::TempFolder folder;
};

TEST_F(SdlSound, EffectsHaveTheirOwnIdsAndStopByThem) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.open()) << Mix_GetError();
    const std::uint32_t a = audio.playEffect("tone.wav", true, 1.f, 0.f, 1.f);
    const std::uint32_t b = audio.playEffect("tone.wav", true, 1.f, -1.f, 0.5f);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.stopEffect(a);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.stopEffect(a);  // an id that has ended stops nothing else
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(audio.playEffect("sound/missing.mp3", false, 1.f, 0.f, 1.f), 0u);
}

TEST_F(SdlSound, MusicLoopsPausesAndResumes) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.open()) << Mix_GetError();
    audio.playMusic("tone.wav", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.pauseMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio.resumeMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    audio.stopMusic(true);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio.playMusic("tone.wav", false);  // loaded again after its data was released
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(SdlSound, WithoutAnOpenDeviceEveryCallIsSilent) {
    SdlAudioBackend audio;  // never opened
    audio.preloadMusic("tone.wav");
    audio.playMusic("tone.wav", true);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.stopMusic(true);
    EXPECT_EQ(audio.playEffect("tone.wav", false, 1.f, 0.f, 1.f), 0u);
    audio.stopEffect(1);
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isOpen());
}

}  // namespace
