#pragma once
// A panel: a filled rectangle with an outer and an inner bevel and a caption
// drawn in the middle in the panel's own font and font colour.

#include <QColor>
#include <QFrame>
#include <QString>

namespace brov::widgets {

class TPanel : public QFrame {
    Q_OBJECT
public:
    enum class Bevel { None, Lowered, Raised };

    explicit TPanel(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& color);
    void setBevels(Bevel outer, Bevel inner);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QColor color_;
    QColor fontColor_;
    Bevel outer_ = Bevel::Raised;
    Bevel inner_ = Bevel::None;
};

} // namespace brov::widgets
