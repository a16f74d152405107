#pragma once
// What a secondary window tells a caller that drives it without a screen (the batch command):
// its state as a JSON object, its drawing as the window shows it, and its file exports.
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QWidget>

namespace rz {

class InspectableWindow {
public:
    virtual ~InspectableWindow() = default;

    // {"class": …, "caption": …, "texts": {…}, "values": {…}} and any further members the window
    // has to tell (placements, a best pattern).
    virtual QJsonObject Inspect() const = 0;
    // The picture of its drawing area at its current size; a null image when it draws nothing.
    virtual QImage Picture() const = 0;
    // Writes the export the batch option names ("dxf", "pattern") to fileName; false when the
    // window has no such export. Raises AppError when writing fails.
    virtual bool Export(const QString& kind, const QString& fileName) {
        (void)kind;
        (void)fileName;
        return false;
    }
    // Takes an option the batch command passes to the window ("best"), before it is described;
    // false when the window has no such option.
    virtual bool TakeOption(const QString& option) {
        (void)option;
        return false;
    }
};

// The JSON members every window reports in the same shape; class and caption are the window's own.
inline QJsonObject WindowDescription(const QWidget* window, const QJsonObject& texts, const QJsonObject& values) {
    QJsonObject description;
    description.insert(QStringLiteral("class"), QString::fromLatin1(window->metaObject()->className()));
    description.insert(QStringLiteral("caption"), window->windowTitle());
    description.insert(QStringLiteral("texts"), texts);
    description.insert(QStringLiteral("values"), values);
    return description;
}

}  // namespace rz
