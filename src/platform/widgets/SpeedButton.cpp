/*
 * Sets up a tool button that shows text only and refuses focus.
 */
#include "platform/widgets/SpeedButton.h"

namespace brov::widgets {

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

} // namespace brov::widgets
