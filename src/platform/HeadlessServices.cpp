/*
 * Stands in for the interactive services, recording what the program would show or ask and
 * answering from queues the caller fills beforehand. Each Ask method logs its title or text, then
 * pops the front answer. Once a queue is empty it gives an empty string, or Cancel for questions.
 * Time only moves when SleepMs advances the tick.
 */
#include "platform/HeadlessServices.h"

namespace rz {

// previous_ is taken from services() before SetServices(this), so the destructor can put back
// whatever was in force.
HeadlessServices::HeadlessServices() : previous_(&services()) { SetServices(this); }

// Restores what was in force before, so that services may nest (a test around a batch run).
HeadlessServices::~HeadlessServices() { SetServices(previous_); }

// Only the texts are returned, in the order they were shown; the kinds stay in messages.
QStringList HeadlessServices::MessageTexts() const {
    QStringList texts;
    for (const auto& m : messages) texts << m.text;
    return texts;
}

void HeadlessServices::ShowMessage(QWidget*, const QString& text, MessageKind kind) {
    messages.push_back({text, kind});
}

QString HeadlessServices::AskSaveFileName(QWidget*, const QString& title, const QString&, const QString&,
                                          const QString&) {
    saveDialogTitles << title;
    if (saveAnswers.empty()) return QString();
    QString answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

QString HeadlessServices::AskFolder(QWidget*, const QString& title, const QString&) {
    folderDialogTitles << title;
    if (folderAnswers.empty()) return QString();
    QString answer = folderAnswers.front();
    folderAnswers.pop_front();
    return answer;
}

QString HeadlessServices::AskOpenFileName(QWidget*, const QString& title, const QString&) {
    openDialogTitles << title;
    if (openAnswers.empty()) return QString();
    QString answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}

Answer HeadlessServices::AskYesNoCancel(QWidget*, const QString& text) {
    questions << text;
    if (questionAnswers.empty()) return Answer::Cancel;
    const Answer answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
}

// The path is recorded even when documentsOpen is false, so a test can see the attempt and its
// failure.
bool HeadlessServices::OpenDocument(const QString& path) {
    openedDocuments << path;
    return documentsOpen;
}

// Every modal window is counted. If onModal has been cleared to an empty function, the result is
// 0.
int HeadlessServices::ShowModal(QDialog* dialog) {
    ++modalCount;
    return onModal ? onModal(dialog) : 0;
}

}  // namespace rz
