/*
 * Tests the picture pack format and its installer. The writer builds a pack as a header of
 * bar-separated names, then each picture after a separator; Split and HeaderNames read it back,
 * and Install unpacks a pack into a book under the program folder that PackFolders sets up. Tests
 * check exact messages built by the helpers below, the bytes of each installed file, and the file
 * tree of both temporary folders before and after each step. Before every PicturePack test, SetUp
 * makes an Animals book holding dog.bmp, so that name is already taken and BookTitles lists it.
 */
#include "PackFolders.h"
#include "PackPictures.h"
#include "PictureFolders.h"
#include "PicturePackFile.h"
#include "PicturePackImport.h"
#include "ProgramFolder.h"
#include "mMain_Files.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

using PicturePackFile::PackSeparator;
// Short names for the outcomes compared most often; the third outcome, Failed, is written out in
// full where it is used.
constexpr auto Written = PicturePackFile::WriteOutcome::Written;
constexpr auto Refused = PicturePackFile::WriteOutcome::Refused;

// The messages join their lines with carriage return and line feed, so the expected strings must
// use the same pair to compare equal.
const QString CrLf = QStringLiteral("\r\n");

// Builds the whole open-error message: a fixed first line, the description, then the damaged-file
// line, joined by CrLf. OpenFailed("") is the two fixed lines around an empty middle line, which
// serves below as the length a message with no reason would have.
QString OpenFailed(const QString& description) {
    return "There was the following error while trying to open The Crayvex package file:" + CrLf +
           description + CrLf + "The file appears to be damaged. Please download again.";
}
// Expected whenever a header's book or picture name is refused.
const QString HeaderDamaged = OpenFailed("Could not read from the header information.");
// Add-error first line, CrLf, then the description. AddFailed(QString()) ends in CrLf and is used
// as a prefix when the reason text comes from the system.
QString AddFailed(const QString& description) {
    return "There was the following error while trying to add new pictures to The Crayvex:" + CrLf +
           description;
}
// Expected when no separator ends the header, as for an empty file.
const QString NoHeader =
    AddFailed("The file could not be read from header. Please make sure that the file is not "
              "designed for another version of The Crayvex.");
// The success message names the title actually made, which may carry a number suffix such as "_1".
QString Added(const QString& title) {
    return "The pictures were added successfully under the book '" + title +
           "'. To view the new pictures, please select this book from the list.";
}

// Bytes of a picture that loads, with every byte value in them, NULs and the separator's
// bytes too.
QByteArray PictureBytes(int seed) {
    // Each seed gives different bytes, so two pictures put under each other's names fail the byte
    // comparison.
    return PackPicture(seed);
}

// Pack tests with a book already present and helpers that read files and folders back.
class PicturePack : public PackFolders {
protected:
    void SetUp() override {
        // The base SetUp must run first: it points the program folder at the temporary one and
        // makes the books folder that Animals goes into.
        PackFolders::SetUp();
        ASSERT_TRUE(QDir().mkpath(In("books/Animals")));
        // A two-byte file, only there so Animals is an existing book with one entry.
        Write(In("books/Animals/dog.bmp"), "BM");
    }

    // A failed ASSERT in this helper returns from the helper only; the test goes on with its
    // remaining steps.
    static void Write(const QString& path, const QByteArray& bytes) {
        ASSERT_TRUE(fixtures::WriteFile(path, bytes));
    }
    // Returns "<missing>" when the file cannot be opened, so a comparison with the expected bytes
    // fails visibly instead of matching an empty result.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Every file and folder under both temporary folders, hidden ones included.
    QStringList Tree() const { return Entries({program.path(), outside.path()}); }

