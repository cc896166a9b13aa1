/*
 * Shows a frameless colour dialog whose panel fills with rising bubbles, each a picture recoloured
 * from the current colour; pressing one picks the colour at its centre. CreateWidgets builds the
 * panel, the bubble pictures and the timer. Form_Load then appends a mask picture for each bubble
 * after the originals, builds a sprite for every picture, scatters the bubbles and tints them.
 * Each timer tick redraws the panel through BubbleMath. Busy blocks picks while loading and
 * between a pick's press and release, and only a release after a pick sets Result to Ok and closes
 * the window.
 */
#include "frmColorPicker.h"

#include "BubbleMath.h"
#include "FrmMain.h"
#include "MessageWindowDesign.h"
#include "PictureBox.h"
#include "Random.h"
#include "ResourceCursor.h"
#include "Resources.h"
#include "Sound.h"
#include "SystemTimer.h"
#include "mMain.h"

#include <QCoreApplication>

namespace design = MessageWindowDesign;
using platform::PictureBox;

namespace {
// Count of bubble pictures loaded from the design resources, named pickerCC0 to pickerCC17.
constexpr int PickerBubbles = 18;

// Every sound of the picker waits on the sounds setting, and is drawn after reseeding.
void PlayPickerSound(long kind) {
    if (!FrmMain::Instance().PlaySounds)
        return;
    platform::Randomize();
    const FrmMain::SoundFX fx = FrmMain::ChooseSoundFX(kind, platform::Rnd);
    platform::sound::PlaySoundA(fx.name, fx.flags);
}
} // namespace

void frmColorPicker::CreateWidgets(QWidget* window) {
    window->setWindowTitle(QStringLiteral("Colors"));
    window->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    window->resize(design::FromTwips(0, 0, 6885, 4710).size());
    Surface = design::NewSurface(window, 0xFFFFFF);
    Pc = new PictureBox(window);
    Pc->SetBackColor(0xFFFFFF);
    Pc->setGeometry(8, 1, 444, 311);
    pCC.clear();
    for (int i = 0; i < PickerBubbles; ++i) {
        auto* picture = new PictureBox(window);
        picture->SetBackColor(0x000000);
        picture->AutoSize = true;
        picture->SetPicture(
            platform::resources::DesignPicture(QStringLiteral("pickerCC%1").arg(i)));
        picture->hide();
        pCC.push_back(picture);
    }
    Timer1 = new platform::SystemTimer(window);
    Timer1->SetInterval(1);
    // The timer is not enabled here; Form_Load turns it on only after every sprite is built and
    // every bubble placed.
    QObject::connect(Timer1, &platform::SystemTimer::Timer, window, [this] { Timer1_Timer(); });
    QObject::connect(Pc, &PictureBox::MouseDown, window,
                     [this](int b, int s, float x, float y) { Pc_MouseDown(b, s, x, y); });
    QObject::connect(Pc, &PictureBox::MouseUp, window,
                     [this](int b, int s, float x, float y) { Pc_MouseUp(b, s, x, y); });
}

