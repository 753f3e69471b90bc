#pragma once
// The effect label: a label whose caption is drawn with a shadow, offset by a
// depth in pixels down and to the right, in a colour of its own. Apart from the
// drawing it is a plain label; its caption is its text.

#include <QColor>
#include <QLabel>

namespace brov::widgets {

class TLabelEffect : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString caption READ text WRITE setText)
public:
    explicit TLabelEffect(QWidget* parent = nullptr);

    int effectDepth() const { return depth_; }
    void setEffectDepth(int pixels);
    QColor shadowColor() const { return shadow_; }
    void setShadowColor(const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int depth_ = 2;
    QColor shadow_ = Qt::gray;
};

} // namespace brov::widgets
