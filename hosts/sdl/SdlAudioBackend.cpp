/*
 * Maps file names and effect ids onto SDL2_mixer calls. music() and chunk() fill the two caches:
 * they load on the first request and return the stored pointer after that. open() has to succeed
 * before the first load, because a failed load is stored as null and handed back on later requests
 * too. playEffect() writes the id it returns into channelIds_, where stopEffect() looks it up.
 */
#include "SdlAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/FileService.h"

namespace {
// Channels mixed at once; an effect beyond them takes none and gets id 0.
constexpr int kChannels = 16;
}  // namespace

bool SdlAudioBackend::open() {
    if (open_) return true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return false;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    channelIds_.assign(kChannels, 0);
    open_ = true;
    return true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    // Playback is halted before the music and chunks are freed, and they are freed before the
    // device closes, so the mixer does not play from released data.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& m : music_)
        if (m.second) Mix_FreeMusic(m.second);
    for (auto& c : chunks_)
        if (c.second) Mix_FreeChunk(c.second);
    Mix_CloseAudio();
    Mix_Quit();
}

Mix_Music* SdlAudioBackend::music(const std::string& file) {
    auto it = music_.find(file);
    if (it != music_.end()) return it->second;
    Mix_Music* m = open_ ? Mix_LoadMUS(eng::FileService::instance().fullPath(file).c_str()) : nullptr;
    music_[file] = m;
    return m;
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = open_ ? Mix_LoadWAV(eng::FileService::instance().fullPath(file).c_str()) : nullptr;
    chunks_[file] = c;
    return c;
}

void SdlAudioBackend::preloadMusic(std::string_view file) { music(std::string(file)); }

void SdlAudioBackend::playMusic(std::string_view file, bool loop) {
    // stopMusic() finds the track to release by this name.
    current_.assign(file.data(), file.size());
    if (Mix_Music* m = music(current_)) Mix_PlayMusic(m, loop ? -1 : 1);
}

void SdlAudioBackend::stopMusic(bool releaseData) {
    if (!open_) return;
    Mix_HaltMusic();
    if (releaseData) {
        auto it = music_.find(current_);
        if (it != music_.end()) {
            if (it->second) Mix_FreeMusic(it->second);
            // The entry goes with its data, so the next request loads the file again instead of
            // returning a dangling pointer.
            music_.erase(it);
        }
    }
}

void SdlAudioBackend::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlAudioBackend::preloadEffect(std::string_view file) { chunk(std::string(file)); }

std::uint32_t SdlAudioBackend::playEffect(std::string_view file, bool loop, float, float pan, float gain) {
    Mix_Chunk* c = chunk(std::string(file));
    if (!c) return 0;
    // The count here is of repeats, so 0 plays the chunk once, where Mix_PlayMusic takes 1 for
    // that.
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelIds_.size())) return 0;
    // Pitch is not changed: the mixer plays chunks at their own rate.
    Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME));
    // Pan 0.5 gives the left speaker 255 * 0.5, cut to 127, and the right 255; pan -0.5 gives the
    // reverse.
    const float p = std::clamp(pan, -1.f, 1.f);
    // Pan -1 is the left speaker alone, 1 the right alone, 0 both at full volume.
    Mix_SetPanning(channel, static_cast<Uint8>(255 * (1.f - std::max(0.f, p))),
                   static_cast<Uint8>(255 * (1.f + std::min(0.f, p))));
    const std::uint32_t id = nextId_++;
    // 0 stands for no effect, so the counter skips it when it wraps around.
    if (nextId_ == 0) nextId_ = 1;
    channelIds_[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlAudioBackend::stopEffect(std::uint32_t id) {
    if (!open_ || id == 0) return;
    // An id stays in its slot after its effect has ended, until the channel is used again. Such an
    // id only has its slot cleared, and one already replaced matches nothing, so it cannot halt
    // the newer effect.
    for (std::size_t ch = 0; ch < channelIds_.size(); ++ch)
        if (channelIds_[ch] == id) {
            channelIds_[ch] = 0;
            if (Mix_Playing(static_cast<int>(ch))) Mix_HaltChannel(static_cast<int>(ch));
        }
}

void SdlAudioBackend::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), 0u);
}
