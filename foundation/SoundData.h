#pragma once
// The two sound switches and effect playback. Effects play only while effectOn is
// set, which happens at the title's data load, so everything before it is silent.
// Music is started and stopped by the screens themselves, each checking musicOn.
#include <cstdint>

class SoundData {
public:
    static SoundData* getInstance();

    // Plays file once (or looping) and returns the effect id; 0 and silence while
    // effects are off.
    std::uint32_t playSound(const char* file, bool loop);
    // Stops an effect; nothing for id 0 or while effects are off.
    void stopSound(std::uint32_t id);

    bool musicOn = true;
    bool effectOn = false;
    // Only the last entry is used: the capsule machine's looping sound.
    std::uint32_t effectIds[10] = {};

    void resetForTests() { *this = SoundData(); }

private:
    SoundData() = default;
    static SoundData* instance;
};
