/*
 * Checks that a font and colour dialog gives back the choice it was given, and what it makes of
 * sizes typed by hand. The dialogs are not opened on screen: setChoice fills them and choice reads
 * them back, so anything they could not hold would return changed.
 */
#include "platform/widgets/FontColorDialog.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using brov::widgets::FontChoice;
using brov::widgets::FontColorDialog;

namespace {

FontChoice make(const char* face, int points, QColor color, bool bold, bool italic, bool underline, bool strike)
{
    QFont f{QString::fromUtf8(face)};
    f.setPointSize(points);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strike);
    return {f, color};
}

TEST(FontColorDialog, GivesBackWhatItWasGiven)
{
    // The faces need not be installed, as QFont::family() returns the name asked for and not the
    // substitute. The sizes run far past common ones.
    const FontChoice cases[] = {
        make("Liberation Sans", 10, QColor(0, 0, 0), false, false, false, false),
        make("SF Intellivised Outline", 46, QColor(255, 0, 0), true, false, false, true),
        make("A Face Nobody Has", 7, QColor(0, 0, 128), false, true, true, false),
        make("Liberation Serif", 500, QColor(1, 2, 3), true, true, true, true), // a colour off the list
        make("Liberation Mono", 100000, QColor(0, 255, 0), false, false, false, false),
    };
    for (const auto& c : cases) {
        FontColorDialog dialog;
        dialog.setChoice(c);
        const FontChoice back = dialog.choice();
        const QString name = c.font.family();
        EXPECT_EQ(back.font.family(), c.font.family()) << name.toStdString();
        EXPECT_EQ(back.font.pointSize(), c.font.pointSize()) << name.toStdString();
        EXPECT_EQ(back.font.bold(), c.font.bold()) << name.toStdString();
        EXPECT_EQ(back.font.italic(), c.font.italic()) << name.toStdString();
        EXPECT_EQ(back.font.underline(), c.font.underline()) << name.toStdString();
        EXPECT_EQ(back.font.strikeOut(), c.font.strikeOut()) << name.toStdString();
        // Compares plain RGB values, since QColor's own comparison also looks at how the colour
        // was specified.
        EXPECT_EQ(back.color.rgb(), c.color.rgb()) << name.toStdString();
    }
}

TEST(FontColorDialog, SizesFromOnePointUpAreTakenAndNoneBelow)
{
    struct Case {
        const char* typed;
        int points;
    } cases[] = {{"1", 1}, {"72", 72}, {"4000", 4000}, {"0", 8}, {"", 8}};
    for (const auto& c : cases) {
        FontColorDialog dialog;
        // Starting from 12 shows that "0" and an empty field give the fixed size 8 and not the
        // size set before.
        dialog.setChoice(make("Liberation Sans", 12, Qt::black, false, false, false, false));
        dialog.size->lineEdit()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog.choice().font.pointSize(), c.points) << c.typed;
    }
}

} // namespace
