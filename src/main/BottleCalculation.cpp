// The full calculation of the entered design and the criterion of a scaled variant.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <numbers>

#include "main/BottleOutline.h"
#include "main/BottleWindow.h"
#include "main/PackagingCosts.h"
#include "packing/LayerGrid.h"
#include "platform/CheckedMath.h"
#include "platform/ImageView.h"
#include "platform/NumberFormat.h"
#include "platform/RadioGroup.h"
#include "platform/Services.h"
#include "platform/UpDown.h"
#include "shell/FeatureHooks.h"
#include "shell/Localization.h"

using namespace rz;

namespace {

const QString kNominalTooLarge = QStringLiteral("Номинальный объём превосходит объём бутылки!");
const QString kLatticeBelowWork =
    QStringLiteral("Стоимость решётки не может быть меньше стоимости работы по высчке и сборке!");

double Num(const QLineEdit* edit) { return StrToFloat(edit->text()); }

// A value of the results panel and its unit, the unit in the interface language.
QString WithUnit(const QString& value, const QString& unit) { return value + QLatin1Char(' ') + LocalizedText(unit); }

// "cost (per litre на 1л.)" of the results panel.
QString CostWithShare(double cost, double share) {
    return FormatDecimals(cost, 3) + QStringLiteral(" (") +
           WithUnit(FormatDecimals(share, 2), QStringLiteral("на 1л.")) + QLatin1Char(')');
}

// An evaluation whose error message is one of the system's own texts shows it translated.
template <class Evaluation>
VariantEvaluation Translated(Evaluation&& evaluate) {
    try {
        return evaluate();
    } catch (const EHeightNotFitted& e) {
        throw AppError(LocalizedText(e.text()));
    }
}

// Whole grams shown as kilograms.
QString Kilograms(double grams) { return FormatDecimals(static_cast<double>(Round(grams)) / 1000, 3); }

}  // namespace

EnteredMeasures TFBottle::ReadEnteredMeasures() const {
    EnteredMeasures m;
    m.h = Num(Edit1);
    const QLineEdit* heights[6] = {Edit4, Edit6, Edit8, Edit10, Edit32, Edit34};
    const QLineEdit* diameters[6] = {Edit3, Edit5, Edit7, Edit9, Edit31, Edit33};
    for (int i = 0; i < 6; ++i) m.D[i] = Num(diameters[i]);
    for (int i = 0; i < 6; ++i) m.H[i] = Num(heights[i]);
    return m;
}

int TFBottle::EffectiveOrientation() {
    if (OrientationFallsBackToOrthogonal(RadioGroup5->itemIndex(), RadioGroup4->itemIndex()))
        RadioGroup5->setItemIndex(BestOrthogonal);
    return RadioGroup5->itemIndex();
}

double TFBottle::TypedAngle() const { return Num(Edit50) * std::numbers::pi / 180; }

VariantSettings TFBottle::ReadVariantSettings() {
    VariantSettings v;
    v.entered = ReadEnteredMeasures();
    v.fixBottom = CheckBox1->isChecked();
    v.stackMode = RadioGroup3->itemIndex();
    v.stackHeightWithPallet = v.stackMode == 1 ? Num(Edit29) : 0;
    v.layerCount = UpDown3->position();
    v.sweepAngle = model_.state.SearchActive || CheckBox13->isChecked();
    v.fixedAngle = v.sweepAngle ? 0 : TypedAngle();
    v.orientation = EffectiveOrientation();
    v.workCostPerStrip = Num(Edit39);
    return v;
}

double TFBottle::DrawnHalfWidth(const FillLevelResult& level) const {
    // The front view shows the bottle's length, k times its width, below the round neck.
    const bool front = RadioGroup6->itemIndex() == 0;
    return level.inBody && front ? level.x * model_.profile.k : level.x;
}

