#pragma once
// A command run as its own process through the shell, as the tests of the built
// programs (the runner, savetool) run them: exit code, standard output and standard
// error read back.
#include <string>

namespace testing_support {

struct ProcessRun {
    int status = -1;  // the exit code; -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Runs command (already quoted) with its standard error sent to errFile, which is read
// back and removed. A command that cannot be started leaves status -1.
ProcessRun runShell(const std::string& command, const std::string& errFile);

// s in single quotes for the shell, a quote inside it kept as one.
std::string shellQuoted(const std::string& s);

// A file's bytes; empty when it cannot be read.
std::string fileText(const std::string& path);
// Replaces a file's bytes, as another program would leave them.
void writeFileText(const std::string& path, const std::string& bytes);

}  // namespace testing_support
