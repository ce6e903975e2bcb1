/*
 * Plays its parts in order along one position counted in whole ticks. update() turns a fraction
 * into that position, and advance() hands the ticks to the current part and carries the rest into
 * the next. The fields set by start() record which part is running and where it began. A stop may
 * arrive from inside a part's step, so guard_ decides whether it happens now or when update()
 * ends.
 */
#include "engine/Sequence.h"

#include <new>
#include <utility>

#include "engine/ActionClock.h"
#include "engine/ActionText.h"

namespace eng {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> parts) { return make(parts.begin(), parts.size()); }

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& parts) { return make(parts.data(), parts.size()); }

// The constructor does the retaining, so giving up at a null part leaves nothing to release.
Sequence* Sequence::make(FiniteTimeAction* const* parts, std::size_t count) {
    std::vector<FiniteTimeAction*> list;
    Ticks total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!parts[i]) return nullptr;
        list.push_back(parts[i]);
        total += parts[i]->duration();
    }
    Sequence* action = new (std::nothrow) Sequence(std::move(list), total);
    if (action) action->autorelease();
    return action;
}

Sequence::Sequence(std::vector<FiniteTimeAction*> parts, Ticks duration)
    : FiniteTimeAction(duration), parts_(std::move(parts)) {
    for (FiniteTimeAction* part : parts_) part->retain();
}

Sequence::~Sequence() {
    for (FiniteTimeAction* part : parts_) part->release();
}

void Sequence::start(Node* target) {
    // On a restart the part in progress is stopped first, because the resets below would forget
    // it.
    if (guard_.active() && currentActive_) parts_[current_]->stop();
    FiniteTimeAction::start(target);
    current_ = 0;
    currentStart_ = 0;
    position_ = 0;
    currentActive_ = false;
    guard_.start();
}

void Sequence::stop() {
    const DeferredStop::Request request = guard_.request();
    if (request == DeferredStop::Request::Deferred) {
        // Called from inside a part's step: finish the instants due now, then stop.
        if (currentActive_) parts_[current_]->stop();
        return;
    }
    if (request != DeferredStop::Request::Now) return;
    if (currentActive_) {
        currentActive_ = false;
        parts_[current_]->stop();
    }
    FiniteTimeAction::stop();
}

void Sequence::update(double t) {
    if (!guard_.beginUpdate()) return;
    advance(ActionClock::position(t, duration()));
    if (guard_.endUpdate()) stop();
}

// With parts of 30, 0 and 60 ticks, going from 20 to 40 steps the first by 10, the second by 0 and
// the third by 10. A target behind position_ is raised to it, so no part gets a negative step.
void Sequence::advance(Ticks to) {
    if (to < position_) to = position_;
    while (current_ < parts_.size()) {
        FiniteTimeAction* part = parts_[current_];
        if (!currentActive_) {
            if (guard_.pending() && part->duration() > 0) break;
            part->start(target_);
            currentActive_ = true;
        }
        const Ticks end = currentStart_ + part->duration();
        const Ticks reach = to < end ? to : end;
        part->step(reach - position_);
        position_ = reach;
        if (!part->isDone()) break;
        currentActive_ = false;
        part->stop();
        currentStart_ = end;
        ++current_;
    }
}

std::string Sequence::describe() const { return ActionText::group("Sequence", parts_); }

}  // namespace eng