    // Lists a book's entries, hidden ones included so leftover files show, sorted by name with
    // capitals first, as the Twins test expects.
    QStringList BookFiles(const QString& title) const {
        return QDir(In("books/" + title))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

TEST(PackSeparator, IsTheScrambledMarker) {
    // "<v6>" is 60 118 54 62, written as 2 60 3 118 2 54 2 62, each digit d as 0x93 + d.
    const QByteArray expected("\x95\x99\x93\x96\x94\x94\x9B\x95\x98\x97\x95\x99\x95");
    // The separator is compared byte for byte with the fixed 13 bytes above.
    EXPECT_EQ(PackSeparator(), expected);
}

// Only an exact, case-sensitive ".zvp" ending is kept. Anything else gets ".zvp" appended to the
// name as typed: "pack.ZVP" becomes "pack.ZVP.zvp".
TEST(PackExtension, AppendedUnlessTheNameEndsInExactlyZvp) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"/p/pack.zvp", "/p/pack.zvp"},
        {"/p/pack.ZVP", "/p/pack.ZVP.zvp"},
        {"/p/pack.Zvp", "/p/pack.Zvp.zvp"},
        {"/p/pack", "/p/pack.zvp"},
        {"/p/pack.zvp.txt", "/p/pack.zvp.txt.zvp"},
    };
    for (const auto& [typed, saved] : cases)
        EXPECT_EQ(PicturePackFile::WithPackExtension(typed), saved) << typed.toStdString();
}

// The header is everything before the first separator, and each later piece runs to the next
// separator. Two separators in a row give an empty piece, as with the second picture here.
TEST(PackSplit, PiecesLieBetweenSeparators) {
    const QByteArray s = PackSeparator();
    const QByteArray pack = "B|a|b|c" + s + "one" + s + s + "three";
    const PicturePackFile::PackLayout all = PicturePackFile::Split(pack);
    EXPECT_EQ(all.Header, "B|a|b|c");
    ASSERT_EQ(all.Pictures.size(), 3);
    EXPECT_EQ(all.Pictures[0], "one");
    EXPECT_EQ(all.Pictures[1], "");
    EXPECT_EQ(all.Pictures[2], "three");
    EXPECT_FALSE(all.MorePictures);

    // With a cap of 2, only two pieces are returned; MorePictures is true because a separator
    // remains. With a cap of 0 it only tells whether any separator follows the header.
    const PicturePackFile::PackLayout two = PicturePackFile::Split(pack, 2);
    EXPECT_EQ(two.Pictures.size(), 2);
    EXPECT_TRUE(two.MorePictures);
    EXPECT_TRUE(PicturePackFile::Split(pack, 0).MorePictures);
    EXPECT_FALSE(PicturePackFile::Split(QByteArray("no separator"), 0).MorePictures);

    // Splits on bars, keeps empty names and reads the bytes as Windows-1252, so 0x80 becomes the
    // euro sign U+20AC.
    EXPECT_EQ(PicturePackFile::HeaderNames("B|a||\x80"),
              (QStringList{"B", "a", "", QString(QChar(0x20AC))}));
}

// IsSafeName accepts leading dots followed by more text and a leading colon. It refuses empty, dot
// and dot-dot, either slash, a drive prefix, and NUL. The installer checks more than this, for
// example it refuses ":x.gif" as a picture name.
TEST(PackNames, OnlyPlainNamesAreSafe) {
    for (const QString& name : {QString("cat.gif"), QString("My book"), QString("a.b.c"),
                                QString("...x"), QString(":x"), QString("1:x")})
        EXPECT_TRUE(PicturePackFile::IsSafeName(name)) << name.toStdString();
    for (const QString& name :
         {QString(""), QString("."), QString(".."), QString("a/b"), QString("/a"), QString("a\\b"),
          QString("..\\a"), QString("C:"), QString("c:x.gif"), QString("a") + QChar(0) + "b"})
        EXPECT_FALSE(PicturePackFile::IsSafeName(name)) << name.toStdString();
}

