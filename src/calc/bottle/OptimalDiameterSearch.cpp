/*
 * Searches for the diameter factor with the lowest criterion, starting from the working model a
 * full calculation left. Search::Run restores the entered bottle, turns the typed minimum and
 * maximum diameters into a factor range, and scans it once, ranking local minima and keeping each
 * criterion as a point of the graph. It then evaluates the entered design and the first point,
 * shows the three best minima, and evaluates the best factor last, so the model ends in that
 * factor's state. Every shown value is tagged with the step it leads up to, and any fault is
 * caught into the result.
 */
#include "bottle/OptimalDiameterSearch.h"

#include <numbers>

#include "platform/CheckedMath.h"
#include "platform/NumberFormat.h"

namespace rz {

namespace {

class Search {
public:
    // The money unit is translated once, here, and reused for every shown cost.
    Search(DiameterSearchResult& r, SearchObserver* observer)
        : r_(r), moneyUnit_(observer ? observer->Translated(QStringLiteral("у.е.")) : QStringLiteral("у.е.")),
          observer_(observer) {}

    void Run() {
        PackagingState& s = r_.model.state;
        s.SearchActive = true;
        RefreshEnteredMeasures();
        r_.dmax = r_.model.profile.Dmax;
        // Factors are relative to the largest entered diameter. Example: a minimum of 60 with a
        // largest diameter of 80 gives lo = 0.75.
        r_.lo = Div(StrToFloat(r_.parameters.searchMinDiameter), r_.dmax);
        r_.hi = Div(StrToFloat(r_.parameters.searchMaxDiameter), r_.dmax);
        Done(CalculationStep::SearchPrepared);

        ScanFirstPass();
        // The graph's scale: a scan whose criteria do not vary has none.
        Div(1.0, r_.cmax - r_.minima.Best1);
        Done(CalculationStep::Scanned);

        r_.enteredCriterion = Evaluate(0);
        Done(CalculationStep::EnteredEvaluated);
        // With no scanned factors, lo itself is evaluated. Otherwise the first scanned criterion
        // is reused, which the first pass allows since a factor's criterion does not depend on
        // earlier evaluations.
        r_.firstCriterion = r_.factors.empty() ? Evaluate(r_.lo - 1) : r_.criteria.front();
        Done(CalculationStep::FirstEvaluated);

        ShowResults();
    }

private:
    void Show(const char* control, const QString& text) {
        r_.shown.push_back({step_, control, SetShownValue(r_.parameters, control, text)});
    }

    void Done(CalculationStep step) {
        r_.reached = step;
        // Shown values made after this call carry the next step. Example: after Done(Scanned),
        // Evaluate(0) tags its texts EnteredEvaluated.
        step_ = static_cast<CalculationStep>(static_cast<int>(step) + 1);
        if (observer_) observer_->Reached(step, r_);
    }

    QString WithUnit(double value) const { return FormatDecimals(value, 3) + QStringLiteral(" ") + moneyUnit_; }

    // The working bottle becomes the entered one again.
    void RefreshEnteredMeasures() {
        const EnteredMeasures entered = EnteredMeasuresOf(r_.parameters);
        BottleProfile& p = r_.model.profile;
        p.h = entered.h;
        p.H = entered.H;
        p.D = entered.D;
        p.Dmax = MaxDiameter(p.D);
    }

    // The settings of an evaluation as the window's controls give them now; the orientation the
    // shape allows is written back as the window does.
    VariantSettings Settings() {
        // The lambda's Show uses step_ as it stands when the orientation is settled.
        return VariantSettingsOf(r_.parameters, r_.model.state.SearchActive, [this](int orientation) {
            if (orientation != r_.parameters.orientation) Show("RadioGroup5", QString::number(orientation));
        });
    }

    double Evaluate(double kk) { return Evaluate(kk, Settings()); }