void TFBottle::ShowEvaluation(const VariantEvaluation& evaluation, double kk) {
    Label77->setText(FormatDecimals(model_.state.GlassCost, 3));
    if (evaluation.stack.layersDerived) UpDown3->setPosition(static_cast<int>(evaluation.stack.layers));
    if (evaluation.level.fits) {
        pendingImage3_ = {true,
                          kk,
                          evaluation.finalHeightFactor,
                          model_.profile.h,
                          evaluation.level.y,
                          DrawnHalfWidth(evaluation.level)};
        if (!deferImage3_) FlushDeferredImage3();
    } else if (!model_.state.SearchActive) {
        ShowMessage(LocalizedText(kNominalTooLarge), this);
    }
}

void TFBottle::FlushDeferredImage3() {
    deferImage3_ = false;
    if (!pendingImage3_.pending) return;
    pendingImage3_.pending = false;
    Img3(pendingImage3_.kk, pendingImage3_.kh);
    DrawLevelLine(Image3->picture(), lastImage3Placement_, pendingImage3_.h, pendingImage3_.y, pendingImage3_.x);
    Image3->update();
}

double TFBottle::calccrit2(double kk) {
    const VariantSettings settings = ReadVariantSettings();
    const VariantEvaluation evaluation = Translated([&] { return model_.Evaluate(kk, settings); });
    ShowEvaluation(evaluation, kk);
    return evaluation.criterion;
}

double TFBottle::calccrit(double kk) {
    // The controls do not change while the search scans: its evaluations read them once.
    if (scanSettings_.active && !scanSettings_.settings) scanSettings_.settings = ReadVariantSettings();
    const VariantSettings settings = scanSettings_.active ? *scanSettings_.settings : ReadVariantSettings();
    const VariantEvaluation evaluation = Translated([&] { return model_.EvaluateBestAngle(kk, settings); });
    ShowEvaluation(evaluation, kk);
    return evaluation.criterion;
}

double TFBottle::vbot(double kh) { return model_.VolumeAt(kh, ReadEnteredMeasures()); }

void TFBottle::refresh_ddhh() {
    const EnteredMeasures m = ReadEnteredMeasures();
    model_.profile.h = m.h;
    model_.profile.H = m.H;
    model_.profile.D = m.D;
    model_.profile.Dmax = MaxDiameter(m.D);
}

// Steps of the full calculation, in their order. Each reads the controls it needs when it runs,
// so a fault stops the calculation with everything before it written.
void TFBottle::Button2Click(QObject* sender) {
    const EnteredMeasures entered = LoadDesign();
    BottleGeometry g;
    ComputeSurfaces(model_.profile, g);
    const double glassCost = ApplyGlassOptions(g);

    // The volumes of the entered design are known before the box is sized, so that the best
    // angle search fits its variants to this design's own volume.
    ComputeVolumes(model_.profile, g);
    model_.state.TargetVolume = g.Volume;
    model_.geometry = g;

    SizeBox(entered, g);
    const double boxCost = PriceBox();
    double latticeCost = 0;
    if (!PriceLattice(latticeCost)) return;

    PackagingState& s = model_.state;
    s.GlassCost = glassCost;
    s.BoxCost = boxCost;
    s.LatticeCost = latticeCost;
    s.BoxesPerPallet = PalletCount(s, s.BoxL, s.BoxW, s.BoxH);
    if (CheckBox2->isChecked()) DrawLayerGrid(Image5, s.PalletL, s.PalletW, s.BoxL + 2 * s.Board, s.BoxW + 2 * s.Board);
    ShowCosts();
    ShowMassesVolumeAndLevel(g);
    if (sender) EnableCriterionReport(this);
}

