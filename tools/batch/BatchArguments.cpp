/*
 * Builds the batch command's option table and parses a command line against it. Each OptionRow
 * holds an option's name, value placeholders, the modes it belongs to, the windows it needs, an
 * optional check, and a take that stores its values into BatchOptions. MakeTable builds the table
 * once, and OptionTable keeps it for the parser, the usage text and the section check.
 * ParseArguments walks the words, checking and taking each option's values, then runs
 * CheckTogether for mode and window fit, PlaceFiles for the bare words, and CheckOutputs against
 * outputs that would clash. CheckRequestFits runs later, once the request is read, for options
 * that need a section of it.
 */
#include "BatchArguments.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/IniFile.h"

namespace rz::batch {
namespace {

using Mode = OptionRow::Mode;

// Empty when value is one of names, otherwise why not.
QString OneOf(const QString& what, const QString& value, const QStringList& names) {
    // An empty string means the value fits; otherwise the message lists every allowed name, e.g.
    // "unknown window foo; the windows are a, b".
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
    // The member pointer lets one builder serve every QString field of RequestRun; values[0]
    // exists because the parser gathers one word per placeholder before calling take.
    row.take = [field](BatchOptions& options, const QStringList& values) { options.run.*field = values[0]; };
    return row;
}

// A row for an export of the opened window: ("dxf", file) goes to the window's Export.
OptionRow ExportOption(const QString& kind, QString value, QStringList windows, QString help) {
    OptionRow row;
    row.name = QStringLiteral("--") + kind;
    row.values = {std::move(value)};
    row.windows = std::move(windows);
    // The parser skips its given-twice refusal for this row, so --dxf a.dxf --dxf b.dxf adds two
    // exports.
    row.mayRepeat = true;  // each one more file
    row.help = std::move(help);
    row.take = [kind](BatchOptions& options, const QStringList& values) {
        // The kind is stored without its dashes; Outputs adds "--" back when naming the option in
        // a clash message.
        options.run.exports.emplace_back(kind, values[0]);
    };
    return row;
}

// A row for an option of the range run whose one value is a file.
OptionRow FileOptionOf(QString name, QString value, QString help, QString BatchOptions::*field) {
    OptionRow row;
    row.name = std::move(name);
    row.values = {std::move(value)};
    // Rows built here belong only to the range run, so CheckTogether refuses them in any other
    // mode unless the caller changes modes, as --out does.
    row.modes = {Mode::Range};
    row.help = std::move(help);
    row.take = [field](BatchOptions& options, const QStringList& values) { options.*field = values[0]; };
    return row;
}

// A flag has no value placeholders, so the parser consumes no following word and take ignores the
// empty value list.
OptionRow Flag(QString name, QList<Mode> modes, QString help, std::function<void(BatchOptions&)> set) {
    OptionRow row;
    row.name = std::move(name);
    row.modes = std::move(modes);
    row.help = std::move(help);
    row.take = [set = std::move(set)](BatchOptions& options, const QStringList&) { set(options); };
    return row;
}

std::vector<OptionRow> MakeTable() {
    // Taken once and used both in the --window help text and as the window list of --png, which
    // therefore fits every window.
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
    // CheckRequestFits refuses --pdf when the request lacks [Gost9142], and the usage text notes
    // that need.
    pdf.section = QStringLiteral("Gost9142");
    table.push_back(pdf);
    OptionRow window = FileOption(QStringLiteral("--window"), QStringLiteral("NAME"), {},
                                  QStringLiteral("open a window through its main-window button and describe it: ") +
                                      anyWindow.join(QStringLiteral(", ")),
                                  &RequestRun::window);
    // The check runs before take, so an unknown window name is refused with the full list and
    // never stored.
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
    // With windows set, CheckTogether demands --window palletizer; without it the run would be
    // told "--best needs --window palletizer".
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
    // Two placeholders: the parser takes a kind, checked against ReportKinds, then a file; help
    // shows them as "--report KIND|KIND FILE.pdf".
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
    OptionRow out = FileOptionOf(QStringLiteral("--out"), QStringLiteral("RESULTS.csv|RESULTS.xlsx"),
                                 QStringLiteral("where the range run or the comparison writes its table: CSV for "
                                                "programs, or a workbook for people when the name ends in .xlsx"),
                                 &BatchOptions::out);
    // FileOptionOf gave only the range mode; the comparison also writes its table here, so the
    // modes are replaced by both.
    out.modes = {Mode::Range, Mode::Compare};
    table.push_back(out);
    OptionRow jobs;
    jobs.name = QStringLiteral("--jobs");
    jobs.values = {QStringLiteral("N")};
    jobs.modes = {Mode::Range, Mode::Duty};
    jobs.help = QStringLiteral("worker threads of the range run or the spool (default: one per core; at most %1)")
                    .arg(kMostJobs);
    // toInt leaves number false for "abc" or "2.5"; zero and negatives are refused by the same
    // message, e.g. "--jobs needs a number of threads, not 0", and anything above kMostJobs gets
    // its own message.
    jobs.check = [](const QStringList& values) {
        bool number = false;
        const int n = values[0].toInt(&number);
        if (!number || n <= 0) return QStringLiteral("--jobs needs a number of threads, not %1").arg(values[0]);
        if (n > kMostJobs) return QStringLiteral("--jobs takes at most %1 threads, not %2").arg(kMostJobs).arg(n);
        return QString();
    };
    // Reached only after the check passed, so toInt here yields a count from 1 to kMostJobs.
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

// Returns the first row whose name matches the word exactly; nullptr makes the parser report an
// unknown option.
const OptionRow* FindOption(const QString& name) {
    for (const OptionRow& row : OptionTable())
        if (row.name == name) return &row;
    return nullptr;
}

// Any word beginning with two dashes is treated as an option; a bare "--" never reaches here,
// because ParseArguments splits the words there first.
bool IsOption(const QString& word) { return word.startsWith(QLatin1String("--")); }

// The order decides ties: --duty wins over --range, which wins over --compare, so --duty --range
// d.csv is a duty run and --range is then refused as not going with --duty.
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
    // The mode decides what bare words mean; every branch returns an empty string when they fit,
    // otherwise a message.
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
            // Checked here, after every option is read, because --out may come after --range.
            if (options.out.isEmpty()) return QStringLiteral("--range needs --out RESULTS.csv|RESULTS.xlsx");
            return QString();
        case Mode::Request: break;
    }
    // The request mode needs exactly one file; with two, both are named in the message.
    if (files.isEmpty()) return QStringLiteral("no request file given");
    if (files.size() > 1) return QStringLiteral("only one request file may be given: %1 and %2").arg(files[0], files[1]);
    options.run.requestFile = files[0];
    return QString();
}

// The checks between options, once all are read.
QString CheckTogether(const std::vector<const OptionRow*>& given, const BatchOptions& options) {
    const Mode mode = ModeOf(options);
    for (const OptionRow* row : given) {
        // An option outside the current mode is refused; the wording depends on whether another
        // mode was chosen or none was.
        if (!row->modes.contains(mode)) {
            // Another mode was chosen, so the option belongs elsewhere, e.g. "--search does not go
            // with --compare".
            if (mode != Mode::Request) return QStringLiteral("%1 does not go with %2").arg(row->name, ModeOption(mode));
            QStringList choosers;
            for (Mode wanted : row->modes) choosers << ModeOption(wanted);
            return QStringLiteral("%1 needs %2").arg(row->name, choosers.join(QStringLiteral(" or ")));
        }
        // Rows with a window list need --window, and it must name one of those windows.
        if (row->windows.isEmpty()) continue;
        if (options.run.window.isEmpty())
            return QStringLiteral("%1 needs --window %2").arg(row->name, row->windows.join(QLatin1Char('|')));
        if (!row->windows.contains(options.run.window))
            return QStringLiteral("%1 does not fit --window %2; it fits --window %3")
                .arg(row->name, options.run.window, row->windows.join(QLatin1Char('|')));
    }
    // --jobs is allowed in the duty mode by its modes, but only the spool runs worker threads, so
    // plain --duty --jobs 2 is refused.
    if (options.duty && options.jobs > 0 && !options.spool) return QStringLiteral("--jobs needs --spool with --duty");
    // A report runs its own calculation: the search for the optimisation report.
    if (!options.run.reportKind.isEmpty() && options.run.search)
        return QStringLiteral("--report runs its own calculation; leave out --search");
    return QString();
}

// A path as it names a file: the file itself when it exists (through links, "..", another
// spelling), otherwise the absolute clean path.
QString Identity(const QString& path) {
    // canonicalFilePath is empty for a file that does not exist yet, so new outputs are compared
    // by their cleaned absolute path, e.g. out/../r.png and r.png match.
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : canonical;
}

// The files the run writes, each with the option that names it.
std::vector<std::pair<QString, QString>> Outputs(const BatchOptions& options) {
    const RequestRun& run = options.run;
    std::vector<std::pair<QString, QString>> outputs{
        {QStringLiteral("--graph"), run.graphFile},    {QStringLiteral("--png"), run.pictureFile},
        {QStringLiteral("--pdf"), run.gostPdf},        {QStringLiteral("--report"), run.reportFile},
        {QStringLiteral("--bottle-dxf"), run.bottleDxf}, {QStringLiteral("--bottle-pdf"), run.bottlePdf},
        {QStringLiteral("--stl"), run.bottleStl},      {QStringLiteral("--out"), options.out}};
    // Every --dxf or --pattern export joins the list, each under its own option name.
    for (const auto& [kind, file] : run.exports) outputs.emplace_back(QStringLiteral("--") + kind, file);
    // Unset outputs are dropped so that their empty strings do not count as two outputs of one
    // name.
    std::erase_if(outputs, [](const auto& output) { return output.second.isEmpty(); });
    return outputs;
}

// An output that would replace an input (--graph r.ini r.ini), or two outputs of one name, is
// refused: the run would destroy what it reads, or one file would overwrite the other.
QString CheckOutputs(const BatchOptions& options) {
    // Inputs of every mode are gathered; the fields a mode leaves unset are empty and removed
    // next.
    QStringList inputs = options.compareFiles;
    inputs << options.run.requestFile << options.range;
    inputs.removeAll(QString());
    QStringList inputIdentities;
    for (const QString& input : inputs) inputIdentities << Identity(input);
    QStringList written;
    for (const auto& [option, file] : Outputs(options)) {
        const QString identity = Identity(file);
        // e.g. --graph r.ini with request r.ini: "--graph r.ini would replace the input r.ini;
        // choose another file".
        if (const qsizetype input = inputIdentities.indexOf(identity); input >= 0)
            return QStringLiteral("%1 %2 would replace the input %3; choose another file").arg(option, file, inputs[input]);
        // Two outputs naming one file are refused at the second, e.g. --png a.png together with
        // --graph a.png.
        if (written.contains(identity))
            return QStringLiteral("%1 %2 names a file another option writes; choose another file").arg(option, file);
        written << identity;
    }
    return QString();
}

}  // namespace

