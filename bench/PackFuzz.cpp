// libFuzzer target for reading picture packs: the split into pieces and header names, and
// the whole install into a scratch program folder (the current folder, or
// CRAYVEX_FUZZ_SCRATCH). Built and run by bench/fuzz-packs.sh.
#include "PictureFolders.h"
#include "PicturePackFile.h"
#include "PicturePackImport.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
// The scratch program folder, set once by LLVMFuzzerInitialize to the chosen base folder plus
// "/program". Books and PackPath lie inside it, and the checks compare what the folder holds
// against these two paths.
QString Scratch;
QString Books;
QString PackPath;

// A failed check prints what went wrong to stderr and aborts, so libFuzzer records the input that
// caused it as a crash.
void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "pack fuzz: %s\n", what);
        std::abort();
    }
}

// Everything under the scratch folder, hidden entries included.
QStringList Entries() {
    QStringList entries;
    QDirIterator it(Scratch, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // Full paths, in the order the iterator walks them; this is why CheckInstall accepts its two
    // expected entries in either order.
    while (it.hasNext())
        entries << it.next();
    return entries;
}

// An unlimited Split must lose nothing. The header, then each piece with the separator before it,
// must rebuild the pack byte for byte: header H and pieces A, B give H + sep + A + sep + B.
void CheckSplit(QByteArrayView pack) {
    const QByteArray separator = PicturePackFile::PackSeparator();
    const PicturePackFile::PackLayout layout = PicturePackFile::Split(pack);
    Check(!layout.MorePictures, "an unlimited split stopped");
    QByteArray joined = layout.Header.toByteArray();
    for (const QByteArrayView piece : layout.Pictures) {
        Check(!piece.contains(separator), "a piece holds the separator");
        joined += separator + piece.toByteArray();
    }
    Check(joined == pack, "the pieces do not make up the pack");
    Check(!layout.Header.contains(separator), "the header holds the separator");

    // The check reads names[0], so HeaderNames must give at least one name for any header. That
    // first name and the rest, passed to Header, must rebuild the exact header bytes.
    const QStringList names = PicturePackFile::HeaderNames(layout.Header);
    Check(PicturePackFile::Header(names[0], names.mid(1)) == layout.Header,
          "the header names do not make up the header");

    // Tries limits 0 to 3, going no further than one past the piece count. With 2 pieces, limits
    // 0, 1, 2, 3 must give 0, 1, 2, 2 pieces, with MorePictures true, true, false, false.
    for (qsizetype limit = 0; limit <= layout.Pictures.size() + 1 && limit < 4; ++limit) {
        const PicturePackFile::PackLayout some = PicturePackFile::Split(pack, limit);
        Check(some.Header == layout.Header, "a limited split moved the header");
        Check(some.Pictures.size() == std::min(limit, layout.Pictures.size()),
              "a limited split took the wrong count");
        Check(some.MorePictures == (layout.Pictures.size() > limit),
              "a limited split misreports what follows");
    }
}

// Writes the input as the pack file and installs it. It then checks the books folder against an
// unlimited Split of the same bytes.
void CheckInstall(const QByteArray& pack) {
    {
        QFile file(PackPath);
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the pack");
        Check(file.write(pack) == pack.size(), "cannot write the pack");
    }
    const PicturePackImport::Result result = PicturePackImport::Install(PackPath);
    const PicturePackFile::PackLayout layout = PicturePackFile::Split(pack);
    const QStringList books = QDir(Books).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                    QDir::NoDotAndDotDot);
    // An empty Title counts as a failed install, which must leave books/ empty. Otherwise books/
    // must hold only the book that Title names.
    if (result.Title.isEmpty()) {
        Check(books.isEmpty(), "a failed install left something in books/");
    } else {
        Check(books == QStringList{result.Title}, "the install made something besides its book");
        Check(PicturePackFile::IsBookName(result.Title), "a book name New book refuses");
        const QDir book(Books + QLatin1Char('/') + result.Title);
        const QStringList files =
            book.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // There must be one file per piece, and one piece per header name after the first.
        Check(files.size() == layout.Pictures.size(), "pictures went missing");
        Check(layout.Pictures.size() == PicturePackFile::HeaderNames(layout.Header).size() - 1,
              "a pack without a picture for every name was installed");
        qint64 total = 0;
        // Joined by hand: Qt takes a name that begins with a colon for a resource path.
        for (const QString& file : files) {
            Check(PicturePackFile::IsPictureName(file), "a file that is no visible drawing");
            total += QFileInfo(book.path() + QLatin1Char('/') + file).size();
        }
        qint64 expected = 0;
        for (const QByteArrayView piece : layout.Pictures)
            expected += piece.size();
        Check(total == expected, "the pictures' bytes differ from the pack's");
        // The book is removed so that the next input starts from an empty books/ folder.
        Check(QDir(book).removeRecursively(), "cannot clear the book");
    }
    // After each input only books/ and the pack file may remain anywhere under the scratch folder.
    const QStringList left = Entries();
    Check(left == QStringList({Books, PackPath}) || left == QStringList({PackPath, Books}),
          "something was written outside books/");
}
} // namespace

// Runs once before fuzzing. It takes the base folder from CRAYVEX_FUZZ_SCRATCH or the current
// folder and wipes any earlier program folder there. It then makes books/ and points the program
// folder at the scratch folder.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* scratch = std::getenv("CRAYVEX_FUZZ_SCRATCH");
    Scratch = QDir(QString::fromLocal8Bit(scratch ? scratch : ".")).absolutePath() +
              QStringLiteral("/program");
    QDir(Scratch).removeRecursively();
    Books = Scratch + QStringLiteral("/books");
    PackPath = Scratch + QStringLiteral("/pack.zvp");
    Check(QDir().mkpath(Books), "cannot make the scratch books folder");
    platform::SetProgramFolder(Scratch);
    return 0;
}

// Each input is checked twice: first as bytes to split, then as a pack file to install.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray pack(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckSplit(pack);
    CheckInstall(pack);
    return 0;
}
