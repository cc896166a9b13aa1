#include "CaseInsensitivePath.h"
#include "GifReader.h"
#include "PackReader.h"
#include "PictureFile.h"
#include "PictureFolders.h"
#include "PicturePackFile.h"
#include "PicturePackImport.h"
#include "TemporaryFiles.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QScopeGuard>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>

namespace PicturePackImport {
namespace {
const QString CrLf = QStringLiteral("\r\n");

// The longest piece of a pack that is read. No picture the program shows exceeds
// MaxPicturePixels (4,000,000), and the largest file of such a picture is an uncompressed
// 32-bit bitmap, 4 bytes a pixel: 16,000,000 bytes. 1,000,000 more leave room for headers,
// a colour table and what other programs add. A longer piece (a picture, or a header
// before the first separator) is a damaged pack, so no read holds more than this.
constexpr qint64 LongestPiece = 17'000'000;
// The longest file name, in bytes, that the file systems the program runs on take.
constexpr qsizetype LongestName = 255;

QString OpenFailed(const QString& description) {
    return QStringLiteral("There was the following error while trying to open The Crayvex "
                          "package file:") +
           CrLf + description + CrLf +
           QStringLiteral("The file appears to be damaged. Please download again.");
}

QString HeaderDamaged() {
    return OpenFailed(QStringLiteral("Could not read from the header information."));
}

QString AddFailed(const QString& description) {
    return QStringLiteral(
               "There was the following error while trying to add new pictures to The Crayvex:") +
           CrLf + description;
}

QString NoHeader() {
    return AddFailed(QStringLiteral("The file could not be read from header. Please make sure "
                                    "that the file is not designed for another version of The "
                                    "Crayvex."));
}

QString Added(const QString& title) {
    return QStringLiteral("The pictures were added successfully under the book '") + title +
           QStringLiteral("'. To view the new pictures, please select this book from the list.");
}

Result Failure(const QString& message) {
    return Result{QString(), message};
}

QString TooLong(const QString& name) {
    return OpenFailed(
        (name.isEmpty() ? QStringLiteral("A picture") : "The picture '" + name + "'") +
        QStringLiteral(" in the pack is longer than 17 MB (17,000,000 bytes), "
                       "more than any picture The Crayvex can show takes."));
}

QString Incomplete(const QString& name) {
    return OpenFailed(QStringLiteral("The picture '") + name +
                      QStringLiteral("' in the pack is incomplete or faulty."));
}

QString FewerPictures() {
    return OpenFailed(QStringLiteral("The pack holds fewer pictures than its header names."));
}

// The pictures could not be written into the books folder (read-only, full): where and why.
QString NotStored(const QString& books, const QString& reason) {
    return AddFailed(QStringLiteral("The pictures could not be stored in the folder '") + books +
                     QStringLiteral("': ") + reason +
                     QStringLiteral(". Please make sure that the folder is not write protected "
                                    "and that there is enough disk space."));
}

QString SystemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The name with `suffix` after it, the name shortened by whole characters where the two
// would pass the longest file name.
QString WithSuffix(const QString& name, const QString& suffix) {
    const qsizetype room = LongestName - QFile::encodeName(suffix).size();
    QString base = name;
    while (!base.isEmpty() && QFile::encodeName(base).size() > room)
        base.chop(base.size() >= 2 && base.back().isLowSurrogate() ? 2 : 1);
    return base + suffix;
}

bool Taken(const QString& folder, const QString& name) {
    return QFileInfo::exists(platform::ResolvePath(folder + QLatin1Char('/') + name));
}

// The book's name: the pack's, or with the smallest "_n" that no entry of books/ has.
QString FreeBookName(const QString& books, const QString& name) {
    if (!Taken(books, name))
        return name;
    for (long n = 1;; ++n) {
        const QString candidate = WithSuffix(name, QLatin1Char('_') + QString::number(n));
        if (!Taken(books, candidate))
            return candidate;
    }
}

// Moves the gathered folder into place under the free book name, never over an existing
// entry (one may appear while the pictures are written). Empty on success.
QString MoveIntoPlace(const QString& staging, const QString& books, QString& title) {
    const QString wanted = title;
    for (;;) {
        const QByteArray from = QFile::encodeName(staging);
        const QByteArray to = QFile::encodeName(books + QLatin1Char('/') + title);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) ==
            0)
            return {};
        if (errno != EEXIST)
            return SystemReason();
        title = FreeBookName(books, wanted);
    }
}