void frmColorPicker::Form_Load() {
    QWidget* window = Window();
    Pc->setCursor(ResourceCursor(101));
    Busy = true;
    // Kept off while pictures and sprites are rebuilt, so a tick cannot draw from a partly filled
    // Sprites list.
    Timer1->SetEnabled(false);

    // n counts the original pictures only; the loop appends one mask per picture, so pCC ends with
    // 2n entries, masks at n to 2n-1, and Sprites follows that order.
    const size_t n = pCC.size();
    Bubbles.assign(n, BubbleRecord{});
    for (size_t i = 0; i < n; ++i) {
        auto* mask = new PictureBox(window);
        mask->SetBackColor(0x000000);
        mask->hide();
        mask->setGeometry(0, 0, pCC[i]->ScaleWidth(), pCC[i]->ScaleHeight());
        cNDib dib;
        dib.Make_From_Picture(*pCC[i]);
        BubbleMath::MakeMask(dib);
        dib.Set_dib(*mask, false);
        mask->SetPictureFromImage();
        pCC.push_back(mask);
    }
    Sprites.assign(pCC.size(), cNDib{});
    for (size_t i = 0; i < pCC.size(); ++i)
        Sprites[i].Make_From_Picture(*pCC[i]);

    design::CentreOnScreen(window);
    design::RedrawEdge(window, Surface);

    // The panel is full of bubbles at once, each somewhere in its height.
    for (size_t i = 0; i < n; ++i) {
        BubbleRecord& bubble = Bubbles[i];
        bubble.Radius = float(pCC[i]->ScaleWidth()) / 2;
        bubble.Y = float(Pc->ScaleHeight()) * platform::Rnd();
        // Keeps the whole bubble inside the panel horizontally: with Rnd giving 0.5, a panel 444
        // wide and radius 20, X is 0.5 * (444 - 40) + 20 = 222.
        bubble.X = platform::Rnd() * (float(Pc->ScaleWidth()) - 2 * bubble.Radius) + bubble.Radius;
        bubble.VY = BubbleMath::RiseSpeed(platform::Rnd(), BubbleMath::PickerDivisor);
        // A starting angle between 0 and 6.28, about one full turn in radians.
        bubble.Phase = float(double(platform::Rnd()) * 6.28);
    }
    Timer1->SetEnabled(true);
    CurrentHSL = modHSL::RGBToHSL(Color);
    TintBubbles();
    Busy = false;
}

void frmColorPicker::TintBubbles() {
    // Stops a nested run, since processEvents below lets other events run while sprites are being
    // recoloured.
    if (Tinting)
        return;
    Tinting = true;
    const size_t n = Bubbles.size();
    // Only the first n sprites, the pictures themselves, are recoloured; the masks after them keep
    // their pixels.
    for (size_t i = 0; i < n && i < Sprites.size(); ++i) {
        cNDib& sprite = Sprites[i];
        for (long y = 0; y <= sprite.Height(); ++y) {
            for (long x = 0; x <= sprite.Width(); ++x) {
                uint8_t r = 0, g = 0, b = 0;
                sprite.Get_Pixel(x, y, r, g, b);
                mMain::SplitRGB(BubbleMath::TintPixel(int(i), r, g, b, CurrentHSL), r, g, b);
                sprite.Set_Pixel(x, y, r, g, b);
            }
        }
        QCoreApplication::processEvents(); // the panel keeps moving meanwhile
    }
    Tinting = false;
}

void frmColorPicker::Timer1_Timer() {
    if (!IsLoaded())
        return;
    Pc->Cls();
    const platform::HDC dc = Pc->hDC();
    const size_t n = Bubbles.size();
    // Each bubble's index and position go to DrawBubble along with n, the count of pictures before
    // the masks; kind 0 is the sound passed for the picker's motion.
    BubbleMath::Step(
        Bubbles, Pc->ScaleWidth(), Pc->ScaleHeight(), BubbleMath::PickerDivisor,
        [&](size_t i, QPoint at) { BubbleMath::DrawBubble(Sprites, n, i, at, dc); },
        [] { PlayPickerSound(0); }, platform::Rnd);
    Pc->Refresh();
}

void frmColorPicker::Pc_MouseDown(int, int, float X, float Y) {
    if (Busy)
        return;
    // A negative result means no bubble lies under the pointer.
    const int hit = BubbleMath::HitTest(Bubbles, X, Y, false);
    if (hit < 0 || size_t(hit) >= Sprites.size())
        return;
    PlayPickerSound(4);
    // The colour of the recoloured picture's centre, not of the pixel under the pointer.
    const cNDib& sprite = Sprites[size_t(hit)];
    Color = int32_t(sprite.Get_Pixel_Long(sprite.Width() / 2, sprite.Height() / 2));
    // Left set so further presses are ignored and the coming release closes the dialog.
    Busy = true;
}

void frmColorPicker::Pc_MouseUp(int, int, float, float) {
    // A release with no pick before it does nothing.
    if (!Busy)
        return;
    Result = QStringLiteral("Ok");
    Unload();
}
