#pragma once
// Reads the command of one host message: a JSON object whose member "cmd" is a string.
// Rules a caller may rely on:
// - a text longer than kMaxBytes is refused unread, as is one holding a NUL character
//   (no JSON text does) or anything that is not one JSON object;
// - the parse keeps its own stack on the heap, so nesting of any depth within the size
//   costs no call stack;
// - the other members of the object, and the "cmd" of nested objects, do not matter.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class HostMessage {
public:
    // The host's messages are a few dozen bytes; this bounds the work a broken or
    // hostile host can ask of one message.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    // The "cmd" string of the message, or nothing when the message is refused.
    static std::optional<std::string> command(std::string_view text);

    HostMessage() = delete;
};
