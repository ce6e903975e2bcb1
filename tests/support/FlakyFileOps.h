#pragma once
// Real file operations with passing faults switched on and off by the test: reads that
// fail as they do with no descriptors left or an I/O error (the file is still there),
// and moves of a file to a chosen place that the system refuses.
#include <string>

#include "engine/FileService.h"

namespace testing_support {

class FlakyFileOps : public eng::FileOps {
public:
    int open(const std::string& p) override { return real().open(p); }
    bool write(int fd, const char* data, std::size_t size) override { return real().write(fd, data, size); }
    bool sync(int fd) override { return real().sync(fd); }
    bool close(int fd) override { return real().close(fd); }
    bool rename(const std::string& from, const std::string& to) override {
        ++renames;
        if (!refuseMovesTo.empty() && to.compare(0, refuseMovesTo.size(), refuseMovesTo) == 0) return false;
        return real().rename(from, to);
    }
    bool syncDir(const std::string& d) override { return real().syncDir(d); }
    bool remove(const std::string& p) override { return real().remove(p); }
    eng::ReadResult readWhole(const std::string& p, std::string& out, std::size_t limit) override {
        ++reads;
        if (readsFail) {
            out.clear();
            return eng::ReadResult::Failed;
        }
        return real().readWhole(p, out, limit);
    }

    bool readsFail = false;
    // Renames whose target starts with this are refused (empty: none).
    std::string refuseMovesTo;
    int reads = 0;
    int renames = 0;  // attempted, refused ones included

private:
    static eng::FileOps& real() { return eng::FileOps::posix(); }
};

}  // namespace testing_support
