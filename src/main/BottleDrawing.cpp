// The bottle outline of the entered design on Image2 and of an evaluated variant on Image3.
#include <QCheckBox>
#include <QLineEdit>

#include "main/BottleWindow.h"
#include "platform/ImageView.h"
#include "platform/NumberFormat.h"
#include "platform/RadioGroup.h"

using namespace rz;

OutlineInput TFBottle::DrawnMeasures(double kk, double kh) const {
    const EnteredMeasures m = ReadEnteredMeasures();
    OutlineInput in;
    // The front view shows the lengths (k times the widths), the side view the widths; a flat
    // bottle seen from the side has the constant depth D1. The neck is round and never scaled.
    const bool front = RadioGroup6->itemIndex() == 0;
    const double k = StrToFloat(Edit48->text());
    const bool flatSide = !front && RadioGroup4->itemIndex() == 3;
    for (int i = 0; i < 5; ++i) {
        const double body = flatSide ? m.D[0] : m.D[i];
        const bool scaled = i > 0 || !CheckBox1->isChecked();
        in.D[i] = body * (front ? k : 1) * (scaled ? 1 + kk : 1);
    }
    in.D[5] = m.D[5];
    for (int i = 0; i < 6; ++i) in.H[i] = m.H[i] * kh;
    in.h = m.h * kh;
    in.hb = StrToFloat(Edit11->text());
    in.t = StrToFloat(Edit12->text());
    return in;
}

void TFBottle::Button7Click() {
    const OutlineInput drawn = DrawnMeasures(0, 1);
    lastImage2Placement_ = DrawBottleOutline(Image2->picture(), drawn);
    Image2->update();
    // Drawing also loads the drawn measures into the working profile.
    BottleProfile& p = model_.profile;
    p.D = drawn.D;
    p.H = drawn.H;
    p.h = drawn.h;
    p.Dmax = MaxDiameter(p.D);
    p.hb = drawn.hb;
    p.t = drawn.t;
}

void TFBottle::Img3(double kk, double kh) {
    lastImage3Placement_ = DrawBottleOutline(Image3->picture(), DrawnMeasures(kk, kh));
    Image3->update();
}
