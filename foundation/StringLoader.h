#pragma once
// Reads a string table: every "string" element that has an attribute defines one
// text, keyed by the value of its first attribute whatever that attribute is called.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SaxDelegate.h"

class StringLoader : public eng::SaxDelegate {
public:
    static StringLoader* getInstance();

    void startElement(std::string_view name, const std::vector<eng::SaxAttribute>& attributes) override;
    void endElement(std::string_view name) override;
    void textHandler(std::string_view text) override;

    // The stored text of key, as the table wrote it; null when the key is not defined.
    const std::string* find(const std::string& key) const;
    // Forgets every text and any half-read element (tests; a process loads once).
    void resetForTests();

    static constexpr int kInString = 5;

    std::map<std::string, std::shared_ptr<const std::string>> stringMap;
    int parseState = 0;
    std::string currentKey;
    std::string currentText;

private:
    StringLoader() = default;
};
