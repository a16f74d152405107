#pragma once
// A temporary folder that is the current folder while it lives (bottle.ini and the reports a test
// writes land there); the folder that was current before comes back when it goes.
#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace rz::test {

class WorkingFolder {
public:
    WorkingFolder() : previous_(QDir::currentPath()) {
        if (folder_.isValid()) QDir::setCurrent(folder_.path());
    }
    ~WorkingFolder() { QDir::setCurrent(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    bool isValid() const { return folder_.isValid(); }
    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
    QString previous_;
};

}  // namespace rz::test
