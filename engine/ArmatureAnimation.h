#pragma once
// The animation player of an armature. Headless it only records what was asked.
//
// Rules:
// - playWithIndex(i) starts animation i from frame 0; durationTo (blend frames) and
//   loop (0 once, 1 looped) default to kFromData: what the animation's data says.
//   A negative index is ignored.
// - gotoAndPause(f) goes to frame f (negative counts as 0) of the current animation
//   and pauses there. pause/resume switch between playing and paused; stop ends play.
#include <cstdint>

namespace eng {

class ArmatureAnimation {
public:
    static constexpr int kFromData = -1;
    static constexpr int kNone = -1;
    enum class State : std::uint8_t { Stopped, Playing, Paused };

    void playWithIndex(int index, int durationTo = kFromData, int loop = kFromData);
    void gotoAndPause(int frame);
    void pause();
    void resume();
    void stop();

    int getCurrentIndex() const { return index_; }
    int getCurrentFrame() const { return frame_; }
    State getState() const { return state_; }
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // As asked: 0 once, positive looped, kFromData as the data says.
    int getLoop() const { return loop_; }
    int getDurationTo() const { return durationTo_; }

private:
    int index_ = kNone;
    int frame_ = 0;
    int loop_ = kFromData;
    int durationTo_ = kFromData;
    State state_ = State::Stopped;
};

}  // namespace eng
