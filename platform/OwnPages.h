#pragma once

#include <QString>
#include <QUrl>

class QByteArray;

// Which files the page window opens: the program's own pages and their pictures, the kinds
// of file laid out in help/ of the program folder, and none larger than a page needs.
// Anything else a link names (another file on this computer, a file as large as memory, a
// symbolic link or a ".." leading out of help/) is left alone, as a web link is.
namespace platform::ownpages {

// The largest page or picture opened; the program's own are a few kilobytes.
constexpr qint64 LargestFile = 2 * 1024 * 1024;

// What the file system says of the file a link leads to.
struct FileFacts {
    // The file that would be read, with every symbolic link followed; empty when none.
    QString RealPath;
    bool Regular = false;
    bool Readable = false;
    qint64 Size = 0;
};

// Whether the link may be opened: `link` as the page or the caller wrote it, `facts` of the
// file it leads to, `helpFolder` the real path of help/ in the program folder.
bool MayOpen(const QUrl& link, const FileFacts& facts, const QString& helpFolder);

// The real path of help/ in the program folder; empty when there is none.
QString HelpFolder();
// What the file system says of a local path now.
FileFacts FactsOf(const QString& path);
// The rule above for a link on the page at `from` (absolute links need no `from`), with
// the facts of the file system now.
bool MayOpen(const QUrl& link, const QUrl& from = {});
// The file a link that may be opened leads to, read whole; nothing for any other link, or
// for a file that has changed into one that may not be opened since.
QByteArray Read(const QUrl& link, const QUrl& from = {});

} // namespace platform::ownpages
