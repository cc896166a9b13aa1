/*
 * Writes and reads the Picture Pack format: the book name and picture names in one-byte ANSI codes
 * joined by '|' as a header, then each picture's bytes after a separator. Write checks every name
 * through NameRefusal before it opens the pack, then writes header, separator and picture in turn,
 * and commits only after the last picture. Split cuts a pack back into its header and pictures by
 * searching for the separator, so a picture is refused whenever its bytes would make that search
 * end anywhere but at its own end. The name checks and Composed serve both writing and the import.
 */
#include "PicturePackFile.h"

#include "GifReader.h"
#include "PictureFolders.h"
#include "WholeFile.h"
#include "mMain_Files.h"
#include "mMain_Text.h"

#include <QFile>
#include <QHash>
#include <cstring>

namespace PicturePackFile {
namespace {
const QString kExtension = QStringLiteral(".zvp");
constexpr char kNameBar = '|';
// Pictures are copied 1,048,576 bytes at a time.
constexpr qint64 kChunk = qint64(1) << 20;

// The first occurrence of `needle` in `haystack` at or after `from`, or -1. The C
// library's search is several times faster than a byte-by-byte one on large packs.
qsizetype Find(QByteArrayView haystack, QByteArrayView needle, qsizetype from) {
    // memmem returns null when the needle is longer than what is left, so a search starting at the
    // end finds nothing.
    const void* found = ::memmem(haystack.data() + from, size_t(haystack.size() - from),
                                 needle.data(), size_t(needle.size()));
    // The offset counts from the start of `haystack`, not from `from`.
    return found ? static_cast<const char*>(found) - haystack.data() : -1;
}

// Each UTF-16 unit becomes one byte, so the result is as long as the text. A character with no
// code is caught beforehand by BytesRefusal's round trip.
QByteArray ToAnsi(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(char(mMain::AnsiCode(c)));
    return bytes;
}

QString FromAnsi(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes)
        text.append(mMain::AnsiChar(uchar(b)));
    return text;
}

// Whether a piece of the pack, with the separator after it when `followed`, is read back
// as it was: the separator found first is the one that follows it. Bytes that end in
// the separator's first twelve bytes would do otherwise, as the separator begins and
// ends in the same byte.
bool ReadsBackWhole(QByteArrayView piece, const QByteArray& separator, bool followed) {
    // A piece that nothing follows must only not hold the separator anywhere.
    if (!followed)
        return Find(piece, separator, 0) < 0;
    const QByteArray withSeparator = piece.toByteArray() + separator;
    // For example, a 10-byte piece reads back whole only if the separator is first found at offset
    // 10. An earlier match means its last bytes and the separator's start form a separator
    // together.
    return Find(withSeparator, separator, 0) == piece.size();
}

QString Refused(const QString& why) {
    return QStringLiteral("The Picture Pack was not created: ") + why;
}

// Why the name could not be carried in the pack's header as it is; empty when it can.
QString BytesRefusal(const QString& name, bool last) {
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == QLatin1Char(kNameBar))
            return Refused(QStringLiteral("the name '") + name +
                           QStringLiteral("' holds the character \"|\", which a Picture Pack "
                                          "uses between names. Please rename it and try again."));
        // A character with no ANSI code does not survive the round trip. Taking two units for a
        // high surrogate shows the whole character in the message.
        if (mMain::AnsiChar(mMain::AnsiCode(c)) != c)
            return Refused(QStringLiteral("the name '") + name +
                           QStringLiteral("' holds the character '") +
                           name.mid(i, c.isHighSurrogate() ? 2 : 1) +
                           QStringLiteral("', which a Picture Pack cannot store. Please rename "
                                          "it with Western European letters only and try "
                                          "again."));
    }
    // The last name of the header is followed by the first separator.
    if (!ReadsBackWhole(ToAnsi(name), PackSeparator(), last))
        return Refused(QStringLiteral("the name '") + name +
                       QStringLiteral("' holds characters that a Picture Pack uses between "
                                      "pictures. Please rename it and try again."));
    // An empty text means the name can be stored.
    return {};
}