// A one-picture pack is exactly the header, one separator and the picture's bytes, with no lengths
// or trailer. The new book must get the same permissions as the existing Animals book.
TEST_F(PicturePack, OnePicturePackIsTheHeaderTheSeparatorAndTheBytes) {
    ASSERT_TRUE(QDir().mkpath(Outside("Zoo")));
    const QByteArray cat = PictureBytes(3);
    Write(Outside("Zoo/cat.gif"), cat);
    QString error;
    ASSERT_EQ(PicturePackFile::Write(Outside("zoo.zvp"), "Zoo", {Outside("Zoo/cat.gif")}, error),
              Written)
        << error.toStdString();
    EXPECT_EQ(Read(Outside("zoo.zvp")), "Zoo|cat.gif" + PackSeparator() + cat);
    // Stores the written pack in the fuzz corpus when CRAYVEX_PACK_CORPUS is set.
    Keep(Read(Outside("zoo.zvp")));

    const PicturePackImport::Result result = PicturePackImport::Install(Outside("zoo.zvp"));
    EXPECT_EQ(result.Title, "Zoo");
    EXPECT_EQ(result.Message, Added("Zoo"));
    EXPECT_EQ(BookFiles("Zoo"), QStringList{"cat.gif"});
    EXPECT_EQ(Read(In("books/Zoo/cat.gif")), cat);
    EXPECT_EQ(PictureFolders::BookTitles(), (QStringList{"Animals", "Zoo"}));
    EXPECT_EQ(QFileInfo(In("books/Zoo")).permissions(),
              QFileInfo(In("books/Animals")).permissions());
}

TEST_F(PicturePack, WritingOverAnExistingPackReplacesItWhole) {
    Write(Outside("a.gif"), "AAAA");
    // 5000 bytes of 'x', far longer than the new pack, so any leftover tail of the old file would
    // show in the comparison.
    Write(Outside("old.zvp"), QByteArray(5000, 'x'));
    QString error;
    ASSERT_EQ(PicturePackFile::Write(Outside("old.zvp"), "Book", {Outside("a.gif")}, error),
              Written);
    EXPECT_EQ(Read(Outside("old.zvp")), "Book|a.gif" + PackSeparator() + "AAAA");

    // A picture that cannot be read leaves the old pack as it was, with no stray file.
    const QStringList before = Tree();
    // gone.gif does not exist, so the write fails. The pack must keep its last content, and the
    // tree comparison catches any temporary file left beside it.
    EXPECT_EQ(PicturePackFile::Write(Outside("old.zvp"), "Book",
                                     {Outside("a.gif"), Outside("gone.gif")}, error),
              PicturePackFile::WriteOutcome::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Read(Outside("old.zvp")), "Book|a.gif" + PackSeparator() + "AAAA");
    EXPECT_EQ(Tree(), before);
}

// Animals is taken by SetUp, so the three installs make Animals_1, Animals_2 and Animals_3, and
// Animals keeps only dog.bmp.
TEST_F(PicturePack, TheSamePackAgainMakesNumberedBooks) {
    const QByteArray pack = Pack("Animals|cat.gif|owl.jpg", {PictureBytes(1), PictureBytes(2)});
    const QStringList titles = {"Animals_1", "Animals_2", "Animals_3"};
    for (const QString& title : titles) {
        const PicturePackImport::Result result = InstallBytes(pack);
        EXPECT_EQ(result.Title, title);
        EXPECT_EQ(result.Message, Added(title));
        EXPECT_EQ(BookFiles(title), (QStringList{"cat.gif", "owl.jpg"}));
        EXPECT_EQ(Read(In("books/" + title + "/owl.jpg")), PictureBytes(2));
    }
    EXPECT_EQ(BookFiles("Animals"), QStringList{"dog.bmp"});
    // A book name taken in another letter case is taken too.
    EXPECT_EQ(InstallBytes(Pack("ANIMALS_1|x.gif", {PictureBytes(3)})).Title, "ANIMALS_1_1");
}

