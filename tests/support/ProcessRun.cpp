/*
 * Runs a shell command and gathers its output, error text and exit status. Standard output comes
 * through a pipe, while standard error goes to a file that is read and removed afterwards.
 */
#include "support/ProcessRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

ProcessRun runShell(const std::string& command, const std::string& errFile) {
    const std::string cmd = command + " 2>" + shellQuoted(errFile);
    ProcessRun r;
    FILE* pipe = popen(cmd.c_str(), "r");
    // Without a pipe the result keeps its default values.
    if (!pipe) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
    // Closed only after reading to the end, so the command is not cut off while writing.
    const int raw = pclose(pipe);
    // An exit code of 3 gives 3; an end by signal gives -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = fileText(errFile);
    std::filesystem::remove(errFile);
    return r;
}

std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    // A quote closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A file that cannot be opened reads as empty text.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFileText(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace testing_support
