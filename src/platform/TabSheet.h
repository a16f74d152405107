#pragma once
// A page of a tab control whose caption is the text of its tab.
#include <QTabWidget>
#include <QWidget>

namespace rz {

class TabSheet : public QWidget {
    Q_OBJECT
public:
    TabSheet(QTabWidget* pageControl, const QString& caption);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

private:
    QTabWidget* pageControl_;
    QString caption_;
};

}  // namespace rz
