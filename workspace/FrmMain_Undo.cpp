// The undo stack: three snapshot pairs of the canvas and the outline layer.
#include "FrmMain.h"
#include "pButton.h"

#include <algorithm>
#include <malloc.h>

std::future<void> FrmMain::UndoPush() {
    if (UndoTop == 2) {
        // Full: drop the oldest pair; its buffers are reused for the new snapshot.
        std::rotate(UndoCanvas.begin(), UndoCanvas.begin() + 1, UndoCanvas.end());
        std::rotate(UndoOutline.begin(), UndoOutline.begin() + 1, UndoOutline.end());
    } else {
        ++UndoTop;
    }
    // Only the copies are made on the other thread; the boxes' images are sized here.
    const QImage& canvas = P->Image();
    const QImage& outline = tP->Image();
    cNDib& canvasSnapshot = UndoCanvas[size_t(UndoTop)];
    cNDib& outlineSnapshot = UndoOutline[size_t(UndoTop)];
    return std::async(std::launch::async, [&canvas, &outline, &canvasSnapshot, &outlineSnapshot] {
        canvasSnapshot.Make_From_Image(canvas);
        outlineSnapshot.Make_From_Image(outline);
    });
}

void FrmMain::UndoPop() {
    if (UndoTop < 0)
        return;
    tP->Cls();
    UndoCanvas[size_t(UndoTop)].Set_dib(*P);
    UndoOutline[size_t(UndoTop)].Set_dib(*tP);
    tP->SetPictureFromImage();
    RegionDib.Make_From_Picture(*tP);
    --UndoTop;
    if (UndoTop == -1)
        c[2]->SetEnabled(false);
    // Strokes paint into CanvasDib: it takes the canvas just restored.
    CanvasDib.Make_From_Picture(*P);
    P->Refresh();
}

void FrmMain::UndoEmpty() {
    UndoTop = -1;
    c[2]->SetEnabled(false);
    // Snapshots of another page's size are never written over whole: their memory, and
    // whatever else the last page left free, goes back to the system.
    bool released = false;
    for (auto* stack : {&UndoCanvas, &UndoOutline}) {
        for (cNDib& snapshot : *stack) {
            if (!snapshot.IsEmpty() && (snapshot.Width() + 1 != P->ScaleWidth() ||
                                        snapshot.Height() + 1 != P->ScaleHeight())) {
                snapshot = cNDib();
                released = true;
            }
        }
    }
    if (released)
        malloc_trim(0);
}
