/*
 * Runs the full packaging calculation of one design without a window. Calculation::Run reads the
 * parameters step by step, then works out surfaces, wall or bottle mass and glass cost, volumes,
 * the box size (through a best turning angle evaluation when asked), box, lattice and pallet
 * costs, the optional vehicle trip cost, and finally cost shares, masses, volume and fill level.
 * Each value a step shows goes through SetShownValue, which writes it back into the result's copy
 * of the parameters so later steps read it, and each Done tells the observer. FullCalculation
 * catches any exception into result.error, with reached naming the last completed step. The free
 * helpers build the variant settings and shown texts the diameter search reuses.
 */
#include "bottle/FullCalculation.h"

#include <numbers>

#include "bottle/PackagingCosts.h"
#include "packing/BoxCountLimits.h"
#include "platform/CheckedMath.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"

namespace rz {

// Pushed into messages when the nominal volume does not fit: at the fill level step, and after the
// best angle evaluation when no search is active.
const QString NominalTooLargeMessage = QStringLiteral("Номинальный объём превосходит объём бутылки!");
const QString LatticeBelowWorkMessage =
    QStringLiteral("Стоимость решётки не может быть меньше стоимости работы по высчке и сборке!");

namespace {

// Every text input is converted here, so a text that fails to convert throws out of whatever step
// is reading it.
double Num(const QString& text) { return StrToFloat(text); }

QString Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// Whole grams shown as kilograms.
QString Kilograms(double grams) { return FormatDecimals(static_cast<double>(Round(grams)) / 1000, 3); }

}  // namespace

// Converts the height, then the six diameters, then the six station heights, so the first bad text
// in that order is the one that throws.
EnteredMeasures EnteredMeasuresOf(const DesignParameters& p) {
    EnteredMeasures m;
    m.h = Num(p.height);
    for (int i = 0; i < 6; ++i) m.D[i] = Num(p.diameters[i]);
    for (int i = 0; i < 6; ++i) m.H[i] = Num(p.stationHeights[i]);
    return m;
}

namespace {

// The steps of the calculation in their order, each reading the parameters it needs when it runs,
// so that a fault stops it where the window's own reading would.
class Calculation {
public:
    // Holds the caller's result by reference and fills it in place, so whatever was written before
    // a fault stays in the result.
    Calculation(FullCalculationResult& r, CalculationObserver* observer) : r_(r), observer_(observer) {}

    void Run() {
        // Kept so that SizeBox can restore the entered bottle after a best angle evaluation has
        // changed the working profile.
        const EnteredMeasures entered = LoadDesign();
        BottleGeometry g;
        // Surfaces come first because the wall, bottle mass and glass cost all need g.AreaTotal.
        ComputeSurfaces(r_.model.profile, g);
        // Stored now so an observer sees the surfaces at WallOrMassSet and GlassCostSet; it is
        // stored again once the volumes are added.
        r_.geometry = g;
        const double glassCost = ApplyGlassOptions(g);

        // The volumes of the entered design are known before the box is sized, so that the best
        // angle search fits its variants to this design's own volume.
        ComputeVolumes(r_.model.profile, g);
        r_.geometry = g;
        // The entered design's own volume becomes the target that later variant evaluations are
        // fitted to.
        r_.model.state.TargetVolume = g.Volume;
        r_.model.geometry = g;

        SizeBox(entered, g);
        const double boxCost = PriceBox();
        double latticeCost = 0;
        // A given lattice cost that does not exceed the work cost ends the run here without an
        // exception: reached stays at LatticePriced, and the pallet, costs, masses and level are
        // left at their defaults.
        if (!PriceLattice(latticeCost)) return;

        PackagingState& s = r_.model.state;
        // Each cost is stored in both the working state, which later evaluations read, and the
        // result.
        s.GlassCost = r_.glassCost = glassCost;
        s.BoxCost = r_.boxCost = boxCost;
        s.LatticeCost = r_.latticeCost = latticeCost;
        // The pallet load is worked out from the box size just set, and the boxes per pallet from
        // its total.
        r_.pallet = PalletLoadOf(s, s.BoxL, s.BoxW, s.BoxH);
        s.BoxesPerPallet = BoxesPerPalletOf(r_.pallet.total);
        Done(CalculationStep::PalletCounted);
        PriceTransportByVehicle();
        ShowCosts();
        ShowMassesVolumeAndLevel(g);
    }

private:
    // The result's copy of the parameters, so values written back by Show are what later steps
    // read.
    DesignParameters& p() { return r_.parameters; }

