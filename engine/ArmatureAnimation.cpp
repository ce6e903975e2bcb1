/*
 * Records play requests as an index, a frame and a state, with no clock advancing the frame.
 */
#include "engine/ArmatureAnimation.h"

namespace eng {

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    if (index < 0) return;
    index_ = index;
    frame_ = 0;
    durationTo_ = durationTo < 0 ? kFromData : durationTo;
    loop_ = loop < 0 ? kFromData : loop;
    state_ = State::Playing;
}

void ArmatureAnimation::gotoAndPause(int frame) {
    frame_ = frame < 0 ? 0 : frame;
    state_ = State::Paused;
}

void ArmatureAnimation::pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void ArmatureAnimation::resume() {
    // gotoAndPause() can pause a player that has no animation chosen; the index check keeps it
    // from then counting as playing.
    if (state_ == State::Paused && index_ != kNone) state_ = State::Playing;
}

void ArmatureAnimation::stop() { state_ = State::Stopped; }

}  // namespace eng
