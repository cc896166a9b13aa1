/*
 * Builds a frameless picture-choosing window from a Design: a combo of book titles, an icon list
 * of picture thumbnails, and a row of links. CreateWidgets must run before Form_Load, since it
 * creates cBooks and LV, which every later method uses. Choosing a book lists its pictures through
 * cached or newly made thumbnails. If a book's folder has vanished, ForgetVanishedBook empties the
 * list and removes the title. The selection helpers take the chosen pictures and put the selection
 * back, and notices go through the shared frmParentMessage window.
 */
#include "PictureListWindow.h"

#include "CaseInsensitivePath.h"
#include "Combo.h"
#include "FolderEntries.h"
#include "HyperLink.h"
#include "MessageWindowDesign.h"
#include "PictureBox.h"
#include "PictureFile.h"
#include "PictureFolders.h"
#include "ProgramFolder.h"
#include "Thumbnail.h"
#include "ThumbnailBatches.h"
#include "WorkProgress.h"
#include "cNDib.h"
#include "frmParentMessage.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelection>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <algorithm>

namespace design = MessageWindowDesign;

namespace {
constexpr uint32_t PanelColour = 0x0F0F99; // dark red
constexpr uint32_t TextColour = 0x80C0FF;  // light orange
constexpr uint32_t White = 0xFFFFFF;
const QString ThumbnailExtension = QStringLiteral(".qrv");

// The design's places, in twips.
const QRect WindowSize(0, 0, 9600, 7200);
const QRect ListPlace(240, 690, 9120, 5370);
const QRect BookLabelPlace(240, 255, 1470, 255);
constexpr int BooksLeft = 1740;
constexpr int BooksTop = 225;
constexpr int BooksWidth = 3000;

// Colours are stored with red in the low byte. For example, PanelColour 0x0F0F99 has red 0x99 and
// green and blue 0x0F, giving "#990f0f".
QString ColourName(uint32_t colour) {
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)).name();
}
} // namespace

PictureListWindow::PictureListWindow(Design design) : design_(std::move(design)) {}

// Also answers false when the picture cannot be read. A pixel that is anything other than pure
// white or pure black ends the scan.
bool PictureListWindow::IsBlackAndWhite(platform::PictureBox& box) {
    cNDib dib;
    if (!dib.Make_From_Picture(box))
        return false;
    for (long y = 0; y <= dib.Height(); ++y) {
        for (long x = 0; x <= dib.Width(); ++x) {
            const long colour = dib.Get_Pixel_Long(x, y);
            if (colour != 0xFFFFFF && colour != 0)
                return false;
        }
    }
    return true;
}

