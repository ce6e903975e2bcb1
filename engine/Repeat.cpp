#include "engine/Repeat.h"

#include <new>
#include <string>

#include "engine/ActionClock.h"

namespace eng {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    Repeat* repeat = new (std::nothrow) Repeat(action, times);
    if (repeat) repeat->autorelease();
    return repeat;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(action->duration() * static_cast<Ticks>(times)),
      inner_(action),
      times_(times) {
    inner_->retain();
}

Repeat::~Repeat() { inner_->release(); }

void Repeat::start(Node* target) {
    if (active_ && innerActive_) inner_->stop();
    FiniteTimeAction::start(target);
    runs_ = 0;
    position_ = 0;
    innerActive_ = false;
    active_ = true;
    updating_ = false;
    stopPending_ = false;
}

void Repeat::stop() {
    if (!active_) return;
    if (updating_) {
        if (!stopPending_) {
            stopPending_ = true;
            if (innerActive_) inner_->stop();
        }
        return;
    }
    if (innerActive_) {
        innerActive_ = false;
        inner_->stop();
    }
    active_ = false;
    FiniteTimeAction::stop();
}

void Repeat::update(double t) {
    if (!active_) return;
    Ticks to = ActionClock::position(t, duration());
    if (to < position_) to = position_;
    updating_ = true;
    const Ticks each = inner_->duration();
    while (runs_ < times_) {
        if (!innerActive_) {
            if (stopPending_ && each > 0) break;
            inner_->start(target_);
            innerActive_ = true;
        }
        const Ticks end = each * static_cast<Ticks>(runs_ + 1);
        const Ticks reach = to < end ? to : end;
        inner_->step(reach - position_);
        position_ = reach;
        if (!inner_->isDone()) break;
        innerActive_ = false;
        inner_->stop();
        ++runs_;
    }
    updating_ = false;
    if (stopPending_) {
        stopPending_ = false;
        stop();
    }
}

std::string Repeat::describe() const {
    return "Repeat " + std::to_string(times_) + "x[" + inner_->describe() + "]";
}

}  // namespace eng