// The file names the pictures of a new book take: each its own, or with the smallest "_n"
// before its three-letter extension that no earlier picture has. The number to try next is
// kept for each name, so that many pictures of one name are named without counting from 1
// again for each.
class PictureNames {
public:
    QString Take(const QString& name) {
        QString taken = name;
        if (used_.contains(name.toLower())) {
            const QString stem = name.left(name.size() - 4);
            const QString extension = name.right(3);
            long& n = next_[name.toLower()];
            do {
                taken = WithSuffix(stem, QLatin1Char('_') + QString::number(++n) +
                                             QLatin1Char('.') + extension);
            } while (used_.contains(taken.toLower()));
        }
        used_.insert(taken.toLower());
        return taken;
    }

private:
    QSet<QString> used_;
    QHash<QString, long> next_; // the last number given to a name, by the name lower-cased
};

// Installs the pack; a failure of memory goes up as std::bad_alloc, after the staging
// folder has gone with everything in it.
Result InstallPack(const QString& packPath, const Step& step) {
    PackReader reader(packPath, LongestPiece);
    if (!reader.Open())
        return Failure(OpenFailed(reader.Error()));
    QByteArray header;
    const PackReader::Next first = reader.Read(header);
    if (first == PackReader::Next::Failed)
        return Failure(OpenFailed(reader.Error()));
    if (first != PackReader::Next::Piece || !reader.Followed())
        return Failure(NoHeader());

    const QStringList names = PicturePackFile::HeaderNames(header);
    header.clear();
    if (!PicturePackFile::IsBookName(names[0]))
        return Failure(HeaderDamaged());
    const QString books = PictureFolders::BooksFolder();
    platform::RemoveLeftImportFolders(books);
    QString title = FreeBookName(books, names[0]);
    // The pictures are gathered in a hidden folder of the import's own, which a later start
    // removes should this process end before it is done.
    const QString staging = books + QLatin1Char('/') + platform::NewImportFolderName();
    if (::mkdir(QFile::encodeName(staging).constData(), 0700) != 0)
        return Failure(NotStored(books, SystemReason()));
    auto removeStaging = qScopeGuard([&staging] { QDir(staging).removeRecursively(); });
    PictureFolders::GiveOrdinaryPermissions(staging);

    PictureNames taken;
    QByteArray picture;
    QImage loaded; // one buffer for every picture's check
    QString error;
    const qsizetype pictures = names.size() - 1;
    for (qsizetype i = 1;; ++i) {
        const QString name = i < names.size() ? names[i] : QString();
        const PackReader::Next next = reader.Read(picture);
        if (next == PackReader::Next::End)
            break;
        if (next == PackReader::Next::Failed)
            return Failure(OpenFailed(reader.Error()));
        if (next == PackReader::Next::TooLong)
            return Failure(TooLong(name));
        if (i > pictures)
            return Failure(AddFailed(QStringLiteral("The pack holds more pictures than names.")));
        // A pack is whole only with a picture for every name: a pack cut short, or one
        // whose separator is damaged, holds fewer.
        if (!reader.Followed() && i < pictures)
            return Failure(FewerPictures());
        if (!PicturePackFile::IsPictureName(name))
            return Failure(HeaderDamaged());
        const QString path = staging + QLatin1Char('/') + taken.Take(name);
        if (!platform::WriteWholeFile(path, picture, platform::Durability::Cache))
            return Failure(NotStored(books, platform::LastFileError()));
        // Each picture must load as one chosen for "Add pictures" does and be whole: the
        // last one ends where the pack does, so a pack cut short ends in a picture cut
        // short. A GIF file is whole with its trailer, which its reader does without.
        if (!platform::LoadPicture(path, 0xFFFFFF, loaded) ||
            (platform::IsGif(picture) && !platform::GifReachesTrailer(picture)))
            return Failure(Incomplete(name));
        if (step)
            step(int(i), int(pictures));
    }
    error = MoveIntoPlace(staging, books, title);
    if (!error.isEmpty())
        return Failure(NotStored(books, error));
    removeStaging.dismiss();
    return Result{title, Added(title)};
}

} // namespace

Result Install(const QString& packPath, const Step& step) {
    try {
        return InstallPack(packPath, step);
    } catch (const std::bad_alloc&) {
        return Failure(OpenFailed(QStringLiteral("There is not enough memory to read the file.")));
    }
}

} // namespace PicturePackImport
