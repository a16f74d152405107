#pragma once
// The headless duty station: duty mode without a screen or anybody at it. It watches the inbox of
// the [Duty] settings and answers each request exactly as the duty timer of the program does
// (DutyInbox), on an offscreen main window made fresh for each request, and never shows a dialog:
// what goes wrong goes to the error stream and to duty.log in the output folder. A request that
// failed stays in the inbox to be answered again after the interval; a failure, of a request or of
// the inbox, is logged once until it changes.
#include <QString>
#include <cstdio>
#include <functional>
#include <memory>

#include "reports/DutyInbox.h"

namespace rz {

class DutyStation {
public:
    enum class LookResult {
        Nothing,    // nothing answered, nothing wrong
        Settling,   // a request that may still be being written: look again soon
        Processed,  // a request was answered, and left the inbox
        Failed,     // something failed or stays in the inbox (and no request is settling)
    };

    // Works with the [Duty] section of settingsFile (read again at every look); writes progress
    // lines to out and errors to err (and to duty.log).
    DutyStation(QString settingsFile, std::FILE* out, std::FILE* err);

    // One look into the inbox; a request that has settled is answered.
    LookResult LookOnce();
    // Looks at the interval until stopRequested() says so; it is asked only between requests, so
    // a request is never stopped half-way. With once: returns after the first look that finds no
    // request still settling. Returns 1 when once and something failed or stayed in the inbox,
    // or a line could not be written to duty.log; otherwise 0.
    int Run(bool once, const std::function<bool()>& stopRequested);

private:
    DutyAnswer Calculate(const QString& requestPath, const QByteArray& request);
    void Tell(const DutyEvent& event);
    // One line "time<TAB>request<TAB>text" on the error stream and in duty.log of the output folder.
    void Log(const QString& requestPath, const QString& text);

    QString settingsFile_;
    std::FILE* out_;
    std::FILE* err_;
    DutySettings settings_;
    std::unique_ptr<DutyInbox> inbox_;
    bool answered_ = false;
    bool failed_ = false;     // a look of this run failed
    bool logFailed_ = false;  // a line of this run could not be written to duty.log
    int intervalMs_ = 0;
};

// Runs the station as the batch command's --duty: the same settings.ini as the program,
// non-interactive services with the real clock, stopping when stopRequested() says so.
int RunDutyStation(bool once, std::FILE* out, std::FILE* err, const std::function<bool()>& stopRequested);

}  // namespace rz
