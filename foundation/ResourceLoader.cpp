/*
 * Fills the StringLoader's table through a SAX reader and answers lookups from it. The table and
 * the parse state live in that shared loader, so each load adds to what earlier ones left.
 */
#include "foundation/ResourceLoader.h"

#include "engine/FileService.h"
#include "engine/SaxReader.h"
#include "foundation/StringLoader.h"

ResourceLoader* ResourceLoader::getInstance() {
    // Created on the first call and never deleted, so the pointer stays valid until the process
    // ends.
    static ResourceLoader* instance = new ResourceLoader();
    return instance;
}

ResourceLoader::ResourceLoader() : loader(StringLoader::getInstance()) {}

int ResourceLoader::loadStringResource(const char* file) {
    if (!file || !*file) return 0;
    // A table that failed earlier must not leave an element half open.
    loader->parseState = 0;
    loader->currentText.clear();
    eng::SaxReader reader(loader);
    return reader.parse(eng::FileService::instance().fullPath(file)) ? 1 : 0;
}

std::string ResourceLoader::getStringByKey(const char* key) {
    if (!key) return {};
    const std::string* stored = loader->find(key);
    if (!stored) return {};
    std::string text;
    text.reserve(stored->size());
    for (std::size_t i = 0; i < stored->size(); ++i) {
        // The check on i + 1 lets a lone backslash at the end through unchanged.
        if ((*stored)[i] == '\\' && i + 1 < stored->size() && (*stored)[i + 1] == 'n') {
            text.push_back('\n');
            ++i;
        } else {
            text.push_back((*stored)[i]);
        }
    }
    return text;
}