void PictureListWindow::CreateWidgets(QWidget* window) {
    window->setWindowTitle(design_.Caption);
    window->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    window->resize(design::FromTwips(0, 0, WindowSize.width(), WindowSize.height()).size());
    Surface = design::NewSurface(window, PanelColour);
    // The controls of an earlier load went with its window.
    Label1.clear();
    cFunc.clear();
    IL.clear();

    // The panel leaves a 2-pixel band of the window showing on every side.
    const QRect panel = window->rect().adjusted(2, 2, -2, -2);
    Picture1 = new platform::PictureBox(window);
    Picture1->SetBackColor(PanelColour);
    Picture1->setGeometry(panel);
    Picture1->Cls();
    // The panel's children keep the window's twips places.
    const QPoint offset = -panel.topLeft();
    // The window is shifted by (2,2) relative to the panel, so a child moves 2 pixels up and 2
    // pixels left. This puts it back where the design places it in the window.
    const auto place = [&](QWidget* widget) { widget->move(widget->pos() + offset); };

    const QFont font = design::AdultFont(8.25);
    Label1.push_back(design::NewLabel(Picture1, BookLabelPlace, font, TextColour,
                                      QStringLiteral("Select a book:"), PanelColour));
    place(Label1.back());
    // Each "or" label is 240 by 255 twips at the point the design gives.
    for (const QPoint& at : design_.OrLabels) {
        Label1.push_back(design::NewLabel(Picture1, QRect(at.x(), at.y(), 240, 255), font,
                                          TextColour, QStringLiteral("or"), PanelColour));
        place(Label1.back());
    }

    cBooks = new Combo(Picture1);
    cBooks->setGeometry(design::FromTwips(BooksLeft, BooksTop, BooksWidth, 315));
    place(cBooks);
    // With the window as the connection's context, the handler goes away when the window does.
    QObject::connect(cBooks, &Combo::Click, window, [this] { cBooks_Click(); });

    LV = new QListWidget(Picture1);
    LV->setGeometry(
        design::FromTwips(ListPlace.x(), ListPlace.y(), ListPlace.width(), ListPlace.height()));
    place(LV);
    LV->setViewMode(QListView::IconMode);
    LV->setIconSize(QSize(Thumbnail::Size, Thumbnail::Size));
    // The grid cell is larger than the icon, leaving room for the wrapped caption beneath it.
    LV->setGridSize(QSize(Thumbnail::Size + 42, Thumbnail::Size + 40));
    LV->setMovement(QListView::Static);
    LV->setResizeMode(QListView::Adjust);
    LV->setWordWrap(true);
    // Extended selection lets several pictures be chosen at once, and TakeSelection reads them
    // back.
    LV->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV->setFont(font);
    LV->setFrameShape(QFrame::NoFrame);
    LV->setStyleSheet(QStringLiteral("QListWidget { background: %1; color: black; padding: 4px; }")
                          .arg(ColourName(White)));

    // Each link gets the standard link design. Its index is captured, so cFunc_Click knows which
    // link was clicked, and the design's Tag is kept as a property.
    for (size_t i = 0; i < design_.Links.size(); ++i) {
        const Link& link = design_.Links[i];
        auto* control = new HyperLink(Picture1);
        control->setGeometry(design::FromTwips(link.Left, link.Top, 1500, 255));
        place(control);
        control->ReadProperties(HyperLink::StandardDesign(link.Caption));
        control->setProperty("Tag", link.Tag);
        if (!link.ToolTip.isEmpty())
            control->setToolTip(link.ToolTip);
        QObject::connect(control, &HyperLink::Click, window,
                         [this, index = int(i)] { cFunc_Click(index); });
        cFunc.push_back(control);
    }

    // The hidden box sizes itself to what it is given.
    pT = new platform::PictureBox(window);
    pT->AutoSize = true;
    pT->hide();
}

void PictureListWindow::Form_Load() {
    cBooks->Clear();
    const QStringList titles = design_.Titles();
    // Empty titles are skipped, so they never appear in the combo.
    for (const QString& title : titles) {
        if (!title.isEmpty())
            cBooks->AddItem(title);
    }
    // The index is given as text, "0" for the first title.
    if (cBooks->ListCount() >= 1)
        cBooks->SetListIndex(QStringLiteral("0"));
    design::CentreOnScreen(Window());
    Surface->SetBackColor(White);
    design::RedrawEdge(Window(), Surface);
}

void PictureListWindow::cBooks_Click() {
    // A negative index means no title is chosen, and nothing is listed.
    const int index = cBooks->ListIndex().toInt();
    if (index < 0)
        return;
    // A vanished folder has already been dealt with, and nothing is left to list.
    if (ForgetVanishedBook())
        return;
    ListBookPictures(platform::ResolvePath(RootPath() + QLatin1Char('/') + cBooks->List(index)));
}

// Returns true when there is nothing to list: no title is chosen, or the chosen folder is missing.
// A missing folder's title is removed, and the first title that remains is chosen.
bool PictureListWindow::ForgetVanishedBook(bool tell) {
    const int index = cBooks->ListIndex().toInt();
    if (index < 0)
        return true;
    const QString folder = RootPath() + QLatin1Char('/') + cBooks->List(index);
    if (QFileInfo(platform::ResolvePath(folder)).isDir())
        return false;
    // The list shows the chosen book, which has no pictures to show: never another's.
    LV->clear();
    IL.clear();
    listed_.clear();
    if (tell)
        ShowMessage(QStringLiteral("'") + folder +
                    QStringLiteral("' could not be found. Please make sure that the directory "
                                   "exists and that it is not write protected."));
    cBooks->RemoveItem(index);
    if (cBooks->ListCount() >= 1)
        cBooks->SetListIndex(QStringLiteral("0"));
    return true;
}

