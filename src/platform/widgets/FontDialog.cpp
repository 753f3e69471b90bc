/*
 * Offers the stored font and colour to the seam and replaces both together when a choice comes
 * back.
 */
#include "platform/widgets/FontDialog.h"

#include "platform/widgets/DialogSeam.h"

namespace brov::widgets {

bool FontDialog::execute(QWidget* parent)
{
    auto chosen = dialogs().chooseFontAndColor(parent, FontChoice{font, color}, title);
    if (!chosen)
        return false;
    font = chosen->font;
    color = chosen->color;
    return true;
}

} // namespace brov::widgets
