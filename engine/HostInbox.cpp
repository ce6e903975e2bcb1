#include "engine/HostInbox.h"

namespace eng {

HostInbox& HostInbox::instance() {
    static HostInbox inbox;
    return inbox;
}

bool HostInbox::deliver(const std::string& message) {
    if (!handler_) return false;
    // A copy, so a handler may replace or clear itself while it runs.
    Handler handler = handler_;
    handler(message);
    return true;
}

}  // namespace eng
