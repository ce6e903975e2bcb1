#pragma once
// Base classes of timed actions. An action runs on one target node at a time; the
// ActionManager steps it once per frame. start() takes the start values from the
// target (called when the action first steps, and again for each run of a repeat);
// a finite action maps its elapsed time to update(t) with t in [0, 1], and its last
// step calls update(1) so the end value is exact.
#include <string>

#include "engine/Ref.h"
#include "engine/Ticks.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    virtual void start(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(Ticks dt) = 0;
    virtual bool isDone() const = 0;
    // A readable one-line description for tests ("MoveTo 0.30s", ...).
    virtual std::string describe() const = 0;

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;

private:
    int tag_ = -1;
};

class FiniteTimeAction : public Action {
public:
    Ticks duration() const { return duration_; }
    Ticks elapsed() const { return elapsed_; }
    // Time past the end in the step that finished the action (0 while running).
    Ticks overrun() const { return elapsed_ > duration_ ? elapsed_ - duration_ : 0; }

    void start(Node* target) override {
        Action::start(target);
        elapsed_ = 0;
    }
    void step(Ticks dt) override {
        elapsed_ += dt;
        update(duration_ <= 0 || elapsed_ >= duration_
                   ? 1.0
                   : static_cast<double>(elapsed_) / static_cast<double>(duration_));
    }
    bool isDone() const override { return elapsed_ >= duration_; }
    virtual void update(double t) = 0;

protected:
    explicit FiniteTimeAction(Ticks duration) : duration_(duration > 0 ? duration : 0) {}
    void setDuration(Ticks d) { duration_ = d > 0 ? d : 0; }

private:
    Ticks duration_;
    Ticks elapsed_ = 0;
};

}  // namespace eng