// Numbers are found case-insensitively. The second x.gif becomes x_1.gif. X.GIF clashes with
// x.gif, X_1.GIF clashes with x_1.gif, so it gets X_2.GIF. Then x_1.gif is taken, so the last
// picture becomes x_1_1.gif.
TEST_F(PicturePack, ClashingPictureNamesGetNumbers) {
    const QByteArray pack =
        Pack("Twins|x.gif|x.gif|X.GIF|x_1.gif",
             {PictureBytes(1), PictureBytes(2), PictureBytes(3), PictureBytes(4)});
    const PicturePackImport::Result result = InstallBytes(pack);
    ASSERT_EQ(result.Title, "Twins");
    EXPECT_EQ(BookFiles("Twins"), (QStringList{"X_2.GIF", "x.gif", "x_1.gif", "x_1_1.gif"}));
    EXPECT_EQ(Read(In("books/Twins/x.gif")), PictureBytes(1));
    EXPECT_EQ(Read(In("books/Twins/x_1.gif")), PictureBytes(2));
    EXPECT_EQ(Read(In("books/Twins/X_2.GIF")), PictureBytes(3));
    EXPECT_EQ(Read(In("books/Twins/x_1_1.gif")), PictureBytes(4));
}

TEST_F(PicturePack, NamesThatLookSpecialToQtAreStillPlainNames) {
    // A colon, which Qt reads as a resource path first, is refused as in a book's title.
    const QByteArray pack =
        Pack("~Odd|~.bmp|x y.gif|~x~.jpg", {PictureBytes(1), PictureBytes(2), PictureBytes(3)});
    // Tildes and blanks are accepted. In the sorted list "x y.gif" comes before "~.bmp" because
    // '~' sorts after letters.
    const PicturePackImport::Result result = InstallBytes(pack);
    EXPECT_EQ(result.Title, "~Odd") << result.Message.toStdString();
    EXPECT_EQ(BookFiles("~Odd"), (QStringList{"x y.gif", "~.bmp", "~x~.jpg"}));
    EXPECT_EQ(Read(In("books/~Odd/~.bmp")), PictureBytes(1));
}

// The header names a picture for which the pack holds none: the pack is not whole.
TEST_F(PicturePack, NamesWithoutPicturesMakeADamagedPack) {
    // The header names four pictures, two of them unsafe, but the pack holds one. The message
    // reported is the count one, not HeaderDamaged.
    const QStringList before = Tree();
    const PicturePackImport::Result result =
        InstallBytes(Pack("Few|a.gif|b.gif|../unused|", {PictureBytes(1)}));
    EXPECT_EQ(result.Title, "");
    EXPECT_EQ(result.Message, OpenFailed("The pack holds fewer pictures than its header names."));
    QStringList after = Tree();
    // pack.zvp is written by InstallBytes after the before snapshot, so it is taken out before
    // comparing.
    after.removeAll(Outside("pack.zvp"));
    EXPECT_EQ(after, before);
}

// A flat mid-grey BMP from Qt's writer must arrive byte for byte.
TEST_F(PicturePack, GreyPicturesAreInstalledAsTheyAre) {
    // Unlike pictures added one by one, a pack's pictures are not checked for colour.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    QByteArray grey;
    QBuffer buffer(&grey);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(image.save(&buffer, "BMP"));
    const PicturePackImport::Result result = InstallBytes(Pack("Grey|g.bmp", {grey}));
    EXPECT_EQ(result.Title, "Grey");
    EXPECT_EQ(Read(In("books/Grey/g.bmp")), grey);
}

// One refused pack: a label for failure output, the pack's bytes and the exact message expected.
struct HostileCase {
    const char* what;
    QByteArray pack;
    QString message;
};

