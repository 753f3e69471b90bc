#include "editor/FontMapping.h"

#include <QGuiApplication>
#include <QPalette>

namespace brov::editor {

namespace {

// The platform's system colours by index, as palette roles.
QColor systemColor(unsigned index)
{
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 0: return pal.color(QPalette::Button);          // clScrollBar
    case 1: return pal.color(QPalette::Window);          // clBackground
    case 2: return pal.color(QPalette::Highlight);       // clActiveCaption
    case 3: return pal.color(QPalette::Mid);             // clInactiveCaption
    case 4: return pal.color(QPalette::Window);          // clMenu
    case 5: return pal.color(QPalette::Base);            // clWindow
    case 6: return pal.color(QPalette::Shadow);          // clWindowFrame
    case 7: return pal.color(QPalette::WindowText);      // clMenuText
    case 8: return pal.color(QPalette::Text);            // clWindowText
    case 9: return pal.color(QPalette::HighlightedText); // clCaptionText
    case 10:
    case 11: return pal.color(QPalette::Window); // clActiveBorder, clInactiveBorder
    case 12: return pal.color(QPalette::Mid);    // clAppWorkSpace
    case 13: return pal.color(QPalette::Highlight);
    case 14: return pal.color(QPalette::HighlightedText);
    case 15: return pal.color(QPalette::Button);                        // clBtnFace
    case 16: return pal.color(QPalette::Dark);                          // clBtnShadow
    case 17: return pal.color(QPalette::Disabled, QPalette::Text);      // clGrayText
    case 18: return pal.color(QPalette::ButtonText);                    // clBtnText
    case 19: return pal.color(QPalette::WindowText);                    // clInactiveCaptionText
    case 20: return pal.color(QPalette::Light);                         // clBtnHighlight
    case 21: return pal.color(QPalette::Shadow);                        // cl3DDkShadow
    case 22: return pal.color(QPalette::Midlight);                      // cl3DLight
    case 23: return pal.color(QPalette::ToolTipText);                   // clInfoText
    case 24: return pal.color(QPalette::ToolTipBase);                   // clInfoBk
    default: return pal.color(QPalette::WindowText);
    }
}

} // namespace

QColor toQColor(calendar::TColor color)
{
    if ((color & 0xFF000000u) == 0x80000000u)
        return systemColor(color & 0x00FFFFFFu);
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

calendar::TColor toTColor(const QColor& color)
{
    const QColor c = color.toRgb();
    return static_cast<calendar::TColor>(c.red()) | (static_cast<calendar::TColor>(c.green()) << 8) |
           (static_cast<calendar::TColor>(c.blue()) << 16);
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
