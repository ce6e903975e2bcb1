#pragma once
// Fills the conversions of a loaded text as plain text. A loaded text is data, so it
// is never handed to printf as a format: a translation with a stray "%n" or one "%s"
// too many must not read or write memory.
//
// Rules:
// - "%%" gives "%".
// - "%d", "%u" and "%s" are the conversions; the k-th of them in the text takes the
//   k-th argument. "%d" and "%u" take a number (signed or unsigned, written as its own
//   decimal value), "%s" takes a text, inserted as it stands (a "%" in it is not read).
// - A conversion without a k-th argument, or whose argument is of the other kind
//   (a text for "%d", a number for "%s"), is left in the result as it stands; it still
//   uses up its position.
// - Anything else after "%" (flags, widths, "%x", "%n", a "%" at the end) is not a
//   conversion: it is copied as it stands and takes no argument.
// - Arguments beyond the last conversion are ignored.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

class TextFormat {
public:
    class Arg {
    public:
        template <typename T,
                  std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>,
                                   int> = 0>
        Arg(T value) {  // NOLINT: implicit on purpose, for format(text, {level, stars})
            if constexpr (std::is_signed_v<T>) {
                kind_ = value < 0 ? Kind::Negative : Kind::Number;
                magnitude_ = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
            } else {
                kind_ = Kind::Number;
                magnitude_ = static_cast<std::uint64_t>(value);
            }
        }
        Arg(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}  // NOLINT
        Arg(const std::string& text) : kind_(Kind::Text), text_(text) {}       // NOLINT
        Arg(std::string_view text) : kind_(Kind::Text), text_(text) {}         // NOLINT

        bool isText() const { return kind_ == Kind::Text; }
        void appendTo(std::string& out) const;

    private:
        enum class Kind { Number, Negative, Text };
        Kind kind_;
        std::uint64_t magnitude_ = 0;
        std::string_view text_;
    };

    static std::string format(std::string_view pattern, std::initializer_list<Arg> args);
};
