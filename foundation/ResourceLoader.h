#pragma once
// Localised texts by key for the current language, over the StringLoader's table.
#include <string>

class StringLoader;

class ResourceLoader {
public:
    static ResourceLoader* getInstance();
    virtual ~ResourceLoader() = default;

    // Parses the string table at file (a package path, resolved by FileService) into
    // the table; keys already there stay unless the file defines them again.
    // 1 on success, 0 when there is no file name or the table cannot be read.
    int loadStringResource(const char* file);
    // The text of key with each backslash-n pair turned into a line break; empty
    // when the key is missing.
    std::string getStringByKey(const char* key);

private:
    ResourceLoader();
    StringLoader* loader;
};