    // A value of the results panel and its unit, the unit in the interface language.
    QString WithUnit(const QString& value, const char* unit) const {
        const QString source = QString::fromUtf8(unit);
        // Without an observer the unit stays in its source text.
        return value + QLatin1Char(' ') + (observer_ ? observer_->Translated(source) : source);
    }

    // "cost (per litre на 1л.)" of the results panel.
    QString CostWithShare(double cost, double share) const {
        return FormatDecimals(cost, 3) + QStringLiteral(" (") + WithUnit(FormatDecimals(share, 2), "на 1л.") +
               QLatin1Char(')');
    }

    // The step tag lets a caller replay the texts only up to a given step.
    void Show(CalculationStep step, const char* control, const QString& text) {
        // What is shown is what a later step reads, as the window's controls would give it.
        r_.shown.push_back({step, control, SetShownValue(r_.parameters, control, text)});
    }

    // reached is set before the observer is called, so result.Reached(step) is already true inside
    // Reached.
    void Done(CalculationStep step) {
        r_.reached = step;
        if (observer_) observer_->Reached(step, r_);
    }

    EnteredMeasures LoadDesign() {
        PackagingState& s = r_.model.state;
        BottleProfile& pr = r_.model.profile;

        s.UseGlass = p().useGlass;
        s.UseBox = p().useBox;
        s.UseLattice = p().useLattice;
        s.UsePallet = p().usePallet;
        // Cleared on every run so a trip cost per litre from an earlier run cannot carry over when
        // the transport option is off.
        s.VehiclePerLitre.reset();
        // The profile's shape is counted from 1, the shape index from 0: index 0 gives Shape 1.
        pr.Shape = p().shapeIndex + 1;
        pr.k = Num(p().compression);
        s.Blank = SetBoxBlankCoefficients(p().boxType);
        s.Interlock = p().interlock;
        s.DensestLayer = p().densestLayer;
        // The window draws the bottle here from these measures, read in the drawing's order.
        EnteredMeasuresOf(p());
        Num(p().compression);
        Num(p().pushUp);
        Num(p().wall);
        Done(CalculationStep::Loaded);

        const EnteredMeasures entered = EnteredMeasuresOf(p());
        pr.h = entered.h;
        pr.D = entered.D;
        pr.H = entered.H;
        pr.t = Num(p().wall);
        s.GlassPrice = Num(p().glassPrice);
        s.PartitionL = Num(p().partitionLongitudinal);
        s.PartitionT = Num(p().partitionTransverse);
        // In mode 1 the price per square metre is typed; otherwise it is derived. Example: 400
        // g/m² × 50 per kg / 1000 = 20 per m².
        s.LatticePrice = p().latticePriceMode == 1 ? Num(p().latticePricePerM2)
                                                   : Num(p().latticeGrammage) * Num(p().cardboardPricePerKg) / 1000;
        s.Board = Num(p().boardThickness);
        s.BoardPrice = Num(p().boardPrice);
        pr.hb = Num(p().pushUp);
        s.PalletCost = Num(p().palletCost);
        s.nL = static_cast<std::uint16_t>(p().cellsAlongLength);
        s.nW = static_cast<std::uint16_t>(p().cellsAlongWidth);
        s.PalletL = Num(p().palletLength);
        s.PalletW = Num(p().palletWidth);

        // A typed box is stacked by its own height once it is read; a derived one by the bottle's.
        if (!BoxSizeTyped()) SetStack(CalculationStep::StackSet, pr.h + 1);
        Done(CalculationStep::StackSet);

        s.GapL = Num(p().gapLength);
        s.GapW = Num(p().gapWidth);
        s.NominalVolume = Num(p().nominalVolume);
        // Example: a fifth station height of 150 gives a lattice height of 152.5.
        s.LatticeHeight = pr.H[4] + 2.5;
        // The largest of the six entered diameters, used to size the box.
        pr.Dmax = MaxDiameter(pr.D);
        return entered;
    }

