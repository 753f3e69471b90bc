/*
 * Checks that the font and colour dialog gives back the choice it was given and fills its lists
 * properly. setChoice loads a FontChoice into the controls and choice reads one out of them;
 * between the two, the tests look at the controls or type into them directly, without showing the
 * dialog. The last test works on Qt's font database, which the whole process shares, so it takes
 * its altered font out again.
 */
#include "platform/widgets/FontColorDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

using brov::widgets::FontChoice;
using brov::widgets::FontColorDialog;

namespace {

FontChoice make(const char* face, int points, QColor color, bool bold, bool italic, bool underline, bool strike)
{
    // QFont keeps the family name it is asked for even if no such font is installed, so a made-up
    // face can be compared by name afterwards.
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
        // The dialog starts at 12 points, so the 8 expected for "0" and for an empty field is a
        // fixed fallback and not the size that was set before.
        dialog.setChoice(make("Liberation Sans", 12, Qt::black, false, false, false, false));
        dialog.size->lineEdit()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog.choice().font.pointSize(), c.points) << c.typed;
    }
}

// The dialog opens on the font it is given: its face and size are the
// entries chosen in the lists, not the lists' first entries.
TEST(FontColorDialog, OpensWithTheGivenFaceAndSizeChosenInTheirLists)
{
    // This dialog only supplies the expected positions, which depend on the fonts installed. The
    // dialogs under test have to list the same entries in the same order.
    FontColorDialog probe;
    ASSERT_GT(probe.face->count(), 2);
    // The last entry is used because a list left at its first entry would then fail the test.
    const QString last = probe.face->itemText(probe.face->count() - 1);
    struct Case {
        QString face;
        int points;
        int faceIndex; // -1: no entry is chosen, the text stands as typed
        int sizeIndex;
    } const cases[] = {
        {last, 14, probe.face->count() - 1, probe.size->findText("14")},
        {last.toLower(), 72, probe.face->count() - 1, probe.size->findText("72")},
        {QStringLiteral("A Face Nobody Has"), 13, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face.toStdString());
        FontColorDialog dialog;
        dialog.setChoice(make(c.face.toUtf8().constData(), c.points, Qt::black, true, true, false, false));
        EXPECT_EQ(dialog.face->currentIndex(), c.faceIndex);
        // In the lower-case row the index points at the matching entry while the text keeps the
        // spelling that was given.
        EXPECT_EQ(dialog.face->currentText(), c.face);
        EXPECT_EQ(dialog.size->currentIndex(), c.sizeIndex);
        EXPECT_EQ(dialog.size->currentText(), QString::number(c.points));
        EXPECT_TRUE(dialog.bold->isChecked());
        EXPECT_TRUE(dialog.italic->isChecked());
    }
}

// The font file with another maker in its OS/2 table: the same family from a
// second foundry, as a system with two packagings of one font has it.
QByteArray withVendor(QByteArray font, const char vendor[4])
{
    const auto* data = reinterpret_cast<const uchar*>(font.constData());
    const int tables = qFromBigEndian<quint16>(data + 4);
    // A font file has a 12-byte header and then one 16-byte record per table, so the record for i
    // = 3 starts at byte 60.
    for (int i = 0; i < tables; ++i) {
        const uchar* record = data + 12 + 16 * i;
        // Bytes 8 to 11 of the record hold the table's offset from the start of the file, and the
        // maker's four characters stand 58 bytes into the table. font.data() detaches from the
        // caller's shared bytes, which stay unchanged; data and record then still point into the
        // old block, kept alive by the caller's array.
        if (std::memcmp(record, "OS/2", 4) == 0)
            std::memcpy(font.data() + qFromBigEndian<quint32>(record + 8) + 58, vendor, 4);
    }
    return font;
}

TEST(FontColorDialog, ListsEachFamilyOnceSortedWithThePageFonts)
{
    const QString folder = QStringLiteral(BROV_PROGRAM_DIR "/fonts/");
    QFile page(folder + "sfintellivised.ttf");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray bytes = page.readAll();
    ASSERT_GE(QFontDatabase::addApplicationFont(folder + "sfintellivisedoutline.ttf"), 0);
    ASSERT_GE(QFontDatabase::addApplicationFontFromData(bytes), 0);
    const int second = QFontDatabase::addApplicationFontFromData(withVendor(bytes, "TEST"));
    ASSERT_GE(second, 0);
    // Qt adds the foundry in brackets when several offer the same family. Without two such names
    // here, the checks below would pass without testing anything.
    ASSERT_GE(QFontDatabase::families().filter("SF Intellivised [").size(), 2) << "the fixture has two foundries";

    FontColorDialog dialog;
    QStringList faces;
    for (int i = 0; i < dialog.face->count(); ++i)
        faces << dialog.face->itemText(i);
    // The list has been copied by now, so the altered font can go before the checks, and a failed
    // one cannot leave it to later tests.
    QFontDatabase::removeApplicationFont(second);

    QStringList sorted = faces;
    sorted.sort(Qt::CaseInsensitive);
    sorted.removeDuplicates();
    EXPECT_EQ(faces.join(" | ").toStdString(), sorted.join(" | ").toStdString()) << "sorted, each once";
    EXPECT_EQ(faces.filter("[").join(" | ").toStdString(), "") << "no foundry names";
    for (const char* family : {"SF Intellivised", "SF Intellivised Outline", "Liberation Sans"})
        EXPECT_EQ(faces.count(QLatin1String(family)), 1) << family;
}

} // namespace
