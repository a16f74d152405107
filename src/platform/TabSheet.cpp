/*
 * A page that adds itself to its tab control and keeps its caption, which setCaption also writes
 * to its tab while the page is there.
 */
#include "platform/TabSheet.h"

namespace rz {

TabSheet::TabSheet(QTabWidget* pageControl, const QString& caption)
    : QWidget(pageControl), pageControl_(pageControl), caption_(caption) {
    pageControl_->addTab(this, caption);
}

void TabSheet::setCaption(const QString& caption) {
    caption_ = caption;
    const int index = pageControl_->indexOf(this);
    if (index >= 0) pageControl_->setTabText(index, caption);
}

}  // namespace rz
