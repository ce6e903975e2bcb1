#pragma once
// The application base. The host creates exactly one application object; Stage calls
// its hooks. Ending the application (Stage::end) destroys it, running its destructor.
#include "engine/View.h"

namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* instance();

    // Asked before the view exists.
    virtual void initContextAttributes() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    static void setContextAttributes(const ContextAttributes& a);
    static const ContextAttributes& contextAttributes();

    // The frame interval that the host's loop should honour.
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }

private:
    double interval_ = 1.0 / 60.0;
};

}  // namespace eng
