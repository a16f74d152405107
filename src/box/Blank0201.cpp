/*
 * Lays out the flat 0201 blank in a chosen space: a picture space (scale fitted to the image less
 * its margins, pixel rounding) or a paper space (millimetres, with dimension offsets sized as on
 * the first picture). Blank0201FrameIn turns sizes and space into panel boundaries.
 * Blank0201Outline turns that frame into cut lines, then crease lines. LayOutBlank0201 puts a
 * title before the outline and dimension arrows and labels after it. The space must be made first,
 * then the frame, then the lines.
 */
#include "box/Blank0201.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "box/BlankTexts.h"
#include "platform/NumberFormat.h"

namespace rz {
namespace {

// Margins the picture keeps around the blank for its dimensions and title.
constexpr double kPictureLeft = 70, kPictureTop = 72;
// Subtracted from the image size before dividing by the blank's overall size, leaving room for the
// title and dimensions.
constexpr int kSpareWidth = 175, kSpareHeight = 187;
// The window's first picture, whose look the DXF keeps.
constexpr int kFirstPictureWidth = 900, kFirstPictureHeight = 650;

// Dividing the glue flap's run by tan 75° gives the drop of an edge sloping 15° from the
// horizontal.
const double kTan75 = std::tan(75 * std::numbers::pi / 180);

// Sizes scaled to the space, rounded where the picture rounds.
struct Scaled {
    double L, B, H, W, G;
};

// Rejects scaled values that are non-finite or at least 1e12 in size, so that coordinates and
// Round stay in range.
bool Tame(double v) { return std::isfinite(v) && std::abs(v) < 1e12; }

// Takes the smaller ratio so that the blank fits both ways. For L=300, B=200, H=250, W=5 and glue
// 30, width 1050 and height 460 give min(725/1050, 463/460) ≈ 0.690.
double ScaleFor(const BlankSizes& sizes, double glue, int imageWidth, int imageHeight) {
    return std::min((imageWidth - kSpareWidth) / Blank0201Width(sizes, glue),
                    (imageHeight - kSpareHeight) / Blank0201Height(sizes));
}

}  // namespace

// For the sizes above: 2(300+200) + 4·5 + 30 = 1050 mm.
double Blank0201Width(const BlankSizes& s, double glue) { return 2 * (s.L + s.B) + 4 * s.W + glue; }
double Blank0201Height(const BlankSizes& s) { return 2 * s.W + s.B + s.H; }

bool Blank0201Drawable(const BlankSizes& s, double glue) {
    for (double v : {s.L, s.B, s.H, s.W, glue})
        if (!std::isfinite(v)) return false;
    // Written as a negation so that NaN also fails; W and glue may be zero or negative if the
    // overall sizes stay positive.
    if (!(s.L > 0 && s.B > 0 && s.H > 0)) return false;
    const double width = Blank0201Width(s, glue), height = Blank0201Height(s);
    return width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height);
}

std::optional<Blank0201Space> Blank0201PictureSpace(const BlankSizes& s, double glue, int imageWidth, int imageHeight) {
    if (!Blank0201Drawable(s, glue)) return std::nullopt;
    const double scale = ScaleFor(s, glue, imageWidth, imageHeight);
    // Zero or negative when the image is smaller than its margins; NaN also fails here.
    if (!(scale > 0)) return std::nullopt;
    // Sizes so far apart that a scaled one leaves any picture stay white instead of overflowing.
    for (double v : {s.L, s.B, s.H, s.W, glue, s.W / 2 + s.B + s.L, s.W / 2 + glue})
        if (!Tame(scale * v)) return std::nullopt;
    // The sums checked above are the widest steps that Blank0201FrameIn adds.
    return Blank0201Space{scale, QPointF(kPictureLeft, kPictureTop), 1, true};
}

Blank0201Space Blank0201PaperSpace(const BlankSizes& s, double glue) {
    const double pictureScale = ScaleFor(s, glue, kFirstPictureWidth, kFirstPictureHeight);
    // The unit turns the pixel offsets of the dimensions into millimetres: a picture scale of
    // 0.690 gives about 1.449 mm per pixel.
    return Blank0201Space{1, QPointF(0, 0), 1 / pictureScale, false};
}

