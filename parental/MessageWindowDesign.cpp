/*
 * Turns twips, colour values and captions into the Qt fonts, labels, links, button faces and
 * window backgrounds of the message windows. A window takes its surface from NewSurface first,
 * places its labels and links over it, then redraws the surface with RedrawEdge or StretchPicture
 * whenever its size changes. Both redraws refit the surface to the window before drawing, so they
 * can be called after any resize.
 */
#include "MessageWindowDesign.h"

#include "Arithmetic.h"
#include "ColourValue.h"
#include "Edge.h"
#include "HyperLink.h"
#include "MonitorPlacement.h"
#include "PictureBox.h"
#include "Resources.h"
#include "Screen.h"
#include "cNDib.h"
#include "mWindow.h"

#include <QLabel>
#include <QPainter>

namespace MessageWindowDesign {

QFont AdultFont(double points) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    return font;
}

QFont ChildFont(double points, bool bold) {
    QFont font(QStringLiteral("Comic Neue"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QRect FromTwips(int left, int top, int width, int height) {
    const auto pixels = [](int twips) {
        // The quotient is rounded half to even, so a quotient of 22.5 gives 22 pixels and one of
        // 23.5 gives 24; each of the four values is rounded on its own.
        return int(platform::RoundHalfEven(double(twips) / platform::TwipsPerPixel));
    };
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

QLabel* NewLabel(QWidget* parent, const QRect& twips, const QFont& font, uint32_t foreColour,
                 const QString& text, int64_t backColour) {
    auto* label = new QLabel(parent);
    label->setGeometry(FromTwips(twips.x(), twips.y(), twips.width(), twips.height()));
    label->setFont(font);
    // Plain text shows a caption exactly as given, so markup-like characters in it are never taken
    // for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setContentsMargins(0, 0, 0, 0);
    label->setIndent(0);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     QColor::fromRgb(platform::PixelFromColourValue(foreColour)));
    // A negative back colour, the default of -1, sets no window colour and no auto-fill, so the
    // label stays transparent; zero and above are colour values.
    if (backColour >= 0) {
        palette.setColor(QPalette::Window,
                         QColor::fromRgb(platform::PixelFromColourValue(uint32_t(backColour))));
        label->setAutoFillBackground(true);
    }
    label->setPalette(palette);
    // The caption goes through SetCaption so that its line breaks are turned into newlines before
    // the label shows it.
    SetCaption(label, text);
    return label;
}

HyperLink* NewLink(QWidget* parent, const QString& caption, int left, int top, int width,
                   int height) {
    auto* link = new HyperLink(parent);
    link->setGeometry(FromTwips(left, top, width, height));
    link->ReadProperties(HyperLink::StandardDesign(caption));
    return link;
}

void AnswerMouseOnly(std::initializer_list<HyperLink*> links) {
    for (HyperLink* link : links)
        link->setFocusPolicy(Qt::NoFocus);
}

void SetCaption(QLabel* label, const QString& caption) {
    QString text = caption;
    // CR LF pairs are replaced before lone CRs; in the other order each pair would become two
    // newlines and an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    label->setText(text);
}

QImage ButtonBitmap(int id) {
    // A bitmap found in the resources is always returned as it is; only a missing one falls
    // through to the drawn faces.
    QImage bitmap = platform::resources::Bitmap(id);
    if (!bitmap.isNull())
        return bitmap;
    struct StandIn {
        int id;
        const char* caption;
        QSize size;
        QColor colour;
    };
    static const StandIn standIns[] = {
        {115, "OK", {80, 34}, QColor(60, 170, 60)},
        {116, "OK", {80, 34}, QColor(40, 120, 40)},
        {114, "Cancel", {80, 34}, QColor(210, 70, 60)},
        {113, "Cancel", {80, 34}, QColor(150, 50, 40)},
        {127, "?", {26, 26}, QColor(70, 120, 210)},
        {128, "?", {26, 26}, QColor(50, 80, 150)},
        {129, "?", {26, 26}, QColor(240, 160, 40)},
    };
    // Only the listed ids get a drawn face: a rounded rectangle in the entry's colour on white,
    // with the caption centred in bold Comic Neue. Any other id falls out of the loop and returns
    // the null bitmap.
    for (const StandIn& standIn : standIns) {
        if (standIn.id != id)
            continue;
        QImage face(standIn.size, QImage::Format_RGB32);
        face.fill(Qt::white);
        QPainter painter(&face);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(standIn.colour);
        painter.drawRoundedRect(QRectF(face.rect()).adjusted(1, 1, -1, -1), 8, 8);
        painter.setPen(Qt::white);
        painter.setFont(ChildFont(11.25, true));
        painter.drawText(face.rect(), Qt::AlignCenter, QString::fromLatin1(standIn.caption));
        return face;
    }
    return bitmap;
}

void CentreOnScreen(QWidget* window) {
    window->move(platform::CentredOn(window->size(), platform::ProgramMonitor()).topLeft());
}

platform::PictureBox* NewSurface(QWidget* window, uint32_t backColour) {
    auto* surface = new platform::PictureBox(window);
    surface->SetBackColor(backColour);
    surface->setGeometry(window->rect());
    // Lowering the surface puts it under the window's other children, which are then drawn over
    // it.
    surface->lower();
    return surface;
}

void RedrawEdge(QWidget* window, platform::PictureBox* surface) {
    surface->setGeometry(window->rect());
    surface->Cls();
    mWindow::DrawWindowEdge(window, surface->hDC(), platform::user32::EDGE_RAISED,
                            platform::user32::BF_RECT);
    surface->Refresh();
}

void StretchPicture(QWidget* window, platform::PictureBox* surface, platform::PictureBox& picture) {
    surface->setGeometry(window->rect());
    surface->Cls();
    cNDib dib;
    // When the picture cannot be made into a DIB, nothing is stretched and the surface stays
    // cleared to its back colour.
    if (dib.Make_From_Picture(picture))
        dib.Stretch_dib_area(0, 0, 0, 0, dib.Width() + 1, dib.Height() + 1, surface->width(),
                             surface->height(), surface->hDC());
    surface->Refresh();
}

} // namespace MessageWindowDesign
