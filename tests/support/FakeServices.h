#pragma once
// Recording services for tests: dialogs are answered from queues, nothing blocks.
#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>

#include "platform/Services.h"

namespace rz::test {

struct ShownMessage {
    QString text;
    MessageKind kind;
};

class FakeServices : public Services {
public:
    FakeServices() { SetServices(this); }
    ~FakeServices() override { SetServices(nullptr); }

    std::vector<ShownMessage> messages;
    QStringList saveDialogTitles;
    std::deque<QString> saveAnswers;  // empty queue: the user cancels
    QStringList openedDocuments;
    // Called with each modal window instead of running its loop; returns the result code.
    std::function<int(QDialog*)> onModal = [](QDialog*) { return 0; };
    int modalCount = 0;
    std::uint64_t tick = 0;
    QRect workArea{0, 0, 1920, 1040};
    int dpi = 96;

    QStringList MessageTexts() const {
        QStringList texts;
        for (const auto& m : messages) texts << m.text;
        return texts;
    }

    void ShowMessage(QWidget*, const QString& text, MessageKind kind) override { messages.push_back({text, kind}); }
    QString AskSaveFileName(QWidget*, const QString& title, const QString&, const QString&, const QString&) override {
        saveDialogTitles << title;
        if (saveAnswers.empty()) return QString();
        QString answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    bool OpenDocument(const QString& path) override {
        openedDocuments << path;
        return true;
    }
    int ShowModal(QDialog* dialog) override {
        ++modalCount;
        return onModal(dialog);
    }
    std::uint64_t TickCountMs() override { return tick; }
    void SleepMs(int ms) override { tick += static_cast<std::uint64_t>(ms); }
    QRect ScreenWorkArea(QWidget*) override { return workArea; }
    int ScreenDpi(QWidget*) override { return dpi; }
};

}  // namespace rz::test
