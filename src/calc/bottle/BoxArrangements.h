#pragma once
// The box arrangements of one design priced side by side: for each count of bottles a box may hold,
// every lattice of nL × nW cells of that count (both ways round), priced by the design's full
// calculation with those cells, and its box checked by GOST 9142 under the stack it carries on the
// pallet. Pure: safe on several threads.
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "bottle/DesignParameters.h"
#include "bottle/PackagingCosts.h"
#include "box/Gost9142.h"

namespace rz {

// The counts the table starts with.
const std::vector<int>& DefaultArrangementCounts();

// Cells along the box length (nL, the lattice's UpDown1) and along its width (nW, UpDown2).
struct CellArrangement {
    int alongLength = 0;
    int alongWidth = 0;

    friend bool operator==(const CellArrangement&, const CellArrangement&) = default;
};

// Each count's arrangements in the order of the counts, nL rising within a count (so 2 × 3 comes before
// 3 × 2); a count given twice gives its arrangements once. Counts below 1 give none, and neither does a
// side beyond the lattice's range (100 cells).
std::vector<CellArrangement> ArrangementsOfCounts(const std::vector<int>& counts);

// The design with these cells, its box sized from the bottle (a typed box size is left) and none of the
// one-shot options that derive a price from a given cost: the prices stand as the design holds them.
DesignParameters ArrangementDesign(const DesignParameters& design, CellArrangement cells);

// The error of a row whose box does not fit on the pallet at all.
extern const QString NoBoxOnThePalletText;

struct ArrangementRow {
    CellArrangement cells;
    // What stopped the calculation, in the source language; a row with an error has no figures.
    QString error;
    std::exception_ptr failure;   // the error raised, when one was (its text is `error`)
    std::array<double, 3> box{};  // inner length, width, height as the main window shows them, mm
    std::int64_t perLayer = 0;
    std::int64_t layers = 0;  // the stack: the bottom box carries the layers above it
    int perPallet = 0;
    CostShares shares;        // per litre of product; `total` is the criterion
    double grossMass = 0;     // kg, a packed box as the main window shows it
    Gost9142Result strength;  // for the box, its gross mass and `layers` boxes in the stack
    bool carried = false;     // a board grade of the family meets every requirement

    bool Priced() const { return error.isEmpty(); }
};

ArrangementRow PriceArrangement(const DesignParameters& design, CellArrangement cells,
                                const Gost9142Scenario& scenario);

// Cheapest per litre first; then the arrangements no board grade carries, cheapest first; then those whose
// calculation stopped, in their given order.
void SortArrangementRows(std::vector<ArrangementRow>& rows);

// Every arrangement priced, then sorted. `progress(done, total)` follows each row, on a calculating
// thread; `cancel` is read between rows, and a cancelled table holds the rows priced by then. The rows
// are priced on up to `threads` threads; the table is the same for any number.
std::vector<ArrangementRow> PriceArrangements(const DesignParameters& design,
                                              const std::vector<CellArrangement>& arrangements,
                                              const Gost9142Scenario& scenario,
                                              const std::function<void(std::size_t, std::size_t)>& progress = {},
                                              const std::atomic<bool>* cancel = nullptr, int threads = 1);

}  // namespace rz
