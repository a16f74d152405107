#pragma once
// The headless duty station: duty mode without a screen or anybody at it. It watches the inbox of
// the [Duty] settings, processes each request exactly as the duty timer of the program does, on
// an offscreen main window made fresh for each request, and never shows a dialog: errors go to
// the error stream and to duty.log in the output folder, and a failed request stays in the inbox
// to be processed again after the interval.
#include <QString>
#include <cstdio>
#include <functional>

#include "reports/RequestWatch.h"

namespace rz {

class DutyStation {
public:
    enum class LookResult {
        Nothing,    // no request in the inbox
        Settling,   // a request that may still be being written: look again soon
        Processed,  // report written, request archived or deleted
        Left,       // report written, but the request could not leave the inbox
        Vanished,   // the request was taken back before it was read
        Failed,     // an error stopped the processing; the request stays in the inbox
    };

    // Works with the [Duty] section of settingsFile (read again at every look); writes progress
    // lines to out and errors to err (and to duty.log).
    DutyStation(QString settingsFile, std::FILE* out, std::FILE* err);

    // One look into the inbox; a request that has settled is processed.
    LookResult LookOnce();
    // Looks at the interval until stopRequested() says so; it is asked only between requests, so
    // a request is never stopped half-way. With once: returns after the first look that finds no
    // request still settling. Returns 1 when once and a request failed or stayed in the inbox,
    // otherwise 0.
    int Run(bool once, const std::function<bool()>& stopRequested);

private:
    // One line "time<TAB>request<TAB>text" on the error stream and in duty.log of the output folder.
    void Log(const QString& outputDir, const QString& requestPath, const QString& text);
    void Print(std::FILE* file, const QString& text);

    QString settingsFile_;
    std::FILE* out_;
    std::FILE* err_;
    RequestWatch watch_;
    int intervalMs_ = 0;
};

// Runs the station as the batch command's --duty: the same settings.ini as the program,
// non-interactive services with the real clock, stopping when stopRequested() says so.
int RunDutyStation(bool once, std::FILE* out, std::FILE* err, const std::function<bool()>& stopRequested);

}  // namespace rz
