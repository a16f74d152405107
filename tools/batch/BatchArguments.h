#pragma once
// The batch command's arguments: every option is one row of OptionTable() — its name, the words it
// takes, the windows it fits, whether it may be given twice — and parsing, the checks and the
// usage text all come from that table. A new option is a new row (and, when it needs one, a field
// of BatchOptions or RequestRun to put its value in).
//
// Everything that cannot be done is refused before anything runs: an unknown option, a missing
// value (the next word an option, or empty), a single option given twice, an option that does not
// fit the window or the mode, an option that needs a section the request does not have.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "requests/RequestRunner.h"

namespace rz {
class IniFile;
}

namespace rz::batch {

// The most worker threads --jobs takes: more than any machine's cores, few enough to start.
inline constexpr int kMostJobs = 256;

struct BatchOptions {
    RequestRun run;
    bool help = false;  // print the usage and exit 0
    bool json = false;
    bool duty = false;  // the headless duty station instead of one request
    bool once = false;  // the station looks once and ends
    bool spool = false; // the station serves every request file of its inbox on worker threads
    QString range;      // --range: the table of designs, its results written to `out`
    QString out;
    int jobs = 0;              // worker threads of the range run or the spool; 0: one per core
    bool compare = false;      // --compare: the design files given instead of a request
    QStringList compareFiles;  // the design files of --compare
    QStringList given;         // the options given, by name
};

// One option.
struct OptionRow {
    // What the command does; --duty, --range and --compare choose theirs, a request file the
    // first.
    enum class Mode {
        Request,  // one request file
        Duty,     // --duty
        Range,    // --range
        Compare,  // --compare
    };
    QString name;         // "--graph"
    QStringList values;   // the words it takes, as the usage names them ("FILE.png"); none: a flag
    QStringList windows;  // the windows of --window it fits; empty: it needs no window
    bool mayRepeat = false;
    QList<Mode> modes{Mode::Request};  // the modes it goes with
    QString section;  // a section the request must have ("Gost9142"); empty: none
    QString help;     // one line for --help
    // Why its values cannot be taken (a window that does not exist); empty when they can. None: any.
    std::function<QString(const QStringList&)> check;
    // Puts the option's values into the options.
    std::function<void(BatchOptions&, const QStringList&)> take;
};

const std::vector<OptionRow>& OptionTable();

// The usage: the forms of the command and one line per option of the table.
QString UsageText();
// Parses and checks the arguments (the program's name left out). Returns an empty text, or the
// one-line reason for refusing them. --help anywhere asks for the usage and nothing else.
QString ParseArguments(const QStringList& arguments, BatchOptions& options);
// The checks that need the request: the sections the options need. Empty, or the reason.
QString CheckRequestFits(const BatchOptions& options, const IniFile& request);

}  // namespace rz::batch
