#pragma once
// Real file operations with passing faults switched on and off by the test: reads that
// fail as they do with no descriptors left or an I/O error (the file is still there),
// and moves of a file to a chosen place that the system refuses.
#include <string>

#include "engine/FileService.h"
#include "support/CountingFileOps.h"

namespace testing_support {

class FlakyFileOps : public CountingFileOps {
public:
    bool rename(const std::string& from, const std::string& to) override {
        ++renames;
        if (!refuseMovesTo.empty() && to.compare(0, refuseMovesTo.size(), refuseMovesTo) == 0) return false;
        return CountingFileOps::rename(from, to);
    }
    eng::ReadResult readWhole(const std::string& p, std::string& out, std::size_t limit) override {
        ++reads;
        if (readsFail) {
            out.clear();
            return eng::ReadResult::Failed;
        }
        return CountingFileOps::readWhole(p, out, limit);
    }

    bool readsFail = false;
    // Renames whose target starts with this are refused (empty: none).
    std::string refuseMovesTo;
    int reads = 0;
    int renames = 0;  // attempted, refused ones included
};

}  // namespace testing_support
