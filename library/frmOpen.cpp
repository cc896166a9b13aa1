/*
 * A frameless chooser window: a sheet of thumbnails (Pmb) scrolls inside a viewport (PB), with up
 * and down buttons, a draggable ball, and buttons to close, to start a new picture of one's own,
 * or to ask for more pictures. CreateWidgets builds and wires the widgets. Form_Load gives the
 * buttons their pictures, places the scroll column and loads the books. Each time the window is
 * shown, Form_Activate redraws the last chosen thumbnail and places the bottom buttons. Choosing a
 * thumbnail stores its path in FileName, enables the main window again and hides the chooser.
 * ChooserScroll does the scroll arithmetic.
 */
#include "frmOpen.h"

#include "Arithmetic.h"
#include "ChooserScroll.h"
#include "FrmMain.h"
#include "MessageWindowDesign.h"
#include "OleColour.h"
#include "PictureBox.h"
#include "PictureFolders.h"
#include "Random.h"
#include "ResourceCursor.h"
#include "SheetPlacer.h"
#include "Sound.h"
#include "Thumbnail.h"
#include "WholeFile.h"
#include "cNDib.h"
#include "frmMessage.h"
#include "frmParentMessage.h"
#include "frmSplash.h"
#include "mMain_Files.h"
#include "pButton.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QEvent>
#include <QFileInfo>

namespace design = MessageWindowDesign;
namespace sound = platform::sound;
using platform::RoundHalfEven;

// While this is left empty, pMorePics_Click opens no management window after its checks pass.
std::function<void()> frmOpen::ShowManagePictures;

namespace {
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t WindowBackground = 0x80000005; // the system's window background

// Runs the window's activation handler each time the window is shown.
class ShowWatcher : public QObject {
public:
    // The watcher is a child of the window, so it is deleted with the window. The filter returns
    // false, so the Show event still reaches the window.
    ShowWatcher(QWidget* window, std::function<void()> shown)
        : QObject(window), shown_(std::move(shown)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            shown_();
        return false;
    }

private:
    std::function<void()> shown_;
};

// Fills the shared frmMessage instance and shows it. pMorePics_Click reads that instance's Result
// afterwards.
void Message(const QString& forAdult, const QString& forChild, bool cancel, bool password) {
    frmMessage& message = frmMessage::Instance();
    message.SetExtendedInformation(forAdult);
    message.SetMessage(forChild);
    message.SetShowCancel(cancel);
    message.SetPasswordVisible(password);
    message.Show(true);
}
} // namespace

void frmOpen::CreateWidgets(QWidget* window) {
    window->setWindowTitle(QStringLiteral("Open"));
    window->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    window->resize(design::FromTwips(0, 0, 10410, 7575).size());
    Surface = design::NewSurface(window, White);

    pM = new platform::PictureBox(window);
    pM->setGeometry(8, 8, 677, 489);
    PB = new platform::PictureBox(pM);
    PB->setGeometry(0, 0, 675, 441);
    Pmb = new platform::PictureBox(PB);
    Pmb->setGeometry(0, 0, 644, SheetPlacer::DesignHeight);
    Pmb->hide();
    // Two scroll buttons: cScroll_Click takes index 0 as up and index 1 as down.
    for (pButton*& button : cScroll)
        button = new pButton(PB);
    sBall = new pButton(PB);
    cClose = new pButton(pM);
    cPicadd = new pButton(pM);
    pMorePics = new pButton(pM);

    pOwn = new platform::PictureBox(window);
    pOwn->hide();
    pOwn->resize(design::FromTwips(0, 0, 11250, 7200).size());
    uint32_t background = White;
    platform::OleTranslateColor(WindowBackground, 0, background);
    pOwn->SetBackColor(background);

    QObject::connect(Pmb, &platform::PictureBox::MouseMove, window,
                     [this](int b, int s, float x, float y) { Pmb_MouseMove(b, s, x, y); });
    QObject::connect(Pmb, &platform::PictureBox::MouseUp, window,
                     [this](int b, int s, float x, float y) { Pmb_MouseUp(b, s, x, y); });
    for (int i = 0; i < 2; ++i)
        QObject::connect(cScroll[size_t(i)], &pButton::Click, window,
                         [this, i] { cScroll_Click(i); });
    QObject::connect(sBall, &pButton::MouseDown, window,
                     [this](int b, int s, float x, float y) { sBall_MouseDown(b, s, x, y); });
    QObject::connect(sBall, &pButton::MouseMove, window,
                     [this](int b, int s, float x, float y) { sBall_MouseMove(b, s, x, y); });
    QObject::connect(cClose, &pButton::Click, window, [this] { cClose_Click(); });
    QObject::connect(cPicadd, &pButton::Click, window, [this] { cPicadd_Click(); });
    QObject::connect(pMorePics, &pButton::Click, window, [this] { pMorePics_Click(); });
    new ShowWatcher(window, [this] { Form_Activate(); });
}

