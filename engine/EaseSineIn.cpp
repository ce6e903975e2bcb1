/*
 * Wraps one action and forwards start, stop and update to it, bending the time on the way through
 * ease(). Both share the same duration, and guard_ decides whether a stop takes effect now or
 * after the running update.
 */
#include "engine/EaseSineIn.h"

#include <cmath>
#include <new>

namespace eng {

EaseSineIn* EaseSineIn::create(FiniteTimeAction* action) {
    if (!action) return nullptr;
    EaseSineIn* ease = new (std::nothrow) EaseSineIn(action);
    if (ease) ease->autorelease();
    return ease;
}

EaseSineIn::EaseSineIn(FiniteTimeAction* action) : FiniteTimeAction(action->duration()), inner_(action) {
    inner_->retain();
}

EaseSineIn::~EaseSineIn() { inner_->release(); }

// For example, t = 0.5 gives 1 - cos(pi / 4), about 0.293. A NaN fails the first comparison and
// gives 0.
double EaseSineIn::ease(double t) {
    // cos(pi / 2) is not exactly 0 in doubles: pin the ends.
    if (!(t > 0.0)) return 0.0;
    if (t >= 1.0) return 1.0;
    constexpr double kHalfPi = 1.57079632679489661923;
    return 1.0 - std::cos(t * kHalfPi);
}

void EaseSineIn::start(Node* target) {
    // Restarted while still running: the inner action is stopped first, so it never gets two
    // starts in a row.
    if (guard_.active()) inner_->stop();
    FiniteTimeAction::start(target);
    inner_->start(target);
    guard_.start();
}

void EaseSineIn::stop() {
    // A deferred stop halts the inner action at once but leaves the base stop to the second call,
    // which update() makes when endUpdate() returns true.
    const DeferredStop::Request request = guard_.request();
    if (request == DeferredStop::Request::Ignored) return;
    inner_->stop();
    if (request == DeferredStop::Request::Now) FiniteTimeAction::stop();
}

void EaseSineIn::update(double t) {
    if (!guard_.beginUpdate()) return;
    inner_->update(ease(t));
    if (guard_.endUpdate()) stop();
}

std::string EaseSineIn::describe() const { return "EaseSineIn[" + inner_->describe() + "]"; }

}  // namespace eng
