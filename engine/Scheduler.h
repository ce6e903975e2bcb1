#pragma once
// Per-node timers of member functions. Rules:
// - repeat(fn, interval): fn runs every interval seconds, first `interval` after it was
//   scheduled; interval 0 means every frame. once(fn, delay): one call after delay.
// - A request for a function that already has a live timer on that node is ignored:
//   the existing timer (once or repeating) stands, not re-timed.
// - A timer scheduled during a frame first counts in the next frame. Each frame adds
//   the frame's ticks; the timer fires on the first frame its accumulated time reaches
//   its interval, at most once a frame, and keeps the remainder (no drift).
// - Timers of one frame run in the order they were scheduled, across all nodes. A
//   once-timer is retired before it is called, so it may schedule itself again.
// - A timer of a node that is not running does not count (it waits for onEnter).
// - unschedule works from inside the timer's own call; the call is never repeated.
// - A timer for a node that was cleaned up and has not entered since is refused and
//   recorded as misuse (engine/Misuse.h): it could never run.
// - The callback's argument is the time the timer counted since its previous call (or
//   since it was scheduled): whole frames, so a 0.123 s timer at 60 frames a second
//   gets 8/60 s, then 7/60 s, ... and the arguments add up to the time it counted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ticks.h"

namespace eng {

class Node;
using TimerFunc = void (Node::*)(float);

class Scheduler {
public:
    static Scheduler& instance();

    // Returns false when the request was ignored because fn already has a live timer.
    bool repeat(Node* target, TimerFunc fn, float intervalSeconds);
    bool once(Node* target, TimerFunc fn, float delaySeconds);
    // The node's virtual update(float), every frame.
    bool everyFrame(Node* target);

    void unschedule(Node* target, TimerFunc fn);
    void unscheduleEveryFrame(Node* target);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, TimerFunc fn) const;
    std::size_t timerCount(const Node* target) const;
    // "every 1.00s", "once after 0.10s", "every frame" for each live timer of the node.
    std::vector<std::string> describe(const Node* target) const;

    void beginFrame(std::uint64_t frame) {
        frame_ = frame;
        inFrame_ = true;
    }
    void endFrame() { inFrame_ = false; }
    void step(Ticks dt);
    void clear();

private:
    Scheduler() = default;
    struct Timer {
        Node* target;
        TimerFunc fn;  // null for the node's update()
        Ticks interval;
        Ticks accumulated;  // towards the interval; keeps the remainder after a call
        Ticks sinceCall;    // counted since the previous call: the callback's argument
        std::uint64_t addedFrame;
        bool once;
        bool dead;
    };
    bool add(Node* target, TimerFunc fn, Ticks interval, bool once);
    Timer* find(const Node* target, TimerFunc fn, bool update);
    const Timer* find(const Node* target, TimerFunc fn, bool update) const;
    void compact();

    std::vector<Timer> timers_;
    std::uint64_t frame_ = 0;
    bool inFrame_ = false;
    bool stepping_ = false;
};

}  // namespace eng
