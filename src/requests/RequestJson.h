#pragma once
// The JSON object of a request's outcome: what `rurozorer-batch --json` prints and what the
// server answers for the same design, built in one place so the two cannot differ.
#include <QByteArray>
#include <QJsonObject>

#include "requests/RequestRunner.h"

namespace rz {

// "controls" (the window's texts), "messages", "error", and "window" when one was opened.
QJsonObject RequestOutcomeJson(const RequestOutcome& outcome);
// The object as the batch prints it: indented, UTF-8.
QByteArray RequestOutcomeJsonText(const RequestOutcome& outcome);

}  // namespace rz
