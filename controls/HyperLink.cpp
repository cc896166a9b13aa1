/*
 * Draws a text link with its own hover state. Refresh renders the caption centred into the buffer
 * image_, first sizing the widget to the text plus a margin when AutoSize is on, and paintEvent
 * copies that buffer onto the widget. Pointer moves set hovering_ and captured_ on entering the
 * link, switching on the hover colour or underline and raising MouseHover. Leaving clears both
 * flags and raises MouseLeave. A press with any button but the right, followed by a release
 * inside, raises Click, as do Return, Enter and Space; a right press raises RightClick instead.
 * ReadProperties and WriteProperties carry the settings in a QVariantMap whose keys match without
 * regard to case, and StandardDesign gives such a map.
 */
#include "HyperLink.h"

#include "Arithmetic.h"
#include "ColourValue.h"
#include "PictureBox.h"
#include "ResourceCursor.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using platform::TwipsPerPixel;

namespace {
// The margin AutoSize adds around the text, in twips. Refresh divides it by TwipsPerPixel to get
// pixels.
constexpr int MarginWidthTwips = 120;
constexpr int MarginHeightTwips = 60;

QColor ColourOf(uint32_t colour) {
    return QColor::fromRgb(platform::PixelFromColourValue(colour));
}

uint32_t ColourValueOf(const QColor& colour) {
    return platform::ColourValueFromPixel(colour.rgb());
}

// The key's value in the bag, its case ignored; the default when missing.
QVariant Read(const QVariantMap& bag, const QString& key, const QVariant& fallback) {
    // The first case-insensitive match in QMap order wins. Given both "Caption" and "caption",
    // "Caption" sorts first and is used.
    for (auto it = bag.cbegin(); it != bag.cend(); ++it) {
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return fallback;
}
} // namespace

HyperLink::HyperLink(QWidget* parent) : QWidget(parent) {
    setCursor(ResourceCursor(101));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The container's ambient properties.
    const QWidget* container = parentWidget();
    // The caption starts as the object name, or "HyperLink" when that is empty. Font and colours
    // come from the parent when there is one.
    Caption_ = objectName().isEmpty() ? QStringLiteral("HyperLink") : objectName();
    Font_ = container ? container->font() : font();
    const QPalette palette = container ? container->palette() : this->palette();
    BackColor_ = ColourValueOf(palette.color(QPalette::Window));
    ForeColor_ = ColourValueOf(palette.color(QPalette::WindowText));
}

void HyperLink::SetCaption(const QString& value) {
    Caption_ = value;
    Refresh();
}

void HyperLink::SetAutoSize(bool value) {
    AutoSize_ = value;
    Refresh();
}

void HyperLink::SetLinkAvailable(bool value) {
    LinkAvailable_ = value;
    Refresh();
}

void HyperLink::SetFont(const QFont& value) {
    Font_ = value;
    Refresh();
}

void HyperLink::SetBackColor(uint32_t value) {
    // Only the low 24 bits are kept, the same masking ReadProperties applies.
    BackColor_ = value & 0xFFFFFFu;
    Refresh();
}

void HyperLink::SetUseHoverForeColor(bool value) {
    // These two setters only store the flag. The change shows on the next Refresh, such as when
    // hovering starts or ends.
    UseHoverForeColor_ = value;
}

void HyperLink::SetUnderlineOnHover(bool value) {
    UnderlineOnHover_ = value;
}

void HyperLink::Refresh() {
    QFont drawingFont = Font_;
    const bool hoverColour = hovering_ && UseHoverForeColor_;
    // The hover colour and the hover underline apply independently. With UnderlineOnHover off, the
    // font keeps its own underline even while hovering.
    if (UnderlineOnHover_)
        drawingFont.setUnderline(Font_.underline() || hovering_);
    const QFontMetrics metrics(drawingFont);
    const int textWidth = metrics.horizontalAdvance(Caption_);
    const int textHeight = metrics.height();
    if (AutoSize_) {
        // noRefresh_ stops the resize from reaching Refresh again through resizeEvent.
        noRefresh_ = true;
        resize(textWidth + MarginWidthTwips / TwipsPerPixel,
               textHeight + MarginHeightTwips / TwipsPerPixel);
        noRefresh_ = false;
    }
    // The buffer is remade only when its size differs, and it is never smaller than 1 x 1 pixel.
    if (image_.size() != size())
        image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(ColourOf(BackColor_));
    QPainter painter(&image_);
    painter.setFont(drawingFont);
    painter.setPen(ColourOf(hoverColour ? HoverForeColor_ : ForeColor_));
    // Each offset is rounded half to even, and the baseline lies one ascent below the rounded top.
    // A 100-pixel widget with 61-pixel text gives x = 19.5, drawn at 20.
    const double x = (width() - textWidth) / 2.0;
    const double y = (height() - textHeight) / 2.0;
    painter.drawText(QPointF(double(platform::RoundHalfEven(x)),
                             double(platform::RoundHalfEven(y) + metrics.ascent())),
                     Caption_);
    update();
}

// Missing keys fall back as follows: Caption, Font, BackColor and ForeColor keep their current
// values, Target becomes empty, the flags become true and HoverForeColor becomes 0xFF0000. Every
// colour keeps only its low 24 bits. A single Refresh draws the result at the end.
void HyperLink::ReadProperties(const QVariantMap& bag) {
    noRefresh_ = true;
    Caption_ = Read(bag, QStringLiteral("Caption"), Caption_).toString();
    Target_ = Read(bag, QStringLiteral("Target"), QString()).toString();
    AutoSize_ = Read(bag, QStringLiteral("AutoSize"), true).toBool();
    LinkAvailable_ = Read(bag, QStringLiteral("LinkAvailable"), true).toBool();
    Font_ = Read(bag, QStringLiteral("Font"), Font_).value<QFont>();
    BackColor_ = Read(bag, QStringLiteral("BackColor"), BackColor_).toUInt() & 0xFFFFFFu;
    ForeColor_ = Read(bag, QStringLiteral("ForeColor"), ForeColor_).toUInt() & 0xFFFFFFu;
    UseHoverForeColor_ = Read(bag, QStringLiteral("UseHoverForeColor"), true).toBool();
    HoverForeColor_ = Read(bag, QStringLiteral("HoverForeColor"), 0xFF0000u).toUInt() & 0xFFFFFFu;
    UnderlineOnHover_ = Read(bag, QStringLiteral("UnderlineOnHover"), true).toBool();
    noRefresh_ = false;
    Refresh();
}

// Writes the keys that ReadProperties reads, so a written map reads back to the same settings.
QVariantMap HyperLink::WriteProperties() const {
    return {
        {QStringLiteral("Caption"), Caption_},
        {QStringLiteral("Target"), Target_},
        {QStringLiteral("AutoSize"), AutoSize_},
        {QStringLiteral("LinkAvailable"), LinkAvailable_},
        {QStringLiteral("Font"), Font_},
        {QStringLiteral("BackColor"), BackColor_},
        {QStringLiteral("ForeColor"), ForeColor_},
        {QStringLiteral("HoverForeColor"), HoverForeColor_},
        {QStringLiteral("UseHoverForeColor"), UseHoverForeColor_},
        {QStringLiteral("UnderlineOnHover"), UnderlineOnHover_},
    };
}

// Lower-case keys are enough here because Read ignores case.
QVariantMap HyperLink::StandardDesign(const QString& caption) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8.25);
    return {
        {QStringLiteral("caption"), caption},
        {QStringLiteral("target"), QString()},
        {QStringLiteral("autosize"), true},
        {QStringLiteral("linkavailable"), true},
        {QStringLiteral("font"), font},
        {QStringLiteral("backcolor"), 0x000F0F99u},
        {QStringLiteral("forecolor"), 0x000080FFu},
        {QStringLiteral("hoverforecolor"), 0x0080C0FFu},
        {QStringLiteral("usehoverforecolor"), true},
        {QStringLiteral("underlineonhover"), true},
    };
}

void HyperLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The whole widget is filled first, since image_ can be smaller than the widget after a resize
    // made while noRefresh_ was set.
    painter.fillRect(rect(), ColourOf(BackColor_));
    painter.drawImage(0, 0, image_);
}

void HyperLink::resizeEvent(QResizeEvent*) {
    if (!noRefresh_)
        Refresh();
}

void HyperLink::showEvent(QShowEvent*) {
    // Showing clears noRefresh_, so the link draws on show even if the flag was left set.
    noRefresh_ = false;
    Refresh();
}

void HyperLink::focusOutEvent(QFocusEvent*) {
    Refresh();
}

void HyperLink::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    // The first move inside only starts hovering. Later moves are tested in twips, so a point on
    // the right or bottom edge, such as x equal to the width, still counts as inside.
    if (!hovering_) {
        // A move while a press holds the pointer elsewhere does not reach the link.
        if (!rect().contains(p.toPoint()))
            return;
        hovering_ = true;
        captured_ = true;
        if (UseHoverForeColor_ || UnderlineOnHover_)
            Refresh();
        emit MouseHover();
        return;
    }
    if (!captured_ && !rect().contains(p.toPoint()))
        return; // without the capture, moves outside never arrive
    // Twips, the edge on the right and at the bottom counting as inside.
    const double x = p.x() * TwipsPerPixel;
    const double y = p.y() * TwipsPerPixel;
    if (x < 0 || y < 0 || x > width() * TwipsPerPixel || y > height() * TwipsPerPixel) {
        hovering_ = false;
        captured_ = false;
        if (UseHoverForeColor_ || UnderlineOnHover_)
            Refresh();
        emit MouseLeave();
    }
}

void HyperLink::leaveEvent(QEvent*) {
    // With the capture held, leaving the link is a move outside it.
    if (hovering_ && captured_) {
        hovering_ = false;
        captured_ = false;
        if (UseHoverForeColor_ || UnderlineOnHover_)
            Refresh();
        emit MouseLeave();
    }
}

void HyperLink::mousePressEvent(QMouseEvent* event) {
    // Each press drops captured_. After that, leaveEvent raises no MouseLeave, and moves outside
    // are ignored by the check in mouseMoveEvent. A right press also ends hovering, without a
    // Refresh or MouseLeave.
    captured_ = false;
    if (event->button() == Qt::RightButton) {
        hovering_ = false;
        emit RightClick(platform::ShiftCode(event->modifiers()));
        return;
    }
    pressed_ = true;
}

void HyperLink::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click with the left button is no press: the link
    // acts once, on the first release.
    if (event->button() != Qt::LeftButton)
        mousePressEvent(event);
}

void HyperLink::mouseReleaseEvent(QMouseEvent* event) {
    // The press gave up the capture: a release away from the link never reaches it.
    if (!rect().contains(event->position().toPoint()))
        return;
    // Click needs a press not made with the right button, then a release inside the widget. It
    // clears pressed_ and hovering_.
    if (!pressed_)
        return;
    pressed_ = false;
    hovering_ = false;
    emit Click();
}

void HyperLink::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Space raises Click, and because it has text it also raises KeyPress, as any key with text
    // does, passing its first UTF-16 unit.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
        emit Click();
    if (!event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
}