    bool BoxSizeTyped() { return p().boxCostGiven || p().manualBoxSize; }

    // The stack of boxes of this inner height: the layer count the pallet count then divides the
    // stack height into, or the stack height of the entered layers.
    void SetStack(CalculationStep step, double boxInnerHeight) {
        PackagingState& s = r_.model.state;
        const int stackMode = p().stackMode;
        // The stack height with pallet is read only in mode 1; in any other mode 0 is passed and
        // that text is never converted.
        const StackResult stack = StackRuleForBox(stackMode, stackMode == 1 ? Num(p().stackHeightWithPallet) : 0,
                                                  p().layerCount, boxInnerHeight, s.Board);
        s.StackHeight = stack.StackHeight;
        if (stack.layersDerived) Show(step, "UpDown3", QString::number(static_cast<int>(stack.layers)));
        // In mode 0 the stack height is shown with the pallet's own height added.
        if (stackMode == 0) Show(step, "Edit29", FloatToStr(s.StackHeight + PalletOwnHeight));
    }

    double ApplyGlassOptions(const BottleGeometry& g) {
        BottleProfile& pr = r_.model.profile;
        PackagingState& s = r_.model.state;
        // With a given bottle mass, the wall is derived from that mass, the glass density and the
        // total area, and the option's check box is shown cleared. It therefore holds for this run
        // only; without it, the mass is derived from the wall instead.
        if (p().bottleMassGiven) {
            const double bottleMass = Num(p().bottleMass);
            pr.t = WallForBottleMass(bottleMass, Num(p().glassDensity), g.AreaTotal);
            Show(CalculationStep::WallOrMassSet, "Edit12", FormatDecimals(pr.t, 1));
            Show(CalculationStep::WallOrMassSet, "CheckBox6", Flag(false));
        } else {
            Show(CalculationStep::WallOrMassSet, "Edit40",
                 FormatDecimals(BottleMass(Num(p().glassDensity), pr.t, g.AreaTotal), 0));
        }
        Done(CalculationStep::WallOrMassSet);

        double glassCost = 0;
        // Either the cost comes from area, wall and glass price, or a given cost fixes the price.
        // In the second case the check box is cleared, as with the bottle mass.
        if (!p().glassCostGiven) {
            glassCost = GlassCost(g.AreaTotal, pr.t, s.GlassPrice);
            Show(CalculationStep::GlassCostSet, "Edit23", FormatDecimals(glassCost, 2));
        } else {
            glassCost = Num(p().glassCost);
            // The derived price is the one in force for the rest of this calculation.
            s.GlassPrice = GlassPriceForCost(glassCost, g.AreaTotal, pr.t);
            Show(CalculationStep::GlassCostSet, "Edit13", FormatDecimals(s.GlassPrice, 2));
            Show(CalculationStep::GlassCostSet, "CheckBox3", Flag(false));
        }
        Done(CalculationStep::GlassCostSet);
        return glassCost;
    }

    int SettleOrientation() {
        const int orientation = EffectiveOrientation(p());
        // The radio group is written only when the shape forced a different orientation.
        if (orientation != p().orientation)
            Show(CalculationStep::OrientationSet, "RadioGroup5", QString::number(orientation));
        return orientation;
    }

