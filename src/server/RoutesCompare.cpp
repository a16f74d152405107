// POST /api/v1/compare: 2 to 20 designs side by side, as the comparison window and
// `rurozorer-batch --compare --json` show them, as JSON or as the window's CSV export.
#include <QJsonArray>
#include <QJsonDocument>

#include "bottle/DesignParameters.h"
#include "reports/DesignComparison.h"
#include "server/JsonAnswer.h"
#include "server/RouteSupport.h"

namespace rz::server {
namespace {

// One column of the comparison: an optional label and the parameters it is built from.
struct NamedDesign {
    QString name;  // empty: numbered as the window numbers a design of no file
    DesignParameters parameters;
};

// All comparison refusals are 400 bad-json; only the language check uses its own type.
InputRefusal CompareRefusal(const QString& detail) {
    return InputRefusal{400, QStringLiteral("bad-json"), detail, {}, {}};
}

// One design of the body: {"name": …, "parameters": {…}} or {"name": …, "file": "design file text"}.
NamedDesign DesignOfEntry(const QJsonValue& value, int index) {
    // Messages count designs from 1, so entries[0] is "design 1".
    if (!value.isObject()) throw CompareRefusal(QStringLiteral("design %1 is not an object").arg(index + 1));
    const QJsonObject entry = value.toObject();
    NamedDesign design;
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != QLatin1String("name") && it.key() != QLatin1String("parameters") && it.key() != QLatin1String("file"))
            throw CompareRefusal(QStringLiteral("design %1: unknown member \"%2\"; a design takes name, parameters or file")
                                     .arg(index + 1)
                                     .arg(it.key()));
    if (entry.contains(QStringLiteral("name"))) {
        // A non-string name reads as empty text and, like a name that trims to empty, is refused.
        // The 200-character limit applies after trimming.
        design.name = entry.value(QStringLiteral("name")).toString().trimmed();
        if (design.name.isEmpty() || design.name.size() > 200)
            throw CompareRefusal(QStringLiteral("design %1: \"name\" must be a text of 1 to 200 characters").arg(index + 1));
    }
    const bool file = entry.contains(QStringLiteral("file"));
    // Comparing the two presence tests refuses both the case with both members and the case with
    // neither.
    if (file == entry.contains(QStringLiteral("parameters")))
        throw CompareRefusal(QStringLiteral("design %1 needs either \"parameters\" or \"file\"").arg(index + 1));
    try {
        if (file) {
            if (!entry.value(QStringLiteral("file")).isString())
                throw CompareRefusal(QStringLiteral("design %1: \"file\" must be the design file's text").arg(index + 1));
            design.parameters = DesignOfFile(entry.value(QStringLiteral("file")).toString().toLocal8Bit());
        } else {
            // The parameters are wrapped in an object so InputOfJson checks them as it checks a
            // request body's "parameters".
            design.parameters = DesignOf(InputOfJson(QJsonObject{{QStringLiteral("parameters"),
                                                                  entry.value(QStringLiteral("parameters"))}})
                                             .parameters);
        }
    } catch (InputRefusal refusal) {
        refusal.detail = QStringLiteral("design %1: ").arg(index + 1) + refusal.detail;
        throw refusal;
    }
    return design;
}

void Compare(Service& s, const RouteCall& call, httplib::Response& response) {
    const auto format = Format(call, {QStringLiteral("json"), QStringLiteral("csv")}, response);
    if (!format) return;
    // The query's language is the default; a "language" member in the body replaces it.
    QString language = QString::fromStdString(call.http.get_param_value("language"));
    std::vector<NamedDesign> designs;
    try {
        const QJsonObject body = ParseJsonObject(call.body);
        for (auto it = body.begin(); it != body.end(); ++it)
            if (it.key() != QLatin1String("designs") && it.key() != QLatin1String("language"))
                throw CompareRefusal(QStringLiteral("unknown member \"%1\"; a comparison takes designs and language").arg(it.key()));
        if (body.contains(QStringLiteral("language"))) language = body.value(QStringLiteral("language")).toString();
        // An empty language is allowed here and resolved from the caller by LanguageOf below.
        if (!language.isEmpty() && !Languages::Known(language))
            throw InputRefusal{400, QStringLiteral("bad-language"), QStringLiteral("\"language\" must be \"ru\" or \"en\""), {}, {}};
        // A missing or non-array "designs" reads as an empty array and falls to the count check.
        const QJsonArray entries = body.value(QStringLiteral("designs")).toArray();
        // For example, one design or kMaxColumns + 1 designs are refused.
        if (entries.size() < 2 || entries.size() > DesignComparison::kMaxColumns)
            throw CompareRefusal(QStringLiteral("\"designs\" must be an array of 2 to %1 designs").arg(DesignComparison::kMaxColumns));
        for (int i = 0; i < entries.size(); ++i) designs.push_back(DesignOfEntry(entries[i], i));
    } catch (const InputRefusal& refusal) {
        // Unlike sign-in, refusals here are translated into the language the request resolves to.
        SetRefusal(response, refusal, s.languages.Translator(s.LanguageOf(language, call.principal)));
        return;
    }
    language = s.LanguageOf(language, call.principal);
    const bool csv = *format == QLatin1String("csv");
    const Languages* languages = &s.languages;
    // The job holds copies of the designs and a pointer to the service's languages; its JobLimit
    // is not used.
    const auto text = RunWithin<QByteArray>(s, response, [designs, csv, language, languages](const JobLimit&) {
        const Translate translate = languages->Translator(language);
        DesignComparison comparison;
        comparison.SetLanguage(translate);
        for (std::size_t i = 0; i < designs.size(); ++i) {
            // An unnamed design is numbered by its position, so an unnamed third entry becomes
            // AddNumbered(3, …).
            if (designs[i].name.isEmpty())
                comparison.AddNumbered(static_cast<int>(i) + 1, designs[i].parameters);
            else
                comparison.Add(designs[i].name, designs[i].parameters);
        }
        return csv ? ComparisonCsv(comparison, translate)
                   : QJsonDocument(ComparisonJson(comparison)).toJson(QJsonDocument::Indented);
    });
    if (!text) return;
    // CSV is sent as a file named comparison.csv; JSON goes as plain content.
    if (csv)
        SetFile(response, *text, "text/csv; charset=utf-8", QStringLiteral("comparison.csv"));
    else
        response.set_content(text->toStdString(), "application/json");
}

}  // namespace

void AddCompareRoutes(Service& service) {
    Service* s = &service;
    // Only JSON bodies are taken, within the general body limit.
    service.router.Add(Route{"POST", "/api/v1/compare", QStringLiteral("/api/v1/compare"), Access::Viewer,
                             service.settings.bodyLimit, {QStringLiteral("application/json")},
                             [s](const RouteCall& call, httplib::Response& response) { Compare(*s, call, response); }});
}

}  // namespace rz::server
