/*
 * Prices each cell arrangement of a design side by side. ArrangementsOfCounts lists the nL × nW
 * lattices for each count. PriceArrangement runs the full calculation on a copy of the design with
 * those cells, reads the box sizes and gross mass from the texts that calculation shows, and
 * checks the box by GOST 9142 under its stack. PriceArrangements runs this on threads that take
 * indices from a shared counter, keeps the rows that were priced, and sorts them.
 */
#include "bottle/BoxArrangements.h"

#include <algorithm>
#include <limits>
#include <thread>

#include "bottle/FullCalculation.h"
#include "platform/NumberFormat.h"

namespace rz {

const QString NoBoxOnThePalletText = QStringLiteral("Ни один ящик не помещается на поддон");

namespace {

// ArrangementsOfCounts leaves out any lattice with a side over this.
constexpr int kMaxCells = 100;  // the lattice up-downs' range

// Where a row ranks: carried, not carried, not priced.
int RankGroup(const ArrangementRow& row) {
    if (!row.Priced()) return 2;
    return row.carried ? 0 : 1;
}

}  // namespace

const std::vector<int>& DefaultArrangementCounts() {
    static const std::vector<int> counts{6, 8, 9, 10, 12, 15, 16, 20, 24};
    return counts;
}

std::vector<CellArrangement> ArrangementsOfCounts(const std::vector<int>& counts) {
    std::vector<CellArrangement> arrangements;
    std::vector<int> seen;
    for (const int count : counts) {
        if (count < 1 || std::find(seen.begin(), seen.end(), count) != seen.end()) continue;
        seen.push_back(count);
        // Example: count 6 gives 1×6, 2×3, 3×2 and 6×1.
        for (int nL = 1; nL <= std::min(count, kMaxCells); ++nL)
            if (count % nL == 0 && count / nL <= kMaxCells) arrangements.push_back({nL, count / nL});
    }
    return arrangements;
}

DesignParameters ArrangementDesign(const DesignParameters& design, CellArrangement cells) {
    DesignParameters p = design;
    p.cellsAlongLength = cells.alongLength;
    p.cellsAlongWidth = cells.alongWidth;
    p.manualBoxSize = false;
    p.boxCostGiven = false;
    p.glassCostGiven = false;
    p.bottleMassGiven = false;
    p.latticeCostGiven = false;
    return p;
}

ArrangementRow PriceArrangement(const DesignParameters& design, CellArrangement cells,
                                const Gost9142Scenario& scenario) {
    ArrangementRow row;
    row.cells = cells;
    const FullCalculationResult r = FullCalculation(ArrangementDesign(design, cells));
    if (r.error || !r.Reached(CalculationStep::PackMassesShown)) {
        // No box on the pallet divides by zero; the row says why instead.
        const bool noBoxFits = r.Reached(CalculationStep::PalletCounted) && r.model.state.BoxesPerPallet == 0;
        row.error = noBoxFits            ? NoBoxOnThePalletText
                    : r.error            ? ErrorText(r.error)
                    : r.messages.empty() ? QStringLiteral("?")
                                         : r.messages.front();
        // A row whose box does not fit keeps failure empty; only its text explains it.
        if (!noBoxFits) row.failure = r.error;
        return row;
    }
    // The box and mass as the main window shows them, which is what its strength window is given.
    const char* sizes[] = {"Edit45", "Edit46", "Edit47"};
    for (int i = 0; i < 3; ++i) row.box[static_cast<std::size_t>(i)] = StrToFloat(r.ShownText(sizes[i]));
    row.grossMass = StrToFloat(r.ShownText("Label103"));
    row.perLayer = r.pallet.perLayer;
    row.layers = r.pallet.layers;
    row.perPallet = r.model.state.BoxesPerPallet;
    row.shares = r.shares;
    // The layer count is clamped to the int range that the GOST input takes.
    const int stack = static_cast<int>(std::clamp<std::int64_t>(row.layers, 0, std::numeric_limits<int>::max()));
    try {
        row.strength =
            CalculateGost9142(Gost9142InputOf(scenario, row.box[0], row.box[1], row.box[2], row.grossMass, stack));
        row.carried = GradeMeetsRequirements(row.strength);
    } catch (...) {
        row.failure = std::current_exception();
        row.error = ErrorText(row.failure);
    }
    return row;
}

void SortArrangementRows(std::vector<ArrangementRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const ArrangementRow& a, const ArrangementRow& b) {
        const int ga = RankGroup(a), gb = RankGroup(b);
        if (ga != gb) return ga < gb;
        // Within the carried and not-carried groups the cheaper total comes first; unpriced rows
        // compare equal, so stable_sort keeps their order.
        return ga < 2 && a.shares.total < b.shares.total;
    });
}

std::vector<ArrangementRow> PriceArrangements(const DesignParameters& design,
                                              const std::vector<CellArrangement>& arrangements,
                                              const Gost9142Scenario& scenario,
                                              const std::function<void(std::size_t, std::size_t)>& progress,
                                              const std::atomic<bool>* cancel, int threads) {
    const std::size_t total = arrangements.size();
    std::vector<ArrangementRow> rows(total);
    std::vector<char> priced(total, 0);
    std::atomic<std::size_t> next{0}, done{0};
    auto work = [&] {
        // Each index is taken from the atomic counter exactly once, so each row and priced slot is
        // written by one thread only.
        for (std::size_t i = next++; i < total; i = next++) {
            if (cancel && cancel->load()) return;
            rows[i] = PriceArrangement(design, arrangements[i], scenario);
            priced[i] = 1;
            const std::size_t finished = ++done;
            if (progress) progress(finished, total);
        }
    };
    // The calling thread works too. Example: threads 8 with 3 arrangements gives 2 helpers, and
    // threads 0 gives none.
    const int helpers = std::clamp(threads, 1, static_cast<int>(std::max<std::size_t>(total, 1))) - 1;
    std::vector<std::thread> pool;
    for (int t = 0; t < helpers; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    std::vector<ArrangementRow> table;
    // Slots skipped after a cancel are left out; the rest keep arrangement order until the sort.
    for (std::size_t i = 0; i < total; ++i)
        if (priced[i]) table.push_back(std::move(rows[i]));
    SortArrangementRows(table);
    return table;
}

}  // namespace rz