    void SizeBox(const EnteredMeasures& entered, const BottleGeometry& g) {
        BottleProfile& pr = r_.model.profile;
        PackagingState& s = r_.model.state;
        // A typed box size skips orientation and the angle search; the stack is derived from the
        // typed box height, and reached jumps straight to BoxSized.
        if (BoxSizeTyped()) {
            s.BoxL = Num(p().boxSize[0]);
            s.BoxW = Num(p().boxSize[1]);
            s.BoxH = Num(p().boxSize[2]);
            SetStack(CalculationStep::BoxSized, s.BoxH);
            Done(CalculationStep::BoxSized);
            return;
        }
        s.BoxH = pr.h + 1;
        const int orientation = SettleOrientation();
        Done(CalculationStep::OrientationSet);
        // While sweeping, the angle is the state's TurnAngle, carried over from the caller's model
        // or the search. Otherwise the typed degrees are converted: 30 gives about 0.5236 rad.
        const bool sweep = s.SearchActive || p().bestAngle;
        const double angle = sweep ? s.TurnAngle : Num(p().turnAngle) * std::numbers::pi / 180;
        const BoxInnerSize size = CalcBoxInnerSize(s, orientation, pr.k, pr.Dmax, s.BoxH, angle);
        s.BoxL = size.L;
        s.BoxW = size.W;
        // Only the turned orientation with the best angle option runs the evaluation; every other
        // case keeps the box size just computed.
        if (orientation != Turned || !p().bestAngle) return;

        // Saved so it can be restored once the evaluation is done.
        const double stackHeight = s.StackHeight;
        const VariantSettings settings = VariantSettingsOf(p(), s.SearchActive);
        r_.bestAngle = r_.model.EvaluateBestAngle(0, settings);
        for (const ShownValue& v : ShownForEvaluation(*r_.bestAngle, s, CalculationStep::BestAngleFound))
            Show(v.step, v.control, v.text);
        // During a search the message is left out here; the search's own evaluations report
        // fitting through their results.
        if (!r_.bestAngle->level.fits && !s.SearchActive) r_.messages.push_back(NominalTooLargeMessage);
        Done(CalculationStep::BestAngleFound);
        // Shown in degrees with one decimal: 0.5236 rad shows as 30.0.
        Show(CalculationStep::BoxSized, "Edit50", FormatDecimals(s.TurnAngle * 180 / std::numbers::pi, 1));
        // The angle search evaluated the entered design itself (factor 0, heights unscaled); its box
        // size stays, and the working bottle is the entered one again.
        pr.h = entered.h;
        pr.H = entered.H;
        pr.D = entered.D;
        pr.Dmax = MaxDiameter(pr.D);
        r_.model.geometry = g;
        s.StackHeight = stackHeight;
        Done(CalculationStep::BoxSized);
    }

    double PriceBox() {
        PackagingState& s = r_.model.state;
        // The blank area is needed in both cases: it prices the box or turns a given cost back
        // into a board price.
        s.BlankArea = BlankArea(s, s.BoxL, s.BoxW, s.BoxH, s.Board);
        double boxCost = 0;
        if (!p().boxCostGiven) {
            boxCost = BoxCost(s.BlankArea, s.BoardPrice);
            Show(CalculationStep::BoxPriced, "Edit35", FormatDecimals(boxCost, 2));
        } else {
            boxCost = Num(p().boxCost);
            // From here on, the board price derived from the given cost is the one in force.
            s.BoardPrice = BoardPriceForCost(boxCost, s.BlankArea);
            Show(CalculationStep::BoxPriced, "Edit17", FormatDecimals(s.BoardPrice, 2));
            Show(CalculationStep::BoxPriced, "CheckBox4", Flag(false));
        }
        Done(CalculationStep::BoxPriced);
        return boxCost;
    }

