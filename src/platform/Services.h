#pragma once
// What the program asks of its surroundings: message boxes, the save and folder dialogs, opening a
// document, modal showing, the clock and the screen. Tests replace the real implementation
// with a recording one so that no test ever blocks on a dialog.
#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;
class QDialog;

namespace rz {

// Plain: no icon; Information and Error: the icon of that kind.
enum class MessageKind { Plain, Information, Error };
// The answer to a question with the buttons Yes, No and Cancel; closing the box is Cancel.
enum class Answer { Yes, No, Cancel };

class Services {
public:
    virtual ~Services() = default;

    // A message box with one OK button.
    virtual void ShowMessage(QWidget* parent, const QString& text, MessageKind kind) = 0;
    // Asks for a file name to save to; an empty result means the user cancelled.
    virtual QString AskSaveFileName(QWidget* parent, const QString& title, const QString& suggestedName,
                                    const QString& filter, const QString& defaultExtension) = 0;
    // Asks for an existing folder, starting at startFolder; an empty result means the user cancelled.
    virtual QString AskFolder(QWidget* parent, const QString& title, const QString& startFolder) = 0;
    // Asks for an existing file to open; an empty result means the user cancelled.
    virtual QString AskOpenFileName(QWidget* parent, const QString& title, const QString& filter) = 0;
    // A question with the buttons Yes, No and Cancel.
    virtual Answer AskYesNoCancel(QWidget* parent, const QString& text) = 0;
    // Opens the file with the application the system associates with it.
    virtual bool OpenDocument(const QString& path) = 0;
    // Shows a window modally and returns its result code.
    virtual int ShowModal(QDialog* dialog) = 0;
    virtual std::uint64_t TickCountMs() = 0;
    // Local date and time, for time stamps in file names and reports.
    virtual QDateTime Now() = 0;
    virtual void SleepMs(int ms) = 0;
    // The screen's work area and pixels per inch for a window.
    virtual QRect ScreenWorkArea(QWidget* window) = 0;
    virtual int ScreenDpi(QWidget* window) = 0;
};

// The services in force; the Qt implementation until SetServices replaces it.
Services& services();
// Installs other services (tests); nullptr restores the Qt implementation.
void SetServices(Services* replacement);

// Shorthands.
void ShowMessage(const QString& text, QWidget* parent = nullptr);
void ShowErrorMessage(const QString& text, QWidget* parent = nullptr);

}  // namespace rz
