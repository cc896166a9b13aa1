/*
 * Shows one of the program's own pages in a frameless dialog, orange on dark red, with the page's
 * title and a Close button beneath the view. ShowPage refuses any page OwnPages would not open,
 * then loads the form, sets the source, shows the window and unloads it, in that order. Links
 * clicked on the page reach FollowLink, which checks each one against the page shown before
 * following it.
 */
#include "PageWindow.h"

#include "MonitorPlacement.h"
#include "OwnPages.h"
#include "PageBrowser.h"
#include "Screen.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace platform {
namespace {
// The adults' windows: orange on dark red.
const QColor BackColour(0x99, 0x0F, 0x0F);
const QColor TextColour(0xFF, 0x80, 0x00);
// Share of the screen that the window covers, each way.
constexpr double ScreenShare = 0.85;

QFont AdultFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    return font;
}
} // namespace

bool PageWindow::IsPage(const QUrl& page) {
    return ownpages::MayOpen(page);
}

bool PageWindow::ShowPage(const QUrl& page) {
    if (!IsPage(page))
        return false;
    Load();
    Browser->setSource(page);
    ShowTitle();
    Show(true);
    Unload();
    return true;
}

void PageWindow::FollowLink(const QUrl& link) {
    if (!ownpages::MayOpen(link, Browser->source()))
        return;
    // Resolved against the page shown, the same base MayOpen just checked the link with.
    Browser->setSource(Browser->source().resolved(link));
    ShowTitle();
}

void PageWindow::CreateWidgets(QWidget* window) {
    // As a Qt::Dialog, it falls under OwnedWindows, which keeps dialogs on the program's monitor
    // and over the main window.
    window->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, BackColour);
    palette.setColor(QPalette::WindowText, TextColour);
    window->setPalette(palette);

    Browser = new PageBrowser(window);
    // Links answer the mouse only; the keys still scroll the page.
    Browser->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    // With both off, a click only emits anchorClicked, so no link is followed without passing
    // FollowLink's check.
    Browser->setOpenLinks(false);
    Browser->setOpenExternalLinks(false);
    QObject::connect(Browser, &QTextBrowser::anchorClicked, window,
                     [this](const QUrl& link) { FollowLink(link); });

    Title = new QLabel(window);
    Title->setFont(AdultFont());
    CloseButton = new QPushButton(QStringLiteral("Close"), window);
    CloseButton->setFont(AdultFont());
    // A key pressed by chance closes nothing.
    CloseButton->setFocusPolicy(Qt::NoFocus);
    CloseButton->setCursor(Qt::PointingHandCursor);
    CloseButton->setFlat(true);
    CloseButton->setStyleSheet(
        QStringLiteral("QPushButton { color: #ff8000; background: #990f0f; border: none; "
                       "padding: 2px 10px; } QPushButton:hover { color: #ffc080; "
                       "text-decoration: underline; }"));
    QObject::connect(CloseButton, &QPushButton::clicked, window, [this] { Unload(); });

    auto* bar = new QHBoxLayout;
    bar->addWidget(Title, 1);
    bar->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(6, 6, 6, 4);
    layout->setSpacing(4);
    layout->addWidget(Browser, 1);
    layout->addLayout(bar);
}

void PageWindow::Form_Load() {
    QWidget* window = Window();
    const QRect area = ProgramMonitor();
    // On a 1920×1080 monitor at the origin, the window is 1632×918 with its top left at (143, 80),
    // since QRect's centre rounds down.
    window->setGeometry(
        CentredOn(QSize(int(area.width() * ScreenShare), int(area.height() * ScreenShare)), area));
}

void PageWindow::ShowTitle() {
    QString title = Browser->documentTitle();
    if (title.isEmpty())
        title = QFileInfo(Browser->source().toLocalFile()).fileName();
    Title->setText(title);
    // The window has no frame, so the label is where the title is seen.
    Window()->setWindowTitle(title);
}

} // namespace platform
