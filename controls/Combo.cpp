/*
 * Builds a drop-down from three parts: a QComboBox cb placed inside the viewport P, and a picture
 * button pD beside it. Pressing and releasing pD swaps its pressed and normal pictures, and
 * clicking it opens cb's list. List, selection, text and colour calls pass through to cb. Click
 * comes from cb's activated signal and from SetListIndex, and keys typed in cb come out as KeyDown
 * with translated key codes. Font and picture changes, construction and every resize rerun
 * UserControl_Resize, which lays the parts out through Arrange and then matches the control's
 * height to P. An event filter lines up cb's list with the visible face each time the list shows.
 */
#include "Combo.h"

#include "Arithmetic.h"
#include "ColourValue.h"
#include "ComboStyle.h"
#include "KeyTranslation.h"
#include "OleColour.h"
#include "PictureBox.h"
#include "PictureFile.h"
#include "Registry.h"
#include "Resources.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>
#include <stdexcept>

using platform::PictureBox;
using platform::RoundHalfEven;

namespace {
// The drop button's starting size in pixels. Arrange is given pD's actual size, not these
// constants.
constexpr int DropWidth = 16;
constexpr int DropHeight = 15;

// Rounds half to even and clamps at zero, so -3.4 gives 0 and 2.5 gives 2.
int Pixels(double value) {
    return int(std::max(0L, RoundHalfEven(value)));
}
} // namespace

// cb is a child of P, so P clips it to the viewport. b must hold both pictures before ShowPicture
// shows b[0], and the closing UserControl_Resize lays the parts out once.
Combo::Combo(QWidget* parent) : QWidget(parent) {
    P = new PictureBox(this);
    P->SetBackColor(platform::ColourValueFromPixel(palette().color(QPalette::Window).rgb()));
    cb = new QComboBox(P);
    pD = new PictureBox(this);
    pD->resize(DropWidth, DropHeight);
    // Made after cb, so that it is destroyed after cb as well.
    style_ = new ComboStyle;
    style_->setParent(this);
    cb->setStyle(style_);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8.25);
    cb->setFont(font);
    // The height cb takes from its size hint becomes Arrange's cbHeight, and so sets P's height
    // and the control's.
    cb->resize(cb->width(), cb->sizeHint().height());
    cb->installEventFilter(this);
    // The list's window, made with the view.
    cb->view()->window()->installEventFilter(this);
    // activated fires only on a user's pick, not on setCurrentIndex, so SetListIndex raises Click
    // itself.
    connect(cb, &QComboBox::activated, this, [this] { emit Click(); });

    b[0] = platform::resources::DesignPicture(QStringLiteral("comboUp"));
    b[1] = platform::resources::DesignPicture(QStringLiteral("comboDown"));
    ShowPicture(b[0]);
    connect(pD, &PictureBox::MouseDown, this, [this] { pD_MouseDown(); });
    connect(pD, &PictureBox::MouseUp, this, [this] { pD_MouseUp(); });
    connect(pD, &PictureBox::Click, this, &Combo::pD_Click);
    UserControl_Resize();
}

// After the font changes, cb takes its size-hint height and the layout reruns, so the control's
// height follows the font.
void Combo::SetFont(const QString& Fontname, long FontSize, bool Bold, bool Italic, bool Underline,
                    bool Strikethrough, long /*Color*/) {
    QFont font = cb->font();
    if (FontSize > 0)
        font.setPointSize(int(FontSize));
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setFamily(Fontname);
    font.setUnderline(Underline);
    font.setStrikeOut(Strikethrough);
    cb->setFont(font);
    cb->resize(cb->width(), cb->sizeHint().height());
    UserControl_Resize();
}

void Combo::RemoveItem(int Index) {
    if (Index < 0 || Index >= cb->count())
        return;
    // Whether the removed item was selected is read first. setCurrentIndex(-1) then leaves no
    // other item selected in its place.
    const bool selected = Index == cb->currentIndex();
    cb->removeItem(Index);
    if (selected)
        cb->setCurrentIndex(-1);
}

long Combo::ListCount() const {
    return cb->count();
}

void Combo::Clear() {
    cb->clear();
}

void Combo::AddItem(const QString& Item, int Index) {
    // The selection is read first because inserting into an empty QComboBox makes the new item
    // current. Resetting to -1 keeps an empty selection empty.
    const int selected = cb->currentIndex();
    if (Index < 0 || Index > cb->count())
        Index = cb->count();
    cb->insertItem(Index, Item);
    if (selected < 0)
        cb->setCurrentIndex(-1);
}

QString Combo::List(int I) const {
    return cb->itemText(I);
}

// Both files load against pD's back colour before either is stored, so a failure leaves b
// unchanged. An empty DOWN reuses the up picture.
bool Combo::SetPictures(const QString& UP, const QString& DOWN) {
    const QImage up = platform::LoadPicture(UP, pD->BackColor());
    const QImage down = DOWN.isEmpty() ? up : platform::LoadPicture(DOWN, pD->BackColor());
    if (up.isNull() || down.isNull())
        return false;
    b[0] = up;
    b[1] = down;
    ShowPicture(b[0]);
    UserControl_Resize();
    return true;
}

QString Combo::ListIndex() const {
    return QString::number(cb->currentIndex());
}