const std::vector<OptionRow>& OptionTable() {
    // Built on first use; FindOption and the parser keep pointers into this vector, which stay
    // valid because it is never changed afterwards.
    static const std::vector<OptionRow> table = MakeTable();
    return table;
}

QString UsageText() {
    QString usage = QStringLiteral(
        "usage: rurozorer-batch [OPTION...] REQUEST.ini\n"
        "       rurozorer-batch --duty [--once] [--spool [--jobs N]]\n"
        "       rurozorer-batch --range DESIGNS.csv --out RESULTS.csv|RESULTS.xlsx [--search] [--jobs N]\n"
        "       rurozorer-batch --compare [--json] [--out RESULTS.csv|RESULTS.xlsx] DESIGN.ini...\n"
        "       rurozorer-batch --help\n"
        "\n"
        "Applies the request's [Parameters] to the main window as a user would, runs the calculation\n"
        "and prints every control as Name=text. Every word after -- is a file, never an option.\n"
        "Options:\n");
    for (const OptionRow& row : OptionTable()) {
        QString form = row.name;
        // The option's form joins its placeholders, e.g. "--jobs N" or "--report KIND FILE.pdf".
        for (const QString& value : row.values) form += QLatin1Char(' ') + value;
        QStringList notes{row.help};
        if (!row.windows.isEmpty()) notes << QStringLiteral("with --window ") + row.windows.join(QLatin1Char('|'));
        if (!row.section.isEmpty()) notes << QStringLiteral("the request needs [%1]").arg(row.section);
        if (row.mayRepeat) notes << QStringLiteral("may be given more than once");
        // Each option prints as two lines: its form, then its help and notes joined by semicolons.
        usage += QStringLiteral("  %1\n        %2\n").arg(form, notes.join(QStringLiteral("; ")));
    }
    usage += QStringLiteral(
        "A row of --range starts from the defaults and takes its cells left to right, as a request takes\n"
        "its lines: a later column can reset what an earlier one set (RadioGroup4=0, the round bottle,\n"
        "sets Edit48 back to 1), so put such columns first; a warning and the row's error column say so.\n"
        "Exit status: 0 done, 1 the calculation or a file failed, 2 arguments refused or the request\n"
        "unreadable.\n");
    return usage;
}

