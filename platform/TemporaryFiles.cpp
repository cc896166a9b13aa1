#include "TemporaryFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <string>
#include <unistd.h>

namespace platform {
namespace {

constexpr int StaleOlderSeconds = 60 * 60;

// The start time of a process since the boot, in clock ticks (the 22nd field of its
// stat file); 0 when it cannot be read (no such process, no /proc).
quint64 StartTime(qint64 pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return 0;
    // The command name, in parentheses, may hold blanks: the fields after it count.
    const size_t close = line.rfind(')');
    if (close == std::string::npos)
        return 0;
    size_t at = close + 2;
    for (int field = 3; field < 22; ++field) {
        at = line.find(' ', at);
        if (at == std::string::npos)
            return 0;
        ++at;
    }
    return std::strtoull(line.c_str() + at, nullptr, 10);
}

quint64 OwnStartTime() {
    static const quint64 start = StartTime(::getpid());
    return start;
}

// Whether the process that made a temporary file still runs: the same id, started at
// the same time (an id is given again to later processes).
bool Alive(qint64 pid, quint64 start) {
    if (pid <= 0)
        return false;
    if (pid == ::getpid() && start == OwnStartTime())
        return true;
    const quint64 now = StartTime(pid);
    if (now != 0)
        return start == 0 || now == start;
    // Without /proc, only the id tells.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QByteArray OwnerMark() {
    return QByteArray::number(::getpid()) + '-' + QByteArray::number(OwnStartTime(), 36) + '-' +
           QByteArray::number(QRandomGenerator::global()->generate(), 36);
}

// Whether the entry `name` of `folder` is a file (or a folder, with `isFolder`) of the
// program's own that is left: its name matches `marked`, and the process the name's first
// two captures give has ended, or, without them, nothing has changed it for an hour.
bool Left(const QRegularExpression& marked, const QString& folder, const QString& name,
          bool isFolder) {
    const QRegularExpressionMatch match = marked.match(name);
    if (!match.hasMatch())
        return false;
    const QFileInfo entry(folder + QLatin1Char('/') + name);
    if ((isFolder ? !entry.isDir() : !entry.isFile()) || entry.isSymLink())
        return false;
    if (!match.captured(1).isEmpty()) {
        bool ok = false;
        const quint64 start = match.captured(2).toULongLong(&ok, 36);
        return ok && !Alive(match.captured(1).toLongLong(), start);
    }
    return entry.lastModified().secsTo(QDateTime::currentDateTime()) > StaleOlderSeconds;
}

} // namespace

QByteArray NewTemporaryPath(const QByteArray& folder) {
    return folder + "/.crayvex-" + OwnerMark() + ".tmp";
}

bool IsLeftTemporary(const QString& folder, const QString& name) {
    static const QRegularExpression marked(
        QStringLiteral("^\\.crayvex-(?:(\\d{1,10})-([0-9a-z]{1,13})-)?[0-9a-z]{1,7}\\.tmp$"));
    return Left(marked, folder, name, false);
}

bool RemoveLeftTemporary(const QString& folder, const QString& name) {
    if (!IsLeftTemporary(folder, name))
        return false;
    ::unlink(QFile::encodeName(folder + QLatin1Char('/') + name).constData());
    return true;
}

QString NewImportFolderName() {
    return QStringLiteral(".import-") + QString::fromLatin1(OwnerMark());
}

bool IsLeftImportFolder(const QString& folder, const QString& name) {
    static const QRegularExpression marked(QStringLiteral(
        "^\\.import-(?:(\\d{1,10})-([0-9a-z]{1,13})-[0-9a-z]{1,7}|[A-Za-z0-9]{6})$"));
    return Left(marked, folder, name, true);
}

void RemoveLeftImportFolders(const QString& folder) {
    const QStringList names =
        QDir(folder).entryList({QStringLiteral(".import-*")}, QDir::Dirs | QDir::Hidden);
    for (const QString& name : names) {
        if (IsLeftImportFolder(folder, name))
            QDir(folder + QLatin1Char('/') + name).removeRecursively();
    }
}

} // namespace platform
