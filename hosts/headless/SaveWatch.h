#pragma once
// The runner's file back end: the real durable writes, watching the save file. Each
// whole-file replacement of the save is compared with what the file held before, and
// the values it changed (decoded) go to the listener; a save moved aside is told too.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/FileService.h"

class SaveWatch : public eng::FileOps {
public:
    struct Value {
        std::string section;
        std::string key;
        std::string decoded;
    };
    using WriteListener = std::function<void(const std::vector<Value>& changed)>;
    using AsideListener = std::function<void(const std::string& newPath)>;

    // Reads what the file holds now; later replacements are compared with it.
    void watch(const std::string& savePath, WriteListener onWrite, AsideListener onAside);

    // The file's values in file order, decoded; false when it is missing or damaged.
    static bool read(const std::string& path, std::vector<Value>& out);

    int open(const std::string& path) override { return real().open(path); }
    bool write(int fd, const char* data, std::size_t size) override { return real().write(fd, data, size); }
    bool sync(int fd) override { return real().sync(fd); }
    bool close(int fd) override { return real().close(fd); }
    bool rename(const std::string& from, const std::string& to) override;
    bool syncDir(const std::string& dir) override { return real().syncDir(dir); }
    bool remove(const std::string& path) override { return real().remove(path); }

private:
    static eng::FileOps& real() { return eng::FileOps::posix(); }
    using Known = std::map<std::pair<std::string, std::string>, std::string>;
    static Known known(const std::vector<Value>& values);

    std::string path_;
    Known last_;
    WriteListener onWrite_;
    AsideListener onAside_;
};
