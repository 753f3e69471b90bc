#pragma once
// A speed button: a small push button that never takes the keyboard focus, so
// clicking it leaves the focus where it was.

#include <QToolButton>

namespace brov::widgets {

class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);
};

} // namespace brov::widgets