TEST_F(PicturePack, DamagedPacksAreRefusedAndLeaveNothingBehind) {
    const QByteArray s = PackSeparator();
    const QByteArray p = PictureBytes(5);
    const QByteArray longName(300, 'n');
    // An empty file and a header with no separator give NoHeader. Extra pieces give the "more
    // pictures than names" message, even when the header holds only a book name. Every unsafe book
    // or picture name gives HeaderDamaged.
    const std::vector<HostileCase> cases = {
        {"an empty file", "", NoHeader},
        {"no separator", "Book|a.gif" + p, NoHeader},
        {"more pieces than names", Pack("Book|a.gif", {p, p}),
         AddFailed("The pack holds more pictures than names.")},
        {"a header of the book name only", Pack("Book", {p}),
         AddFailed("The pack holds more pictures than names.")},
        {"an empty book name", Pack("|a.gif", {p}), HeaderDamaged},
        {"a dot book", Pack(".|a.gif", {p}), HeaderDamaged},
        {"a dot-dot book", Pack("..|a.gif", {p}), HeaderDamaged},
        {"a hidden book", Pack(".import-x|a.gif", {p}), HeaderDamaged},
        {"a book path", Pack("../Book|a.gif", {p}), HeaderDamaged},
        {"a book backslash path", Pack("..\\Book|a.gif", {p}), HeaderDamaged},
        {"an absolute book", Pack("/tmp/Book|a.gif", {p}), HeaderDamaged},
        {"a drive book", Pack("C:|a.gif", {p}), HeaderDamaged},
        {"a drive-prefixed book", Pack("c:Book|a.gif", {p}), HeaderDamaged},
        {"a NUL in the book name", Pack(QByteArray("Bo\0ok|a.gif", 11), {p}), HeaderDamaged},
        {"a traversal picture", Pack("Book|a.gif|../../evil.gif", {p, p}), HeaderDamaged},
        {"an absolute picture", Pack("Book|" + QFile::encodeName(Outside("evil.gif")), {p}),
         HeaderDamaged},
        {"a picture in a subfolder", Pack("Book|sub/a.gif", {p}), HeaderDamaged},
        {"a backslash picture", Pack("Book|..\\evil.gif", {p}), HeaderDamaged},
        {"an empty picture name", Pack("Book|a.gif|", {p, p}), HeaderDamaged},
        {"a dot picture", Pack("Book|.", {p}), HeaderDamaged},
        {"a dot-dot picture", Pack("Book|..", {p}), HeaderDamaged},
        {"a drive picture", Pack("Book|C:evil.gif", {p}), HeaderDamaged},
        {"a NUL in a picture name", Pack(QByteArray("Book|a\0.gif", 11), {p}), HeaderDamaged},
        {"a book name with a line break", Pack("Zoo\nAnimals|a.gif", {p}), HeaderDamaged},
        {"a book name New book refuses", Pack("Zoo:Animals|a.gif", {p}), HeaderDamaged},
        {"a book name of blanks only", Pack("   |a.gif", {p}), HeaderDamaged},
        {"a book name with a trailing blank", Pack("Zoo |a.gif", {p}), HeaderDamaged},
        {"a hidden picture", Pack("Book|.cat.gif", {p}), HeaderDamaged},
        {"a picture that is no drawing", Pack("Book|a.gif|readme.txt", {p, p}), HeaderDamaged},
        {"a thumbnail beside its picture", Pack("Book|a.gif|a.gif.qrv", {p, p}), HeaderDamaged},
        {"a picture without an extension", Pack("Book|ab|ab", {p, p}), HeaderDamaged},
        {"a colon in a picture name", Pack("Book|a.gif|:x.gif", {p, p}), HeaderDamaged},
        {"a colon inside a picture name", Pack("Book|ab:c.gif", {p}), HeaderDamaged},
        {"a tab in a picture name", Pack("Book|a\tb.gif", {p}), HeaderDamaged},
        {"a line break in a picture name", Pack("Book|a\nb.gif", {p}), HeaderDamaged},
        {"a control character in a picture name", Pack("Book|a\x01.gif", {p}), HeaderDamaged},
        {"a star in a picture name", Pack("Book|a*.gif", {p}), HeaderDamaged},
        {"a quote in a picture name", Pack("Book|a\".gif", {p}), HeaderDamaged},
        {"a name the file system refuses, after a good one",
         Pack("Book|a.gif|" + longName + ".gif", {p, p}), AddFailed(QString())},
    };
    for (const HostileCase& c : cases) {
        // Taken again for each case. pack.zvp is absent on the first pass and present on later
        // ones, so it is removed from both lists.
        const QStringList before = Tree();
        const PicturePackImport::Result result = InstallBytes(c.pack);
        EXPECT_EQ(result.Title, "") << c.what;
        // Picks out the one case above whose message ends in system text. Its message must be
        // longer than the bare prefix.
        if (c.message == AddFailed(QString()))
            EXPECT_TRUE(result.Message.startsWith(c.message) &&
                        result.Message.size() > c.message.size())
                << c.what << ": " << result.Message.toStdString();
        else
            EXPECT_EQ(result.Message, c.message) << c.what;
        QStringList after = Tree();
        after.removeAll(Outside("pack.zvp"));
        QStringList expected = before;
        expected.removeAll(Outside("pack.zvp"));
        EXPECT_EQ(after, expected) << c.what;
    }
}

