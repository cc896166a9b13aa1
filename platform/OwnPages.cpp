/*
 * Decides which links the page window may open, and reads them. The rule takes the file's facts
 * and the help folder as arguments. The two-argument MayOpen gathers those from the file system
 * now, and Read applies the rule again just before opening, then caps what it reads.
 */
#include "OwnPages.h"

#include "CaseInsensitivePath.h"
#include "ProgramFolder.h"
#include "RegularFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

namespace platform::ownpages {
namespace {
// The kinds of file laid out in help/: pages and the pictures they show.
bool OfAShippedKind(const QString& path) {
    static const QStringList kinds{QStringLiteral("htm"), QStringLiteral("html"),
                                   QStringLiteral("png"), QStringLiteral("gif"),
                                   QStringLiteral("jpg"), QStringLiteral("jpeg")};
    return kinds.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

QUrl Target(const QUrl& link, const QUrl& from) {
    return link.isRelative() && !from.isEmpty() ? from.resolved(link) : link;
}
} // namespace

bool MayOpen(const QUrl& link, const FileFacts& facts, const QString& helpFolder) {
    const bool local = link.isRelative() || link.isLocalFile();
    if (!local || !link.host().isEmpty())
        return false;
    // Any ".." segment is refused, even one that would stay inside help/.
    if (link.path().split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return false;
    // The slash keeps a neighbour such as help2/ out; with no help folder, nothing opens.
    if (helpFolder.isEmpty() || !facts.RealPath.startsWith(helpFolder + QLatin1Char('/')))
        return false;
    return OfAShippedKind(facts.RealPath) && facts.Regular && facts.Readable &&
           facts.Size <= LargestFile;
}

QString HelpFolder() {
    return QFileInfo(ResolvePath(ProgramFolder() + QStringLiteral("/help"))).canonicalFilePath();
}

FileFacts FactsOf(const QString& path) {
    const QFileInfo file(path);
    return {file.canonicalFilePath(), file.isFile(), file.isReadable(), file.size()};
}

bool MayOpen(const QUrl& link, const QUrl& from) {
    const QUrl target = Target(link, from);
    // A relative link with no `from` stays relative and is not a local file, so it is refused
    // here.
    if (!target.isLocalFile())
        return false;
    return MayOpen(link, FactsOf(target.toLocalFile()), HelpFolder());
}

QByteArray Read(const QUrl& link, const QUrl& from) {
    if (!MayOpen(link, from))
        return {};
    QFile file;
    if (!OpenRegularFile(Target(link, from).toLocalFile(), file))
        return {};
    // One byte past the limit is asked for, so a file that has grown past LargestFile since the
    // check is told apart and refused.
    QByteArray bytes = file.read(LargestFile + 1);
    return bytes.size() > LargestFile ? QByteArray() : bytes;
}

} // namespace platform::ownpages