void frmOpen::Form_Load() {
    QWidget* window = Window();
    design::CentreOnScreen(window);
    design::RedrawEdge(window, Surface);

    cScroll[0]->SetPicture(design::ButtonBitmap(138), design::ButtonBitmap(139));
    cScroll[1]->SetPicture(design::ButtonBitmap(136), design::ButtonBitmap(135));
    cClose->SetPicture(design::ButtonBitmap(114), design::ButtonBitmap(113));
    cPicadd->SetPicture(design::ButtonBitmap(148), design::ButtonBitmap(149));
    pMorePics->SetPicture(design::ButtonBitmap(141), design::ButtonBitmap(142));
    sBall->SetPicture(design::ButtonBitmap(137), design::ButtonBitmap(140));
    // The same cursor as the one Pmb_MouseMove shows over a thumbnail.
    const QCursor hand = ResourceCursor(101);
    for (pButton* button : {cScroll[0], cScroll[1], sBall, cClose, cPicadd, pMorePics})
        button->SetMouseIcon(hand);

    // The up button goes in PB's top right corner, the down button in its bottom right corner, and
    // the ball just under the up button. Pmb is narrowed to end where the down button starts, so
    // the sheet stays clear of the scroll column.
    const int inner = PB->ScaleWidth();
    cScroll[0]->move(inner - cScroll[0]->width(), 0);
    cScroll[1]->move(inner - cScroll[1]->width(), PB->ScaleHeight() - cScroll[1]->height());
    sBall->move(cScroll[1]->x() + 2, cScroll[0]->height());
    PB->SetBackColor(White);
    Pmb->setGeometry(0, 0, cScroll[1]->x(), Pmb->height());

    // With -1, RefreshLastThumb does nothing until a thumbnail has been chosen.
    LastIndex = -1;
    LoadBooks();
}

void frmOpen::LoadingFailure() {
    // The splash screen and the busy cursor are cleared, and the main window's timer is stopped,
    // before the message is shown.
    frmSplash::Instance().Unload();
    QApplication::restoreOverrideCursor();
    FrmMain& main = FrmMain::Instance();
    if (main.IsLoaded() && main.Timer1)
        main.Timer1->SetEnabled(false);
    Message(QStringLiteral("There was a problem loading the pictures. Make sure that none of them "
                           "are damaged. If you do not know what the problem is, please reinstall "
                           "The Crayvex. Press OK to exit the program."),
            QStringLiteral("Oh no! something strange has happened! Call someone who can help you!"),
            false, false);
    // The main window's unload ends the program; the chooser goes with it.
    main.Unload();
    Unload();
}

void frmOpen::Form_Activate() {
    RefreshLastThumb();
    cClose->move(pM->ScaleWidth() - cClose->width(), pM->ScaleHeight() - cClose->height() - 3);
    pMorePics->move(0, pM->ScaleHeight() - pMorePics->height() - 5);
    cPicadd->move(cClose->x() - cPicadd->width() - 13, cClose->y() - 6);
}

