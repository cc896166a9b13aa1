/*
 * Writes a file whole or not at all: Open makes an exclusive new file in the target's folder,
 * Write appends to it, and Commit renames it over the target. With Synced, Commit also forces the
 * data to disk before the rename and the folder after it. Every failure goes through Fail, which
 * closes and removes the new file and keeps errno and its text in thread-local state for
 * LastFileError and LastFileErrorNumber. A single process-wide hook is called at numbered points:
 * 1 after creation, 2 after each written piece, 3 before the close and rename, 4 after the rename,
 * and 5 at the end.
 */
#include "WholeFile.h"

#include "TemporaryFiles.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// Written in pieces, so that a test can stop the process part of the way through.
constexpr qsizetype Piece = qsizetype(64) << 10;

// Thread-local, so each thread reports only its own last failure; Open resets both.
thread_local QString lastError;
thread_local int lastErrorNumber = 0;

// A function-local static, so one hook serves every WholeFile in the process.
std::function<void(int)>& Step() {
    static std::function<void(int)> step;
    return step;
}

void Reached(int step) {
    if (Step())
        Step()(step);
}

// "a/b.txt" gives "a", "b.txt" gives "." and "/b" gives "/", so the new file always lands beside
// the target.
QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// A new file of a short hidden name in the folder, which tells its writer: exclusive, so that
// nothing already lying there (a named pipe, another writer's file) is ever opened.
int CreateTemporary(const QByteArray& folder, QByteArray& name) {
    // Only a name collision (EEXIST) is retried; any other failure returns at once with errno left
    // as open set it.
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = NewTemporaryPath(folder);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, QByteArrayView bytes) {
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        // Each write is capped at Piece (64 KiB). A 150 KiB buffer that is fully accepted goes as
        // 64, 64 and 22 KiB, so step 2 fires three times.
        const ssize_t written = ::write(fd, data, size_t(std::min(left, Piece)));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        // A write of zero bytes is reported as ENOSPC so that the loop cannot spin forever.
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
        Reached(2);
    }
    return true;
}

// Best effort, and errors are ignored, because the rename has already taken place.
void SyncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

WholeFile::WholeFile(const QString& path, Durability durability)
    : name_(QFile::encodeName(path)), folder_(FolderOf(name_)), durability_(durability) {}

// This runs only when Commit never happened: Commit and Fail both leave fd_ at -1.
WholeFile::~WholeFile() {
    if (fd_ < 0)
        return;
    ::close(fd_);
    ::unlink(temporary_.constData());
}

// Keeps the reason of the call that failed, whatever the cleaning up does to errno.
bool WholeFile::Fail(int error) {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.constData());
        fd_ = -1;
    }
    lastErrorNumber = error;
    lastError = QString::fromLocal8Bit(std::strerror(error));
    return false;
}

bool WholeFile::Open() {
    lastError.clear();
    lastErrorNumber = 0;
    // temporary_ is set by CreateTemporary even when it fails, but Fail only unlinks while fd_ is
    // open.
    fd_ = CreateTemporary(folder_, temporary_);
    if (fd_ < 0)
        return Fail(errno);
    Reached(1);
    return true;
}

bool WholeFile::Write(QByteArrayView bytes) {
    if (fd_ < 0)
        return false;
    // errno still holds the failing write's code, because Fail is evaluated only after WriteAll
    // returns false.
    return WriteAll(fd_, bytes) || Fail(errno);
}

bool WholeFile::Commit() {
    if (fd_ < 0)
        return false;
    if (durability_ == Durability::Synced && ::fsync(fd_) != 0)
        return Fail(errno);
    Reached(3);
    // fd_ is cleared before the close, so a failing close is not closed a second time by Fail or
    // the destructor.
    const int fd = std::exchange(fd_, -1);
    int error = ::close(fd) != 0 ? errno : 0;
    // The rename is attempted only after a clean close, because close can report a failed write.
    if (!error && ::rename(temporary_.constData(), name_.constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary_.constData());
        return Fail(error);
    }
    Reached(4);
    // The folder sync is what makes the rename itself survive a power loss.
    if (durability_ == Durability::Synced)
        SyncFolder(folder_);
    Reached(5);
    return true;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, Durability durability) {
    WholeFile file(path, durability);
    return file.Open() && file.Write(bytes) && file.Commit();
}

QString LastFileError() {
    return lastError;
}

int LastFileErrorNumber() {
    return lastErrorNumber;
}

void SetWholeFileStepForTesting(std::function<void(int step)> step) {
    Step() = std::move(step);
}

} // namespace platform
