// The bottle outline of the entered design on Image2 and of an evaluated variant on Image3.
#include <QCheckBox>
#include <QLineEdit>

#include "main/BottleWindow.h"
#include "platform/ImageView.h"
#include "platform/NumberFormat.h"
#include "platform/RadioGroup.h"

using namespace rz;

OutlineInput TFBottle::DrawnMeasures(double kk, double kh) const { return DrawnMeasuresOf(ReadParameters(), kk, kh); }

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
