#pragma once
// File operations that simulate the process ending at one step of a durable write:
// that step and everything after it never happen (a write at that step is torn). The
// write is the first one, or the one after writesBefore whole writes (an action that
// should make one write is caught making two).
#include <string>

#include "engine/FileService.h"
#include "support/MisuseCheck.h"

namespace testing_support {

enum class Step { Open, Write, Sync, Close, Rename, SyncDir, None };

// Every step of one durable write, and None for a write that completes.
inline constexpr Step kEveryStep[] = {Step::Open,   Step::Write,   Step::Sync, Step::Close,
                                      Step::Rename, Step::SyncDir, Step::None};

inline const char* stepName(Step s) {
    static const char* names[] = {"open", "write", "sync", "close", "rename", "syncDir", "none"};
    return names[static_cast<int>(s)];
}

// The rename is the commit point: a death after it keeps the new file.
inline bool committedBefore(Step s) { return s == Step::SyncDir || s == Step::None; }

// A death before the rename fails the write, which the save records as misuse.
inline void expectFailedWriteUnlessCommitted(Step s) {
    if (!committedBefore(s)) expectMisuse(eng::MisuseKind::WriteFailed);
}

class DyingOps : public eng::FileOps {
public:
    explicit DyingOps(Step dieAt, int writesBefore = 0)
        : dieAt_(dieAt), writesLeft_(writesBefore), dying_(writesBefore == 0) {}
    int open(const std::string& p) override {
        // Each durable write starts by opening its temporary file.
        if (writesLeft_-- == 0) dying_ = true;
        return alive(Step::Open) ? real().open(p) : -1;
    }
    bool write(int fd, const char* data, std::size_t size) override {
        if (dying_ && dieAt_ == Step::Write && !dead_) {
            real().write(fd, data, size / 2);  // torn in the middle
            dead_ = true;
            return false;
        }
        return alive(Step::Write) && real().write(fd, data, size);
    }
    bool sync(int fd) override { return alive(Step::Sync) && real().sync(fd); }
    bool close(int fd) override {
        const bool ok = real().close(fd);  // the kernel closes it when the process ends anyway
        return alive(Step::Close) && ok;
    }
    bool rename(const std::string& from, const std::string& to) override {
        return alive(Step::Rename) && real().rename(from, to);
    }
    bool syncDir(const std::string& d) override { return alive(Step::SyncDir) && real().syncDir(d); }
    bool remove(const std::string& p) override { return !dead_ && real().remove(p); }

private:
    bool alive(Step s) {
        if (dying_ && s == dieAt_) dead_ = true;
        return !dead_;
    }
    static eng::FileOps& real() { return eng::FileOps::posix(); }
    Step dieAt_;
    int writesLeft_;
    bool dying_;  // from the write the process ends in on
    bool dead_ = false;
};

}  // namespace testing_support
