#pragma once
// The font of a report item: size in points on paper, colour in the stored form.

#include "platform/report/Color.h"

#include <QString>

namespace brov::report {

struct Font {
    QString name = QStringLiteral("Arial");
    int size = 10; // points on paper
    TColor color = clWindowText;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int charset = 1; // kept for the template; Qt's text is Unicode throughout
    bool operator==(const Font&) const = default;
};

} // namespace brov::report
