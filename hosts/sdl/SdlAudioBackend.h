#pragma once
// The engine's sound through SDL2_mixer: one music track (looped or once, paused and
// resumed) and effects on mixer channels. An effect's id stays unique while it plays:
// a counter, mapped to the channel it plays on; stopping an id that has ended does
// nothing. Files are read from the asset root, decoded once and kept. Without an audio
// device (open() failed) every call is accepted and nothing plays.
#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AudioBackend.h"

class SdlAudioBackend : public eng::AudioBackend {
public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Opens the device; false (and silence) when there is none.
    bool open();
    bool isOpen() const { return open_; }

    void preloadMusic(std::string_view file) override;
    void playMusic(std::string_view file, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void preloadEffect(std::string_view file) override;
    std::uint32_t playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(std::uint32_t id) override;
    void stopAllEffects() override;

private:
    Mix_Music* music(const std::string& file);
    Mix_Chunk* chunk(const std::string& file);

    bool open_ = false;
    std::unordered_map<std::string, Mix_Music*> music_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<std::uint32_t> channelIds_;  // the id playing on each channel
    std::uint32_t nextId_ = 1;
    std::string current_;
};