EnteredMeasures TFBottle::LoadDesign() {
    PackagingState& s = model_.state;
    BottleProfile& p = model_.profile;

    SetDecimalSeparator(QLatin1Char('.'));
    s.UseGlass = CheckBox8->isChecked();
    s.UseBox = CheckBox9->isChecked();
    s.UseLattice = CheckBox10->isChecked();
    s.UsePallet = CheckBox11->isChecked();
    p.Shape = RadioGroup4->itemIndex() + 1;
    p.k = Num(Edit48);
    s.Blank = SetBoxBlankCoefficients(RadioGroup1->itemIndex());
    s.Interlock = CheckBox7->isChecked();
    Button7Click();

    const EnteredMeasures entered = ReadEnteredMeasures();
    p.h = entered.h;
    p.D = entered.D;
    p.H = entered.H;
    p.t = Num(Edit12);
    s.GlassPrice = Num(Edit13);
    s.PartitionL = Num(Edit14);
    s.PartitionT = Num(Edit49);
    s.LatticePrice = RadioGroup2->itemIndex() == 1 ? Num(Edit15) : Num(Edit38) * Num(Edit37) / 1000;
    s.Board = Num(Edit16);
    s.BoardPrice = Num(Edit17);
    p.hb = Num(Edit11);
    s.PalletCost = Num(Edit18);
    s.nL = static_cast<std::uint16_t>(UpDown1->position());
    s.nW = static_cast<std::uint16_t>(UpDown2->position());
    s.PalletL = Num(Edit27);
    s.PalletW = Num(Edit28);

    const int stackMode = RadioGroup3->itemIndex();
    const StackResult stack = StackRule(stackMode, stackMode == 1 ? Num(Edit29) : 0, UpDown3->position(), p.h, s.Board);
    s.StackHeight = stack.StackHeight;
    if (stack.layersDerived) UpDown3->setPosition(static_cast<int>(stack.layers));
    if (stackMode == 0) Edit29->setText(FloatToStr(s.StackHeight + PalletOwnHeight));

    s.GapL = Num(Edit21);
    s.GapW = Num(Edit22);
    s.NominalVolume = Num(Edit26);
    s.LatticeHeight = p.H[4] + 2.5;
    p.Dmax = MaxDiameter(p.D);
    return entered;
}

double TFBottle::ApplyGlassOptions(const BottleGeometry& g) {
    BottleProfile& p = model_.profile;
    PackagingState& s = model_.state;
    if (CheckBox6->isChecked()) {
        const double bottleMass = Num(Edit40);
        p.t = WallForBottleMass(bottleMass, Num(Edit41), g.AreaTotal);
        Edit12->setText(FormatDecimals(p.t, 1));
        CheckBox6->setChecked(false);
    } else {
        Edit40->setText(FormatDecimals(BottleMass(Num(Edit41), p.t, g.AreaTotal), 0));
    }

    if (!CheckBox3->isChecked()) {
        const double glassCost = GlassCost(g.AreaTotal, p.t, s.GlassPrice);
        Edit23->setText(FormatDecimals(glassCost, 2));
        return glassCost;
    }
    const double glassCost = Num(Edit23);
    // The derived price is the one in force for the rest of this command.
    s.GlassPrice = GlassPriceForCost(glassCost, g.AreaTotal, p.t);
    Edit13->setText(FormatDecimals(s.GlassPrice, 2));
    CheckBox3->setChecked(false);
    return glassCost;
}

void TFBottle::SizeBox(const EnteredMeasures& entered, const BottleGeometry& g) {
    BottleProfile& p = model_.profile;
    PackagingState& s = model_.state;
    if (CheckBox4->isChecked() || FManualBoxDimensions) {
        s.BoxL = Num(Edit45);
        s.BoxW = Num(Edit46);
        s.BoxH = Num(Edit47);
        return;
    }
    s.BoxH = p.h + 1;
    const int orientation = EffectiveOrientation();
    const bool sweep = s.SearchActive || CheckBox13->isChecked();
    const BoxInnerSize size = CalcBoxInnerSize(s, orientation, p.k, p.Dmax, s.BoxH, sweep ? s.TurnAngle : TypedAngle());
    s.BoxL = size.L;
    s.BoxW = size.W;
    if (orientation != Turned || !CheckBox13->isChecked()) return;

    const double stackHeight = s.StackHeight;
    calccrit(0);
    Edit50->setText(FormatDecimals(s.TurnAngle * 180 / std::numbers::pi, 1));
    // The angle search evaluated the entered design itself (factor 0, heights unscaled); its box
    // size stays, and the working bottle is the entered one again.
    p.h = entered.h;
    p.H = entered.H;
    p.D = entered.D;
    p.Dmax = MaxDiameter(p.D);
    model_.geometry = g;
    s.StackHeight = stackHeight;
}

