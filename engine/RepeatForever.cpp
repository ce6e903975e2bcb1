#include "engine/RepeatForever.h"

#include <new>

namespace eng {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) return nullptr;
    RepeatForever* repeat = new (std::nothrow) RepeatForever(action);
    if (repeat) repeat->autorelease();
    return repeat;
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner_(action) { inner_->retain(); }

RepeatForever::~RepeatForever() { inner_->release(); }

void RepeatForever::start(Node* target) {
    if (active_ && innerActive_) inner_->stop();
    Action::start(target);
    innerActive_ = false;
    active_ = true;
    updating_ = false;
    stopPending_ = false;
}

void RepeatForever::stop() {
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
    Action::stop();
}

void RepeatForever::step(Ticks dt) {
    if (!active_) return;
    updating_ = true;
    if (!innerActive_) {
        inner_->start(target_);
        innerActive_ = true;
    }
    inner_->step(dt);
    // Bounded: each pass consumes a whole run of positive length from dt.
    while (inner_->isDone()) {
        const Ticks left = inner_->overrun();
        innerActive_ = false;
        inner_->stop();
        if (stopPending_ || inner_->duration() <= 0) break;
        inner_->start(target_);
        innerActive_ = true;
        inner_->step(left);
    }
    updating_ = false;
    if (stopPending_) {
        stopPending_ = false;
        stop();
    }
}

std::string RepeatForever::describe() const { return "RepeatForever[" + inner_->describe() + "]"; }

}  // namespace eng