// Appends the picture's bytes to the pack a piece at a time, so that a large picture is
// never held whole. `refused` is set when the bytes would not read back whole, since
// they hold the separator.
bool CopyInto(platform::WholeFile& pack, const QString& picture, bool followed, bool& refused,
              QString& error) {
    QFile in(picture);
    if (!in.open(QIODevice::ReadOnly)) {
        error = in.errorString();
        return false;
    }
    const QByteArray separator = PackSeparator();
    // A separator that spans two reads begins in the last size-1 bytes of the earlier one.
    const qsizetype overlap = separator.size() - 1;
    // The last bytes read, too few to hold the separator: with the next piece they show
    // a separator that spans two pieces.
    QByteArray tail;
    // Allocated once for the whole file; each read overwrites it.
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got < 0) {
            error = in.errorString();
            return false;
        }
        // At end of file, `tail` holds the picture's last bytes. Only they can merge with the
        // separator written after them. An empty picture passes, as its tail is empty.
        if (got == 0) {
            refused = !ReadsBackWhole(tail, separator, followed);
            return !refused;
        }
        const QByteArrayView piece(buffer.constData(), got);
        QByteArray joined = tail;
        // Joins the old tail with the start of this read, to catch a separator spanning the
        // boundary.
        joined.append(piece.first(std::min<qsizetype>(got, overlap)));
        if (Find(joined, separator, 0) >= 0 || Find(piece, separator, 0) >= 0) {
            refused = true;
            return false;
        }
        // When a read is shorter than the overlap, older tail bytes are kept. With an overlap of
        // 3, tail "ab" and read "c" give "abc".
        tail.append(piece.last(std::min<qsizetype>(got, overlap)));
        tail = tail.right(overlap);
        // A read is written only after it has passed both searches.
        if (!pack.Write(piece)) {
            error = platform::LastFileError();
            return false;
        }
    }
}
// Whether the picture is a GIF file that ends before its trailer: the import could not tell
// it from a picture of a pack cut short.
bool GifWithoutTrailer(const QString& picture) {
    QFile in(picture);
    // peek leaves the file position alone, so GifReachesTrailer reads from the start.
    return in.open(QIODevice::ReadOnly) && platform::IsGif(in.peek(6)) &&
           !platform::GifReachesTrailer(in);
}
} // namespace

// Built on each call; Split keeps its own copy in a static.
QByteArray PackSeparator() {
    return ToAnsi(mMain::EncodeString(QStringLiteral("<v6>"), true));
}

QString WithPackExtension(const QString& name) {
    // The match is case sensitive, so "x.ZVP" becomes "x.ZVP.zvp".
    return name.endsWith(kExtension, Qt::CaseSensitive) ? name : name + kExtension;
}

// For example, book "Birds" with "a.bmp" and "b.gif" gives "Birds|a.bmp|b.gif", with no bar at the
// end.
QByteArray Header(const QString& bookName, const QStringList& names) {
    QByteArray header = ToAnsi(bookName);
    for (const QString& name : names)
        header += kNameBar + ToAnsi(name);
    return header;
}

// Always returns at least one name, the book's: an empty header gives one empty name, and a bar at
// the end gives an empty last name. "Birds|a.bmp" gives ["Birds", "a.bmp"].
QStringList HeaderNames(QByteArrayView header) {
    QStringList names;
    qsizetype start = 0;
    for (;;) {
        const qsizetype bar = header.indexOf(kNameBar, start);
        if (bar < 0) {
            names.append(FromAnsi(header.sliced(start)));
            return names;
        }
        names.append(FromAnsi(header.sliced(start, bar - start)));
        start = bar + 1;
    }
}

QString NameRefusal(const QString& bookName, const QStringList& names) {
    const QString book = Composed(bookName);
    // The book name counts as the header's last name when there are no picture names.
    QString why = BytesRefusal(book, names.isEmpty());
    if (!why.isEmpty())
        return why;
    if (!IsBookName(book)) {
        QString what = PictureFolders::RefusedCharacter(book);
        // RefusedCharacter found nothing, so IsBookName failed on a leading dot or an edge blank.
        if (what.isEmpty())
            what = book.startsWith(QLatin1Char('.')) ? QStringLiteral("a dot at its beginning")
                                                     : QStringLiteral("a blank at its beginning "
                                                                      "or end");
        return Refused(QStringLiteral("the folder name '") + book + QStringLiteral("' holds ") +
                       what +
                       QStringLiteral(", so it cannot be the title of a book. A title may not "
                                      "begin or end with a blank, begin with a dot, or hold a "
                                      "tab, a line break or any of the characters \\ / : * ? "
                                      "\" < > |. Please rename the folder and try again."));
    }
    // The first spelling of each name is kept, so the message can show both spellings that clash.
    QHash<QString, QString> seen; // lower-cased name -> name
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString name = Composed(names[i]);
        // Only the last picture name is followed by a separator in the pack.
        why = BytesRefusal(name, i == names.size() - 1);
        if (!why.isEmpty())
            return why;
        const QString character = PictureFolders::RefusedCharacter(name);
        if (!character.isEmpty())
            return Refused(QStringLiteral("the name '") + name + QStringLiteral("' holds ") +
                           character +
                           QStringLiteral(", which the name of a picture in a book may not hold. "
                                          "Please rename it and try again."));
        // Checked after RefusedCharacter so that a forbidden character gets its own message.
        if (!IsPictureName(name))
            return Refused(QStringLiteral("'") + name +
                           QStringLiteral("' is not a picture that a book can hold. Only *.bmp, "
                                          "*.gif and *.jpg files whose names do not begin with a "
                                          "dot can be put into a Picture Pack."));
        // A book takes a name in any letter case only once.
        const auto other = seen.constFind(name.toLower());
        if (other != seen.cend())
            return Refused(QStringLiteral("the names '") + *other + QStringLiteral("' and '") +
                           name +
                           QStringLiteral("' differ only in letter case, and a book cannot hold "
                                          "both. Please rename one of them and try again."));
        seen.insert(name.toLower(), name);
    }
    return {};
}

