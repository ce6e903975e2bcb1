/*
 * Stands in for real sound output: each audio call becomes a Call entry appended by record, and
 * the calling method then fills in the fields that belong to its operation. With recording off,
 * record returns null and the arguments are dropped, yet playEffect still hands out ids from
 * nextId_.
 */
#include "engine/HeadlessAudioBackend.h"

namespace eng {

const char* HeadlessAudioBackend::name(Op op) {
    switch (op) {
        case Op::PreloadMusic: return "preloadMusic";
        case Op::PlayMusic: return "playMusic";
        case Op::StopMusic: return "stopMusic";
        case Op::PauseMusic: return "pauseMusic";
        case Op::ResumeMusic: return "resumeMusic";
        case Op::PreloadEffect: return "preloadEffect";
        case Op::PlayEffect: return "playEffect";
        case Op::StopEffect: return "stopEffect";
        case Op::StopAllEffects: return "stopAllEffects";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // about an unhandled new one.
    return "?";
}

HeadlessAudioBackend::Call* HeadlessAudioBackend::record(Op op) {
    if (!recording_) return nullptr;
    calls_.emplace_back();
    calls_.back().op = op;
    // The pointer is good only until the next append, which may move the vector's elements, so
    // callers fill the entry at once.
    return &calls_.back();
}

void HeadlessAudioBackend::preloadMusic(std::string_view file) {
    if (Call* c = record(Op::PreloadMusic)) c->file.assign(file.data(), file.size());
}

void HeadlessAudioBackend::playMusic(std::string_view file, bool loop) {
    if (Call* c = record(Op::PlayMusic)) {
        c->file.assign(file.data(), file.size());
        c->loop = loop;
    }
}

void HeadlessAudioBackend::stopMusic(bool releaseData) {
    if (Call* c = record(Op::StopMusic)) c->releaseData = releaseData;
}

void HeadlessAudioBackend::pauseMusic() { record(Op::PauseMusic); }
void HeadlessAudioBackend::resumeMusic() { record(Op::ResumeMusic); }

void HeadlessAudioBackend::preloadEffect(std::string_view file) {
    if (Call* c = record(Op::PreloadEffect)) c->file.assign(file.data(), file.size());
}

std::uint32_t HeadlessAudioBackend::playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) {
    const std::uint32_t id = nextId_++;
    // Unsigned wrap: after 4294967295 the counter becomes 0 and is set to 1, so 0 is never handed
    // out.
    if (nextId_ == 0) nextId_ = 1;
    if (Call* c = record(Op::PlayEffect)) {
        c->file.assign(file.data(), file.size());
        c->loop = loop;
        c->id = id;
        c->pitch = pitch;
        c->pan = pan;
        c->gain = gain;
    }
    return id;
}

void HeadlessAudioBackend::stopEffect(std::uint32_t id) {
    if (Call* c = record(Op::StopEffect)) c->id = id;
}

void HeadlessAudioBackend::stopAllEffects() { record(Op::StopAllEffects); }

// Leaves the recording switch as it was.
void HeadlessAudioBackend::reset() {
    calls_.clear();
    nextId_ = 1;
}

}  // namespace eng