void frmOpen::RefreshLastThumb() {
    // Only indexes from 1 to Thumbs.size() - 1 are refreshed.
    if (LastIndex < 1 || size_t(LastIndex) >= Thumbs.size())
        return;
    const ThumbCell& cell = Thumbs[size_t(LastIndex)];
    const QString coloured =
        PictureFolders::ColoredPictureFile(mMain::GetFileName(cell.Folder), cell.File);
    if (!QFileInfo(coloured).isFile())
        return;
    // The old thumbnail is deleted so that Thumbnail::Create makes a new one from the current
    // colouring.
    const QString thumbnail = PictureFolders::ThumbnailFile(coloured);
    if (QFileInfo::exists(thumbnail))
        mMain::DeleteFile(thumbnail);
    // A colouring that cannot be read leaves the cell as it was.
    cNDib dib;
    if (!dib.Make_From_Image(Thumbnail::Create(coloured, thumbnail)))
        return;
    dib.Set_dib_Fit(Pmb->hDC(), cell.X + 1, cell.Y + 1, 99, 99);
    Pmb->Refresh();
}

void frmOpen::Pmb_MouseMove(int, int, float X, float Y) {
    if (ChooserScroll::HitTestThumb(Thumbs, RoundHalfEven(X), RoundHalfEven(Y)) != -1)
        Pmb->setCursor(ResourceCursor(101));
    else
        Pmb->unsetCursor();
}

void frmOpen::Pmb_MouseUp(int, int, float X, float Y) {
    const long x = RoundHalfEven(X);
    const long y = RoundHalfEven(Y);
    // HitTestThumb returns -1 when no thumbnail is under the point.
    const long i = ChooserScroll::HitTestThumb(Thumbs, x, y);
    if (i == -1)
        return;
    // A release dragged out of the viewport would otherwise choose a picture that is
    // scrolled out of sight.
    if (!PB->rect().contains(Pmb->mapTo(PB, QPoint(int(x), int(y)))))
        return;
    const ThumbCell& cell = Thumbs[size_t(i)];
    FileName = cell.Folder + QLatin1Char('/') + cell.File;
    LastIndex = i;
    EnableMainWindow();
    Hide();
}

void frmOpen::cScroll_Click(int Index) {
    const long H = PB->ScaleHeight();
    const long S = Pmb->ScaleHeight();
    // A sheet no taller than the viewport does not scroll.
    if (S <= H)
        return;
    const ChooserScroll::Run run =
        Index == 0 ? ChooserScroll::ScrollUp(Pmb->y()) : ChooserScroll::ScrollDown(Pmb->y(), H, S);
    if (run.First == run.Last)
        return;
    // Every top from First to Last is drawn, both ends included. For example, First 0 and Last -5
    // draws tops 0, -1, -2, -3, -4 and -5.
    const long step = run.Last > run.First ? 1 : -1;
    for (long top = run.First;; top += step) {
        ScrollTo(top);
        if (top == run.Last)
            break;
    }
}

// The sheet is moved and repainted before the ball is placed, so ThumbTop reads the new Pmb->y().
void frmOpen::ScrollTo(long top) {
    Pmb->move(0, int(top));
    Pmb->Refresh();
    PlaceThumb();
    PB->repaint();
}

void frmOpen::PlaceThumb() {
    const ChooserScroll::Track track{cScroll[0]->height(), cScroll[1]->y(), sBall->height()};
    const double top =
        ChooserScroll::ThumbTop(track, Pmb->y(), PB->ScaleHeight(), Pmb->ScaleHeight());
    sBall->move(sBall->x(), int(RoundHalfEven(top)));
}

void frmOpen::sBall_MouseDown(int, int, float, float Y) {
    // The press point within the ball; the drag moves the ball by how far the pointer has gone
    // from it.
    DragY = RoundHalfEven(Y);
}

