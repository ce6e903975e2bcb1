#pragma once
// A keyboard listener. Key codes are the engine's own: Back is 6 (the host reports
// Escape as Back too) and Backspace 7; other keys keep whatever code the host gives.
#include <functional>

#include "engine/EventListener.h"

namespace eng {

class Event;

namespace keycode {
constexpr int kBack = 6;
constexpr int kBackspace = 7;
}  // namespace keycode

// The keys a host can name; keyCodeOf maps them to the codes listeners see.
enum class HostKey { Back, Escape, Backspace };
int keyCodeOf(HostKey key);

class KeyboardListener : public EventListener {
public:
    using KeyCallback = std::function<void(int keyCode, Event*)>;

    // Autoreleased, like nodes.
    static KeyboardListener* create();
    Kind kind() const override { return Kind::Keyboard; }

    KeyCallback onKeyPressed;
    KeyCallback onKeyReleased;

private:
    KeyboardListener() = default;
};

}  // namespace eng