    bool PriceLattice(double& latticeCost) {
        PackagingState& s = r_.model.state;
        s.LatticeArea = LatticeAreaOf(s, s.BoxL, s.BoxW);
        // Worked out before either case, because a given lattice cost is checked against it.
        const double work = LatticeWorkCost(Num(p().workCostPerStrip), s.nL, s.nW);
        if (!p().latticeCostGiven) {
            latticeCost = LatticeCost(s.LatticeArea, s.LatticePrice, work);
            Show(CalculationStep::LatticePriced, "Edit36", FormatDecimals(latticeCost, 2));
            Done(CalculationStep::LatticePriced);
            return true;
        }
        latticeCost = Num(p().latticeCost);
        // An equal cost stops as well. Example: a work cost of 3.00 and a given cost of 3.00 add
        // the message and end the run.
        if (latticeCost <= work) {
            r_.messages.push_back(LatticeBelowWorkMessage);
            r_.stoppedAtLatticeCost = true;
            Done(CalculationStep::LatticePriced);
            return false;
        }
        s.LatticePrice = LatticePriceForCost(latticeCost, work, s.LatticeArea);
        // The price per square metre is shown only in mode 1; the cardboard price per kilogram is
        // shown in both modes.
        if (p().latticePriceMode == 1)
            Show(CalculationStep::LatticePriced, "Edit15", FormatDecimals(s.LatticePrice, 2));
        Show(CalculationStep::LatticePriced, "Edit37",
             FormatDecimals(CardboardPricePerKgForCost(latticeCost, work, s.LatticeArea, Num(p().latticeGrammage)), 3));
        Show(CalculationStep::LatticePriced, "CheckBox5", Flag(false));
        Done(CalculationStep::LatticePriced);
        return true;
    }

    // Where the user asks for it, the trip's cost per litre of the entered design replaces the pallet
    // term in the costs shown next.
    void PriceTransportByVehicle() {
        const VehicleTransportSettings transport = VehicleTransportOf(p());
        // With the option off, VehiclePerLitre stays empty (cleared in LoadDesign), and the pallet
        // term is used in the shares.
        if (!transport.used) return;
        PackagingState& s = r_.model.state;
        const LoadedPallet pallet = DesignLoadedPallet(p(), s, transport.strength);
        r_.vehicleLoad = LoadSettingsVehicle(transport, pallet, r_.model.vehicleFloors);
        s.VehiclePerLitre = TripCostPerLitre(transport.tripCost, *r_.vehicleLoad);
    }

    void ShowCosts() {
        const PackagingState& s = r_.model.state;
        // Must run after PriceTransportByVehicle, so that the shares use the trip cost per litre
        // when it was set.
        r_.shares = CostSharesOf(s);
        const CostShares& shares = r_.shares;
        constexpr CalculationStep step = CalculationStep::CostsShown;
        Show(step, "Label60", CostWithShare(s.GlassCost, shares.glass));
        Show(step, "Label64", CostWithShare(s.LatticeCost, shares.lattice));
        Show(step, "Label62", CostWithShare(s.BoxCost, shares.box));
        Show(step, "Label66", WithUnit(FormatDecimals(shares.pallet, 3), "на 1 л."));
        Show(step, "Edit45", FormatDecimals(s.BoxL, 0));
        Show(step, "Edit46", FormatDecimals(s.BoxW, 0));
        Show(step, "Edit47", FormatDecimals(s.BoxH, 0));
        Show(step, "Label68", FormatDecimals(shares.total, 3));
        Done(step);
    }

