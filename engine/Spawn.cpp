/*
 * Steps its running parts side by side from one shared position, each capped at its own duration.
 * running_ keeps a part that has ended from being stepped or stopped again, and stepping_ names
 * the part whose step is on the stack, so that a stop() from inside it can be passed on. guard_
 * holds the rest of such a stop back until update() has finished its loop.
 */
#include "engine/Spawn.h"

#include <new>
#include <utility>

#include "engine/ActionClock.h"
#include "engine/ActionText.h"

namespace eng {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> parts) { return make(parts.begin(), parts.size()); }

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& parts) { return make(parts.data(), parts.size()); }

Spawn* Spawn::make(FiniteTimeAction* const* parts, std::size_t count) {
    std::vector<FiniteTimeAction*> list;
    Ticks longest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!parts[i]) return nullptr;
        list.push_back(parts[i]);
        if (parts[i]->duration() > longest) longest = parts[i]->duration();
    }
    Spawn* action = new (std::nothrow) Spawn(std::move(list), longest);
    if (action) action->autorelease();
    return action;
}

Spawn::Spawn(std::vector<FiniteTimeAction*> parts, Ticks duration)
    : FiniteTimeAction(duration), parts_(std::move(parts)), running_(parts_.size(), 0) {
    for (FiniteTimeAction* part : parts_) part->retain();
}

Spawn::~Spawn() {
    for (FiniteTimeAction* part : parts_) part->release();
}

void Spawn::start(Node* target) {
    if (guard_.active()) {
        for (std::size_t i = 0; i < parts_.size(); ++i)
            if (running_[i]) parts_[i]->stop();
    }
    FiniteTimeAction::start(target);
    position_ = 0;
    guard_.start();
    stepping_ = kNone;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        parts_[i]->start(target);
        running_[i] = 1;
    }
}

void Spawn::stop() {
    const DeferredStop::Request request = guard_.request();
    // Only the part being stepped hears of the stop now; the others are stopped when update()
    // calls stop() again at its end.
    if (request == DeferredStop::Request::Deferred && stepping_ != kNone) parts_[stepping_]->stop();
    if (request != DeferredStop::Request::Now) return;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (!running_[i]) continue;
        running_[i] = 0;
        parts_[i]->stop();
    }
    FiniteTimeAction::stop();
}

void Spawn::update(double t) {
    if (!guard_.beginUpdate()) return;
    Ticks to = ActionClock::position(t, duration());
    if (to < position_) to = position_;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction* part = parts_[i];
        const Ticks d = part->duration();
        // Skips rather than leaves the loop, since instant parts may still follow. The skipped
        // part stays marked as running, so stop() ends it.
        if (guard_.pending() && d > 0) continue;
        // With parts of 30 and 90 ticks, going from 20 to 50 steps the first by 10, up to its end,
        // and the second by 30.
        const Ticks from = position_ < d ? position_ : d;
        const Ticks reach = to < d ? to : d;
        stepping_ = i;
        part->step(reach - from);
        stepping_ = kNone;
        if (part->isDone()) {
            running_[i] = 0;
            part->stop();
        }
    }
    position_ = to;
    if (guard_.endUpdate()) stop();
}

std::string Spawn::describe() const { return ActionText::group("Spawn", parts_); }

}  // namespace eng
