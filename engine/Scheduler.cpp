/*
 * Keeps all timers in one list and, on each step, adds the elapsed ticks to those whose node is
 * running and calls the ones that are due. A null fn marks the per-frame timer that calls the
 * node's update(). Removal first marks a timer dead; during a step the entry stays in place,
 * because the loop works by index, and compact() drops it afterwards. Nodes are held by bare
 * pointer, so a node's timers must be unscheduled before it is destroyed.
 */
#include "engine/Scheduler.h"

#include <cstdio>

#include "engine/Misuse.h"
#include "engine/Node.h"

namespace eng {

Scheduler& Scheduler::instance() {
    static Scheduler scheduler;
    return scheduler;
}

Scheduler::Timer* Scheduler::find(const Node* target, TimerFunc fn, bool update) {
    for (Timer& t : timers_) {
        // Dead entries are passed over, so a timer removed during a step can be added again at
        // once.
        if (t.dead || t.target != target) continue;
        if (update ? t.fn == nullptr : (t.fn != nullptr && t.fn == fn)) return &t;
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const Node* target, TimerFunc fn, bool update) const {
    return const_cast<Scheduler*>(this)->find(target, fn, update);
}

bool Scheduler::add(Node* target, TimerFunc fn, Ticks interval, bool once) {
    if (!target || target->isCleanedUp()) {
        Misuse::record(MisuseKind::TimerOnDeadNode, target ? target->kind() : "null");
        return false;
    }
    if (find(target, fn, fn == nullptr)) return false;
    timers_.push_back({target, fn, interval, 0, 0, inFrame_ ? frame_ : 0, once, false});
    return true;
}

bool Scheduler::repeat(Node* target, TimerFunc fn, float intervalSeconds) {
    if (!fn) return false;
    return add(target, fn, toTicks(intervalSeconds), false);
}

bool Scheduler::once(Node* target, TimerFunc fn, float delaySeconds) {
    if (!fn) return false;
    return add(target, fn, toTicks(delaySeconds), true);
}

bool Scheduler::everyFrame(Node* target) { return add(target, nullptr, 0, false); }

void Scheduler::unschedule(Node* target, TimerFunc fn) {
    if (Timer* t = find(target, fn, false)) t->dead = true;
    if (!stepping_) compact();
}

void Scheduler::unscheduleEveryFrame(Node* target) {
    if (Timer* t = find(target, nullptr, true)) t->dead = true;
    if (!stepping_) compact();
}

void Scheduler::unscheduleAll(Node* target) {
    for (Timer& t : timers_)
        if (t.target == target) t.dead = true;
    if (!stepping_) compact();
}

bool Scheduler::isScheduled(const Node* target, TimerFunc fn) const { return find(target, fn, false) != nullptr; }

std::size_t Scheduler::timerCount(const Node* target) const {
    std::size_t n = 0;
    for (const Timer& t : timers_)
        if (!t.dead && t.target == target) ++n;
    return n;
}

std::vector<std::string> Scheduler::describe(const Node* target) const {
    std::vector<std::string> out;
    char buf[64];
    for (const Timer& t : timers_) {
        if (t.dead || t.target != target) continue;
        if (t.fn == nullptr || (t.interval == 0 && !t.once))
            std::snprintf(buf, sizeof buf, "every frame");
        else
            std::snprintf(buf, sizeof buf, t.once ? "once after %.2fs" : "every %.2fs",
                          static_cast<double>(toSeconds(t.interval)));
        out.emplace_back(buf);
    }
    return out;
}

void Scheduler::step(Ticks dt) {
    stepping_ = true;
    // Timers added by callbacks land past count and wait for a later step; indexing stays valid
    // when such an add reallocates the list.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (timers_[i].dead) continue;
        // A timer added earlier in this same frame gets none of this frame's time.
        if (inFrame_ && timers_[i].addedFrame == frame_) continue;
        Node* target = timers_[i].target;
        if (!target->isRunning()) continue;
        timers_[i].accumulated += dt;
        timers_[i].sinceCall += dt;
        if (timers_[i].accumulated < timers_[i].interval) continue;
        // The callback gets the time since its last call, not the interval. With an interval of
        // 100 ticks and steps of 60, it fires on the second step with 120 ticks' worth, and 20
        // carry over.
        const float secs = toSeconds(timers_[i].sinceCall);
        const TimerFunc fn = timers_[i].fn;
        timers_[i].sinceCall = 0;
        if (timers_[i].once) {
            timers_[i].dead = true;  // retired first: the call may schedule it again
        } else if (timers_[i].interval > 0) {
            timers_[i].accumulated -= timers_[i].interval;
        } else {
            timers_[i].accumulated = 0;
        }
        // Keeps the node alive if its own callback drops the last other reference.
        target->retain();
        if (fn)
            (target->*fn)(secs);
        else
            target->update(secs);
        target->release();
    }
    stepping_ = false;
    compact();
}

// Survivors slide forward in order, so timers keep firing in the order they were added.
void Scheduler::compact() {
    std::size_t keep = 0;
    for (std::size_t i = 0; i < timers_.size(); ++i)
        if (!timers_[i].dead) timers_[keep++] = timers_[i];
    timers_.resize(keep);
}

void Scheduler::clear() { timers_.clear(); }

}  // namespace eng