TEST_F(PicturePack, AnUnreadablePackTellsTheSystemsReason) {
    // The file does not exist, so the message must hold the open prefix, the damaged-file line,
    // and some reason between them, hence longer than OpenFailed("").
    const PicturePackImport::Result result = PicturePackImport::Install(Outside("missing.zvp"));
    EXPECT_EQ(result.Title, "");
    const QString prefix =
        "There was the following error while trying to open The Crayvex package file:" + CrLf;
    EXPECT_TRUE(result.Message.startsWith(prefix)) << result.Message.toStdString();
    EXPECT_TRUE(result.Message.endsWith(CrLf + "The file appears to be damaged. Please download "
                                               "again."));
    EXPECT_GT(result.Message.size(), OpenFailed("").size());
}

TEST_F(PicturePack, WithoutBooksFolderNothingIsMade) {
    // With books removed, Install must not recreate it. The message names the books folder and the
    // system's reason.
    ASSERT_TRUE(QDir(In("books")).removeRecursively());
    const QStringList before = Tree();
    const PicturePackImport::Result result = InstallBytes(Pack("Book|a.gif", {"x"}));
    EXPECT_EQ(result.Title, "");
    EXPECT_EQ(result.Message,
              "There was the following error while trying to add new pictures to The Crayvex:" +
                  CrLf + "The pictures could not be stored in the folder '" + In("books") +
                  "': No such file or directory. Please make sure that the folder is not write "
                  "protected and that there is enough disk space.");
    QStringList after = Tree();
    after.removeAll(Outside("pack.zvp"));
    EXPECT_EQ(after, before);
}

// A pack made by the writer either installs as a book of the same name holding the same
// names and bytes, or is refused before anything is written, with a message naming the
// name that could not be carried.
struct RoundTripCase {
    // Label shown on failure.
    const char* what;
    // The book name passed to the writer, also used as the source folder's name.
    QString book;
    // Picture file names in the order they are packed.
    QStringList names;
    QString refused; // the name the message names; empty when the pack is written
};

