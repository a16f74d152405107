// The bottle outline of the entered design on Image2 and of an evaluated variant on Image3.
#include <QCheckBox>
#include <QLineEdit>

#include "main/BottleWindow.h"
#include "platform/ImageView.h"
#include "platform/NumberFormat.h"
#include "platform/RadioGroup.h"

using namespace rz;

OutlinePlacement TFBottle::DrawOutline(ImageView* image, double kk, double kh) {
    const EnteredMeasures m = ReadEnteredMeasures();
    OutlineInput in;
    const bool front = RadioGroup6->itemIndex() == 0;
    const double k = StrToFloat(Edit48->text());
    const bool flatSide = !front && RadioGroup4->itemIndex() == 3;
    for (int i = 0; i < 5; ++i) {
        const double body = flatSide ? m.D[0] : m.D[i];
        const bool scaled = i > 0 || !CheckBox1->isChecked();
        in.D[i] = body * (front ? k : 1) * (scaled ? 1 + kk : 1);
    }
    in.D[5] = m.D[5];  // the neck is round and never scaled
    for (int i = 0; i < 6; ++i) in.H[i] = m.H[i] * kh;
    in.h = m.h * kh;
    in.hb = StrToFloat(Edit11->text());
    in.t = StrToFloat(Edit12->text());
    const OutlinePlacement placement = DrawBottleOutline(image->picture(), in);
    image->update();
    return placement;
}

void TFBottle::Button7Click() {
    // Reading the drawn measures also loads them into the working profile.
    BottleProfile& p = model_.profile;
    lastImage2Placement_ = DrawOutline(Image2, 0, 1);
    const EnteredMeasures m = ReadEnteredMeasures();
    const bool front = RadioGroup6->itemIndex() == 0;
    const double k = StrToFloat(Edit48->text());
    for (int i = 0; i < 5; ++i) p.D[i] = (!front && RadioGroup4->itemIndex() == 3 ? m.D[0] : m.D[i]) * (front ? k : 1);
    p.D[5] = m.D[5];
    p.H = m.H;
    p.h = m.h;
    p.Dmax = MaxDiameter(p.D);
    p.hb = StrToFloat(Edit11->text());
    p.t = StrToFloat(Edit12->text());
}

void TFBottle::Img3(double kk, double kh) { lastImage3Placement_ = DrawOutline(Image3, kk, kh); }
