#pragma once
// Runs one request file the way a user would work the main window: its [Parameters] are entered
// into an offscreen main window, the full calculation or the search runs, a window opens through
// its own button, a report is written. The batch command prints what this returns; duty mode and
// the reports use the same road. Nothing is shown and no dialog waits for anybody.
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "platform/IniFile.h"
#include "platform/RequestParameters.h"

namespace rz {

struct RequestRun {
    QString requestFile;
    bool search = false;  // the optimal diameter search instead of the full calculation
    // A window opened by its main-window button after the calculation: one of WindowNames().
    QString window;
    QString pictureFile;  // the opened window's drawing as PNG
    QString graphFile;    // Image4 (the cost graph) as PNG
    QString gostPdf;      // the box strength report, when the request has [Gost9142]
    // A calculation report, one of ReportKinds(), written to reportFile. Its own click of the
    // calculation's button (as the menu command's) is then the run's calculation.
    QString reportKind;
    QString reportFile;
    // Exports of the opened window, (kind, file): ("dxf", …), ("pattern", …).
    std::vector<std::pair<QString, QString>> exports;
    // Options a window reads for itself (as "best" for the palletizer's densest layer).
    QStringList windowOptions;
    // The bottle for the glassworks, of the design the run calculated (the best one after a
    // search): the drawing as DXF and PDF, the model as STL (the glass body).
    QString bottleDxf, bottlePdf, bottleStl;
};

struct RequestOutcome {
    // 0 completed, 1 an error stopped the run or a file asked for could not be written, 2 the
    // request could not be read.
    int exitCode = 0;
    KeyValues controls;      // the main window's controls, then "Gost9142.*" results
    QJsonObject window;      // the opened window's description; empty when none was opened
    QStringList messages;    // message boxes shown on the way
    QString error;           // the message of the error that stopped the run
    QStringList fileErrors;  // files asked for that could not be written after the run
};

// The windows a request can open, by the names the batch command takes.
QStringList WindowNames();
// The calculation reports a request can write: "criterion" and "optimization".
QStringList ReportKinds();

// The request file of a run, read. Raises EInOutError when it is missing, no regular file (a
// folder, a device), unreadable or too large.
IniFile LoadRequest(const QString& requestFile);
// Reads the run's request file and runs it; one that cannot be read is exit code 2.
RequestOutcome RunRequest(const RequestRun& run);
// Runs a request already read.
RequestOutcome RunRequest(const RequestRun& run, const IniFile& request);

}  // namespace rz
