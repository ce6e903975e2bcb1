/*
 * Forwards sound calls to the current back end and tracks the music state itself, so state queries
 * do not ask the back end.
 */
#include "engine/AudioEngine.h"

namespace eng {

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : backend_(&headless_) {}

// Falling back to the engine's own headless object keeps backend_ from being null, which the
// forwarding calls rely on.
void AudioEngine::setBackend(AudioBackend* backend) { backend_ = backend ? backend : &headless_; }

void AudioEngine::preloadMusic(std::string_view file) { backend_->preloadMusic(file); }

void AudioEngine::playMusic(std::string_view file, bool loop) {
    // Copied because the view's characters may not outlive the call.
    musicFile_.assign(file.data(), file.size());
    music_ = MusicState::Playing;
    backend_->playMusic(file, loop);
}

void AudioEngine::stopMusic(bool releaseData) {
    music_ = MusicState::Stopped;
    backend_->stopMusic(releaseData);
}

void AudioEngine::pauseMusic() {
    // Only a playing track turns paused, so pausing after a stop leaves isMusicPlaying() false.
    if (music_ == MusicState::Playing) music_ = MusicState::Paused;
    backend_->pauseMusic();
}

void AudioEngine::resumeMusic() {
    if (music_ == MusicState::Paused) music_ = MusicState::Playing;
    backend_->resumeMusic();
}

void AudioEngine::preloadEffect(std::string_view file) { backend_->preloadEffect(file); }

std::uint32_t AudioEngine::playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) {
    return backend_->playEffect(file, loop, pitch, pan, gain);
}

void AudioEngine::stopEffect(std::uint32_t id) { backend_->stopEffect(id); }

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void AudioEngine::reset() {
    backend_ = &headless_;
    headless_.reset();
    headless_.setRecording(true);
    music_ = MusicState::Stopped;
    // Unlike stopMusic(), a reset also forgets the last track's name.
    musicFile_.clear();
}

}  // namespace eng
