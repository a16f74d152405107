#pragma once
// Duty mode's calculation on a main window: a request's parameters are entered into the window's
// controls, the window's search button is clicked, and the report is made of the results it
// shows. The main window is known only as a window whose controls are found by their component
// names. The duty timer of the application menu and the headless duty station both answer
// requests through here (and DutyInbox).
#include <QByteArray>
#include <QImage>
#include <QString>

#include "reports/RequestAnswering.h"

class QWidget;

namespace rz {

class IniFile;
struct DutySettings;

// "Ошибка режима дежурства: " + message (not translated).
QString DutyErrorText(const QString& message);
// The graph picture as the BMP file of a report. Raises EInOutError.
QByteArray GraphBitmapFile(const QImage& picture);

// Enters the request's [Parameters] into the window as the user would; an error raised by a
// control's handler on the way is raised here.
void ApplyRequestFile(QWidget* form, const IniFile& request);
// Clicks the window's button "Button6" (the optimal diameter search) when it has one; an error
// that ends the search is raised here instead of being shown.
void ClickSearchButton(QWidget* form);
// The caption of the window's label or the text of its edit of that name; empty for anything else.
QString ControlText(QWidget* form, const QString& name);

// The answer to the request found at requestPath, worked out on the window: its parameters
// entered, the search run, the report's nine lines (at the present time) and the picture of Image4
// as a bitmap file (none when the window has no such image or it holds no picture).
DutyAnswer AnswerOnWindow(QWidget* form, const QString& requestPath, const QByteArray& request);
// Writes the report of the window's present results into outputDir (created with missing parents)
// as BottleReport_<time stamp>.txt and .bmp, under the next free number when that name is taken,
// each whole or not at all. Returns the report path without extension.
QString WriteDutyReport(QWidget* form, const QString& requestPath, const QString& outputDir);

// Claims the request at requestPath at once and answers it on the window; never raises.
DutyOutcome ProcessDutyRequest(QWidget* form, const QString& requestPath, const DutySettings& settings);

}  // namespace rz
