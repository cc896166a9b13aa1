// The chooser's sheet: every book's thumbnails, read from their cache or made from the
// pictures, placed and drawn while the loading window counts them.
#include "Arithmetic.h"
#include "ColourValue.h"
#include "FolderEntries.h"
#include "PictureBox.h"
#include "PictureFile.h"
#include "PictureFolders.h"
#include "SheetPlacer.h"
#include "TemporaryFiles.h"
#include "Thumbnail.h"
#include "ThumbnailBatches.h"
#include "cNDib.h"
#include "frmOpen.h"
#include "frmSplash.h"
#include "mMain_Files.h"
#include "pButton.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>

struct frmOpen::Book {
    long k = 0; // position in the list of book folders; 0 for the own book
    QString Folder;
    bool Own = false;
    QStringList Pictures;
};

namespace {
constexpr uint32_t FrameColour = platform::RGB(240, 240, 240);
constexpr uint32_t ShadowColour = platform::RGB(225, 225, 225);
const QString ThumbnailExtension = QStringLiteral(".qrv");

// The thumbnail of `picture` in `folder`: read when it is there, made from the picture
// when it is not. A cached file that is no picture is only a spoilt copy of what its
// picture shows, so it is made anew rather than taken for a damaged book.
QImage LoadOrMake(const FolderEntries& folder, const QString& picture) {
    const QString name = picture + ThumbnailExtension;
    const QString thumbnail = folder.PathOf(name);
    if (folder.Contains(name)) {
        const QImage cached = platform::LoadPicture(thumbnail);
        if (!cached.isNull())
            return cached;
    }
    return Thumbnail::Create(folder.PathOf(picture), thumbnail);
}

// A drawing with a coloured picture shows the coloured one's thumbnail; the drawing's
// own thumbnail is then neither read nor made. A coloured picture that cannot be read
// gives way to the drawing, as it does on the canvas. Null when neither can be read.
QImage CellThumbnail(const FolderEntries& book, const FolderEntries& coloured,
                     const QString& file) {
    const QString colouredPicture = file + QStringLiteral(".jpg");
    if (coloured.Contains(colouredPicture)) {
        const QImage thumbnail = LoadOrMake(coloured, colouredPicture);
        if (!thumbnail.isNull())
            return thumbnail;
    }
    return LoadOrMake(book, file);
}

} // namespace

void frmOpen::LoadBooks() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmSplash& splash = frmSplash::Instance();
    splash.SetForm_style(1);
    splash.Show(false);
    Thumbs.assign(1, ThumbCell{});

    try {
        const QString books = PictureFolders::BooksFolder();
        // What an import killed on its way left behind goes at the start.
        platform::RemoveLeftImportFolders(books);
        const QStringList titles =
            QFileInfo(books).isDir() ? PictureFolders::BookTitles() : QStringList();
        if (titles.isEmpty())
            return LoadingFailure();

        // The own book first; then every book in the list, the own one skipped by its
        // exact name.
        std::vector<Book> list;
        const QString own = PictureFolders::BookFolder(PictureFolders::OwnPicturesBook);
        if (QFileInfo(own).isDir())
            list.push_back({0, own, true, PictureFolders::BookPictures(mMain::GetFileName(own))});
        const QString ownExactly = books + QLatin1Char('/') + PictureFolders::OwnPicturesBook;
        for (qsizetype k = 0; k < titles.size(); ++k) {
            const QString folder = books + QLatin1Char('/') + titles[k];
            if (folder != ownExactly)
                list.push_back({long(k), folder, false, PictureFolders::BookPictures(titles[k])});
        }

        // The sheet takes room for every picture first, so that it is not grown cell by
        // cell; pictures that cannot be read take no cell, and the sheet ends below the
        // last cell placed.
        const long designHeight = Pmb->ScaleHeight();
        SheetPlacer room(Pmb->ScaleWidth(), designHeight);
        for (const Book& book : list) {
            if (book.Pictures.isEmpty())
                continue;
            room.OpenBook();
            for (qsizetype i = 0; i < book.Pictures.size(); ++i)
                room.PlaceCell();
            room.CloseBook();
        }
        Pmb->resize(Pmb->width(), int(room.Height()));
        if (Pmb->Image().size() != Pmb->size())
            return LoadingFailure(); // no memory for the sheet

        SheetPlacer placer(Pmb->ScaleWidth(), designHeight);
        cNDib dib; // carries every cell's thumbnail
        for (const Book& book : list)
            LoadBook(book, titles.size(), dib, placer);
        Pmb->resize(Pmb->width(), int(placer.Height()));

        Pmb->Refresh();
        const bool scrolls = Pmb->ScaleHeight() > PB->ScaleHeight();
        for (pButton* button : {cScroll[0], cScroll[1], sBall})
            button->SetEnabled(scrolls);
        if (Thumbs.size() == 1)
            return LoadingFailure();
        Pmb->show();
        splash.Unload();
        QApplication::restoreOverrideCursor();
    } catch (const std::exception&) {
        LoadingFailure();
    }
}

void frmOpen::LoadBook(const Book& book, long count, cNDib& dib, SheetPlacer& placer) {
    const QString name = mMain::GetFileName(book.Folder);
    frmSplash::Instance().SetProgressText(frmSplash::ProgressLine(int(book.k), int(count), name));
    // Lets the loading window repaint; clicks wait until the chooser is up.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const QString colouredFolder = PictureFolders::ColoredFolder(frmSplash::ProperCase(name));
    PictureFolders::PurgeOrphanThumbnails(book.Folder);
    PictureFolders::PurgeOrphanThumbnails(colouredFolder);
    if (book.Pictures.isEmpty())
        return;

    const FolderEntries bookFiles(book.Folder);
    const FolderEntries colouredFiles(colouredFolder);
    // The cells are placed in the book's order, whatever order the thumbnails are made in;
    // the loading window counts them while they are made.
    const QString line = frmSplash::ProgressLine(int(book.k), int(count), name);
    bool opened = false;
    ThumbnailBatches().Run(
        book.Pictures,
        [&](const QString& file) { return CellThumbnail(bookFiles, colouredFiles, file); },
        [&](const QString& file, const QImage& thumbnail) {
            // A picture that cannot be read takes no cell: the rest of the library stays
            // open.
            if (!dib.Make_From_Image(thumbnail))
                return;
            if (!opened)
                placer.OpenBook();
            opened = true;
            const SheetPlacer::Point corner = placer.PlaceCell();
            Thumbs.push_back({corner.X, corner.Y, file, book.Folder});
            DrawCell(dib, Thumbs.back(), book.Own);
        },
        [&](qsizetype done, qsizetype total) {
            frmSplash::Instance().SetProgressText(line +
                                                  QStringLiteral(" %1 of %2").arg(done).arg(total));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    if (opened)
        placer.CloseBook();
}

void frmOpen::DrawCell(const cNDib& dib, const ThumbCell& cell, bool framed) {
    const int X = int(cell.X);
    const int Y = int(cell.Y);
    dib.Set_dib_Fit(Pmb->hDC(), X + 1, Y + 1, 99, 99);
    if (!framed)
        return;
    QPainter painter(&Pmb->Image());
    painter.setPen(QColor::fromRgb(platform::PixelFromColourValue(FrameColour)));
    painter.drawRect(X, Y, 100, 100);
    painter.setPen(QColor::fromRgb(platform::PixelFromColourValue(ShadowColour)));
    painter.drawLine(X + 100, Y + 2, X + 100, Y + 98);
    painter.drawLine(X + 2, Y + 100, X + 98, Y + 100);
}
