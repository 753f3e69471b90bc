#pragma once
// An image control: draws its picture at the picture's own size from the top
// left corner, neither stretched nor centred, so a larger picture is cut off.

#include <QImage>
#include <QWidget>

namespace brov::widgets {

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);
    void clear();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace brov::widgets
