// Whole-file replacement when more than one process replaces the same file: each has a
// temporary copy of its own, so a reader sees the old or the new file, whole.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/FileService.h"
#include "support/CountingFileOps.h"
#include "support/EngineReset.h"
#include "support/ProcessRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::fileText;

// Real operations that note the name each write opens.
class OpenedNames : public testing_support::CountingFileOps {
public:
    // The name is noted before the call goes on to the counting operations, so an open that fails
    // is recorded too.
    int open(const std::string& path) override {
        opened.push_back(path);
        return CountingFileOps::open(path);
    }
    std::vector<std::string> opened;
};

class FileServiceWrites : public testing_support::EngineTest {
protected:
    // The name is appended directly, so the folder's path has to end with a separator.
    std::string target() const { return folder.path() + "save.xml"; }
    // A directory iterator gives no fixed order, so callers expect a single name or compare sets.
    std::vector<std::string> namesInFolder() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder.path())) names.push_back(e.path().filename().string());
        return names;
    }
    testing_support::TempFolder folder;
};

TEST_F(FileServiceWrites, TheTemporaryCopyIsNamedByTheWritingProcess) {
    OpenedNames ops;
    eng::FileService::instance().setOps(&ops);
    ASSERT_TRUE(eng::FileService::instance().writeAtomic(target(), "one"));
    eng::FileService::instance().setOps(nullptr);

    // One write opens exactly one file. With process id 4242 its name would end in
    // save.xml.4242.tmp, so processes running at the same time never share a temporary.
    EXPECT_EQ(ops.opened, std::vector<std::string>{target() + "." + std::to_string(getpid()) + ".tmp"});
    EXPECT_EQ(fileText(target()), "one");
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"save.xml"});
}

// Two processes replace one file in turn as fast as they can; every write lands and
// every read finds one writer's whole text.
TEST_F(FileServiceWrites, TwoProcessesReplacingOneFileNeverTearIt) {
    constexpr int kWrites = 300;
    // Both texts have the same length and differ in every byte, so a mixture or a shortened text
    // equals neither.
    const std::string a(200000, 'a'), b(200000, 'b');
    ASSERT_TRUE(eng::FileService::instance().writeAtomic(target(), a));

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failed = 0;
        for (int i = 0; i < kWrites; ++i) failed += eng::FileService::instance().writeAtomic(target(), a) ? 0 : 1;
        // Leaves at once, without returning into gtest or running the fixture's teardown in the
        // child. The count is reduced to 0 or 1 because an exit status keeps only its low eight
        // bits: 256 failures would read as 0.
        _exit(failed > 0 ? 1 : 0);
    }
    int failedWrites = 0, tornReads = 0;
    for (int i = 0; i < kWrites; ++i) {
        failedWrites += eng::FileService::instance().writeAtomic(target(), b) ? 0 : 1;
        const std::string seen = fileText(target());
        // Either text is right, since the child may replace the file between this process's write
        // and its read.
        tornReads += seen == a || seen == b ? 0 : 1;
    }
    int status = 0;
    // Waiting also ensures that the child has no temporary file in progress when the folder is
    // listed below.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process's writes failed";
    EXPECT_EQ(failedWrites, 0);
    EXPECT_EQ(tornReads, 0);
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"save.xml"});
}

TEST_F(FileServiceWrites, LeftoverTemporariesOfTheFileAreRemovedAndNothingElse) {
    const std::vector<std::string> leftovers = {"save.xml.4242.tmp", "save.xml.tmp"};
    // Near misses that must survive: the file itself, a suffix without .tmp, another file's
    // temporary, a longer base name, and a name that goes on after .tmp.
    const std::vector<std::string> others = {"save.xml", "save.xml-1", "other.xml.4242.tmp", "save.xmlx.tmp",
                                             "save.xml.4242.tmp.keep"};
    for (const auto& lists : {leftovers, others})
        for (const std::string& name : lists) std::ofstream(folder.path() + name) << "x";

    // The result is the number of files removed, one for each leftover, with or without a process
    // id in its name.
    EXPECT_EQ(eng::FileService::instance().removeLeftoverTemporaries(target()), 2);
    const std::vector<std::string> names = namesInFolder();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), std::set<std::string>(others.begin(), others.end()));
}

}  // namespace
