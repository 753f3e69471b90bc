#include "editor/FontMapping.h"

#include "platform/report/Color.h"

namespace brov::editor {

calendar::TColor toTColor(const QColor& color)
{
    const QColor c = color.toRgb();
    return report::rgb(c.red(), c.green(), c.blue());
}

QFont toQFont(const calendar::TFont& font)
{
    QFont f(QString::fromStdString(font.name));
    // A size of 0 or below has no point value of its own; such a font shows at
    // the platform's default size.
    f.setPointSize(font.size > 0 ? font.size : (font.size < 0 ? -font.size : 8));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeout);
    return f;
}

calendar::TFont toTFont(const QFont& font, const QColor& color)
{
    calendar::TFont t;
    t.name = font.family().toStdString();
    t.size = font.pointSize() > 0 ? font.pointSize() : 8;
    t.color = toTColor(color);
    t.bold = font.bold();
    t.italic = font.italic();
    t.underline = font.underline();
    t.strikeout = font.strikeOut();
    return t;
}

} // namespace brov::editor
