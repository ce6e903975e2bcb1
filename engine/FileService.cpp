/*
 * Resolves names against a configurable asset root and reads or replaces whole files. Limited
 * reads, writes, renames and removals go through the FileOps object in ops_, while exists, readAll
 * and the folder listing call the system directly and so bypass an installed replacement.
 * writeAtomic prepares new content under a temporary name and publishes it by rename;
 * removeLeftoverTemporaries finds what a crash left behind by that naming pattern.
 */
#include "engine/FileService.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

// Folder part as a path that can be opened: "a/save" gives "a", a bare "save" gives "." and
// "/save" gives "/", since cutting at slash 0 would leave an empty path.
std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// An open that a signal does not fail.
int openRetrying(const std::string& path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

class PosixOps : public FileOps {
public:
    int open(const std::string& path) override {
        // O_TRUNC empties a temporary left by an earlier crash under the same name, so old bytes
        // cannot trail shorter new data.
        return openRetrying(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    bool write(int fd, const char* data, std::size_t size) override {
        // write may take only part of the data, so the loop moves past the n accepted bytes and
        // goes on; EINTR means nothing was taken, and the same range is tried again.
        while (size > 0) {
            ssize_t n = ::write(fd, data, size);
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }
    bool sync(int fd) override { return ::fsync(fd) == 0; }
    bool close(int fd) override { return ::close(fd) == 0; }
    bool rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0;
    }
    bool syncDir(const std::string& dir) override {
        int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        bool ok = ::fsync(fd) == 0;
        ::close(fd);
        return ok;
    }
    bool remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }
};

}  // namespace

ReadResult FileOps::readWhole(const std::string& path, std::string& out, std::size_t limit) {
    out.clear();
    const int fd = openRetrying(path, O_RDONLY | O_CLOEXEC);
    // ENOTDIR means a parent in the path is not a folder, so the file cannot exist either; running
    // out of descriptors falls to Failed.
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    ReadResult result = ReadResult::Read;
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            result = ReadResult::Failed;
            break;
        }
        if (n == 0) break;
        // out never exceeds limit, so the subtraction cannot wrap. With limit 20000 and 16384
        // bytes held, 3616 more fit and 3617 give TooLarge; a file of exactly limit bytes passes.
        if (static_cast<std::size_t>(n) > limit - out.size()) {
            result = ReadResult::TooLarge;  // stops at once: a huge file is never held whole
            break;
        }
        out.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (result != ReadResult::Read) out.clear();
    return result;
}

FileOps& FileOps::posix() {
    static PosixOps ops;
    return ops;
}

FileService& FileService::instance() {
    static FileService service;
    return service;
}

FileService::FileService() : writable_("./"), assetRoot_("./"), ops_(&FileOps::posix()) {}

void FileService::setWritablePath(const std::string& dir) { writable_ = withSlash(dir); }
void FileService::setAssetRoot(const std::string& dir) { assetRoot_ = withSlash(dir); }

std::string FileService::fullPath(const std::string& name) const {
    if (!name.empty() && name.front() == '/') return name;
    return assetRoot_ + name;
}

bool FileService::exists(const std::string& path) const {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FileService::readAll(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

ReadResult FileService::read(const std::string& path, std::string& out, std::size_t limit) const {
    return ops_->readWhole(path, out, limit);
}

std::string FileService::temporaryName(const std::string& path) {
    // One per process: two processes writing one file never share, and so never
    // truncate or rename away, each other's half-written copy.
    return path + "." + std::to_string(::getpid()) + ".tmp";
}

bool FileService::writeAtomic(const std::string& path, const std::string& data) {
    const std::string tmp = temporaryName(path);
    int fd = ops_->open(tmp);
    if (fd < 0) return false;
    bool ok = ops_->write(fd, data.data(), data.size()) && ops_->sync(fd);
    // close comes first in the expression so that the descriptor is released even after a failed
    // write or sync; its own failure also stops the rename.
    ok = ops_->close(fd) && ok;
    // Only synced data may take the target's name; renaming earlier could leave that name on
    // incomplete content after a crash.
    if (ok) ok = ops_->rename(tmp, path);
    if (!ok) {
        ops_->remove(tmp);
        return false;
    }
    // The rename is in place; a failed folder sync only weakens durability.
    ops_->syncDir(folderOf(path));
    return true;
}

int FileService::removeLeftoverTemporaries(const std::string& path) {
    const std::string dir = folderOf(path);
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // file name.
    const std::string file = path.substr(path.find_last_of('/') + 1);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        // file.<pid>.tmp, and file.tmp of the single name used before.
        const bool ours = name.size() >= file.size() + 4 && name.compare(0, file.size(), file) == 0 &&
                          name[file.size()] == '.' && name.compare(name.size() - 4, 4, ".tmp") == 0;
        if (ours && ops_->remove(dir + "/" + name)) ++removed;
    }
    ::closedir(d);
    return removed;
}

bool FileService::moveAside(const std::string& path, const std::string& newPath) {
    if (!ops_->rename(path, newPath)) return false;
    ops_->syncDir(folderOf(path));
    return true;
}

}  // namespace eng
