#pragma once
// Files as the game sees them: one writable folder, one read-only package asset
// root, whole-file reads and atomic, durable whole-file writes. Both folders are
// settable so tests and hosts can point them anywhere; the low-level system calls
// go through FileOps so tests can fail or "crash" between any two of them.
#include <cstddef>
#include <limits>
#include <string>

namespace eng {

// What a whole-file read found. Only Missing says that there is no file: a file that
// could not be opened or read now (no descriptors left, an I/O error, no permission)
// is Failed, and may read again later.
enum class ReadResult { Read, Missing, Failed, TooLarge };

// The system calls behind a durable write (each returns false on failure), and the
// whole-file read.
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual int open(const std::string& path) = 0;  // create/truncate for writing; -1 on failure
    virtual bool write(int fd, const char* data, std::size_t size) = 0;
    virtual bool sync(int fd) = 0;
    virtual bool close(int fd) = 0;
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual bool syncDir(const std::string& dir) = 0;
    virtual bool remove(const std::string& path) = 0;
    // The whole file into out, at most limit bytes (TooLarge past that, out then empty).
    // The POSIX read unless a test replaces it.
    virtual ReadResult readWhole(const std::string& path, std::string& out, std::size_t limit);

    // The POSIX implementation used unless a test installs another.
    static FileOps& posix();
};

class FileService {
public:
    static FileService& instance();

    // Writable folder; always ends with '/'.
    const std::string& writablePath() const { return writable_; }
    void setWritablePath(const std::string& dir);

    // Package asset root; relative names resolve against it. Always ends with '/'.
    const std::string& assetRoot() const { return assetRoot_; }
    void setAssetRoot(const std::string& dir);

    // Absolute paths stay as they are; other names are looked up under the asset root.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& path) const;
    // The whole file, or an empty text when it is missing or unreadable.
    std::string readAll(const std::string& path) const;
    // The whole file through the file operations, telling a missing file from one that
    // cannot be read now and from one larger than limit bytes.
    ReadResult read(const std::string& path, std::string& out,
                    std::size_t limit = std::numeric_limits<std::size_t>::max()) const;

    // Replaces the file at path with data so that a crash at any moment leaves either
    // the old content or the new one: temporary file in the same folder, write, fsync,
    // rename over the target, fsync the folder. On failure the old file is untouched,
    // the temporary file is removed and false is returned.
    bool writeAtomic(const std::string& path, const std::string& data);
    // Moves a file aside (for a damaged save kept for support). False on failure.
    bool moveAside(const std::string& path, const std::string& newPath);

    void setOps(FileOps* ops) { ops_ = ops ? ops : &FileOps::posix(); }
    FileOps& ops() { return *ops_; }

private:
    FileService();
    std::string writable_;
    std::string assetRoot_;
    FileOps* ops_;
};

}  // namespace eng
