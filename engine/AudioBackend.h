#pragma once
// What AudioEngine drives: one music track and any number of sound effects. A window
// or phone back end plays them; the headless one records the calls.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(std::string_view file) = 0;
    virtual void playMusic(std::string_view file, bool loop) = 0;
    // releaseData false keeps the track loaded for a later play.
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;

    virtual void preloadEffect(std::string_view file) = 0;
    // The id of the playing effect, not 0; 0 when it could not be played.
    virtual std::uint32_t playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(std::uint32_t id) = 0;
    virtual void stopAllEffects() = 0;
};

}  // namespace eng