Blank0201Frame Blank0201FrameIn(const BlankSizes& s, double glue, const Blank0201Space& space) {
    // Rounds each step and not each absolute coordinate, so every boundary sits a whole number of
    // pixels from the corner.
    auto snap = [&](double v) { return space.pixels ? static_cast<double>(Round(v)) : v; };
    const double k = space.scale;
    const Scaled z{k * s.L, k * s.B, k * s.H, k * s.W, k * glue};
    Blank0201Frame f;
    f.x0 = space.corner.x();
    f.y0 = space.corner.y();
    // The first panel is B wide plus half a wall, which matches the first panel label, B + W/2.
    f.x1 = f.x0 + snap(z.W / 2 + z.B);
    f.x2 = f.x1 + snap(z.L + z.W);
    f.x3 = f.x2 + snap(z.B + z.W);
    f.x4 = f.x3 + snap(z.L + z.W);
    f.x5 = f.x4 + snap(z.W / 2 + z.G);
    f.yb = f.y0 + snap(z.B + z.H + 2 * z.W);
    f.fd = snap((z.B + z.W) / 2);
    f.hw = snap(z.W / 2);
    // The glue flap's edges fall at 15° from the horizontal towards its free end.
    f.gd = snap((z.W / 2 + z.G) / kTan75 + (z.W + z.B) / 2);
    return f;
}

std::vector<BlankLine> Blank0201Outline(const Blank0201Frame& f) {
    std::vector<BlankLine> lines;
    auto cut = [&](double xa, double ya, double xb, double yb) {
        lines.push_back({QPointF(xa, ya), QPointF(xb, yb), BlankStroke::Cut});
    };
    auto crease = [&](double xa, double ya, double xb, double yb) {
        lines.push_back({QPointF(xa, ya), QPointF(xb, yb), BlankStroke::Crease});
    };
    // Slots stand only at x1 to x3; at x4 the last flaps end free.
    const double slotLines[] = {f.x1, f.x2, f.x3};
    // Top and bottom edges, interrupted by the slots.
    for (double y : {f.y0, f.yb}) {
        // Each edge breaks for a gap of 2·hw around every slot.
        cut(f.x0, y, f.x1 - f.hw, y);
        cut(f.x1 + f.hw, y, f.x2 - f.hw, y);
        cut(f.x2 + f.hw, y, f.x3 - f.hw, y);
        cut(f.x3 + f.hw, y, f.x4, y);
    }
    cut(f.x0, f.y0, f.x0, f.yb);
    // Each slot runs from the edge in to the flap crease and back out.
    for (double x : slotLines) {
        cut(x - f.hw, f.y0, x - f.hw, f.y0 + f.fd);
        cut(x - f.hw, f.y0 + f.fd, x + f.hw, f.y0 + f.fd);
        cut(x + f.hw, f.y0 + f.fd, x + f.hw, f.y0);
        cut(x - f.hw, f.yb, x - f.hw, f.yb - f.fd);
        cut(x - f.hw, f.yb - f.fd, x + f.hw, f.yb - f.fd);
        cut(x + f.hw, f.yb - f.fd, x + f.hw, f.yb);
    }
    // The free ends of the last flaps and the glue flap.
    cut(f.x4, f.y0, f.x4, f.y0 + f.fd);
    cut(f.x4, f.yb, f.x4, f.yb - f.fd);
    // The glue flap's edges slope from the flap creases at x4 to points gd in from the top and
    // bottom edges at x5.
    cut(f.x4, f.y0 + f.fd, f.x5, f.y0 + f.gd);
    cut(f.x4, f.yb - f.fd, f.x5, f.yb - f.gd);
    cut(f.x5, f.yb - f.gd, f.x5, f.y0 + f.gd);

    // Creases run across all four panels at flap depth, then down each panel boundary between
    // them.
    crease(f.x0, f.y0 + f.fd, f.x4, f.y0 + f.fd);
    crease(f.x0, f.yb - f.fd, f.x4, f.yb - f.fd);
    for (double x : {f.x1, f.x2, f.x3, f.x4}) crease(x, f.y0 + f.fd, x, f.yb - f.fd);
    return lines;
}