WriteOutcome Write(const QString& path, const QString& bookName, const QStringList& pictures,
                   QString& error) {
    QStringList names;
    for (const QString& picture : pictures)
        names.append(Composed(mMain::GetFileName(picture)));
    // All names are checked before the pack file is opened.
    error = NameRefusal(bookName, names);
    if (!error.isEmpty())
        return WriteOutcome::Refused;
    platform::WholeFile pack(path, platform::Durability::Synced);
    if (!pack.Open()) {
        error = platform::LastFileError();
        return WriteOutcome::Failed;
    }
    const QByteArray header = Header(Composed(bookName), names);
    const QByteArray separator = PackSeparator();
    if (!pack.Write(header)) {
        error = platform::LastFileError();
        return WriteOutcome::Failed;
    }
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        // A separator goes before each picture, giving header, separator, picture 1, separator,
        // picture 2.
        if (!pack.Write(separator)) {
            error = platform::LastFileError();
            return WriteOutcome::Failed;
        }
        if (GifWithoutTrailer(pictures[i])) {
            error = Refused(QStringLiteral("the picture '") + names[i] +
                            QStringLiteral("' ends before the mark that closes a GIF file, so a "
                                           "Picture Pack could not tell it from a picture cut "
                                           "short. Please save it again and try again."));
            return WriteOutcome::Refused;
        }
        bool refused = false;
        // Every picture except the last is followed by a separator.
        if (!CopyInto(pack, pictures[i], i + 1 < pictures.size(), refused, error)) {
            if (!refused)
                return WriteOutcome::Failed;
            // The separator was found in the picture's bytes, so the message names the picture
            // rather than a file error.
            error = Refused(QStringLiteral("the picture '") + names[i] +
                            QStringLiteral("' holds bytes that a Picture Pack uses between "
                                           "pictures, so it cannot be stored in one. Please save "
                                           "it again in another size or format and try again."));
            return WriteOutcome::Refused;
        }
    }
    // Nothing reaches Commit after a refusal or a failure; every such path returns first.
    if (!pack.Commit()) {
        error = platform::LastFileError();
        return WriteOutcome::Failed;
    }
    return WriteOutcome::Written;
}

PackLayout Split(QByteArrayView pack, qsizetype limit) {
    // Built once, on the first call.
    static const QByteArray separator = PackSeparator();
    PackLayout layout;
    qsizetype at = Find(pack, separator, 0);
    // With no separator, the whole pack is the header and there are no pictures.
    if (at < 0) {
        layout.Header = pack;
        return layout;
    }
    layout.Header = pack.first(at);
    for (;;) {
        // A negative limit means no limit. Here `at` is a separator just found, so MorePictures
        // means at least one more picture follows. With header S p1 S p2 and limit 1, the result
        // is [p1] with MorePictures set.
        if (limit >= 0 && layout.Pictures.size() == limit) {
            layout.MorePictures = true;
            return layout;
        }
        const qsizetype start = at + separator.size();
        at = Find(pack, separator, start);
        if (at < 0) {
            // The last picture runs to the end of the pack.
            layout.Pictures.append(pack.sliced(start));
            return layout;
        }
        layout.Pictures.append(pack.sliced(start, at - start));
    }
}

bool IsSafeName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.isNull())
            return false;
    }
    // Refuses names like "C:x.bmp" that read as a drive; only an ASCII letter before the colon
    // counts.
    const bool drive = name.size() >= 2 && name[1] == QLatin1Char(':') &&
                       name[0].unicode() < 0x80 && name[0].isLetter();
    return !drive;
}

bool IsBookName(const QString& name) {
    return IsSafeName(name) && PictureFolders::IsBookTitle(name);
}

bool IsPictureName(const QString& name) {
    // A picture name is refused for a leading dot even when its extension is allowed.
    return IsSafeName(name) && PictureFolders::IsPictureFile(name) &&
           !name.startsWith(QLatin1Char('.')) && PictureFolders::RefusedCharacter(name).isEmpty();
}

QString Composed(const QString& name) {
    // NFC joins, for example, "e" with a combining acute accent into one "é", which then takes one
    // ANSI byte.
    return name.normalized(QString::NormalizationForm_C);
}

} // namespace PicturePackFile
