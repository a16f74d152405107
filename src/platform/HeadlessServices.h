#pragma once
// Services for running without anybody at the screen (the batch command, the headless duty
// station, the tests): messages are recorded, save and folder dialogs are answered from queues (none
// left: cancelled), documents are never opened, modal windows are handed to a hook instead of running
// their loop, and the clock can be fixed.
#include <QDateTime>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "platform/Services.h"

namespace rz {

struct ShownMessage {
    QString text;
    MessageKind kind;
};

class HeadlessServices : public Services {
public:
    // Installs itself as the services in force for its lifetime.
    HeadlessServices();
    ~HeadlessServices() override;
    HeadlessServices(const HeadlessServices&) = delete;
    HeadlessServices& operator=(const HeadlessServices&) = delete;

    std::vector<ShownMessage> messages;
    QStringList saveDialogTitles;
    std::deque<QString> saveAnswers;  // empty queue: the user cancels
    QStringList folderDialogTitles;
    std::deque<QString> folderAnswers;  // empty queue: the user cancels
    QStringList openDialogTitles;
    std::deque<QString> openAnswers;  // empty queue: the user cancels
    QStringList questions;
    std::deque<Answer> questionAnswers;  // empty queue: Cancel
    QStringList openedDocuments;
    bool documentsOpen = true;  // false: no application opens documents
    // Called with each modal window, while it exists, instead of running its loop; returns the
    // result code.
    std::function<int(QDialog*)> onModal = [](QDialog*) { return 0; };
    int modalCount = 0;
    std::uint64_t tick = 0;
    QDateTime fixedNow;  // invalid: the real clock
    QRect workArea{0, 0, 1920, 1040};
    int dpi = 96;

    QStringList MessageTexts() const;

    void ShowMessage(QWidget* parent, const QString& text, MessageKind kind) override;
    QString AskSaveFileName(QWidget* parent, const QString& title, const QString& suggestedName, const QString& filter,
                            const QString& defaultExtension) override;
    QString AskFolder(QWidget* parent, const QString& title, const QString& startFolder) override;
    QString AskOpenFileName(QWidget* parent, const QString& title, const QString& filter) override;
    Answer AskYesNoCancel(QWidget* parent, const QString& text) override;
    bool OpenDocument(const QString& path) override;
    int ShowModal(QDialog* dialog) override;
    std::uint64_t TickCountMs() override { return tick; }
    QDateTime Now() override { return fixedNow.isValid() ? fixedNow : QDateTime::currentDateTime(); }
    void SleepMs(int ms) override { tick += static_cast<std::uint64_t>(ms); }
    QRect ScreenWorkArea(QWidget*) override { return workArea; }
    int ScreenDpi(QWidget*) override { return dpi; }

private:
    Services* previous_;
};

}  // namespace rz
