#pragma once
// The stop rule of a composite action (a group, a repeat, an easing). A stop outside
// the action's own update happens now. A stop from inside it (a part's call-back
// removes the node, or stops its actions) is only noted: the update finishes what is
// due at that same moment, sees pending(), and the real stop runs when the update
// ends. A stop of an action that is not running, or a second stop during one update,
// does nothing.
//
//   void stop() override {
//       const DeferredStop::Request r = guard_.request();
//       if (r == DeferredStop::Request::Deferred) { /* stop the running part */ }
//       if (r != DeferredStop::Request::Now) return;
//       /* stop the parts */
//   }
//   void update(double t) override {
//       if (!guard_.beginUpdate()) return;
//       /* step the parts; start no timed part while guard_.pending() */
//       if (guard_.endUpdate()) stop();
//   }
namespace eng {

class DeferredStop {
public:
    enum class Request { Ignored, Deferred, Now };

    void start() {
        active_ = true;
        updating_ = false;
        pending_ = false;
    }
    bool active() const { return active_; }
    bool pending() const { return pending_; }

    // Deferred is returned once per update; Now leaves the action stopped.
    Request request() {
        if (!active_) return Request::Ignored;
        if (updating_) {
            if (pending_) return Request::Ignored;
            pending_ = true;
            return Request::Deferred;
        }
        active_ = false;
        return Request::Now;
    }

    // False when the action is not running: the update does nothing.
    bool beginUpdate() {
        if (!active_) return false;
        updating_ = true;
        return true;
    }
    // True when a stop came in during the update: the caller stops now.
    bool endUpdate() {
        updating_ = false;
        const bool stop = pending_;
        pending_ = false;
        return stop;
    }

    // The stop of an action that runs one inner action at a time (a repeat): a running
    // inner action stops at once, even when the outer stop waits for the update's end.
    // True when the outer action stops now.
    template <class Inner>
    bool stopWithInner(Inner* inner, bool& innerActive) {
        const Request r = request();
        if (r == Request::Deferred && innerActive) inner->stop();
        if (r != Request::Now) return false;
        if (innerActive) {
            innerActive = false;
            inner->stop();
        }
        return true;
    }

private:
    bool active_ = false;
    bool updating_ = false;
    bool pending_ = false;
};

}  // namespace eng
