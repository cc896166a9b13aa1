// Pictures of the list windows for a person to look at, taken by the build target `shots`
// (or: set CRAYVEX_SHOTS to a folder and run under a real X server, QT_QPA_PLATFORM=xcb).
// ctest does not list them. CRAYVEX_BOOKS may name a books folder to show instead of the
// fixture drawings.
#include "Combo.h"
#include "LibraryFixture.h"
#include "frmColoredPictures.h"
#include "frmManagePictures.h"

#include <QComboBox>
#include <QDirIterator>
#include <QPixmap>
#include <QProcess>
#include <QTest>

namespace {

// Waits 200 ms so the window can finish painting, then saves the widget's own grab as name.png in
// the CRAYVEX_SHOTS folder. When DISPLAY is set, it also runs ImageMagick's import on the root
// window to keep name-screen.png, which is the whole screen including window frames.
void Save(QWidget* window, const QString& name) {
    QTest::qWait(200);
    const QString folder = qEnvironmentVariable("CRAYVEX_SHOTS");
    EXPECT_TRUE(window->grab().save(QDir(folder).filePath(name + ".png")));
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"),
                           QDir(folder).filePath(name + "-screen.png")});
}

class ListWindowShots : public LibraryTest {};

TEST_F(ListWindowShots, Save) {
    if (qEnvironmentVariableIsEmpty("CRAYVEX_SHOTS"))
        GTEST_SKIP() << "set CRAYVEX_SHOTS to a folder to take the pictures";
    const QString books = qEnvironmentVariable("CRAYVEX_BOOKS");
    // Every file under CRAYVEX_BOOKS, subfolders included, is copied keeping its path below that
    // folder with "books/" put in front, so CRAYVEX_BOOKS/Animals/cat.bmp goes to
    // In("books/Animals/cat.bmp"). mkpath runs first because QFile::copy does not create folders.
    if (!books.isEmpty()) {
        QDirIterator it(books, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString relative = "books/" + QDir(books).relativeFilePath(file);
            QDir().mkpath(QFileInfo(In(relative)).path());
            QFile::copy(file, In(relative));
        }
    } else {
        for (const char* name : {"cat.bmp", "dog.bmp", "fox.bmp", "owl.bmp", "emu.bmp"})
            Drawing(QStringLiteral("books/The Crayvex/") + name);
    }
    // Added whichever books were chosen: a drawing with a long file name, and a Sea Life folder to
    // which no drawing is added here.
    Drawing("books/Animals/a lion with a very long name.bmp");
    Folder("books/Sea Life");
    // The coloured copies keep the drawing's name with .jpg appended. They are filled orange so
    // they differ plainly from the line drawings, and are written as JPG.
    for (const char* name : {"cat.bmp.jpg", "dog.bmp.jpg"}) {
        QImage coloured = fixtures::LineDrawing();
        coloured.fill(QColor(255, 200, 40));
        Write(QStringLiteral("colored pictures/The Crayvex/") + name, coloured, "JPG");
    }

    frmManagePictures& manage = frmManagePictures::Instance();
    manage.Load();
    // The book is picked by list index given as text before the window shows, so the first shots
    // list that book.
    manage.cBooks->SetListIndex("2");
    QWidget* window = manage.Window();
    manage.Show();
    Save(window, "frmManagePictures");
    // Items 0 and 2 are selected with item 1 left out between them, so the -selected shot shows a
    // selection with a gap.
    manage.LV->item(0)->setSelected(true);
    manage.LV->item(2)->setSelected(true);
    Save(window, "frmManagePictures-selected");
    // The drop-down is opened so its list appears in the shot, and is closed again before the book
    // changes.
    manage.cBooks->Box().showPopup();
    Save(window, "frmManagePictures-books");
    manage.cBooks->Box().hidePopup();
    manage.cBooks->SetListIndex("0");
    Save(window, "frmManagePictures-animals");
    // Unloaded before the gallery shows, so each shot holds one list window.
    manage.Unload();

    frmColoredPictures& gallery = frmColoredPictures::Instance();
    gallery.Show();
    Save(gallery.Window(), "frmColoredPictures");
    gallery.Unload();
}

} // namespace