    double Evaluate(double kk, const VariantSettings& settings) {
        const VariantEvaluation evaluation = r_.model.EvaluateBestAngle(kk, settings);
        for (const ShownValue& v : ShownForEvaluation(evaluation, r_.model.state, step_)) Show(v.control, v.text);
        // An evaluation that does not fit leaves the previous picture in place.
        if (evaluation.level.fits)
            r_.lastFitted = DrawnVariant{kk, evaluation.finalHeightFactor, r_.model.profile.h, evaluation.level};
        lastEvaluation_ = evaluation;
        return evaluation.criterion;
    }

    // First pass: rank the minima. The criterion of a factor does not depend on what was evaluated
    // before it, so the graph reuses these values. The controls do not change while it scans: the
    // settings are read at its first evaluation only.
    void ScanFirstPass() {
        r_.factors = ScanFactors(r_.lo, r_.hi);
        r_.criteria.reserve(r_.factors.size());
        std::optional<VariantSettings> settings;
        for (double x : r_.factors) {
            if (observer_) observer_->Progress(x, r_.lo, r_.hi);
            // Read lazily, after the first Progress call, so a bad text throws only once the scan
            // has started.
            if (!settings) settings = Settings();
            // A factor x means kk = x - 1: x = 1.2 scales the diameters by 1.2.
            const double c = Evaluate(x - 1, *settings);
            r_.criteria.push_back(c);
            r_.minima.Offer(x, c, StrToFloat(r_.parameters.minimaRadius));
            // cmax starts at 0, so a scan with only negative criteria leaves it at 0.
            if (c >= r_.cmax) r_.cmax = c;
        }
    }

    void ShowResults() {
        const LocalMinima& m = r_.minima;
        // The best factor is evaluated from the entered measures, the same starting point the scan
        // had.
        RefreshEnteredMeasures();
        Show("Label81", WithUnit(m.Best1));
        // The best minimum's diameter: the largest entered diameter times its factor.
        Show("Label58", FormatDecimals(r_.dmax * m.X1, 2));
        Done(CalculationStep::MinimaShown);

        // Evaluated last so that the model, the turning angle and lastEvaluation_ all belong to
        // the best factor.
        r_.bestCriterion = Evaluate(m.X1 - 1);
        r_.best = lastEvaluation_;
        Show("Label74", FormatDecimals(r_.bestCriterion, 2));
        Show("Edit2", FormatDecimals(m.X1, 2));
        Show("Label120", WithUnit(m.Best2));
        Show("Label122", WithUnit(m.Best3));
        Show("Label123", FormatDecimals(m.X2, 3));
        Show("Label124", FormatDecimals(m.X3, 3));
        Show("Label125", FormatDecimals(m.X1, 3));
        // Cleared before the angle is shown, so that angle is the one the best factor's evaluation
        // left.
        r_.model.state.SearchActive = false;
        Show("Edit50", FormatDecimals(r_.model.state.TurnAngle * 180 / std::numbers::pi, 1));
        Done(CalculationStep::SearchShown);
    }

    DiameterSearchResult& r_;
    QString moneyUnit_;
    SearchObserver* observer_;
    CalculationStep step_ = CalculationStep::SearchPrepared;
    std::optional<VariantEvaluation> lastEvaluation_;
};

}  // namespace



DiameterSearchResult SearchDiameters(const DesignParameters& parameters, VariantEvaluator model,
                                     SearchObserver* observer) {
    DiameterSearchResult result;
    result.parameters = parameters;
    result.model = std::move(model);
    // Any fault, including one thrown by the observer, is kept with the partial result and the
    // last reached step.
    try {
        Search(result, observer).Run();
    } catch (...) {
        result.error = std::current_exception();
    }
    return result;
}

DesignSearch DiameterSearch(const DesignParameters& parameters, SearchObserver* observer,
                            CalculationObserver* calculation) {
    DesignSearch run;
    run.calculation = FullCalculation(parameters, {}, calculation);
    // Only an exception skips the search. The search starts from the calculation's parameters,
    // with its one-shot options applied, and from its working model.
    if (run.calculation.error) return run;
    run.search = SearchDiameters(run.calculation.parameters, run.calculation.model, observer);
    return run;
}

}  // namespace rz
