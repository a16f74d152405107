#pragma once
// The optimal diameter search without a window: the full calculation of the entered design, then
// the criterion over the factor range (the graph's points), the three best local minima and the
// best design. The main window runs the same functions and draws the graph as the steps come.
#include <optional>
#include <vector>

#include "bottle/DiameterSearch.h"
#include "bottle/FullCalculation.h"

namespace rz {

// What the bottle picture of the last variant whose fill level fitted shows.
struct DrawnVariant {
    double kk = 0;                 // diameters scaled by 1 + kk
    double heightFactor = 1;       // heights scaled by this
    double height = 0;             // the variant's height, mm
    FillLevelResult level;
};

struct DiameterSearchResult {
    DesignParameters parameters;  // as the search left them
    VariantEvaluator model;
    CalculationStep reached = CalculationStep::None;
    std::exception_ptr error;
    std::vector<ShownValue> shown;  // in the order the window writes them

    double dmax = 0, lo = 0, hi = 0;     // largest entered diameter; factor range
    std::vector<double> factors;         // the scan's factors (1 + kk) ...
    std::vector<double> criteria;        // ... and the criterion at each: the graph's points
    LocalMinima minima;
    double cmax = 0;                     // largest criterion of the scan
    double enteredCriterion = 0;         // the entered design (kk = 0)
    double firstCriterion = 0;           // the graph's first point
    double bestCriterion = 0;            // the best factor evaluated again
    std::optional<VariantEvaluation> best;
    std::optional<DrawnVariant> lastFitted;

    bool Reached(CalculationStep step) const { return reached >= step; }
    QString ShownText(const char* control) const { return LastShown(shown, control); }
};

class SearchObserver {
public:
    virtual ~SearchObserver() = default;
    // Before each evaluation of the first pass, x in [lo, hi).
    virtual void Progress(double x, double lo, double hi) = 0;
    // A step of the search reached; the window draws the graph here. An exception thrown here
    // stops the search like a fault of its own.
    virtual void Reached(CalculationStep step, const DiameterSearchResult& result) = 0;
    // The unit of money in the interface's language; the source text without one.
    virtual QString Translated(const QString& text) const { return text; }
};

// The search from the state a full calculation left: its parameters and working model.
DiameterSearchResult SearchDiameters(const DesignParameters& parameters, VariantEvaluator model,
                                     SearchObserver* observer = nullptr);

// The full calculation and the search of a design on its own.
struct DesignSearch {
    FullCalculationResult calculation;
    DiameterSearchResult search;
    // What stopped it: the calculation's fault, else the search's.
    std::exception_ptr Error() const { return calculation.error ? calculation.error : search.error; }
};
// `calculation` watches the full calculation, `observer` the search.
DesignSearch DiameterSearch(const DesignParameters& parameters, SearchObserver* observer = nullptr,
                            CalculationObserver* calculation = nullptr);

}  // namespace rz