TEST_F(PicturePack, WrittenPacksInstallAsTheyWereOrAreRefused) {
    // The separator's bytes as the Windows-1252 characters they are.
    const QString separator = QString::fromUtf16(u"\u2022\u2122\u201C\u2013\u201D\u201D\u203A"
                                                 u"\u2022\u02DC\u2014\u2022\u2122\u2022");
    // Latin-1 and Windows-1252 names round-trip. Cyrillic, characters beyond the basic plane,
    // bars, blank-only or leading-blank books, colons, hidden names, the separator's own
    // characters, non-picture extensions and names equal but for case are refused.
    const std::vector<RoundTripCase> cases = {
        {"plain names", "Zoo", {"cat.gif", "dog.bmp", "owl.jpg"}, ""},
        {"accented Latin-1", "Bücher été", {"chèvre.gif", "façade.BMP", "ÿ.jpg"}, ""},
        {"Windows-1252 beyond Latin-1", "Œuvres €", {"Šárka.gif", "naïve–“x”.jpg"}, ""},
        {"blanks inside names", "Zoo Animals", {" cat .gif", "a  b.bmp"}, ""},
        {"a Cyrillic book", "Звери", {"cat.gif"}, "Звери"},
        {"a Cyrillic picture", "Zoo", {"cat.gif", "кот.gif"}, "кот.gif"},
        {"a picture beyond the basic plane", "Zoo", {"🐱.gif"}, "🐱.gif"},
        {"a bar in the book", "a|b", {"cat.gif"}, "a|b"},
        {"a bar in a picture", "Zoo", {"a|b.gif"}, "a|b.gif"},
        {"a book of blanks only", "   ", {"cat.gif"}, "   "},
        {"a book with a leading blank", " Zoo", {"cat.gif"}, " Zoo"},
        {"a book New book refuses", "Zoo:Animals", {"cat.gif"}, "Zoo:Animals"},
        {"a hidden book", ".Zoo", {"cat.gif"}, ".Zoo"},
        {"the separator in the book", "x" + separator, {"cat.gif"}, "x" + separator},
        {"the separator in a picture", "Zoo", {separator + ".gif"}, separator + ".gif"},
        {"a hidden picture", "Zoo", {".cat.gif"}, ".cat.gif"},
        {"a file that is no drawing", "Zoo", {"cat.gif", "readme.txt"}, "readme.txt"},
        {"names alike but for case", "Zoo", {"cat.gif", "CAT.GIF"}, "CAT.GIF"},
    };
    // Grows across cases, so each picture's bytes differ. Each case's source folder is named after
    // the seed it starts with, which keeps the folders apart.
    int seed = 0;
    for (const RoundTripCase& c : cases) {
        const QString folder = Outside(QString::number(seed) + '/' + c.book);
        ASSERT_TRUE(QDir().mkpath(folder)) << c.what;
        QStringList paths;
        std::vector<QByteArray> bytes;
        for (const QString& name : c.names) {
            bytes.push_back(PictureBytes(++seed));
            paths << folder + '/' + name;
            Write(paths.back(), bytes.back());
        }
        const QString pack = Outside("pack.zvp");
        // Taken after the source pictures are written, so only the writer's output is compared.
        const QStringList before = Tree();
        QString message;
        const PicturePackFile::WriteOutcome outcome =
            PicturePackFile::Write(pack, c.book, paths, message);
        if (!c.refused.isEmpty()) {
            EXPECT_EQ(outcome, Refused) << c.what;
            EXPECT_TRUE(message.startsWith("The Picture Pack was not created: ") &&
                        message.contains("'" + c.refused + "'"))
                << c.what << ": " << message.toStdString();
            // The writer's refusal text must equal NameRefusal's for the same book and names.
            EXPECT_EQ(PicturePackFile::NameRefusal(c.book, c.names), message) << c.what;
            EXPECT_EQ(Tree(), before) << c.what << ": something was written";
            continue;
        }
        ASSERT_EQ(outcome, Written) << c.what << ": " << message.toStdString();
        EXPECT_TRUE(PicturePackFile::NameRefusal(c.book, c.names).isEmpty()) << c.what;
        Keep(Read(pack));
        const PicturePackImport::Result result = PicturePackImport::Install(pack);
        ASSERT_EQ(result.Title, c.book) << c.what << ": " << result.Message.toStdString();
        QStringList expected = c.names;
        expected.sort();
        EXPECT_EQ(BookFiles(c.book), expected) << c.what;
        for (size_t i = 0; i < bytes.size(); ++i)
            EXPECT_EQ(Read(In("books/" + c.book + '/' + c.names[int(i)])), bytes[i]) << c.what;
        // Removed so each case starts with no pack at that path.
        QFile::remove(pack);
    }
}