double TFBottle::PriceBox() {
    PackagingState& s = model_.state;
    s.BlankArea = BlankArea(s, s.BoxL, s.BoxW, s.BoxH, s.Board);
    if (!CheckBox4->isChecked()) {
        const double boxCost = BoxCost(s.BlankArea, s.BoardPrice);
        Edit35->setText(FormatDecimals(boxCost, 2));
        return boxCost;
    }
    const double boxCost = Num(Edit35);
    s.BoardPrice = BoardPriceForCost(boxCost, s.BlankArea);
    Edit17->setText(FormatDecimals(s.BoardPrice, 2));
    CheckBox4->setChecked(false);
    return boxCost;
}

bool TFBottle::PriceLattice(double& latticeCost) {
    PackagingState& s = model_.state;
    s.LatticeArea = LatticeAreaOf(s, s.BoxL, s.BoxW);
    const double work = LatticeWorkCost(Num(Edit39), s.nL, s.nW);
    if (!CheckBox5->isChecked()) {
        latticeCost = LatticeCost(s.LatticeArea, s.LatticePrice, work);
        Edit36->setText(FormatDecimals(latticeCost, 2));
        return true;
    }
    latticeCost = Num(Edit36);
    if (latticeCost <= work) {
        ShowMessage(LocalizedText(kLatticeBelowWork), this);
        return false;
    }
    s.LatticePrice = LatticePriceForCost(latticeCost, work, s.LatticeArea);
    if (RadioGroup2->itemIndex() == 1) Edit15->setText(FormatDecimals(s.LatticePrice, 2));
    Edit37->setText(FormatDecimals(CardboardPricePerKgForCost(latticeCost, work, s.LatticeArea, Num(Edit38)), 3));
    CheckBox5->setChecked(false);
    return true;
}

void TFBottle::ShowCosts() {
    const PackagingState& s = model_.state;
    const CostShares shares = CostSharesOf(s);
    Label60->setText(CostWithShare(s.GlassCost, shares.glass));
    Label64->setText(CostWithShare(s.LatticeCost, shares.lattice));
    Label62->setText(CostWithShare(s.BoxCost, shares.box));
    Label66->setText(WithUnit(FormatDecimals(shares.pallet, 3), QStringLiteral("на 1 л.")));

    FUpdatingBoxDimensions = true;
    struct ClearOnExit {
        bool& flag;
        ~ClearOnExit() { flag = false; }
    } clear{FUpdatingBoxDimensions};
    Edit45->setText(FormatDecimals(s.BoxL, 0));
    Edit46->setText(FormatDecimals(s.BoxW, 0));
    Edit47->setText(FormatDecimals(s.BoxH, 0));

    Label68->setText(FormatDecimals(shares.total, 3));
}

void TFBottle::ShowMassesVolumeAndLevel(const BottleGeometry& g) {
    const PackagingState& s = model_.state;
    const BottleProfile& p = model_.profile;
    const double productDensity = Num(Edit42);
    const ProductMasses masses = ProductMassesOf(productDensity, Num(Edit40), s);
    Label100->setText(WithUnit(FormatDecimals(masses.net, 0), QStringLiteral("г.")));
    Label102->setText(WithUnit(FormatDecimals(masses.bottleGross, 0), QStringLiteral("г.")));
    Label105->setText(WithUnit(Kilograms(masses.boxNet), QStringLiteral("кг.")));
    const double latticeGrammage = Num(Edit38);
    const double boxGross = BoxGrossMass(latticeGrammage, Num(Edit43), masses, s);
    Label103->setText(Kilograms(boxGross));
    Label109->setText(WithUnit(Kilograms(PalletNetMass(masses, s)), QStringLiteral("кг.")));
    Label107->setText(WithUnit(Kilograms(PalletGrossMass(boxGross, s)), QStringLiteral("кг.")));

    Label5->setText(WithUnit(FormatDecimals(g.Volume, 2), QStringLiteral("л.")));

    const FillLevelResult level = FillLevel(p, g, s.NominalVolume);
    if (!level.fits) {
        ShowMessage(LocalizedText(kNominalTooLarge), this);
        return;
    }
    DrawLevelLine(Image2->picture(), lastImage2Placement_, p.h, level.y, DrawnHalfWidth(level));
    Image2->update();
}
