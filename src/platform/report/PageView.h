#pragma once
// The widget that shows one page of the preview at a zoom factor, through the
// same painter as print and PDF.

#include "platform/report/Page.h"

#include <QWidget>

namespace brov::report {

class PageView : public QWidget {
    Q_OBJECT
public:
    // Dark space around the sheet, on each side, in pixels.
    static constexpr int kBorder = 12;

    explicit PageView(QWidget* parent = nullptr);
    // page is not owned; it must outlive its use here.
    void setPage(const Page* page);
    // Screen pixels per millimetre of paper.
    void setScale(double pixelsPerMm);
    double scale() const { return scale_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize sheetPixels() const;

    const Page* page_ = nullptr;
    double scale_ = 1.0;
};

} // namespace brov::report