    void ShowMassesVolumeAndLevel(const BottleGeometry& g) {
        const PackagingState& s = r_.model.state;
        const BottleProfile& pr = r_.model.profile;
        const double productDensity = Num(p().productDensity);
        // Uses the bottle mass text as it stands after WallOrMassSet.
        r_.masses = ProductMassesOf(productDensity, Num(p().bottleMass), s);
        const ProductMasses& masses = r_.masses;
        Show(CalculationStep::ProductMassesShown, "Label100", WithUnit(FormatDecimals(masses.net, 0), "г."));
        Show(CalculationStep::ProductMassesShown, "Label102",
             WithUnit(FormatDecimals(masses.bottleGross, 0), "г."));
        Show(CalculationStep::ProductMassesShown, "Label105", WithUnit(Kilograms(masses.boxNet), "кг."));
        Done(CalculationStep::ProductMassesShown);

        const double latticeGrammage = Num(p().latticeGrammage);
        r_.boxGrossMass = BoxGrossMass(latticeGrammage, Num(p().boardGrammage), masses, s);
        r_.palletNetMass = PalletNetMass(masses, s);
        r_.palletGrossMass = PalletGrossMass(r_.boxGrossMass, s);
        Show(CalculationStep::PackMassesShown, "Label103", Kilograms(r_.boxGrossMass));
        Show(CalculationStep::PackMassesShown, "Label109", WithUnit(Kilograms(r_.palletNetMass), "кг."));
        Show(CalculationStep::PackMassesShown, "Label107", WithUnit(Kilograms(r_.palletGrossMass), "кг."));
        Done(CalculationStep::PackMassesShown);

        Show(CalculationStep::VolumeShown, "Label5", WithUnit(FormatDecimals(g.Volume, 2), "л."));
        Done(CalculationStep::VolumeShown);

        // Compares the nominal volume with this profile; when it does not fit, the message is
        // added but the run still completes.
        r_.level = FillLevel(pr, g, s.NominalVolume);
        if (!r_.level.fits) r_.messages.push_back(NominalTooLargeMessage);
        Done(CalculationStep::LevelFound);
    }

    FullCalculationResult& r_;
    CalculationObserver* observer_;
};

}  // namespace

// Walks back from the end, so the last text written to a control wins.
QString LastShown(const std::vector<ShownValue>& shown, const char* control) {
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (qstrcmp(it->control, control) == 0) return it->text;
    return {};
}

int EffectiveOrientation(const DesignParameters& parameters) {
    return OrientationFallsBackToOrthogonal(parameters.orientation, parameters.shapeIndex) ? BestOrthogonal
                                                                                          : parameters.orientation;
}

VariantSettings VariantSettingsOf(const DesignParameters& p, bool searchActive,
                                  const std::function<void(int orientation)>& settled) {
    VariantSettings v;
    v.entered = EnteredMeasuresOf(p);
    v.fixBottom = p.fixBottom;
    v.stackMode = p.stackMode;
    v.stackHeightWithPallet = v.stackMode == 1 ? Num(p.stackHeightWithPallet) : 0;
    v.layerCount = p.layerCount;
    v.sweepAngle = searchActive || p.bestAngle;
    // While sweeping, the fixed angle is 0 and the turn angle text is never converted.
    v.fixedAngle = v.sweepAngle ? 0 : Num(p.turnAngle) * std::numbers::pi / 180;
    v.orientation = EffectiveOrientation(p);
    if (settled) settled(v.orientation);
    v.workCostPerStrip = Num(p.workCostPerStrip);
    v.transport = VehicleTransportOf(p);
    return v;
}

std::vector<ShownValue> ShownForEvaluation(const VariantEvaluation& evaluation, const PackagingState& state,
                                           CalculationStep step) {
    // The glass cost comes from the working state as the evaluation left it, not from the
    // evaluation itself.
    std::vector<ShownValue> shown{{step, "Label77", FormatDecimals(state.GlassCost, 3)}};
    if (evaluation.stack.layersDerived) shown.push_back({step, "UpDown3", QString::number(static_cast<int>(evaluation.stack.layers))});
    return shown;
}

QString ErrorText(const std::exception_ptr& error) {
    // A null pointer gives an empty text. An AppError gives its own text, any other std::exception
    // its what() in the local 8-bit encoding, and anything else a fixed text.
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const AppError& e) {
        return e.text();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

FullCalculationResult FullCalculation(const DesignParameters& parameters, VariantEvaluator start,
                                      CalculationObserver* observer) {
    FullCalculationResult result;
    // The parameters are copied, so written-back values never reach the caller's set.
    result.parameters = parameters;
    result.model = std::move(start);
    // Catching everything means a fault, including one thrown by the observer, still returns the
    // partial result, with reached at the last completed step.
    try {
        Calculation(result, observer).Run();
    } catch (...) {
        result.error = std::current_exception();
    }
    return result;
}

}  // namespace rz
