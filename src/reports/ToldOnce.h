#pragma once
// What an unattended station has told about each subject (a request, a claim, a setting), so that
// a failure is told once and again only when it changes. A failure's message often holds a time
// stamp, a claim's id or a report's number (the archive name a move was refused for); those do not
// make it another failure.
//
// Window-free; not shared between threads.
#include <QString>
#include <functional>
#include <map>

namespace rz {

// The message with its time stamps (yyyymmdd_hhnnss, with a following "_<n>"), claim ids and
// report numbers in a claim's name replaced by placeholders: equal for two tellings of one
// failure.
QString SameFailureKey(const QString& text);

class ToldOnce {
public:
    // Whether the text is news about the subject (it is then remembered as told).
    bool IsNews(const QString& subject, const QString& text);
    // The subject is mended or gone: its next failure is news.
    void Forget(const QString& subject) { told_.erase(subject); }
    // Forgets every subject that `keep` says no longer matters.
    void KeepOnly(const std::function<bool(const QString& subject)>& keep);

private:
    std::map<QString, QString> told_;  // subject → key of the failure told last
};

}  // namespace rz
