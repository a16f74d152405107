/*
 * Derives the box from the lattice: the cell counts and the bottle cross-section give the inner
 * size, then the blank and lattice areas, the boxes per pallet and the cost criterion per litre.
 * The pallet count takes one of two paths chosen by DensestLayer, and PalletLoadOf and PalletCount
 * make the same choice, so both report the same total. The BestOrthogonal case calls PalletCount,
 * BlankArea and LatticeAreaOf, so the board, blank coefficients, partitions and pallet fields of
 * the state must be set first. Criterion and TransportPerLitre only read costs and counts already
 * stored in the state.
 */
#include "bottle/PackagingModel.h"

#include <cmath>
#include <numbers>

#include "packing/BoxCountLimits.h"
#include "packing/DensestLayerCount.h"
#include "packing/PalletBoxCount.h"
#include "platform/CheckedMath.h"
#include "platform/NumberFormat.h"

namespace rz {

BoxBlankCoefficients SetBoxBlankCoefficients(int boxType) {
    BoxBlankCoefficients c;
    // Only types 1 and 2 change the coefficients; any other index gets the same values as the
    // struct's default.
    switch (boxType) {
        case 1:
            c.T = {2, 2, 0, 4, 45, 0, 1, 2, 4, 0};
            break;
        case 2:
            c.T = {2, 2, 0, 6, 45, 0, 2, 2, 6, 0};
            break;
        default:
            c.T = {2, 2, 0, 4, 45, 0, 1, 1, 2, 0};
            break;
    }
    return c;
}

double BlankArea(const PackagingState& s, double L, double W, double H, double b) {
    const auto& T = s.Blank.T;
    // Product of the blank's two sides: with the default coefficients, L 300, W 200, H 250 and b 3
    // give (600+400+12+45) × (200+250+6) = 1057 × 456 mm².
    return Checked((T[0] * L + T[1] * W + T[2] * H + T[3] * b + T[4]) *
                   (T[5] * L + T[6] * W + T[7] * H + T[8] * b + T[9]));
}

double LatticeAreaOf(const PackagingState& s, double L, double W) {
    // nW−1 strips run along the length, each L−GapL long, and nL−1 run across, each W−GapW long.
    // The "- 1.0" makes the arithmetic double, so nL = 1 gives no cross strips.
    return Checked((s.nW - 1.0) * (L - s.GapL) * s.LatticeHeight + (s.nL - 1.0) * (W - s.GapW) * s.LatticeHeight);
}

namespace {

// The outer size of a box of inner size L × W × H.
struct OuterBox {
    double a, b, h;
};
OuterBox OuterOf(const PackagingState& s, double L, double W, double H) {
    const double b2 = 2 * s.Board;
    // The board lies on both sides of every dimension, so each gains 2b.
    return {L + b2, W + b2, H + b2};
}

// The larger total of the two pallet orientations; on a tie the swapped one is kept.
struct ThreeBlockTotal {
    std::int64_t total = 0;
    bool keptFirst = false;
};
ThreeBlockTotal ThreeBlockTotalOf(const PackagingState& s, const OuterBox& box) {
    double rows = 0;
    const std::int64_t first =
        PalletBoxCount(rows, s.Interlock, s.PalletL, s.PalletW, s.StackHeight, box.a, box.b, box.h);
    const std::int64_t swapped =
        PalletBoxCount(rows, s.Interlock, s.PalletW, s.PalletL, s.StackHeight, box.a, box.b, box.h);
    // Strict ">" keeps the swapped orientation on a tie.
    return first > swapped ? ThreeBlockTotal{first, true} : ThreeBlockTotal{swapped, false};
}

std::int64_t DensestLayerOf(const PackagingState& s, const OuterBox& box) {
    return DensestLayerBoxes(s.PalletL, s.PalletW, box.a, box.b, s.Interlock);
}

}  // namespace

PalletLoad PalletLoadOf(const PackagingState& s, double L, double W, double H) {
    const OuterBox box = OuterOf(s, L, W, H);
    PalletLoad load;
    load.layers = StackLayers(s.StackHeight, box.h);
    if (s.DensestLayer) {
        load.perLayer = DensestLayerOf(s, box);
        load.total = StackTotal(load.perLayer, s.StackHeight, box.h);
        return load;
    }
    const ThreeBlockTotal kept = ThreeBlockTotalOf(s, box);
    load.total = kept.total;
    // The per-layer count is taken with the same pallet side order as the total that won.
    load.perLayer = kept.keptFirst ? BestLayerBoxCount(s.Interlock, s.PalletL, s.PalletW, box.a, box.b).boxes
                                   : BestLayerBoxCount(s.Interlock, s.PalletW, s.PalletL, box.a, box.b).boxes;
    return load;
}

std::uint16_t PalletCount(const PackagingState& s, double L, double W, double H) {
    const OuterBox box = OuterOf(s, L, W, H);
    const std::int64_t total =
        s.DensestLayer ? StackTotal(DensestLayerOf(s, box), s.StackHeight, box.h) : ThreeBlockTotalOf(s, box).total;
    return BoxesPerPalletOf(total);
}

bool OrientationFallsBackToOrthogonal(int orientation, int shapeIndex) {
    return orientation == Turned && (shapeIndex == 0 || shapeIndex == 1);
}

namespace {

BoxInnerSize Orthogonal(const PackagingState& s, bool lengthAlongLength, double k, double Dmax) {
    const double along = lengthAlongLength ? k * Dmax : Dmax;
    const double across = lengthAlongLength ? Dmax : k * Dmax;
    // There are nL cells along the length with nL−1 transverse partitions between them: nL 3, k
    // 1.5, Dmax 60 and PartitionT 2 give 3×90+2×2 = 274.
    return {Checked(s.nL * along + (s.nL - 1.0) * s.PartitionT), Checked(s.nW * across + (s.nW - 1.0) * s.PartitionL)};
}

}  // namespace

BoxInnerSize CalcBoxInnerSize(const PackagingState& s, int orientation, double k, double Dmax, double H, double g) {
    switch (orientation) {
        case AlongLength:
            return Orthogonal(s, true, k, Dmax);
        case AlongWidth:
            return Orthogonal(s, false, k, Dmax);
        case BestOrthogonal: {
            const BoxInnerSize a = Orthogonal(s, true, k, Dmax);
            const BoxInnerSize b = Orthogonal(s, false, k, Dmax);
            const double na = PalletCount(s, a.L, a.W, H);
            const double nb = PalletCount(s, b.L, b.W, H);
            // If either layout fits no box on the pallet, the other is taken; when neither fits, b
            // is returned.
            if (na * nb < 1) return na < 1 ? b : a;
            const double ma = BlankArea(s, a.L, a.W, H, s.Board) + LatticeAreaOf(s, a.L, a.W);
            const double mb = BlankArea(s, b.L, b.W, H, s.Board) + LatticeAreaOf(s, b.L, b.W);
            // Board and lattice area per box on the pallet decides between them, and on a tie b
            // wins.
            return mb / nb <= ma / na ? b : a;
        }
        case Turned: {
            // The exact angles 0 and π/2 reuse the orthogonal sizes, with no trigonometry.
            if (g == 0) return Orthogonal(s, true, k, Dmax);
            if (g == std::numbers::pi / 2) return Orthogonal(s, false, k, Dmax);
            const double c = std::cos(g), sn = std::sin(g);
            // Each cell takes the extent of an ellipse with diameters k·Dmax and Dmax turned by g.
            // At g = 0 the length side is k·Dmax, as in AlongLength.
            return {Checked(s.nL * Dmax * Sqrt(k * k * c * c + sn * sn) + (s.nL - 1.0) * s.PartitionT),
                    Checked(s.nW * Dmax * Sqrt(k * k * sn * sn + c * c) + (s.nW - 1.0) * s.PartitionL)};
        }
        default:
            return {};  // no such orientation: the size stays unset
    }
}

StackResult StackRule(int mode, double stackHeightWithPallet, int layerCount, double bottleHeight, double board) {
    // The box's inner height is the bottle height plus 1, the same BoxH that PriceVariant sets.
    return StackRuleForBox(mode, stackHeightWithPallet, layerCount, bottleHeight + 1, board);
}

StackResult StackRuleForBox(int mode, double stackHeightWithPallet, int layerCount, double boxInnerHeight,
                            double board) {
    StackResult r;
    // A layer's outer height adds the board at top and bottom.
    const double layerHeight = boxInnerHeight + 2 * board;
    if (mode == 1) {
        // 1600 with pallet leaves 1450. With inner height 201 and board 3 the layer is 207, and
        // 1450/207 = 7.004 truncates to 7 layers.
        r.StackHeight = stackHeightWithPallet - PalletOwnHeight;
        r.layersDerived = true;
        r.layers = Trunc(Div(r.StackHeight, layerHeight));
    } else {
        // Any mode other than 1 lets the layers govern; layers stays 0 and layersDerived stays
        // false.
        r.StackHeight = Checked(layerCount * layerHeight);
    }
    return r;
}

double TransportPerLitre(const PackagingState& s) {
    // Any value that is set, zero included, replaces the pallet term.
    if (s.VehiclePerLitre) return *s.VehiclePerLitre;
    // PalletCost 10, 50 boxes, 3 × 4 cells and 0.75 L give 10 / 450 ≈ 0.022 per litre.
    return Div(s.PalletCost, s.BoxesPerPallet * (static_cast<double>(s.nL) * s.nW) * s.NominalVolume);
}

double Criterion(const PackagingState& s) {
    const double cells = static_cast<double>(s.nL) * s.nW;
    const double vn = s.NominalVolume;
    const double pallet = TransportPerLitre(s);
    const double box = Div(s.BoxCost, cells * vn);
    const double lattice = Div(s.LatticeCost, cells * vn);
    const double glass = Div(s.GlassCost, vn);
    // A term that is switched off adds 0, so with every switch off the criterion is 0.
    return Checked((s.UsePallet ? pallet : 0) + (s.UseBox ? box : 0) + (s.UseLattice ? lattice : 0) +
                   (s.UseGlass ? glass : 0));
}

}  // namespace rz
