// The whole-file read tells a file that is not there from one that cannot be read now,
// and stops at its size limit.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/FileService.h"
#include "support/ProcessRun.h"
#include "support/TempFolder.h"

namespace {

using eng::ReadResult;
using testing_support::writeFileText;

class FileServiceRead : public ::testing::Test {
protected:
    void SetUp() override { eng::FileService::instance().setOps(nullptr); }
    void TearDown() override { eng::FileService::instance().setOps(nullptr); }
    ReadResult read(const std::string& path, std::string& out, std::size_t limit = 1 << 20) const {
        return eng::FileService::instance().read(path, out, limit);
    }
    testing_support::TempFolder folder;
};

TEST_F(FileServiceRead, AFileIsReadWholeUpToItsLimit) {
    const std::string path = folder.path() + "data";
    // Larger than one read of the implementation, with a NUL inside.
    std::string bytes(40000, 'x');
    bytes[123] = '\0';
    writeFileText(path, bytes);
    std::string out = "left over";
    EXPECT_EQ(read(path, out), ReadResult::Read);
    EXPECT_EQ(out, bytes);

    EXPECT_EQ(read(path, out, bytes.size()), ReadResult::Read);
    EXPECT_EQ(out, bytes);
    EXPECT_EQ(read(path, out, bytes.size() - 1), ReadResult::TooLarge);
    EXPECT_TRUE(out.empty());

    writeFileText(path, "");
    EXPECT_EQ(read(path, out), ReadResult::Read);  // empty, but there
    EXPECT_TRUE(out.empty());
}

TEST_F(FileServiceRead, OnlyAFileThatIsNotThereIsMissing) {
    std::string out = "left over";
    EXPECT_EQ(read(folder.path() + "absent", out), ReadResult::Missing);
    EXPECT_TRUE(out.empty());
    writeFileText(folder.path() + "plain", "x");
    EXPECT_EQ(read(folder.path() + "plain/below", out), ReadResult::Missing);

    // Present but unreadable now: a folder in its place, a link that cannot be followed.
    ASSERT_EQ(::mkdir((folder.path() + "folder").c_str(), 0755), 0);
    EXPECT_EQ(read(folder.path() + "folder", out), ReadResult::Failed);
    const std::string loop = folder.path() + "loop";
    ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
    EXPECT_EQ(read(loop, out), ReadResult::Failed);
    EXPECT_TRUE(out.empty());
}

// A test's file operations replace the read too.
class NoReads : public eng::FileOps {
public:
    int open(const std::string&) override { return -1; }
    bool write(int, const char*, std::size_t) override { return false; }
    bool sync(int) override { return false; }
    bool close(int) override { return false; }
    bool rename(const std::string&, const std::string&) override { return false; }
    bool syncDir(const std::string&) override { return false; }
    bool remove(const std::string&) override { return false; }
    ReadResult readWhole(const std::string&, std::string& out, std::size_t) override {
        out.clear();
        ++reads;
        return ReadResult::Failed;
    }
    int reads = 0;
};

TEST_F(FileServiceRead, GoesThroughTheInstalledOperations) {
    const std::string path = folder.path() + "data";
    writeFileText(path, "abc");
    NoReads ops;
    eng::FileService::instance().setOps(&ops);
    std::string out;
    EXPECT_EQ(read(path, out), ReadResult::Failed);
    EXPECT_EQ(ops.reads, 1);
    eng::FileService::instance().setOps(nullptr);
    EXPECT_EQ(read(path, out), ReadResult::Read);
    EXPECT_EQ(out, "abc");
}

}  // namespace
