#pragma once
// Event-style reading of an XML file for loaders that keep only what they pick out.
// The whole document is parsed first and only a well-formed one is reported, so on
// failure the delegate has heard nothing. Rules:
// - one root element; UTF-8; a leading byte-order mark is allowed;
// - the declaration, comments, processing instructions and <!...> sections are skipped;
// - character data made only of whitespace is not reported (indentation between
//   elements, or an element holding just blanks); other text keeps its blanks,
//   line ends are normalised to '\n';
// - elements nest at most 100 deep (the underlying parser's limit).
#include <string>
#include <string_view>
#include <vector>

#include "engine/SaxDelegate.h"

namespace eng {

class SaxReader {
public:
    SaxReader() = default;
    explicit SaxReader(SaxDelegate* delegate) : delegate_(delegate) {}

    void setDelegate(SaxDelegate* delegate) { delegate_ = delegate; }
    SaxDelegate* delegate() const { return delegate_; }

    // Reads the file at fullPath through FileService and reports it. False when there is
    // no delegate, the file is missing or empty, or the document is not well formed.
    bool parse(const std::string& fullPath);
    // The same for a document already in memory.
    bool parseText(std::string_view xml);

    // Why the last parse failed, for logs; empty after a success.
    const std::string& lastError() const { return lastError_; }

private:
    SaxDelegate* delegate_ = nullptr;
    std::string lastError_;
    std::vector<SaxAttribute> attributes_;  // reused between elements
};

}  // namespace eng
