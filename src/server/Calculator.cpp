/*
 * Runs the calculations behind the routes. Full calculations and searches through the batch
 * request runner are handed to the GUI thread by RunOnGuiThread, with the request's language
 * loaded first. The diameter search graph runs on the calling thread through the bottle library.
 * Both check the JobLimit before they start, and the search also checks it at each step through
 * LimitWatch.
 */
#include "server/Calculator.h"

#include <QJsonArray>

#include "bottle/OptimalDiameterSearch.h"
#include "platform/Localization.h"
#include "server/CalculationInput.h"
#include "server/GuiThread.h"
#include "server/Languages.h"

namespace rz::server {
namespace {

// Stops a search at its next step once the request's time is over.
class LimitWatch : public SearchObserver {
public:
    explicit LimitWatch(const JobLimit& limit) : limit_(limit) {}
    void Progress(double, double, double) override {
        // Throwing from the observer stops the search partway through; JobOverLimit then passes
        // out of DiameterSearch to the caller of SearchGraph.
        if (limit_.Over()) throw JobOverLimit{};
    }
    void Reached(CalculationStep, const DiameterSearchResult&) override {
        if (limit_.Over()) throw JobOverLimit{};
    }

private:
    const JobLimit& limit_;
};

}  // namespace

RequestOutcome RunCalculation(const RequestRun& run, const IniFile& request, const QString& language,
                              const JobLimit& limit) {
    return RunWithWindows(run, request, language, limit);
}

RequestOutcome RunWithWindows(const RequestRun& run, const IniFile& request, const QString& language,
                              const JobLimit& limit) {
    RequestOutcome outcome;
    RunOnGuiThread([&] {
        // The limit is checked again once the job reaches the GUI thread, so time spent waiting
        // for that thread counts against the request.
        if (limit.Over()) throw JobOverLimit{};
        // One language at a time on this thread: each job loads its own before it runs.
        const QString file = Languages::FileOf(language);
        if (CurrentLanguageFile() != file) LoadLanguage(file);
        outcome = RunRequest(run, request);
    });
    return outcome;
}

QJsonObject SearchGraph(const KeyValues& parameters, const JobLimit& limit) {
    LimitWatch watch(limit);
    const DesignSearch search = DiameterSearch(DesignOf(parameters), &watch);
    // Checked after the search as well, since time may run out after the search's last step has
    // been reported.
    if (limit.Over()) throw JobOverLimit{};
    const DiameterSearchResult& r = search.search;
    QJsonArray points;
    // The loop stops at the shorter of the two lists. The diameter is the factor scaled by dmax: a
    // factor of 0.8 with a dmax of 100 gives 80.
    for (std::size_t i = 0; i < r.factors.size() && i < r.criteria.size(); ++i)
        points.append(QJsonObject{{QStringLiteral("factor"), r.factors[i]},
                                  {QStringLiteral("diameter"), r.factors[i] * r.dmax},
                                  {QStringLiteral("criterion"), r.criteria[i]}});
    return QJsonObject{{QStringLiteral("points"), points}};
}

}  // namespace rz::server
