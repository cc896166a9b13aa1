#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

namespace platform {

// How far a replaced file must be safe: a cache only from other readers, a kept file
// also from a power loss.
enum class Durability { Cache, Synced };

// A file written whole or not at all: Open makes a new file of a short name of its own in
// the same folder (so that it exists for every name `path` may have), Write appends to it,
// and Commit renames it over `path`. Synced puts the data on the disk before the rename
// and the rename after it. A reader, a crash or a kill at any instant finds the old file
// or the new one whole. Each call is false when the file could not be written, and then
// the new file is gone and the old one is as it was; so is it when the object goes
// without a Commit.
class WholeFile {
public:
    WholeFile(const QString& path, Durability durability);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    bool Open();
    bool Write(QByteArrayView bytes);
    bool Commit();

private:
    bool Fail(int error);

    QByteArray name_;
    QByteArray folder_;
    QByteArray temporary_;
    Durability durability_;
    int fd_ = -1;
};

// Writes `bytes` as the file `path` through a WholeFile.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, Durability durability);

// The system's reason why the last WholeFile of this thread failed, in its words; empty
// after one that was opened and not failed since.
QString LastFileError();
// The same reason as the system's error number (ENOSPC, ENAMETOOLONG...); 0 after success.
int LastFileErrorNumber();

// Called at each step of a WholeFile with the step's number (from 1, the temporary file
// made, up to the rename on the disk), for tests that end the process there.
void SetWholeFileStepForTesting(std::function<void(int step)> step);

} // namespace platform
