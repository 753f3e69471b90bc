/*
 * Converts colours between their numeric value and the text kept in settings files. Both
 * directions scan the same constant table, so a named value written by ColorToString comes back
 * unchanged through StringToColor. Numbers are the fallback in both.
 */
#include "calendar/Colors.h"

#include "platform/text/Format.h"
#include "platform/text/Text.h"

#include <array>
#include <utility>

namespace brov::calendar {

namespace {

struct NamedColor {
    const char* name;
    TColor value;
};

// Sets the top bit, which keeps system colours apart from plain ones: sys(8) is 0x80000008,
// clWindowText.
constexpr TColor sys(TColor n)
{
    return 0x80000000u + n;
}

// No value occurs twice, so the first match is the only one. The array size must equal the number
// of entries, since a spare slot would hold a null name.
constexpr std::array<NamedColor, 42> kColors{{
    {"clBlack", 0x000000},   {"clMaroon", 0x000080}, {"clGreen", 0x008000},   {"clOlive", 0x008080},
    {"clNavy", 0x800000},    {"clPurple", 0x800080}, {"clTeal", 0x808000},    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},  {"clRed", 0x0000FF},    {"clLime", 0x00FF00},    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},    {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},   {"clWhite", 0xFFFFFF},
    {"clScrollBar", sys(0)}, {"clBackground", sys(1)}, {"clActiveCaption", sys(2)},
    {"clInactiveCaption", sys(3)}, {"clMenu", sys(4)}, {"clWindow", sys(5)}, {"clWindowFrame", sys(6)},
    {"clMenuText", sys(7)}, {"clWindowText", sys(8)}, {"clCaptionText", sys(9)},
    {"clActiveBorder", sys(10)}, {"clInactiveBorder", sys(11)}, {"clAppWorkSpace", sys(12)},
    {"clHighlight", sys(13)}, {"clHighlightText", sys(14)}, {"clBtnFace", sys(15)},
    {"clBtnShadow", sys(16)}, {"clGrayText", sys(17)}, {"clBtnText", sys(18)},
    {"clInactiveCaptionText", sys(19)}, {"clBtnHighlight", sys(20)}, {"cl3DDkShadow", sys(21)},
    {"cl3DLight", sys(22)}, {"clInfoText", sys(23)}, {"clInfoBk", sys(24)},
    {"clNone", 0x1FFFFFFF},
}};

} // namespace

std::string ColorToString(TColor value)
{
    for (const auto& c : kColors)
        if (c.value == value)
            return c.name;
    return format("$%08X", static_cast<unsigned>(value));
}

TColor StringToColor(std::string_view text)
{
    for (const auto& c : kColors)
        if (text::sameTextAZ(c.name, text))
            return c.value;
    // Reached only when no name matches. The cast wraps a negative number: -1 becomes 0xFFFFFFFF.
    return static_cast<TColor>(text::strToInt(text));
}

} // namespace brov::calendar
