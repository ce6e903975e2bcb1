#pragma once
// The inward half of talking to the host: messages the host sends arrive here and go to
// the one handler that game code registered. deliver() runs the handler at once on the
// calling thread, which must be the main thread (the game acts on a message inside the
// call, without a lock). A message delivered while no handler is registered is dropped,
// not kept for later. Tests deliver messages here exactly as the host glue does.
#include <functional>
#include <string>
#include <utility>

namespace eng {

class HostInbox {
public:
    using Handler = std::function<void(const std::string&)>;

    static HostInbox& instance();

    // Replaces the handler; an empty one unregisters it.
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    void clearHandler() { handler_ = nullptr; }
    bool hasHandler() const { return static_cast<bool>(handler_); }

    // True when a handler took the message, false when it was dropped.
    bool deliver(const std::string& message);

private:
    Handler handler_;
};

}  // namespace eng
