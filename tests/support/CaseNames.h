#pragma once
// Readable, stable names for the cases of a parameterised test: a case's own words
// ("stray continuation") become "StrayContinuation"; numbers and signs are spelled so a
// name never depends on how a value prints.
//
//   INSTANTIATE_TEST_SUITE_P(Utf8, BrokenText, ::testing::ValuesIn(kCases),
//                            [](const auto& info) { return testing_support::caseName(info.param.what); });
#include <cctype>
#include <string>

namespace testing_support {

// Letters and digits of text, each word capitalised; "-" becomes "Minus", "." "Point".
inline std::string caseName(const std::string& text) {
    std::string out;
    bool wordStart = true;
    for (char raw : text) {
        const unsigned char c = static_cast<unsigned char>(raw);
        if (std::isalnum(c)) {
            out.push_back(wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c));
            wordStart = false;
        } else if (raw == '-') {
            out += "Minus";
            wordStart = true;
        } else if (raw == '.') {
            out += "Point";
            wordStart = true;
        } else {
            wordStart = true;
        }
    }
    return out.empty() ? "Empty" : out;
}

// "Level" + 12 -> "Level12", "Width" + 720.f -> "Width720" (whole numbers only).
inline std::string caseName(const std::string& label, long long number) {
    return label + (number < 0 ? "Minus" + std::to_string(-number) : std::to_string(number));
}

}  // namespace testing_support
