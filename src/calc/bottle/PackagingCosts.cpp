/*
 * Prices and masses of one design: each cost comes from an area or volume and a price, and the
 * "ForCost" and "For…Mass" functions are the inverses that give back the price, or wall, producing
 * a given cost or mass. Areas are in mm², so dividing by 1e6 gives m², and area times wall divided
 * by 1e9 gives m³. CostSharesOf turns the costs already stored in the state into per-litre shares.
 * The masses build up as a chain: ProductMassesOf feeds BoxGrossMass, whose result PalletGrossMass
 * takes.
 */
#include "bottle/PackagingCosts.h"

#include "platform/CheckedMath.h"

namespace rz {

double GlassCost(double areaTotal, double wall, double glassPrice) {
    // mm² × mm is mm³, and /1e9 gives m³ priced per m³: area 40000, wall 3, price 2000 gives
    // 1.2e-4 m³, so 0.24.
    return Checked(areaTotal * wall * glassPrice / 1e9);
}

double GlassPriceForCost(double glassCost, double areaTotal, double wall) {
    // Inverts GlassCost: 0.24 / (40000 × 3) × 1e9 gives 2000 again.
    return Checked(Div(glassCost, areaTotal * wall) * 1e9);
}

double WallForBottleMass(double bottleMass, double glassDensity, double areaTotal) {
    // g/1000 is kg, over density per m³ gives m³, and over the area ×1e9 gives mm: 300 g at 2500
    // over 40000 mm² gives 3 mm, which BottleMass turns back into 300 g.
    return Checked(Div(Div(bottleMass / 1000, glassDensity), areaTotal) * 1e9);
}

double BottleMass(double glassDensity, double wall, double areaTotal) {
    return Checked(glassDensity * wall * areaTotal / 1e6);
}

double BoxCost(double blankArea, double boardPrice) { return Checked(blankArea * boardPrice / 1e6); }

double BoardPriceForCost(double boxCost, double blankArea) { return Checked(Div(boxCost, blankArea) * 1e6); }

double LatticeWorkCost(double workCostPerStrip, std::uint16_t nL, std::uint16_t nW) {
    // The work is charged for nL + nW strips, so 3 × 4 cells gives 7 strips.
    return Checked(workCostPerStrip * (nL + nW));
}

double LatticeCost(double latticeArea, double latticePrice, double work) {
    return Checked(work + latticeArea * latticePrice / 1e6);
}

double LatticePriceForCost(double latticeCost, double work, double latticeArea) {
    // The work is subtracted first, so only the material cost is spread over the area.
    return Checked(Div(latticeCost - work, latticeArea) * 1e6);
}

double CardboardPricePerKgForCost(double latticeCost, double work, double latticeArea, double grammage) {
    // Cost per mm² × 1e6 is per m²; over the grammage it is per gram, and ×1000 is per kg, so 1e9
    // in all.
    return Checked(Div(Div(latticeCost - work, latticeArea) * 1e9, grammage));
}

CostShares CostSharesOf(const PackagingState& s) {
    const double vn = s.NominalVolume;
    CostShares shares;
    // One box and its lattice serve nL·nW bottles, so their cost is spread over all the box's
    // litres. Glass belongs to one bottle and is divided by one bottle's volume.
    shares.lattice = Div(s.LatticeCost, s.nL * vn * s.nW);
    shares.glass = Div(s.GlassCost, vn);
    shares.box = Div(s.BoxCost, s.nL * vn * s.nW);
    shares.pallet = TransportPerLitre(s);
    shares.total = Checked(shares.lattice + shares.glass + shares.box + shares.pallet);
    return shares;
}

ProductMasses ProductMassesOf(double productDensity, double bottleMass, const PackagingState& s) {
    const double cells = static_cast<double>(s.nL) * s.nW;
    ProductMasses m;
    // Density in kg/m³ times litres gives grams.
    m.net = Checked(productDensity * s.NominalVolume);
    m.bottleGross = Checked(bottleMass + m.net);
    m.boxNet = Checked(m.net * cells);
    return m;
}

double BoxGrossMass(double latticeGrammage, double boardGrammage, const ProductMasses& m, const PackagingState& s) {
    const double cells = static_cast<double>(s.nL) * s.nW;
    // Grammage in g/m² times area in mm² divided by 1e6 gives grams of lattice and of board.
    return Checked(latticeGrammage * s.LatticeArea / 1e6 + boardGrammage * s.BlankArea / 1e6 + m.bottleGross * cells);
}

double PalletNetMass(const ProductMasses& m, const PackagingState& s) { return Checked(m.boxNet * s.BoxesPerPallet); }

double PalletGrossMass(double boxGross, const PackagingState& s) {
    // The empty pallet's 20000 g is added once per pallet, not per box.
    return Checked(boxGross * s.BoxesPerPallet + EmptyPalletMass);
}

}  // namespace rz
