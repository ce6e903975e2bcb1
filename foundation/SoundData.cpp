/*
 * Puts the effectOn switch in front of the audio engine: a play refused by it or by a null file
 * yields id 0, which stopSound ignores.
 */
#include "foundation/SoundData.h"

#include "engine/AudioEngine.h"

SoundData* SoundData::instance = nullptr;

SoundData* SoundData::getInstance() {
    if (!instance) instance = new SoundData();
    return instance;
}

std::uint32_t SoundData::playSound(const char* file, bool loop) {
    if (!effectOn || !file) return 0;
    return eng::AudioEngine::instance().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void SoundData::stopSound(std::uint32_t id) {
    if (!effectOn || id == 0) return;
    eng::AudioEngine::instance().stopEffect(id);
}