// Puts a title at the end of the combo after removing every title equal to it, ignoring case. The
// walk runs from the end, so removals do not shift the items still to be checked. For example,
// with ["A","b","B"], the current index 2 and title "b", the result is ["A","b"] with index 1.
void PictureListWindow::ListTitle(const QString& title) {
    const int current = cBooks->ListIndex().toInt();
    bool replacedCurrent = false;
    for (int i = int(cBooks->ListCount()) - 1; i >= 0; --i) {
        if (cBooks->List(i).compare(title, Qt::CaseInsensitive) == 0) {
            replacedCurrent = replacedCurrent || i == current;
            cBooks->RemoveItem(i);
        }
    }
    cBooks->AddItem(title);
    if (replacedCurrent)
        cBooks->SetListIndex(QString::number(cBooks->ListCount() - 1));
}

void PictureListWindow::ListBookPictures(const QString& folder) {
    LV->clear();
    IL.clear();
    // The folder is recorded even when it turns out to hold no pictures.
    listed_ = folder;
    const FolderEntries entries(folder);
    const QStringList files = design_.Pictures(entries);
    if (files.isEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor on every way out, thrown errors included.
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    // A readable cached thumbnail is used as it is; otherwise it is made again, and shown
    // from memory where the cache cannot be written. A picture that cannot be read gets none.
    const auto thumbnail = [&entries](const QString& file) {
        const QString name = file + ThumbnailExtension;
        QImage image;
        if (entries.Contains(name))
            image = platform::LoadPicture(entries.PathOf(name), White);
        if (image.isNull())
            image = Thumbnail::Create(entries.PathOf(file), entries.PathOf(name));
        return image;
    };
    // Made on a few threads, and listed in the folder's order.
    WorkProgress progress(Window(), QStringLiteral("Listing the pictures"), int(files.size()));
    IL.reserve(size_t(files.size()));
    ThumbnailBatches().Run(
        files, thumbnail,
        [this](const QString& file, const QImage& image) {
            // Pictures with no thumbnail are left out, so IL and the list can be shorter than
            // `files`.
            if (!image.isNull())
                IL.push_back({file, image});
        },
        [&progress](qsizetype done, qsizetype) { progress.Step(int(done)); });
    for (const ListImage& image : IL)
        LV->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(image.Picture)), image.Key));
}

QString PictureListWindow::RootPath() const {
    return design_.Root();
}

QString PictureListWindow::CurrentTitle() const {
    return cBooks->List(cBooks->ListIndex().toInt());
}

int PictureListWindow::SelectedCount() const {
    return int(LV->selectionModel()->selectedIndexes().size());
}

QList<QListWidgetItem*> PictureListWindow::TakeSelection() {
    // Selected indexes come in the order they were selected, so they are sorted by row before the
    // items are read.
    QModelIndexList rows = LV->selectionModel()->selectedIndexes();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<QListWidgetItem*> items;
    items.reserve(rows.size());
    for (const QModelIndex& row : rows)
        items.append(LV->item(row.row()));
    // The items are handed back unselected; Reselect can select them again.
    LV->clearSelection();
    return items;
}

void PictureListWindow::Reselect(const QList<QListWidgetItem*>& items) {
    QItemSelection selection;
    for (QListWidgetItem* item : items) {
        const QModelIndex index = LV->indexFromItem(item);
        selection.select(index, index);
    }
    // The items are added to whatever is already selected, without clearing it first.
    LV->selectionModel()->select(selection, QItemSelectionModel::Select);
}

void PictureListWindow::DeletionsDone() {
    LV->setEnabled(true);
}

void PictureListWindow::ShowMessage(const QString& text) {
    frmParentMessage& message = frmParentMessage::Instance();
    // Loading the window shows its Cancel link, which closes a notice as Continue does.
    message.SetMessage(text);
    message.Show(true);
}

bool PictureListWindow::Confirm(const QString& text) {
    frmParentMessage& message = frmParentMessage::Instance();
    message.SetMessage(text);
    // Unlike ShowMessage, this shows Cancel, and the answer is true unless Cancel was chosen.
    message.SetCancelVisible(true);
    message.Show(true);
    return !message.Cancelled;
}
