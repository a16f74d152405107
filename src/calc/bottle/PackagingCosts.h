#pragma once
// The prices and masses of one design: glass, box, lattice, the cost per litre of each and the
// masses of bottle, box and pallet. The full calculation and every variant evaluation price with
// these functions, so the two can never disagree.
#include <cstdint>

#include "bottle/PackagingModel.h"

namespace rz {

// Glass of one bottle: surface mm², wall mm, price per m³ of glass... as the price is entered.
double GlassCost(double areaTotal, double wall, double glassPrice);
// The glass price that makes the entered glass cost of one bottle; raises on a zero surface.
double GlassPriceForCost(double glassCost, double areaTotal, double wall);
// The wall thickness, mm, of a bottle of the given mass, g, and glass density.
double WallForBottleMass(double bottleMass, double glassDensity, double areaTotal);
// The mass, g, of a bottle with the given wall.
double BottleMass(double glassDensity, double wall, double areaTotal);

double BoxCost(double blankArea, double boardPrice);
double BoardPriceForCost(double boxCost, double blankArea);

// Die-cutting and assembly of the lattice's strips.
double LatticeWorkCost(double workCostPerStrip, std::uint16_t nL, std::uint16_t nW);
double LatticeCost(double latticeArea, double latticePrice, double work);
double LatticePriceForCost(double latticeCost, double work, double latticeArea);
// Price per kg of lattice cardboard of the given grammage, g/m², for the entered lattice cost.
double CardboardPricePerKgForCost(double latticeCost, double work, double latticeArea, double grammage);

// Each cost per litre of product and their sum, the criterion of the full calculation (the
// "include" switches act on the variants' criterion only).
struct CostShares {
    double glass = 0, lattice = 0, box = 0, pallet = 0;
    double total = 0;
};
CostShares CostSharesOf(const PackagingState& s);

// Masses in grams.
struct ProductMasses {
    double net = 0;          // product in one bottle
    double bottleGross = 0;  // bottle with product
    double boxNet = 0;       // product in one box
};
ProductMasses ProductMassesOf(double productDensity, double bottleMass, const PackagingState& s);
// Box with lattice, bottles and product; grammages in g/m².
double BoxGrossMass(double latticeGrammage, double boardGrammage, const ProductMasses& m, const PackagingState& s);
double PalletNetMass(const ProductMasses& m, const PackagingState& s);
double PalletGrossMass(double boxGross, const PackagingState& s);

}  // namespace rz
