#pragma once
// What a SaxReader tells while it walks a document, in document order.
// Every view handed to a callback is valid only during that call: copy what you keep.
#include <string_view>
#include <vector>

namespace eng {

struct SaxAttribute {
    std::string_view name;
    std::string_view value;  // entities resolved
};

class SaxDelegate {
public:
    virtual ~SaxDelegate() = default;

    // Attributes in the order the document writes them; empty when there are none.
    virtual void startElement(std::string_view name, const std::vector<SaxAttribute>& attributes) = 0;
    virtual void endElement(std::string_view name) = 0;
    // Character data of the innermost open element, UTF-8, entities resolved. One run of
    // text may come in several calls (text, CDATA, text after a child): join them.
    virtual void textHandler(std::string_view text) = 0;
};

}  // namespace eng
