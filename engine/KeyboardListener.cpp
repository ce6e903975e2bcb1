/*
 * Maps host keys to engine codes, Escape sharing Back's, and creates autoreleased listeners;
 * create() returns null when allocation fails.
 */
#include "engine/KeyboardListener.h"

#include <new>

namespace eng {

int keyCodeOf(HostKey key) {
    switch (key) {
        case HostKey::Back:
        case HostKey::Escape: return keycode::kBack;
        case HostKey::Backspace: return keycode::kBackspace;
    }
    return keycode::kBack;
}

KeyboardListener* KeyboardListener::create() {
    auto* listener = new (std::nothrow) KeyboardListener();
    if (listener) listener->autorelease();
    return listener;
}

}  // namespace eng
