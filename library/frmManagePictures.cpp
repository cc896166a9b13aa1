/*
 * Builds the picture-management window over the books folder. Seven links, told apart by tag, let
 * the user create or import a picture pack, create or delete a book, and add or delete pictures.
 * Each action first checks what would forbid it, such as the built-in book, the last book or the
 * picture open in the main window, and reports that in a message before any file is touched. A
 * book is removed only after another book is listed, and if the removal fails the book is listed
 * again. AddPictures copies the chosen files into the current book with a WorkProgress count and
 * lists the book again when it ends.
 */
#include "frmManagePictures.h"

#include "BookFolderTrouble.h"
#include "CaseInsensitivePath.h"
#include "Combo.h"
#include "FolderEntries.h"
#include "FrmMain.h"
#include "HyperLink.h"
#include "PictureBox.h"
#include "PictureFile.h"
#include "PictureFolders.h"
#include "PicturePackImport.h"
#include "ProgramFolder.h"
#include "WorkProgress.h"
#include "cFileDialog.h"
#include "frmPicturePack.h"
#include "mMain_Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QListWidget>

namespace {
PictureListWindow::Design ManagementDesign() {
    PictureListWindow::Design design;
    design.Caption = QStringLiteral("Manage pictures");
    design.Root = PictureFolders::BooksFolder;
    design.Titles = PictureFolders::BookTitles;
    design.Pictures = [](const FolderEntries& folder) {
        return PictureFolders::BookPicturesIn(folder);
    };
    // The second text of each link is the tag cFunc_Click compares; the third, when not empty, is
    // the link's longer explanation.
    design.Links = {
        {QStringLiteral("Delete this book"), QStringLiteral("remove book"), QString(), 5040, 255},
        {QStringLiteral("Delete selected picture(s)"), QStringLiteral("delete pictures"), QString(),
         3240, 6240},
        {QStringLiteral("Add pictures to this book"), QStringLiteral("add pictures"), QString(),
         240, 6240},
        {QStringLiteral("Import a Picture Pack"), QStringLiteral("import picture pack"),
         QStringLiteral("You can add pre-packaged pictures to The Crayvex (Picture Packs).  The "
                        "picture pack has a zvp extension and you can download some from The "
                        "Crayvex website."),
         240, 6660},
        {QStringLiteral("Create a Picture Pack"), QStringLiteral("create picture pack"),
         QStringLiteral("A Picture Pack is a file that contains multiple pictures for use in The "
                        "Crayvex.  You can create one if you want to deal with a single file "
                        "(rather than multiple pictures) so that the process of installing "
                        "pictures is easier."),
         2820, 6660},
        {QStringLiteral("Close"), QStringLiteral("close"), QString(), 8760, 6660},
        {QStringLiteral("Create a new book"), QStringLiteral("add book"),
         QStringLiteral("Add a new book to The Crayvex.  You can then add pictures to the book."),
         7080, 255},
    };
    design.OrLabels = {{6720, 285}, {2460, 6690}};
    return design;
}

QString BooksPath() {
    return platform::ProgramFolder() + QStringLiteral("/books");
}

// The path goes through ResolvePath before it is tested, so AddBook treats a folder whose name
// differs only in letter case as already existing.
bool Exists(const QString& path) {
    return QFileInfo::exists(platform::ResolvePath(path));
}

// Adds a slash only when one is missing: "books/Zoo" becomes "books/Zoo/", and "books/Zoo/" stays
// as it is. AddPictures applies it to both sides, so the dialog's folder and the book's folder
// compare equal either way.
QString WithSlash(QString folder) {
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

frmManagePictures::frmManagePictures() : PictureListWindow(ManagementDesign()) {}

// An Index outside cFunc is ignored, and so is an unknown tag.
void frmManagePictures::cFunc_Click(int Index) {
    if (Index < 0 || size_t(Index) >= cFunc.size())
        return;
    const QString tag = cFunc[size_t(Index)]->property("Tag").toString();
    if (tag == QLatin1String("create picture pack"))
        frmPicturePack::Instance().Show(true);
    else if (tag == QLatin1String("import picture pack"))
        ImportPicturePack();
    else if (tag == QLatin1String("remove book"))
        RemoveBook();
    else if (tag == QLatin1String("delete pictures"))
        DeletePictures();
    else if (tag == QLatin1String("add book"))
        AddBook();
    else if (tag == QLatin1String("add pictures"))
        AddPictures();
    else if (tag == QLatin1String("close"))
        Unload();
}

void frmManagePictures::ImportPicturePack() {
    // An empty title means no book was imported. A new title is listed only while this window is
    // loaded.
    const QString title = PicturePackImport::Run();
    if (!title.isEmpty() && IsLoaded())
        ListTitle(title);
}

void frmManagePictures::RemoveBook() {
    // When ForgetVanishedBook reports true, the current book's folder had gone and nothing more is
    // done.
    if (ForgetVanishedBook())
        return;
    if (CurrentTitle() == PictureFolders::BuiltInBook) {
        ShowMessage(QStringLiteral("This book cannot be removed because it is required for The "
                                   "Crayvex to work correctly."));
        return;
    }
    // With only one book in the box, the book cannot be removed.
    if (cBooks->ListCount() == 1) {
        ShowMessage(QStringLiteral(
            "The Crayvex requires at least one book to run. As this is the last book, you must "
            "create another picture book before you are able to remove this one."));
        return;
    }
    if (!Confirm(QStringLiteral("Are you sure you wish to delete this book? If you select yes, any "
                                "colored pictures from this book will be removed too.")))
        return;

    const QString title = CurrentTitle();
    const QString book = PictureFolders::BookFolder(title);
    const QString open = FrmMain::Instance().CurrentPicture;
    // Both paths are compared in lower case after the open picture's path is resolved. For
    // example, an open ".../books/Zoo/cat.bmp" blocks removing ".../books/zoo".
    if (!open.isEmpty() &&
        mMain::GetParentPath(platform::ResolvePath(open)).toLower() == book.toLower()) {
        ShowMessage(QStringLiteral("The book '") + book +
                    QStringLiteral("' cannot be removed because the picture that is currently "
                                   "open in The Crayvex is within this book."));
        return;
    }

    // Another book is listed first, so that this one's pictures are no longer in use.
    const int current = cBooks->ListIndex().toInt();
    // The check above leaves at least two books, so this lists index 0 when the current book is at
    // index 1 and lists index 1 otherwise.
    ListBookPictures(PictureFolders::BookFolder(cBooks->List(current == 1 ? 0 : 1)));
    if (!mMain::DeleteFolder(book)) {
        // The book stays, and so does the list of what is left of it, which the box names.
        ListBookPictures(book);
        ShowMessage(QStringLiteral("There was a problem removing the book. Please make sure that "
                                   "the path '") +
                    book +
                    QStringLiteral("' is not write protected and that it is not currently in "
                                   "use."));
        return;
    }
    // The box entry is removed only after the folder is gone, and the first book is selected in
    // its place.
    cBooks->RemoveItem(current);
    cBooks->SetListIndex(QStringLiteral("0"));

    const QString colored = PictureFolders::ColoredFolder(title);
    // The colored folder is removed only if it exists. Failing to remove it is only reported: the
    // book stays removed.
    if (QFileInfo(colored).isDir() && !mMain::DeleteFolder(colored)) {
        ShowMessage(QStringLiteral("There was a problem removing the colored pictures. Please make "
                                   "sure that the path '") +
                    colored +
                    QStringLiteral("' is not write protected and that it is not currently in "
                                   "use."));
    }
}

void frmManagePictures::DeletePictures() {
    // An empty ListedFolder means no book is listed, and that case gets the same message as an
    // empty selection.
    if (ListedFolder().isEmpty() || SelectedCount() == 0) {
        ShowMessage(QStringLiteral("Please select at least one picture to delete."));
        return;
    }
    // The selected pictures are those of the book the list shows.
    const QString folder = ListedFolder();
    // The title is the last part of the listed folder's path. It names both the built-in check and
    // the folder of colored copies.
    const QString title = mMain::GetFileName(folder);
    if (title == PictureFolders::BuiltInBook) {
        ShowMessage(QStringLiteral("The pictures in this book cannot be removed because they are "
                                   "required for The Crayvex to work correctly."));
        return;
    }
    if (Confirm(QStringLiteral("Are you sure you wish to delete the selected picture(s)?"))) {
        // The main window's open picture is read once, before any file is deleted.
        const QString open = FrmMain::Instance().CurrentPicture;
        // One picture at a time, in the list's order; what is left selected when one
        // cannot be deleted is selected again.
        const QList<QListWidgetItem*> chosen = TakeSelection();
        // A picture is skipped only on failure. Each failure stops the loop, so at most one
        // message is shown.
        for (qsizetype i = 0; i < chosen.size(); ++i) {
            const QString name = chosen[i]->text();
            const QString picture = folder + QLatin1Char('/') + name;
            // The open picture's path may differ from the one on disk in letter case.
            if (!open.isEmpty() && platform::ResolvePath(open) == picture) {
                Reselect(chosen.mid(i));
                ShowMessage(QStringLiteral("The file '") + picture +
                            QStringLiteral("' could not be removed because the file is currently "
                                           "open in The Crayvex. Please close it first by opening "
                                           "another picture."));
                break;
            }
            if (!mMain::DeleteFile(picture)) {
                Reselect(chosen.mid(i));
                ShowMessage(QStringLiteral("The file '") + picture +
                            QStringLiteral("' could not be removed. Please make sure it exists and "
                                           "that it is not write protected."));
                break;
            }
            // The thumbnail's removal is not checked.
            mMain::DeleteFile(PictureFolders::ThumbnailFile(picture));
            // The item is deleted before its colored copy is handled. If that copy then cannot be
            // deleted, Reselect starts at i + 1, because this item's picture is already gone.
            delete chosen[i];
            // The colored copy has the same file name, inside the colored folder named by the
            // book's title.
            const QString colored = PictureFolders::ColoredPictureFile(title, name);
            if (QFileInfo(colored).isFile()) {
                if (!mMain::DeleteFile(colored)) {
                    Reselect(chosen.mid(i + 1));
                    ShowMessage(QStringLiteral("The file '") + colored +
                                QStringLiteral("' could not be removed. Please make sure it exists "
                                               "and that it is not write protected."));
                    break;
                }
                mMain::DeleteFile(PictureFolders::ThumbnailFile(colored));
            }
        }
    }
    // Runs whether the user confirmed or declined and whether the deletions ended early or not.
    DeletionsDone();
}

void frmManagePictures::AddBook() {
    // Trimmed and put in Unicode composed form, so the same title typed with composed or
    // decomposed accents names the same folder.
    const QString title =
        QInputDialog::getText(Window(), QStringLiteral("Book title"),
                              QStringLiteral("Please enter a title for the new book."),
                              QLineEdit::Normal, QString())
            .trimmed()
            .normalized(QString::NormalizationForm_C);
    // A cancelled dialog or a blank title creates nothing.
    if (title.isEmpty())
        return;
    const QString folder = BooksPath() + QLatin1Char('/') + title;
    // One message serves both a refused title and a folder that mkdir could not create.
    const QString refused =
        QStringLiteral("The book could not be created. Please make sure that the path '") +
        BooksPath() +
        QStringLiteral("/' is not write protected and that you have not used the following "
                       "characters in the book title \\ /:*?\"<>|");
    if (!PictureFolders::IsBookTitle(title)) {
        ShowMessage(refused);
        return;
    }
    // Whatever its letter case, as names of the program's tree are matched.
    if (Exists(folder)) {
        ShowMessage(QStringLiteral("A book by this name already exists. Please select another "
                                   "name."));
        return;
    }
    // mkdir creates only the last folder of the resolved path and fails if that folder already
    // exists.
    if (!QDir().mkdir(platform::ResolvePath(folder))) {
        ShowMessage(refused);
        return;
    }
    // The new title goes into the book box and becomes its text before the empty folder is listed.
    ListTitle(title);
    cBooks->SetText(title);
    // The new, empty book is the one shown under its title.
    ListBookPictures(PictureFolders::BookFolder(title));
}

void frmManagePictures::AddPictures() {
    // When ForgetVanishedBook reports true, the book's folder had gone and nothing is added.
    if (ForgetVanishedBook())
        return;
    const QString title = CurrentTitle();
    if (title == PictureFolders::BuiltInBook) {
        ShowMessage(QStringLiteral("Pictures cannot be added to this book. Please select another "
                                   "book to add pictures to."));
        return;
    }
    cFileDialog dialog;
    dialog.SetFilter(QStringLiteral("Pictures (*.bmp,*.gif,*.jpg)|*.bmp;*.gif;*.jpg"));
    dialog.SetFlags(platform::OFN_FILEMUSTEXIST);
    // Keeps the must-exist flag set above and adds multiple selection to it.
    dialog.SetFlags(dialog.flags() | platform::OFN_ALLOWMULTISELECT);
    dialog.SetHWnd(Window());
    // A cancel is then seen as an empty Filename, which is checked below.
    dialog.SetCancelError(false);
    dialog.ShowOpen();
    if (dialog.Filename().isEmpty())
        return;
    // Where the dialog was is painted again before the work begins.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QString source;
    QStringList names;
    int32_t count = 0;
    // Splits the dialog's answer into the folder the pictures came from and their names within it.
    dialog.ParseMultiFileName(source, names, count);
    source = WithSlash(source);
    const QString book = PictureFolders::BookFolder(title);
    // Only the dialog's folder, resolved, is compared with the book's folder, both ending in a
    // slash, so picking files from the book itself is refused before anything is copied.
    if (platform::ResolvePath(source) == WithSlash(book)) {
        ShowMessage(QStringLiteral("You are attempting to copy picture(s) from one book into the "
                                   "same book!"));
        return;
    }
    // The folder may have gone while the dialog was open.
    if (ForgetVanishedBook())
        return;

    // A list of the book's names taken once. Add keeps it current after each copy, and Contains
    // and PathOf work from it.
    FolderEntries present(book);
    int added = 0;
    const auto addedCount = [&added] {
        // For example, 0 gives "No pictures were added.", 1 gives "1 picture was added." and 3
        // gives "3 pictures were added."
        return added == 0   ? QStringLiteral("No pictures were added.")
               : added == 1 ? QStringLiteral("1 picture was added.")
                            : QStringLiteral("%1 pictures were added.").arg(added);
    };
    // Step(i) is called before picture i, so the count shows how many were handled before the
    // current one.
    WorkProgress progress(Window(), QStringLiteral("Adding the pictures"), int(names.size()));
    // The progress window is hidden before each message so it does not cover the message. A later
    // Step shows it again once its delay has passed.
    const auto tell = [&progress](const QString& text) {
        progress.Hide();
        ShowMessage(text);
    };
    for (qsizetype i = 0; i < names.size(); ++i) {
        progress.Step(int(i));
        const QString& name = names[i];
        // A name already in the book is reported and skipped, and the next picture is tried.
        if (present.Contains(name)) {
            tell(QStringLiteral("A picture by this name already exists within the book '") + title +
                 QStringLiteral("' . Please rename the picture before you try to add it."));
            continue;
        }
        const QImage picture = platform::LoadPicture(source + name, pT->BackColor());
        // A picture that cannot be read ends all the adding, unlike the other faults, which only
        // skip one picture.
        if (picture.isNull()) {
            tell(QStringLiteral("The file '") + name +
                 QStringLiteral("' is faulty. Not all pictures you selected may have been "
                                "added."));
            break;
        }
        // The picture goes through pT only for the black-and-white test. pT is emptied right after
        // the test.
        pT->SetPicture(picture);
        const bool pure = IsBlackAndWhite(*pT);
        pT->SetPicture(QImage());
        if (!pure) {
            tell(QStringLiteral("Could not add the file '") + name +
                 QStringLiteral("' because it is not pure Black and White."));
            continue;
        }
        const QString target = present.PathOf(name);
        // A fault of the folder ends the adding, told once: every further copy would fail.
        BookFolderTrouble trouble = TroubleOfBookFolder(book, source + name);
        const bool copied =
            trouble == BookFolderTrouble::None && mMain::CopyFile(source + name, target);
        if (!copied) {
            // Nothing of a copy cut short stays behind as a picture.
            QFile::remove(target);
            if (trouble == BookFolderTrouble::None)
                trouble = TroubleOfBookFolder(book, source + name);
        }
        if (trouble != BookFolderTrouble::None) {
            tell(BookFolderTroubleText(trouble, name, book) + QLatin1Char(' ') + addedCount());
            if (trouble == BookFolderTrouble::Gone)
                ForgetVanishedBook(false);
            else
                ListBookPictures(book);
            return;
        }
        // A failed copy with no folder trouble is reported and skipped.
        if (!copied) {
            tell(QStringLiteral("Could not add the file '") + name +
                 QStringLiteral("'. Please make sure that the folder '") + BooksPath() +
                 QLatin1Char('/') + title + QStringLiteral("' is not write protected."));
            continue;
        }
        // Not the source's mode: a picture from a read-only medium must stay deletable.
        PictureFolders::GiveOrdinaryPermissions(target);
        // Only a copied picture is added to the name list and counted.
        present.Add(name);
        ++added;
    }
    // Also reached after a faulty file ends the loop, so the list shows what was copied.
    ListBookPictures(book);
}
