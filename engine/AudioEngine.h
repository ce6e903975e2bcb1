#pragma once
// The game's sound: one background music track and sound effects, through a
// replaceable back end (the headless one unless a host installs another).
//
// Music: playMusic starts a track (looped or once) and makes it playing; pauseMusic
// turns a playing track paused and resumeMusic a paused one playing again; stopMusic
// keeps its data loaded unless asked otherwise. isMusicPlaying() is true for a started
// track, paused or not, and false once it is stopped (a track played once is not
// followed to its end).
// Effects: played at pitch, pan and gain passed through (1.0, 0.0, 1.0 unless given),
// once or looped; the id returned is non-zero (0 only when the back end could not play
// it); stopping by id or all at once.
// Every call is passed to the back end, even one that does not change the state.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/HeadlessAudioBackend.h"

namespace eng {

class AudioBackend;

class AudioEngine {
public:
    enum class MusicState : std::uint8_t { Stopped, Playing, Paused };

    static AudioEngine& instance();

    // Not owned; null restores the headless back end.
    void setBackend(AudioBackend* backend);
    AudioBackend& backend() { return *backend_; }
    HeadlessAudioBackend& headless() { return headless_; }

    void preloadMusic(std::string_view file);
    void playMusic(std::string_view file, bool loop = true);
    void stopMusic(bool releaseData = false);
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const { return music_ != MusicState::Stopped; }
    MusicState musicState() const { return music_; }
    // The last track started (kept after a stop).
    const std::string& musicFile() const { return musicFile_; }

    void preloadEffect(std::string_view file);
    std::uint32_t playEffect(std::string_view file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                             float gain = 1.0f);
    void stopEffect(std::uint32_t id);
    void stopAllEffects();

    // Stopped music, the headless back end with an empty record: for the next test.
    void reset();

private:
    AudioEngine();

    HeadlessAudioBackend headless_;
    AudioBackend* backend_;
    MusicState music_ = MusicState::Stopped;
    std::string musicFile_;
};

}  // namespace eng
