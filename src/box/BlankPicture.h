#pragma once
// Drawing a box blank on a picture: the slotted box 0201 or a wrap-around program, scaled to fill
// the picture, or a white picture when the sizes or the picture leave nothing to draw.
#include <QImage>
#include <QString>
#include <optional>

#include "box/Blank0201.h"
#include "box/BoxBlank.h"

namespace rz {

class Canvas;

// What a drawn picture shows, for those who look at it without eyes.
struct BlankPictureFacts {
    bool drawn = false;
    BlankKind kind = BlankKind::Slotted0201;
    double scale = 0;                     // pixels per millimetre
    std::optional<Blank0201Frame> frame;  // 0201: boundaries in pixels
    std::optional<BlankExtent> extent;    // wrap-around: the program's extent in millimetres
    QString title;
};

// Fills the picture white and draws the blank on it at the picture's size.
BlankPictureFacts DrawBoxBlank(QImage& picture, const BoxBlankValues& values);

// The width in pixels of the blank's title as the picture writes it, and the room the picture
// leaves left of it.
int BlankTitleWidth(const BoxBlankValues& values);
constexpr int kBlankTitleLeft = 20;

// Draws the shapes of a drawing made in picture pixels.
void PaintBlankDrawing(Canvas& canvas, const BlankDrawing& drawing);

}  // namespace rz
