/*
 * Turns SAX events into stringMap entries: a start tag records the key and opens the text, text
 * events append to it, and an end tag stores it.
 */
#include "foundation/StringLoader.h"

namespace {
constexpr std::string_view kStringElement = "string";
}

StringLoader* StringLoader::getInstance() {
    static StringLoader* instance = new StringLoader();
    return instance;
}

void StringLoader::startElement(std::string_view name, const std::vector<eng::SaxAttribute>& attributes) {
    if (name != kStringElement || attributes.empty()) return;
    parseState = kInString;
    currentKey.assign(attributes.front().value);
    currentText.clear();
}

void StringLoader::textHandler(std::string_view text) {
    if (parseState == kInString) currentText.append(text);
}

void StringLoader::endElement(std::string_view) {
    // Any end tag closes the text: the tables hold no markup inside their texts.
    parseState = 0;
    // An element with no text stores nothing, so an earlier entry under its key stays.
    if (!currentText.empty()) {
        stringMap[currentKey] = std::make_shared<const std::string>(std::move(currentText));
        // A moved-from string has an unspecified value, so it is emptied explicitly.
        currentText.clear();
    }
}

const std::string* StringLoader::find(const std::string& key) const {
    auto it = stringMap.find(key);
    return it == stringMap.end() || !it->second ? nullptr : it->second.get();
}

void StringLoader::resetForTests() {
    stringMap.clear();
    parseState = 0;
    currentKey.clear();
    currentText.clear();
}
