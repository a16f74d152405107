#pragma once
// One duty-mode request, from the inbox to the report: its parameters are entered into the main
// window's controls, the window's search button is clicked, the report is written and the request
// leaves the inbox. The main window is known only as a window whose controls are found by their
// component names. The duty timer of the application menu and the headless duty station both
// process requests through here.
#include <QByteArray>
#include <QString>

class QWidget;

namespace rz {

class IniFile;
struct DutySettings;

struct DutyOutcome {
    enum class Result {
        Done,      // report written
        Vanished,  // the request was gone before it could be read: nothing was done
        Failed,    // an error stopped the processing; the request stays in the inbox
    };
    Result result = Result::Done;
    QString error;       // Failed: the error's message
    QString reportBase;  // Done: the report files without their extension
    // Done, but the request could not be moved or deleted (it stays and is processed again).
    bool leftInInbox = false;
    QString leftReason;
};

// "Ошибка режима дежурства: " + message (not translated).
QString DutyErrorText(const QString& message);

// Enters the request's [Parameters] into the window as the user would; an error raised by a
// control's handler on the way is raised here.
void ApplyRequestFile(QWidget* form, const IniFile& request);
// Clicks the window's button "Button6" (the optimal diameter search) when it has one; an error
// that ends the search is raised here instead of being shown.
void ClickSearchButton(QWidget* form);
// The caption of the window's label or the text of its edit of that name; empty for anything else.
QString ControlText(QWidget* form, const QString& name);
// Writes BottleReport_<time stamp>.txt into outputDir (created with missing parents), and .bmp of
// the picture of Image4 when the window has that image and it holds a picture. Both files are
// written whole or not at all. Returns the report path without extension.
QString WriteDutyReport(QWidget* form, const QString& requestPath, const QString& outputDir);

// The whole processing of the request at requestPath; never raises.
DutyOutcome ProcessDutyRequest(QWidget* form, const QString& requestPath, const DutySettings& settings);

}  // namespace rz
