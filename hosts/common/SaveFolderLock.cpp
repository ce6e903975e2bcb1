#include "SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string SaveFolderLock::acquire(const std::string& dir) {
    release();
    // The folder itself is locked: no lock file to leave behind or to race over.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return "cannot open the save folder " + dir + ": " + std::strerror(errno);
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        fd_ = fd;
        return "";
    }
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK)
        return "the save folder " + dir +
               " is in use by another Nuvelta program (a window or a runner); end it first, or pass --save-dir with "
               "another folder";
    return "";  // no locks here (ENOLCK, EOPNOTSUPP): each write is still whole
}

void SaveFolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the last descriptor lets the lock go
    fd_ = -1;
}