void frmOpen::sBall_MouseMove(int Button, int, float, float Y) {
    const long H = PB->ScaleHeight();
    const long S = Pmb->ScaleHeight();
    // Button 0 means no button is held. A sheet that fits its viewport is not dragged.
    if (Button == 0 || S <= H)
        return;
    const ChooserScroll::Track track{cScroll[0]->height(), cScroll[1]->y(), sBall->height()};
    const long t = ChooserScroll::DragThumbTop(track, sBall->y(), double(Y) - double(DragY));
    sBall->move(sBall->x(), int(t));
    // The sheet's top is worked out from the ball's new top, so the ball and the sheet stay in
    // step.
    Pmb->move(0, int(RoundHalfEven(ChooserScroll::SheetTopForThumb(track, t, H, S))));
    PB->repaint();
}

void frmOpen::cClose_Click() {
    if (FrmMain::Instance().PlaySounds)
        PlayCancelSound();
    // Only hides the window, while cPicadd_Click unloads it.
    Hide();
}

void frmOpen::cPicadd_Click() {
    const QString folder = PictureFolders::BookFolder(PictureFolders::OwnPicturesBook);
    // The folder for one's own pictures is created if missing. Each step after that runs only if
    // the step before it succeeded.
    bool started = QFileInfo(folder).isDir() || QDir().mkdir(folder);
    QString page;
    if (started) {
        // pOwn's image is saved as BMP into memory, then written to the next free page with a
        // synced write.
        pOwn->SetPictureFromImage();
        page = PictureFolders::NextOwnPictureFile();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        started = buffer.open(QIODevice::WriteOnly) && pOwn->Picture().save(&buffer, "BMP") &&
                  platform::WriteWholeFile(page, bytes, platform::Durability::Synced);
    }
    if (!started) {
        Message(QStringLiteral("An unknown error occurred when there was an attempt to start "
                               "drawing a new picture. Please make sure that the disk is not "
                               "write protected and that there is enough disk space."),
                QStringLiteral("Help! A new picture could not be started! Call someone who can "
                               "help you sort it out! Go!"),
                false, false);
        return;
    }
    // FileName is set only after the page is on disk.
    FileName = page;
    EnableMainWindow();
    Unload();
}

void frmOpen::pMorePics_Click() {
    FrmMain& main = FrmMain::Instance();
    if (main.PlaySounds)
        PlayCancelSound();
    Message(QStringLiteral("You or your child has asked for more pictures to be added to The "
                           "Crayvex. If you wish to allow this, please press OK to continue."),
            QStringLiteral("Would you like more pictures? Call someone who can get them for you!"),
            true, main.UsePassword);
    // Anything other than "Ok" leaves the chooser open.
    if (frmMessage::Instance().Result != QLatin1String("Ok"))
        return;
    QCoreApplication::processEvents();
    // Pending events are handled before and after the unload, so the chooser is gone before the
    // management window opens.
    Unload();
    QCoreApplication::processEvents();
    // Without the books folder, a notice is shown instead of the management window.
    if (QFileInfo(PictureFolders::BooksFolder()).isDir()) {
        if (ShowManagePictures)
            ShowManagePictures();
        return;
    }
    frmParentMessage& notice = frmParentMessage::Instance();
    notice.SetMessage(
        QStringLiteral("Could not find the books path. Please reinstall The Crayvex!"));
    notice.Show(true);
}

void frmOpen::Form_Unload(int&) {
    // The main window is enabled again however the chooser closes.
    EnableMainWindow();
}

void frmOpen::EnableMainWindow() {
    FrmMain& main = FrmMain::Instance();
    if (main.IsLoaded())
        main.Window()->setEnabled(true);
}

void frmOpen::PlayCancelSound() {
    platform::Randomize();
    // When Rnd is below 1, n is 0 to 3, which picks one of the four CANCEL sounds.
    const long n = platform::Floor(platform::Rnd() * 4);
    sound::PlaySoundA(QStringLiteral("CANCEL%1").arg(n),
                      sound::SND_RESOURCE | sound::SND_NODEFAULT | sound::SND_ASYNC);
}
