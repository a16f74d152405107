#include "requests/RequestSearch.h"

#include "bottle/ControlValues.h"
#include "bottle/DesignResults.h"
#include "bottle/OptimalDiameterSearch.h"
#include "main/DrawingChecks.h"
#include "main/SearchGraph.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Localization.h"
#include "platform/RequestFile.h"
#include "platform/RequestParameters.h"
#include "platform/TranslatedErrors.h"
#include "reports/DutyProcessing.h"
#include "reports/DutyReport.h"

namespace rz {
namespace {

// The window's drawings of the full calculation fault where they would, and its units are the
// interface's.
class CalculationAsTheWindow : public DrawingFaults {
public:
    QString Translated(const QString& text) const override { return LocalizedText(text); }
};

// The graph drawn step by step as the window draws it on Image4.
class GraphAsTheWindow : public SearchObserver {
public:
    explicit GraphAsTheWindow(QImage& picture) : graph_(picture) {}
    void Progress(double, double, double) override {}
    void Reached(CalculationStep step, const DiameterSearchResult& r) override { graph_.DrawStep(step, r); }
    QString Translated(const QString& text) const override { return LocalizedText(text); }

private:
    SearchGraph graph_;
};

DesignParameters RequestedDesign(const IniFile& request) {
    DesignParameters parameters;
    // Each line of a key that names an input takes the value of the key's first line.
    for (const auto& [key, value] : SectionEntries(request, QStringLiteral("Parameters")))
        EnterControlValue(parameters, key, value);
    return parameters;
}

}  // namespace

RequestSearchAnswer AnswerRequestBySearch(const QString& requestPath, const QByteArray& request,
                                          const QImage& blankGraph, const QDateTime& now) {
    RequestSearchAnswer result;
    DutyAnswer& answer = result.answer;
    try {
        const DesignParameters parameters = RequestedDesign(ParseRequest(requestPath, request));
        CalculationAsTheWindow drawing;
        // A window without a graph picture (none made yet) sends no picture.
        QImage graph = blankGraph.copy();
        GraphAsTheWindow graphView(graph);
        const DesignSearch run = DiameterSearch(parameters, graph.isNull() ? nullptr : &graphView, &drawing);
        for (const QString& message : run.calculation.messages) result.messages << LocalizedText(message);
        if (run.Error()) {
            answer.error = TranslatedErrorText(run.Error());
            return result;
        }
        const DutyReportValues values{
            ResultText(run, "Label58"), ResultText(run, "Label68"), ResultText(run, "Label60"),
            ResultText(run, "Label62"), ResultText(run, "Label64"), ResultText(run, "Label66"),
        };
        answer.text = DutyReportBytes(DutyReportLines(requestPath, now, values));
        if (!graph.isNull()) answer.picture = GraphBitmapFile(graph);
        answer.ok = true;
    } catch (const AppError& e) {
        answer = DutyAnswer{false, e.text(), {}, {}};
    } catch (const std::exception& e) {
        answer = DutyAnswer{false, QString::fromLocal8Bit(e.what()), {}, {}};
    }
    return result;
}

}  // namespace rz
