/*
 * Makes a widget a page of a tab widget, which holds the caption; the page's index is looked up at
 * each access because it can change.
 */
#include "platform/widgets/TabSheet.h"

#include <QTabWidget>

namespace brov::widgets {

TTabSheet::TTabSheet(QTabWidget* pageControl, const QString& caption) : QWidget(pageControl), pageControl_(pageControl)
{
    pageControl_->addTab(this, caption);
}

QString TTabSheet::caption() const
{
    return pageControl_->tabText(pageControl_->indexOf(this));
}

void TTabSheet::setCaption(const QString& caption)
{
    pageControl_->setTabText(pageControl_->indexOf(this), caption);
}

} // namespace brov::widgets
