#pragma once
// A duty request answered by the calculation library, without a window: its [Parameters] entered
// into a parameter set as the main window takes them, the full calculation and the diameter
// search, and the report the duty station writes from its window — the same text and the same
// graph picture. Safe on several threads at once.
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include "reports/RequestAnswering.h"

namespace rz {

struct RequestSearchAnswer {
    DutyAnswer answer;
    QStringList messages;  // what the window would have shown in a message box, in order
};

// Answers the request found at requestPath with its bytes. blankGraph is the main window's graph
// picture before any search (its size and format); the report's time is `now`.
RequestSearchAnswer AnswerRequestBySearch(const QString& requestPath, const QByteArray& request,
                                          const QImage& blankGraph, const QDateTime& now);

}  // namespace rz
