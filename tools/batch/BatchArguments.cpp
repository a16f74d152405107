#include "BatchArguments.h"

#include <algorithm>

#include "platform/IniFile.h"

namespace rz::batch {
namespace {

using Mode = OptionRow::Mode;

// Empty when value is one of names, otherwise why not.
QString OneOf(const QString& what, const QString& value, const QStringList& names) {
    if (names.contains(value)) return QString();
    return QStringLiteral("unknown %1 %2; the %1s are %3").arg(what, value, names.join(QStringLiteral(", ")));
}

// A row for an option whose one value is a file of the run.
OptionRow FileOption(QString name, QString value, QStringList windows, QString help, QString RequestRun::*field) {
    OptionRow row;
    row.name = std::move(name);
    row.values = {std::move(value)};
    row.windows = std::move(windows);
    row.help = std::move(help);
    row.take = [field](BatchOptions& options, const QStringList& values) { options.run.*field = values[0]; };
    return row;
}

// A row for an export of the opened window: ("dxf", file) goes to the window's Export.
OptionRow ExportOption(const QString& kind, QString value, QStringList windows, QString help) {
    OptionRow row;
    row.name = QStringLiteral("--") + kind;
    row.values = {std::move(value)};
    row.windows = std::move(windows);
    row.mayRepeat = true;  // each one more file
    row.help = std::move(help);
    row.take = [kind](BatchOptions& options, const QStringList& values) {
        options.run.exports.emplace_back(kind, values[0]);
    };
    return row;
}

// A row for an option of the range run whose one value is a file.
OptionRow FileOptionOf(QString name, QString value, QString help, QString BatchOptions::*field) {
    OptionRow row;
    row.name = std::move(name);
    row.values = {std::move(value)};
    row.modes = {Mode::Range};
    row.help = std::move(help);
    row.take = [field](BatchOptions& options, const QStringList& values) { options.*field = values[0]; };
    return row;
}

OptionRow Flag(QString name, QList<Mode> modes, QString help, std::function<void(BatchOptions&)> set) {
    OptionRow row;
    row.name = std::move(name);
    row.modes = std::move(modes);
    row.help = std::move(help);
    row.take = [set = std::move(set)](BatchOptions& options, const QStringList&) { set(options); };
    return row;
}

std::vector<OptionRow> MakeTable() {
    const QStringList anyWindow = WindowNames();
    std::vector<OptionRow> table;
    table.push_back(Flag(QStringLiteral("--search"), {Mode::Request, Mode::Range},
                         QStringLiteral("the optimal diameter search instead of the full calculation"),
                         [](BatchOptions& o) { o.run.search = true; }));
    table.push_back(Flag(QStringLiteral("--json"), {Mode::Request, Mode::Compare},
                         QStringLiteral("one JSON object: controls, messages, error, and window when one was opened; "
                                        "with --compare the compared designs"),
                         [](BatchOptions& o) { o.json = true; }));
    table.push_back(FileOption(QStringLiteral("--graph"), QStringLiteral("FILE.png"), {},
                               QStringLiteral("save the cost graph (Image4) as PNG"), &RequestRun::graphFile));
    OptionRow pdf = FileOption(QStringLiteral("--pdf"), QStringLiteral("FILE.pdf"), {},
                               QStringLiteral("write the report of the box strength window"), &RequestRun::gostPdf);
    pdf.section = QStringLiteral("Gost9142");
    table.push_back(pdf);
    OptionRow window = FileOption(QStringLiteral("--window"), QStringLiteral("NAME"), {},
                                  QStringLiteral("open a window through its main-window button and describe it: ") +
                                      anyWindow.join(QStringLiteral(", ")),
                                  &RequestRun::window);
    window.check = [](const QStringList& values) { return OneOf(QStringLiteral("window"), values[0], WindowNames()); };
    table.push_back(window);
    table.push_back(FileOption(QStringLiteral("--png"), QStringLiteral("FILE.png"), anyWindow,
                               QStringLiteral("the window's drawing as the window shows it"),
                               &RequestRun::pictureFile));
    table.push_back(ExportOption(QStringLiteral("dxf"), QStringLiteral("FILE.dxf"), {QStringLiteral("blank")},
                                 QStringLiteral("the box blank as DXF (millimetres)")));
    table.push_back(
        ExportOption(QStringLiteral("pattern"), QStringLiteral("FILE.json|FILE.csv"), {QStringLiteral("palletizer")},
                     QStringLiteral("the layer pattern for a palletizing robot, JSON or CSV by extension")));
    OptionRow best = Flag(QStringLiteral("--best"), {Mode::Request},
                          QStringLiteral("add the densest layer pattern found to the window's description"),
                          [](BatchOptions& o) { o.run.windowOptions << QStringLiteral("best"); });
    best.windows = {QStringLiteral("palletizer")};
    table.push_back(best);
    table.push_back(FileOption(QStringLiteral("--bottle-dxf"), QStringLiteral("FILE.dxf"), {},
                               QStringLiteral("the dimensioned bottle drawing as DXF (with --search: the best design)"),
                               &RequestRun::bottleDxf));
    table.push_back(FileOption(QStringLiteral("--bottle-pdf"), QStringLiteral("FILE.pdf"), {},
                               QStringLiteral("the dimensioned bottle drawing as a one-page PDF"),
                               &RequestRun::bottlePdf));
    table.push_back(FileOption(QStringLiteral("--stl"), QStringLiteral("FILE.stl"), {},
                               QStringLiteral("the bottle's glass body as a binary STL model"), &RequestRun::bottleStl));
    OptionRow report;
    report.name = QStringLiteral("--report");
    report.values = {ReportKinds().join(QLatin1Char('|')), QStringLiteral("FILE.pdf")};
    report.help = QStringLiteral("write a calculation report as the Reports menu does, with its own calculation");
    report.check = [](const QStringList& values) { return OneOf(QStringLiteral("report"), values[0], ReportKinds()); };
    report.take = [](BatchOptions& o, const QStringList& values) {
        o.run.reportKind = values[0];
        o.run.reportFile = values[1];
    };
    table.push_back(report);
    table.push_back(Flag(QStringLiteral("--duty"), {Mode::Duty},
                         QStringLiteral("the duty station: serve the request files of [Duty] in settings.ini"),
                         [](BatchOptions& o) { o.duty = true; }));
    table.push_back(Flag(QStringLiteral("--once"), {Mode::Duty},
                         QStringLiteral("look once, answer what is there, and exit"),
                         [](BatchOptions& o) { o.once = true; }));
    table.push_back(FileOptionOf(QStringLiteral("--range"), QStringLiteral("DESIGNS.csv"),
                                 QStringLiteral("calculate every design of the table on worker threads"),
                                 &BatchOptions::range));
    table.push_back(FileOptionOf(QStringLiteral("--out"), QStringLiteral("RESULTS.csv"),
                                 QStringLiteral("where the range run writes its table of results"), &BatchOptions::out));
    OptionRow jobs;
    jobs.name = QStringLiteral("--jobs");
    jobs.values = {QStringLiteral("N")};
    jobs.modes = {Mode::Range, Mode::Duty};
    jobs.help = QStringLiteral("worker threads of the range run or the spool (default: one per core)");
    jobs.check = [](const QStringList& values) {
        bool number = false;
        const int n = values[0].toInt(&number);
        return number && n > 0 ? QString() : QStringLiteral("--jobs needs a number of threads, not %1").arg(values[0]);
    };
    jobs.take = [](BatchOptions& o, const QStringList& values) { o.jobs = values[0].toInt(); };
    table.push_back(jobs);
    table.push_back(Flag(QStringLiteral("--compare"), {Mode::Compare},
                         QStringLiteral("compare the design files given in place of a request"),
                         [](BatchOptions& o) { o.compare = true; }));
    table.push_back(Flag(QStringLiteral("--spool"), {Mode::Duty},
                         QStringLiteral("serve every *.ini of the input folder on worker threads, each report "
                                        "named after its request"),
                         [](BatchOptions& o) { o.spool = true; }));
    table.push_back(Flag(QStringLiteral("--help"), {Mode::Request, Mode::Duty, Mode::Range, Mode::Compare},
                         QStringLiteral("print this text and exit"), [](BatchOptions& o) { o.help = true; }));
    return table;
}

const OptionRow* FindOption(const QString& name) {
    for (const OptionRow& row : OptionTable())
        if (row.name == name) return &row;
    return nullptr;
}

bool IsOption(const QString& word) { return word.startsWith(QLatin1String("--")); }

Mode ModeOf(const BatchOptions& options) {
    if (options.duty) return Mode::Duty;
    if (!options.range.isEmpty()) return Mode::Range;
    if (options.compare) return Mode::Compare;
    return Mode::Request;
}

// The option that chooses a mode.
QString ModeOption(Mode mode) {
    switch (mode) {
        case Mode::Duty: return QStringLiteral("--duty");
        case Mode::Range: return QStringLiteral("--range");
        case Mode::Compare: return QStringLiteral("--compare");
        case Mode::Request: break;
    }
    return QStringLiteral("a request file");
}

// Where the words that are no options go: the request file, or the design files of --compare.
QString PlaceFiles(const QStringList& files, BatchOptions& options) {
    switch (ModeOf(options)) {
        case Mode::Compare:
            if (files.isEmpty()) return QStringLiteral("--compare needs design files");
            options.compareFiles = files;
            return QString();
        case Mode::Duty:
            if (!files.isEmpty())
                return QStringLiteral("--duty takes its requests from the input folder, not %1").arg(files[0]);
            return QString();
        case Mode::Range:
            if (!files.isEmpty())
                return QStringLiteral("--range takes its designs from %1, not %2").arg(options.range, files[0]);
            if (options.out.isEmpty()) return QStringLiteral("--range needs --out RESULTS.csv");
            return QString();
        case Mode::Request: break;
    }
    if (files.isEmpty()) return QStringLiteral("no request file given");
    if (files.size() > 1) return QStringLiteral("only one request file may be given: %1 and %2").arg(files[0], files[1]);
    options.run.requestFile = files[0];
    return QString();
}

// The checks between options, once all are read.
QString CheckTogether(const std::vector<const OptionRow*>& given, const BatchOptions& options) {
    const Mode mode = ModeOf(options);
    for (const OptionRow* row : given) {
        if (!row->modes.contains(mode)) {
            if (mode != Mode::Request) return QStringLiteral("%1 does not go with %2").arg(row->name, ModeOption(mode));
            QStringList choosers;
            for (Mode wanted : row->modes) choosers << ModeOption(wanted);
            return QStringLiteral("%1 needs %2").arg(row->name, choosers.join(QStringLiteral(" or ")));
        }
        if (row->windows.isEmpty()) continue;
        if (options.run.window.isEmpty())
            return QStringLiteral("%1 needs --window %2").arg(row->name, row->windows.join(QLatin1Char('|')));
        if (!row->windows.contains(options.run.window))
            return QStringLiteral("%1 does not fit --window %2; it fits --window %3")
                .arg(row->name, options.run.window, row->windows.join(QLatin1Char('|')));
    }
    if (options.duty && options.jobs > 0 && !options.spool) return QStringLiteral("--jobs needs --spool with --duty");
    // A report runs its own calculation: the search for the optimisation report.
    if (!options.run.reportKind.isEmpty() && options.run.search)
        return QStringLiteral("--report runs its own calculation; leave out --search");
    return QString();
}

}  // namespace

const std::vector<OptionRow>& OptionTable() {
    static const std::vector<OptionRow> table = MakeTable();
    return table;
}

QString UsageText() {
    QString usage = QStringLiteral(
        "usage: rurozorer-batch [OPTION...] REQUEST.ini\n"
        "       rurozorer-batch --duty [--once] [--spool [--jobs N]]\n"
        "       rurozorer-batch --range DESIGNS.csv --out RESULTS.csv [--search] [--jobs N]\n"
        "       rurozorer-batch --compare [--json] DESIGN.ini...\n"
        "       rurozorer-batch --help\n"
        "\n"
        "Applies the request's [Parameters] to the main window as a user would, runs the calculation\n"
        "and prints every control as Name=text. Options:\n");
    for (const OptionRow& row : OptionTable()) {
        QString form = row.name;
        for (const QString& value : row.values) form += QLatin1Char(' ') + value;
        QStringList notes{row.help};
        if (!row.windows.isEmpty()) notes << QStringLiteral("with --window ") + row.windows.join(QLatin1Char('|'));
        if (!row.section.isEmpty()) notes << QStringLiteral("the request needs [%1]").arg(row.section);
        if (row.mayRepeat) notes << QStringLiteral("may be given more than once");
        usage += QStringLiteral("  %1\n        %2\n").arg(form, notes.join(QStringLiteral("; ")));
    }
    usage += QStringLiteral(
        "Exit status: 0 done, 1 the calculation or a file failed, 2 arguments refused or the request\n"
        "unreadable.\n");
    return usage;
}

QString ParseArguments(const QStringList& arguments, BatchOptions& options) {
    if (arguments.contains(QStringLiteral("--help"))) {
        options.help = true;
        return QString();
    }
    std::vector<const OptionRow*> given;
    QStringList files;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (!IsOption(word)) {
            if (word.isEmpty()) return QStringLiteral("an empty argument");
            files << word;
            continue;
        }
        const OptionRow* row = FindOption(word);
        if (!row) return QStringLiteral("unknown option %1; see --help").arg(word);
        if (!row->mayRepeat && std::find(given.begin(), given.end(), row) != given.end())
            return QStringLiteral("%1 is given twice").arg(word);
        QStringList values;
        for (const QString& valueName : row->values) {
            const QString value = i + 1 < arguments.size() ? arguments[i + 1] : QString();
            if (value.isEmpty() || IsOption(value)) return QStringLiteral("%1 needs %2").arg(word, valueName);
            values << value;
            ++i;
        }
        if (row->check)
            if (const QString wrong = row->check(values); !wrong.isEmpty()) return wrong;
        row->take(options, values);
        given.push_back(row);
        options.given << row->name;
    }
    if (const QString wrong = CheckTogether(given, options); !wrong.isEmpty()) return wrong;
    return PlaceFiles(files, options);
}

QString CheckRequestFits(const BatchOptions& options, const IniFile& request) {
    for (const OptionRow& row : OptionTable())
        if (!row.section.isEmpty() && options.given.contains(row.name) && !request.HasSection(row.section))
            return QStringLiteral("%1 needs a [%2] section in %3").arg(row.name, row.section, options.run.requestFile);
    return QString();
}

}  // namespace rz::batch