// Returns an empty string on success, otherwise the first message found; options is filled while
// parsing, so after a refusal it may be partly set.
QString ParseArguments(const QStringList& arguments, BatchOptions& options) {
    // "--" ends the options: every word after it is a file, also one that begins with "--".
    const qsizetype endOfOptions = arguments.indexOf(QStringLiteral("--"));
    const QStringList optionWords = endOfOptions < 0 ? arguments : arguments.mid(0, endOfOptions);
    // --help among the option words wins over every other word, even words that would be refused.
    if (optionWords.contains(QStringLiteral("--help"))) {
        options.help = true;
        return QString();
    }
    std::vector<const OptionRow*> given;
    QStringList files;
    // Words after "--" are files whatever they look like; an empty one is refused.
    if (endOfOptions >= 0)
        for (const QString& word : arguments.mid(endOfOptions + 1)) {
            if (word.isEmpty()) return QStringLiteral("an empty argument");
            files << word;
        }
    for (qsizetype i = 0; i < optionWords.size(); ++i) {
        const QString& word = optionWords[i];
        if (!IsOption(word)) {
            if (word.isEmpty()) return QStringLiteral("an empty argument");
            files << word;
            continue;
        }
        const OptionRow* row = FindOption(word);
        if (!row) return QStringLiteral("unknown option %1; see --help").arg(word);
        // Repeats are found by row pointer, so each option may be given once unless its row allows
        // repeats.
        if (!row->mayRepeat && std::find(given.begin(), given.end(), row) != given.end())
            return QStringLiteral("%1 is given twice").arg(word);
        QStringList values;
        for (const QString& valueName : row->values) {
            // A missing word at the end becomes an empty string, so "--graph" last, or "--graph
            // --json", reads "--graph needs FILE.png".
            const QString value = i + 1 < optionWords.size() ? optionWords[i + 1] : QString();
            if (value.isEmpty() || IsOption(value)) return QStringLiteral("%1 needs %2").arg(word, valueName);
            values << value;
            // The consumed value is skipped so it is not read again as an option or a file.
            ++i;
        }
        if (row->check)
            if (const QString wrong = row->check(values); !wrong.isEmpty()) return wrong;
        row->take(options, values);
        given.push_back(row);
        // The names given are kept for CheckRequestFits, which runs after the request is read.
        options.given << row->name;
    }
    // CheckTogether comes first, before bare words are placed; CheckOutputs comes last because it
    // needs the request and design files that PlaceFiles sets.
    if (const QString wrong = CheckTogether(given, options); !wrong.isEmpty()) return wrong;
    if (const QString wrong = PlaceFiles(files, options); !wrong.isEmpty()) return wrong;
    return CheckOutputs(options);
}

// Refuses an option whose row names a section the request lacks, e.g. --pdf with no [Gost9142];
// empty when every given option fits.
QString CheckRequestFits(const BatchOptions& options, const IniFile& request) {
    for (const OptionRow& row : OptionTable())
        if (!row.section.isEmpty() && options.given.contains(row.name) && !request.HasSection(row.section))
            return QStringLiteral("%1 needs a [%2] section in %3").arg(row.name, row.section, options.run.requestFile);
    return QString();
}

}  // namespace rz::batch
