/*
 * Builds a picture-list window over the colored-pictures folder, with two links: one closes the
 * window and one deletes the selected pictures. GalleryDesign hands the caption, the root and the
 * sources of titles and pictures to the PictureListWindow base. cFunc_Click routes a link click by
 * its Tag property. DeletePictures removes each selected file and its thumbnail. When that empties
 * the listed book, it shows another book before removing the emptied folder and its entry in the
 * book box.
 */
#include "frmColoredPictures.h"

#include "Combo.h"
#include "FolderEntries.h"
#include "HyperLink.h"
#include "PictureFolders.h"
#include "mMain_Files.h"

#include <QListWidget>

namespace {
PictureListWindow::Design GalleryDesign() {
    PictureListWindow::Design design;
    design.Caption = QStringLiteral("Manage colored pictures");
    design.Root = PictureFolders::ColoredPicturesFolder;
    design.Titles = PictureFolders::ColoredTitles;
    design.Pictures = [](const FolderEntries& folder) {
        return PictureFolders::ColoredPicturesIn(folder);
    };
    // The second text of each link is the tag that cFunc_Click compares, so a change to one must
    // be made to the other.
    design.Links = {
        {QStringLiteral("Close"), QStringLiteral("close"), QString(), 8760, 6450},
        {QStringLiteral("Delete selected picture(s)"), QStringLiteral("delete pictures"), QString(),
         240, 6450},
    };
    return design;
}

QString CouldNotRemove(const QString& path, const QString& what) {
    return QStringLiteral("The ") + what + QStringLiteral(" '") + path +
           QStringLiteral("' could not be removed. Please make sure it exists and that it is not "
                          "write protected.");
}
} // namespace

frmColoredPictures::frmColoredPictures() : PictureListWindow(GalleryDesign()) {}

// An Index outside cFunc is ignored, and so is a tag that matches neither branch.
void frmColoredPictures::cFunc_Click(int Index) {
    if (Index < 0 || size_t(Index) >= cFunc.size())
        return;
    const QString tag = cFunc[size_t(Index)]->property("Tag").toString();
    if (tag == QLatin1String("close"))
        Unload();
    else if (tag == QLatin1String("delete pictures"))
        DeletePictures();
}

void frmColoredPictures::DeletePictures() {
    if (SelectedCount() == 0) {
        ShowMessage(QStringLiteral("Please select at least one picture to delete."));
        return;
    }
    if (!Confirm(QStringLiteral("Are you sure you wish to delete the selected picture(s)?")))
        return;

    // One picture at a time, in the list's order, in the book the list shows; what is left
    // selected when one cannot be deleted is selected again.
    const QString folder = ListedFolder();
    // Each item is deleted only once its file is gone. The item that fails, with all those after
    // it, goes back to Reselect, so the selection shows what was not deleted.
    const QList<QListWidgetItem*> chosen = TakeSelection();
    for (qsizetype i = 0; i < chosen.size(); ++i) {
        const QString picture = folder + QLatin1Char('/') + chosen[i]->text();
        if (!mMain::DeleteFile(picture)) {
            Reselect(chosen.mid(i));
            ShowMessage(CouldNotRemove(picture, QStringLiteral("file")));
            break;
        }
        // The result of removing the thumbnail is not checked, so a picture without a thumbnail
        // still counts as deleted.
        mMain::DeleteFile(PictureFolders::ThumbnailFile(picture));
        delete chosen[i];
    }

    // The emptied folder is removed only when another book remains. With a single book left, the
    // empty folder stays listed.
    if (LV->count() == 0 && cBooks->ListCount() > 1) {
        // Another book is shown first, so that the emptied folder is not in use.
        const int emptied = cBooks->ListIndex().toInt();
        const QString title = cBooks->List(emptied);
        // The book at index 1 is shown unless it is the emptied one, in which case index 0 is
        // shown: emptied 0 shows 1, emptied 1 shows 0, emptied 3 shows 1.
        cBooks->SetListIndex(emptied == 1 ? QStringLiteral("0") : QStringLiteral("1"));
        const QString path = RootPath() + QLatin1Char('/') + title;
        if (mMain::DeleteFolder(path))
            cBooks->RemoveItem(emptied);
        else
            ShowMessage(CouldNotRemove(path, QStringLiteral("folder")));
        // This branch ends without calling DeletionsDone.
        return;
    }
    DeletionsDone();
}
