/*
 * Turns a finished calculation or diameter search into the text each result control would show.
 * Input controls are read from the parameter set the run left, through the field table. Labels
 * have no field, so they take the last text a step wrote to them in the run's shown list. A search
 * run falls back to its preceding calculation for whatever it did not write.
 */
#include "bottle/DesignResults.h"

namespace rz {
namespace {

// The text of the last ShownValue of that control, if any.
const QString* LastShownText(const std::vector<ShownValue>& shown, const char* control) {
    // Searches from the end, so the latest write to a control wins.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (qstrcmp(it->control, control) == 0) return &it->text;
    return nullptr;
}

}  // namespace

const std::vector<const char*>& FullCalculationResultControls() {
    // The edits and UpDown3 listed here are inputs the calculation overwrites, so they are read
    // from its parameters; the labels come from its shown texts.
    static const std::vector<const char*> controls{
        "Label60", "Label62",  "Label64",  "Label66",  "Label68",   // results panel
        "Label5",  "Label100", "Label102",                          // volume, bottle masses
        "Edit45",  "Edit46",   "Edit47",   "Label105", "Label103",  // box size and masses
        "UpDown3", "Edit29",   "Label109", "Label107",              // pallet
        "Edit40",  "Edit12",   "Edit23",   "Edit13",                // bottle mass or wall, glass cost or price
        "Edit35",  "Edit17",   "Edit36",   "Edit15",   "Edit37",    // box and lattice costs or prices
        "Edit50",  "Label77",                                       // the best turning angle
    };
    return controls;
}

const std::vector<const char*>& SearchResultControls() {
    static const std::vector<const char*> controls{"Edit2",    "Label58",  "Label74",  "Label125", "Label81",
                                                   "Label123", "Label120", "Label124", "Label122"};
    return controls;
}

QString InputText(const DesignParameters& parameters, const DesignParameterField& field) {
    DesignParameters& p = const_cast<DesignParameters&>(parameters);  // the accessors only point here
    switch (field.kind) {
        case DesignParameterField::Text:
            return *field.text(p);
        case DesignParameterField::Flag:
            return *field.flag(p) ? QStringLiteral("1") : QStringLiteral("0");
        case DesignParameterField::Item:
        case DesignParameterField::Position:
            return QString::number(*field.number(p));
    }
    // Reached only for a kind outside the enum.
    return {};
}

QString InputText(const DesignParameters& parameters, const char* control) {
    const DesignParameterField* field = FindDesignParameterField(QLatin1String(control));
    return field ? InputText(parameters, *field) : QString();
}

// Resolving the names once spares a linear table search for each cell of a table of many designs.
std::vector<ResultControl> ResolveResultControls(const std::vector<const char*>& controls) {
    std::vector<ResultControl> resolved;
    for (const char* control : controls)
        resolved.push_back({control, FindDesignParameterField(QLatin1String(control))});
    return resolved;
}

QString ResultText(const FullCalculationResult& result, const ResultControl& control) {
    if (control.field) return InputText(result.parameters, *control.field);
    const QString* shown = LastShownText(result.shown, control.control);
    return shown ? *shown : QString();
}

QString ResultText(const DesignSearch& run, const ResultControl& control) {
    // The search starts from what the calculation left, unless a fault stopped that.
    if (run.calculation.error) return ResultText(run.calculation, control);
    if (control.field) return InputText(run.search.parameters, *control.field);
    const QString* shown = LastShownText(run.search.shown, control.control);
    // A label the search never wrote keeps the calculation's text, which is empty if the
    // calculation did not write it either.
    return shown ? *shown : ResultText(run.calculation, control);
}

QString ResultText(const FullCalculationResult& result, const char* control) {
    return ResultText(result, ResultControl{control, FindDesignParameterField(QLatin1String(control))});
}

QString ResultText(const DesignSearch& run, const char* control) {
    return ResultText(run, ResultControl{control, FindDesignParameterField(QLatin1String(control))});
}

}  // namespace rz
