#pragma once
// Names built from a pattern of the game's own data and whole numbers: frame names
// ("food_btn_%d.png"), text keys ("uk_name_%d"), file names and short number texts.
// The numbers are ints and nothing else, so a pattern from a table can never make the
// call read an argument of another type; loaded translations go through TextFormat.
//
// Rules:
// - "%%" gives "%".
// - "%d" takes the next number, written in decimal.
// - "%Wd" and "%0Wd" (W one or two digits) write it at least W characters wide, padded
//   on the left with spaces or, after any minus sign, with zeros ("%02d" of 7 is "07").
// - A "%d" without a number left, and anything else after "%" ("%s", "%u", "%x", a "%"
//   at the end), is copied as it stands and takes no number.
// - Numbers beyond the last "%d" are ignored.
// - The result is never cut, however long; a null pattern gives "".
#include <cstddef>
#include <string>
#include <type_traits>

class NumberedName {
public:
    template <typename... Ints>
    static std::string of(const char* pattern, Ints... numbers) {
        static_assert((std::is_same_v<Ints, int> && ...), "NumberedName takes int numbers only");
        const int list[] = {numbers..., 0};
        return fill(pattern, list, sizeof...(numbers));
    }

private:
    static std::string fill(const char* pattern, const int* numbers, std::size_t count);
};