BlankDrawing LayOutBlank0201(const BlankSizes& s, double glue, const Blank0201Space& space) {
    auto snap = [&](double v) { return space.pixels ? static_cast<double>(Round(v)) : v; };
    const Blank0201Frame f = Blank0201FrameIn(s, glue, space);
    const double u = space.unit;
    // Unrounded scaled sizes, used only to place the height labels.
    const double Bs = space.scale * s.B, Hs = space.scale * s.H, Ws = space.scale * s.W;

    BlankDrawing drawing;
    drawing.kind = BlankKind::Slotted0201;
    drawing.scale = space.scale;
    drawing.unit = u;
    auto& shapes = drawing.shapes;
    auto extension = [&](double xa, double ya, double xb, double yb) {
        shapes.push_back(BlankLine{QPointF(xa, ya), QPointF(xb, yb), BlankStroke::Dimension});
    };
    auto arrow = [&](double xa, double ya, double xb, double yb, ArrowForm form) {
        shapes.push_back(BlankArrow{QPointF(xa, ya), QPointF(xb, yb), form});
    };
    auto centred = [&](const QString& text, double left, double right, double top) {
        BlankLabel label;
        label.text = text;
        label.centred = true;
        label.centreLeft = left;
        label.centreRight = right;
        label.topLeft = QPointF(left, top);
        shapes.push_back(label);
    };
    auto at = [&](const QString& text, double left, double top) {
        BlankLabel label;
        label.text = text;
        label.topLeft = QPointF(left, top);
        shapes.push_back(label);
    };

    BlankLabel title;
    title.text = Blank0201Title(s);
    // Offsets in units of u keep the title as far from the blank in millimetres as on the first
    // picture.
    title.topLeft = QPointF(f.x0 - 50 * u, f.y0 - 54 * u);
    title.bold = true;
    shapes.push_back(title);
    for (const BlankLine& line : Blank0201Outline(f)) shapes.push_back(line);

    // Panel chain under the blank.
    const double xs[] = {f.x0, f.x1, f.x2, f.x3, f.x4};
    // Labels come from unscaled millimetres, matching the frame's steps x1−x0 through x4−x3.
    const double panels[] = {s.B + s.W / 2, s.L + s.W, s.B + s.W, s.L + s.W};
    for (double x : xs) extension(x, f.yb + 3 * u, x, f.yb + 46 * u);
    for (int i = 0; i < 4; ++i) arrow(xs[i], f.yb + 42 * u, xs[i + 1], f.yb + 42 * u, ArrowForm::Horizontal);
    for (int i = 0; i < 4; ++i) centred(BlankNumber(panels[i]), xs[i], xs[i + 1], f.yb + 22 * u);

    // Overall width, glue flap included.
    extension(f.x0, f.yb + 46 * u, f.x0, f.yb + 76 * u);
    // Starts just below the lower sloping edge of the glue flap, which ends gd above yb.
    extension(f.x5, f.yb - f.gd + 3 * u, f.x5, f.yb + 76 * u);
    arrow(f.x0, f.yb + 72 * u, f.x5, f.yb + 72 * u, ArrowForm::Horizontal);
    centred(OverallSizeText(Blank0201Width(s, glue)), f.x0, f.x5, f.yb + 52 * u);

    // Flap, panel and flap heights on the left.
    const double levels[] = {f.y0, f.y0 + f.fd, f.yb - f.fd, f.yb};
    for (double y : levels) extension(f.x0 - 3 * u, y, f.x0 - 22 * u, y);
    for (int i = 0; i < 3; ++i) arrow(f.x0 - 18 * u, levels[i], f.x0 - 18 * u, levels[i + 1], ArrowForm::Vertical);
    const double valuesLeft = f.x0 - 65 * u;
    // (Bs+Ws)/4 is the middle of the flap depth; the minus 7·u lifts the text to centre it on that
    // level.
    at(BlankNumber((s.B + s.W) / 2), valuesLeft, f.y0 + snap((Bs + Ws) / 4) - 7 * u);
    at(BlankNumber(s.H + s.W), valuesLeft, f.y0 + snap((Bs + Ws) / 2 + (Ws + Hs) / 2) - 7 * u);
    at(BlankNumber((s.B + s.W) / 2), valuesLeft, f.yb - snap((Bs + Ws) / 4) - 7 * u);
    return drawing;
}

}  // namespace rz
