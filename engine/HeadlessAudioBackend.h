#pragma once
// The audio back end of tests and the headless host: plays nothing and records every
// call in order. Effects get ids 1, 2, 3, ... (0 is skipped when the count wraps).
// Recording can be switched off (benchmarks) without changing the ids handed out.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioBackend.h"

namespace eng {

class HeadlessAudioBackend : public AudioBackend {
public:
    enum class Op : std::uint8_t {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        PreloadEffect,
        PlayEffect,
        StopEffect,
        StopAllEffects
    };
    struct Call {
        Op op = Op::PlayEffect;
        std::string file;                          // preload and play
        bool loop = false;                         // play
        std::uint32_t id = 0;                      // effect play (the id handed out) and stop
        bool releaseData = false;                  // music stop
        float pitch = 0.f, pan = 0.f, gain = 0.f;  // effect play
    };
    static const char* name(Op op);

    void preloadMusic(std::string_view file) override;
    void playMusic(std::string_view file, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void preloadEffect(std::string_view file) override;
    std::uint32_t playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(std::uint32_t id) override;
    void stopAllEffects() override;

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    void setRecording(bool on) { recording_ = on; }
    bool isRecording() const { return recording_; }
    // The id the next effect gets (0 means 1): lets tests reach the wrap.
    void setNextId(std::uint32_t id) { nextId_ = id ? id : 1; }
    // Clears the calls and starts the ids at 1 again.
    void reset();

private:
    // Null while recording is off.
    Call* record(Op op);

    std::vector<Call> calls_;
    std::uint32_t nextId_ = 1;
    bool recording_ = true;
};

}  // namespace eng
