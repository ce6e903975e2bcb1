/*
 * Passes each file operation on to the POSIX implementation and keeps a public count of the
 * renames passed on.
 */
#pragma once
// Real file operations that count completed whole-file replacements (renames).
#include "engine/FileService.h"

namespace testing_support {

class CountingFileOps : public eng::FileOps {
public:
    int open(const std::string& path) override { return eng::FileOps::posix().open(path); }
    bool write(int fd, const char* data, std::size_t size) override {
        return eng::FileOps::posix().write(fd, data, size);
    }
    bool sync(int fd) override { return eng::FileOps::posix().sync(fd); }
    bool close(int fd) override { return eng::FileOps::posix().close(fd); }
    bool rename(const std::string& from, const std::string& to) override {
        // Counted as the call is passed on. An override that returns before calling this one, as
        // FlakyFileOps does for a refused target, leaves the count alone.
        ++replacements;
        return eng::FileOps::posix().rename(from, to);
    }
    bool syncDir(const std::string& dir) override { return eng::FileOps::posix().syncDir(dir); }
    bool remove(const std::string& path) override { return eng::FileOps::posix().remove(path); }
    int replacements = 0;
};

}  // namespace testing_support
