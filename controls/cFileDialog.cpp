/*
 * Wraps the platform's open-file dialog record in an object with properties. The Filter and
 * InitDir setters keep the record's strings in step at once, in the NUL-separated form it takes.
 * ShowOpen fills the file and title buffers from the properties and shows the dialog; on success
 * it stores the result in Filename, and on a cancel it may throw. ParseMultiFileName then splits a
 * multiple selection into its folder and names.
 */
#include "cFileDialog.h"

#include "FileFilter.h"
#include "RuntimeError.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace platform;

namespace {

constexpr int32_t SingleBuffer = 1024;
constexpr int32_t MultipleBuffer = 8192;

QString WithTwoNuls(const QString& text) {
    return text + QChar(0) + QChar(0);
}

// Pads the text to `size` characters. For example, "abc" with size 5 gives "abc" and two NULs;
// text already `size` long or longer gets no padding.
QString PaddedWithNuls(const QString& text, int32_t size) {
    return text + QString(std::max<qsizetype>(0, size - text.size()), QChar(0));
}

} // namespace

cFileDialog::cFileDialog() {
    // Sets the record's size field and makes the first filter pair the one shown first.
    ofn_.lStructSize = OpenFileNameSize;
    ofn_.nFilterIndex = 1;
}

void cFileDialog::SetFilter(const QString& value) {
    Filter_ = value;
    ofn_.lpstrFilter = FileFilter::ToNulList(value);
}

void cFileDialog::SetInitDir(const QString& value) {
    InitDir_ = value;
    ofn_.lpstrInitialDir = WithTwoNuls(value);
}

void cFileDialog::ShowOpen() {
    // A multiple selection returns many names in one buffer, so it gets eight times the room of a
    // single file.
    const int32_t bufferSize = (flags_ & OFN_ALLOWMULTISELECT) ? MultipleBuffer : SingleBuffer;
    ofn_.Flags = flags_;
    // The explorer style is added only with multiple selection, whose result ParseMultiFileName
    // reads as NUL-separated fields.
    if (flags_ & OFN_ALLOWMULTISELECT)
        ofn_.Flags |= OFN_EXPLORER;
    ofn_.nMaxFile = BufferFor(Filename_, bufferSize);
    ofn_.lpstrFile = PaddedWithNuls(Filename_, ofn_.nMaxFile);
    ofn_.nMaxFileTitle = BufferFor(FileTitle_, bufferSize);
    ofn_.lpstrFileTitle = PaddedWithNuls(FileTitle_, ofn_.nMaxFileTitle);

    if (GetOpenFileNameA(ofn_) != 0) {
        if (ofn_.Flags & OFN_ALLOWMULTISELECT) {
            // Kept whole, NULs included, for ParseMultiFileName to split.
            Filename_ = ofn_.lpstrFile;
        } else {
            // A single name ends at the first NUL; the padding after it is dropped.
            const qsizetype nul = ofn_.lpstrFile.indexOf(QChar(0));
            Filename_ = nul < 0 ? ofn_.lpstrFile : ofn_.lpstrFile.left(nul);
        }
        return;
    }
    // A cancel, or any other zero return, leaves Filename_ untouched. The error's source is the
    // program's base name followed by ".cFileDialog".
    if (CancelError_) {
        const QString program =
            QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        throw RuntimeError(CancelErrorNumber, program + QStringLiteral(".cFileDialog"),
                           QStringLiteral("User selected cancel."));
    }
}

void cFileDialog::ParseMultiFileName(QString& sDir, QStringList& sFiles,
                                     int32_t& lFileCount) const {
    const QChar nul(0);
    // Two NULs in a row close the list of names.
    const qsizetype pair = Filename_.indexOf(QString(2, nul));
    const QString chosen = pair < 0 ? Filename_ : Filename_.left(pair);
    // With no NUL before the closing pair, the text is one full path. For example, "/pics/a.png"
    // gives sDir "/pics/" and sFiles ["a.png"]. The padding NULs are cut from the name.
    if (!chosen.contains(nul)) {
        lFileCount = 1;
        const qsizetype slash = Filename_.lastIndexOf(QLatin1Char('/'));
        QString name = slash < 0 ? Filename_ : Filename_.mid(slash + 1);
        sDir = slash < 0 ? QString() : Filename_.left(slash + 1);
        const qsizetype end = name.indexOf(nul);
        sFiles = QStringList{end < 0 ? name : name.left(end)};
        return;
    }
    // For example, "/pics", NUL, "a.png", NUL, "b.png" gives sDir "/pics" and adds "a.png" and
    // "b.png", raising lFileCount by 2.
    const QStringList fields = chosen.split(nul);
    sDir = fields.first();
    for (qsizetype i = 1; i < fields.size(); ++i) {
        // Without the closing pair, the text may end in a lone NUL.
        if (fields.at(i).isEmpty())
            continue;
        ++lFileCount;
        // sFiles grows to the running count and each name goes to the last slot. If the caller
        // starts lFileCount at 3 with an empty list, slots 0 to 2 stay empty strings.
        sFiles.resize(std::max<qsizetype>(lFileCount, 0));
        if (lFileCount > 0)
            sFiles[lFileCount - 1] = fields.at(i);
    }
}