// The format has no escaping, so a picture whose bytes would be read as a separator is
// refused while writing; the pack is not written and an older one stays.
TEST_F(PicturePack, PicturesHoldingTheSeparatorAreRefused) {
    const QByteArray s = PackSeparator();
    // The separator begins and ends in the same byte: a picture that ends in its first
    // twelve bytes reads as a shorter picture when another follows it.
    const QByteArray endsInPart = PictureBytes(8) + s.left(12);
    // 2^20 - 5 = 1048571 letters, so the 13-byte separator spans bytes 1048571 to 1048583,
    // crossing the 1 MiB mark.
    const QByteArray spansTwoChunks = QByteArray((qsizetype(1) << 20) - 5, 'a') + s;
    struct Case {
        const char* what;
        std::vector<QByteArray> pictures;
        bool refused;
    };
    // Part of the separator at the very end of the pack is written, because no separator follows
    // it. PictureBytes holds each byte value singly, never the sequence, so it passes.
    const std::vector<Case> cases = {
        {"the separator inside", {"GIF" + s + "x"}, true},
        {"the separator across the writer's reads", {spansTwoChunks}, true},
        {"a part of it, then another picture", {endsInPart, PictureBytes(7)}, true},
        {"a part of it at the end of the pack", {PictureBytes(7), endsInPart}, false},
        {"its bytes one by one", {PictureBytes(9)}, false},
    };
    // Refused cases must leave this content. Written cases overwrite it, so it is put back after
    // each install.
    Write(Outside("pack.zvp"), "old pack");
    for (const Case& c : cases) {
        ASSERT_TRUE(QDir().mkpath(Outside("Zoo")));
        QStringList paths;
        for (size_t i = 0; i < c.pictures.size(); ++i) {
            paths << Outside("Zoo/p" + QString::number(i) + ".gif");
            Write(paths.back(), c.pictures[i]);
        }
        QString message;
        const PicturePackFile::WriteOutcome outcome =
            PicturePackFile::Write(Outside("pack.zvp"), "Zoo", paths, message);
        if (c.refused) {
            EXPECT_EQ(outcome, Refused) << c.what;
            EXPECT_TRUE(message.contains("the picture 'p")) << c.what << message.toStdString();
            EXPECT_EQ(Read(Outside("pack.zvp")), "old pack") << c.what;
        } else {
            ASSERT_EQ(outcome, Written) << c.what << message.toStdString();
            const PicturePackImport::Result result =
                PicturePackImport::Install(Outside("pack.zvp"));
            // Only non-empty, since repeated installs of Zoo get numbered titles.
            ASSERT_FALSE(result.Title.isEmpty()) << c.what << result.Message.toStdString();
            for (size_t i = 0; i < c.pictures.size(); ++i)
                EXPECT_EQ(Read(In("books/" + result.Title + "/p" + QString::number(i) + ".gif")),
                          c.pictures[i])
                    << c.what;
            Write(Outside("pack.zvp"), "old pack");
        }
        // Removes the previous case's pictures, since the names p0.gif and p1.gif are reused.
        ASSERT_TRUE(QDir(Outside("Zoo")).removeRecursively());
    }
}

// Installed pictures get the owner's ordinary rights, so the program can delete them.
TEST_F(PicturePack, InstalledPicturesAndTheirBookCanBeDeleted) {
    // The picture must end up with owner read and write rights, and mMain::DeleteFolder must be
    // able to remove the whole book.
    const PicturePackImport::Result result = InstallBytes(Pack("Zoo|cat.gif", {PictureBytes(1)}));
    ASSERT_EQ(result.Title, "Zoo");
    const QFile::Permissions rw = QFile::ReadOwner | QFile::WriteOwner;
    EXPECT_EQ(QFile::permissions(In("books/Zoo/cat.gif")) & rw, rw);
    EXPECT_TRUE(mMain::DeleteFolder(In("books/Zoo")));
}

} // namespace
