#pragma once
// One page of a tab control. The page carries its own caption, shown on its
// tab, so that the page can be found and renamed by its name like any other
// component of a form.

#include <QString>
#include <QWidget>

class QTabWidget;

namespace brov::widgets {

class TTabSheet : public QWidget {
    Q_OBJECT
public:
    // Adds the page as the last tab of pageControl.
    TTabSheet(QTabWidget* pageControl, const QString& caption);

    QString caption() const;
    void setCaption(const QString& caption);

private:
    QTabWidget* pageControl_;
};

} // namespace brov::widgets
