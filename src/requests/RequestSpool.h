#pragma once
// The spool: duty mode for a whole inbox on every core. Every request file "*.ini" in the input
// folder of the [Duty] settings is answered once, oldest first, by worker threads that run the
// calculation library (RequestSearch): the report of request r17.ini is r17.txt with r17.bmp in the
// output folder (r17_2.txt … when the name is taken), the same text and picture the one-name
// station writes; then the request is archived or deleted as the settings say. Claims, report
// names, the answering and the log are the station's (RequestClaim, ReportSlot, RequestAnswering,
// DutyLog), so that spools may share folders, a killed spool's claims are answered again under
// the same report name, and what goes wrong is told once.
//
// A request is taken once it has not changed for the station's settling time and no program holds
// it open for writing. A request whose answer failed is tried again at the next look, an interval
// later (not in the same look), without calculating again when only its report could not be
// written; its failure is logged once until it changes. An entry named "*.ini" that is no regular
// file (a folder, a link, a pipe) is named in the log once and left alone.
#include <QImage>
#include <QString>
#include <cstdio>
#include <functional>

#include "reports/DutySettings.h"

namespace rz {

struct SpoolRun {
    int jobs = 1;       // worker threads
    bool once = false;  // serve until the inbox holds nothing more to try, then return
    QImage blankGraph;  // the main window's graph picture before a search (see RequestSearch)
};

// Serves the inbox of the [Duty] section of settingsFile (read again at every look) until
// stopRequested() says so (asked between looks; answers under way are finished), or, with once,
// until a look finds nothing more to try. Prints "report <base>.txt" lines to out and errors to
// err and duty.log of the output folder. Returns 1 when once and something failed or stays in the
// inbox, or a line could not be written to duty.log; otherwise 0.
int RunSpool(const QString& settingsFile, const SpoolRun& run, std::FILE* out, std::FILE* err,
             const std::function<bool()>& stopRequested);

// The main window's graph picture before a search, blank, made on this (the interface) thread.
QImage MainWindowGraphPicture();

// The batch command's --duty --spool: the program's settings.ini, `jobs` workers (0: one per
// core), the graph picture of an offscreen main window.
int RunRequestSpool(bool once, int jobs, std::FILE* out, std::FILE* err, const std::function<bool()>& stopRequested);

}  // namespace rz