void Combo::SetListIndex(const QString& vNewValue) {
    bool ok = false;
    // Surrounding spaces are trimmed, so " 2 " selects index 2. Both checks run before
    // setCurrentIndex, so a throw leaves the selection as it was.
    const int index = vNewValue.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument("list index is not a whole number");
    if (index < -1 || index >= cb->count())
        throw std::out_of_range("list index outside the list");
    cb->setCurrentIndex(index);
    emit Click();
}

QString Combo::Text() const {
    return cb->currentText();
}

void Combo::SetText(const QString& value) {
    cb->setCurrentText(value);
}

uint32_t Combo::BackColor() const {
    return platform::ColourValueFromPixel(cb->palette().color(QPalette::Base).rgb());
}

void Combo::SetBackColor(uint32_t value) {
    uint32_t rgb = 0;
    // OleTranslateColor turns a system-colour reference into a plain colour. When it fails, the
    // palette is left alone.
    if (!platform::OleTranslateColor(value, 0, rgb))
        return;
    QPalette palette = cb->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(platform::PixelFromColourValue(rgb)));
    cb->setPalette(palette);
}

double Combo::HiddenArrowWidth(const QString& scrollHeight) {
    bool ok = false;
    const double twips = scrollHeight.trimmed().toDouble(&ok);
    // The sign is flipped and twips become pixels by dividing by TwipsPerPixel. Zero, positive,
    // non-numeric, infinite or NaN text falls back to a default ComboStyle's ArrowWidth.
    if (ok && std::isfinite(twips) && twips < 0)
        return -twips / platform::TwipsPerPixel;
    ComboStyle style;
    return style.ArrowWidth();
}

// cb is moved by -2, -2 and made arrowWidth + 4 wider than P, and P is 4 pixels shorter than cb.
// This puts cb's border and its own arrow outside P. With innerWidth 120, cbHeight 21, pD 16 x 15
// and arrowWidth 17: pWidth 104, pHeight 17, pDX 104, pDY 8.5 - 7.5 - 0.5 = 0.5, cbWidth 125.
Combo::Geometry Combo::Arrange(double innerWidth, double cbHeight, double pDWidth, double pDHeight,
                               double arrowWidth) {
    Geometry g;
    g.pWidth = innerWidth - pDWidth;
    g.pHeight = cbHeight - 4;
    g.pDX = g.pWidth;
    g.pDY = g.pHeight / 2 - pDHeight / 2 - 0.5;
    g.cbX = -2;
    g.cbY = -2;
    g.cbWidth = innerWidth - pDWidth + arrowWidth + 4;
    g.height = g.pHeight;
    return g;
}

void Combo::UserControl_Resize() {
    const QString scrollHeight = platform::registry::ReadString(
        platform::registry::Hive::CurrentUser,
        QStringLiteral("Control Panel\\Desktop\\WindowMetrics"), QStringLiteral("ScrollHeight"));
    const Geometry g =
        Arrange(width(), cb->height(), pD->width(), pD->height(), HiddenArrowWidth(scrollHeight));
    // Sizes that come out negative are taken as empty.
    P->setGeometry(0, 0, Pixels(g.pWidth), Pixels(g.pHeight));
    // pD's position rounds half to even (pDY 0.5 becomes 0), while cb's position is truncated. cb
    // keeps its own height.
    pD->move(int(RoundHalfEven(g.pDX)), int(RoundHalfEven(g.pDY)));
    cb->setGeometry(int(g.cbX), int(g.cbY), Pixels(g.cbWidth), cb->height());
    // Resizing here raises resizeEvent, which reruns this layout. The next pass finds the heights
    // equal and stops.
    if (height() != P->height())
        resize(width(), P->height());
}

void Combo::resizeEvent(QResizeEvent*) {
    UserControl_Resize();
}

bool Combo::eventFilter(QObject* watched, QEvent* event) {
    // Both branches pass the event on, so the list still shows and cb still handles the key after
    // KeyDown is raised.
    if (watched == cb->view()->window() && event->type() == QEvent::Show)
        AlignList(*cb->view()->window());
    if (watched == cb && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        emit KeyDown(int(platform::user32::VirtualKeyFromQtKey(key->key())),
                     platform::ShiftCode(key->modifiers()));
    }
    return QWidget::eventFilter(watched, event);
}

void Combo::AlignList(QWidget& list) const {
    // The box places its list against its own edges, which lie outside the face: line it
    // up with the face instead, keeping the side the box chose and any extra width the
    // items need.
    const QRect face(mapToGlobal(QPoint(0, 0)), size());
    QRect placed = list.geometry();
    // The box's chosen side is read from where it placed the list: a top at or below the face's
    // top means below. A list no wider than cb takes the face's width, and a wider one keeps its
    // own.
    const bool below = placed.top() >= face.top();
    placed.moveLeft(face.left());
    if (placed.width() <= cb->width())
        placed.setWidth(face.width());
    if (below)
        placed.moveTop(face.bottom() + 1);
    else
        placed.moveBottom(face.top() - 1);
    list.setGeometry(placed);
}

void Combo::pD_MouseDown() {
    ShowPicture(b[1]);
}

void Combo::pD_MouseUp() {
    ShowPicture(b[0]);
}

void Combo::pD_Click() {
    // cb's list opens only when it has at least one item. The pictures swap separately, on press
    // and on release.
    if (cb->count() >= 1)
        cb->showPopup();
}

void Combo::ShowPicture(const QImage& picture) {
    pD->SetPicture(picture);
    pD->Refresh();
}
