// The fonts tab, the pictures tab and the month backgrounds of the editor.

#include "EditorFixture.h"

#include "editor/FontMapping.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/TabSheet.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using brov::test::EditorTest;
using brov::widgets::FontChoice;

namespace {

// Builds the scripted answer of a font dialog, which gives font and colour together because QFont
// has no colour.
FontChoice choice(const char* face, int points, QColor color, bool bold = false, bool underline = false)
{
    QFont f{QString::fromUtf8(face)};
    f.setPointSize(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return {f, color};
}

TEST_F(EditorTest, EachFontEntryShowsItsFontInThePreview)
{
    // TColor keeps red in its lowest byte: 0x0000FF is shown as QColor(255, 0, 0) and 0x800000 as
    // QColor(0, 0, 128). Of the four flags the first is bold, the third underline and the last
    // strikeout.
    theme().font_weekday = {"SF Intellivised", 46, 0x000000, false, false, false, false};
    theme().font_holiday = {"Liberation Serif", 30, 0x0000FF, true, true, false, false};
    theme().font_user_holiday = {"Liberation Mono", 12, 0x800000, false, false, true, true};
    theme().font_forenames = {"Arial", 10, 0x00FF00, false, false, false, false};
    openEditor();
    struct Case {
        // Index in the font list: 0 weekday, 1 holiday, 2 own holiday, 3 forenames.
        int entry;
        const char* caption;
        const char* family;
        int points;
        QColor color;
        bool bold;
        bool strikeout;
    } cases[] = {
        {0, "SF Intellivised, 46", "SF Intellivised", 46, QColor(0, 0, 0), false, false},
        {1, "Liberation Serif, 30", "Liberation Serif", 30, QColor(255, 0, 0), true, false},
        {2, "Liberation Mono, 12", "Liberation Mono", 12, QColor(0, 0, 128), false, true},
        {3, "Arial, 10", "Arial", 10, QColor(0, 255, 0), false, false},
    };
    for (const auto& c : cases) {
        ed().cb_Fonts->setCurrentIndex(c.entry);
        // Qt sends activated only for a user's choice, not for setCurrentIndex, so the test sends
        // it itself.
        emit ed().cb_Fonts->activated(c.entry);
        EXPECT_EQ(ed().gb_FontDescription->title(), c.caption);
        const QFont shown = ed().p_FontPreview->font();
        EXPECT_EQ(shown.family(), c.family) << c.caption;
        EXPECT_EQ(shown.pointSize(), c.points) << c.caption;
        EXPECT_EQ(shown.bold(), c.bold) << c.caption;
        EXPECT_EQ(shown.strikeOut(), c.strikeout) << c.caption;
        EXPECT_EQ(ed().p_FontPreview->fontColor(), c.color) << c.caption;
        EXPECT_EQ(ed().p_FontPreview->caption(), "12");
    }
    // Showing the editor again starts on the weekday font.
    ed().b_Cancel->click();
    openEditor();
    // The loop ended on entry 3, so index 0 can only come from the new showing.
    EXPECT_EQ(ed().cb_Fonts->currentIndex(), 0);
    EXPECT_EQ(ed().gb_FontDescription->title(), "SF Intellivised, 46");
}

// Asks the font dialog twice, first without an answer and then with one, and compares copy and
// theme after each step.
TEST_F(EditorTest, TheFontDialogChangesOnlyTheCopyUntilOk)
{
    theme().font_holiday = {"SF Intellivised Outline", 46, 0x0000FF, false, false, false, false};
    openEditor();
    ed().cb_Fonts->setCurrentIndex(1);
    emit ed().cb_Fonts->activated(1);

    // Cancelled: nothing changes.
    ed().b_FontChange->click();
    // The dialog must open with the font and colour of the selected entry, even though it is then
    // cancelled.
    ASSERT_EQ(seam.fontRequests.size(), 1u);
    EXPECT_EQ(seam.fontRequests[0].font.family(), "SF Intellivised Outline");
    EXPECT_EQ(seam.fontRequests[0].font.pointSize(), 46);
    EXPECT_EQ(seam.fontRequests[0].color, QColor(255, 0, 0));
    EXPECT_EQ(copy().font_holiday, theme().font_holiday);
    EXPECT_EQ(ed().gb_FontDescription->title(), "SF Intellivised Outline, 46");

    // Confirmed: the copy, the preview and the caption take the whole font.
    seam.fontChoices.push_back(choice("Liberation Serif", 72, QColor(0, 128, 0), true, true));
    ed().b_FontChange->click();
    // Bold and underline were chosen, so the first and third flags are set. The green of 128 sits
    // in the middle byte, which gives 0x008000.
    const brov::calendar::TFont expected{"Liberation Serif", 72, 0x008000, true, false, true, false};
    EXPECT_EQ(copy().font_holiday, expected);
    EXPECT_EQ(ed().gb_FontDescription->title(), "Liberation Serif, 72");
    EXPECT_EQ(ed().p_FontPreview->font().family(), "Liberation Serif");
    EXPECT_EQ(ed().p_FontPreview->fontColor(), QColor(0, 128, 0));
    // The theme must still differ here; otherwise the check after OK would prove nothing.
    EXPECT_NE(theme().font_holiday, expected);
    EXPECT_EQ(copy().font_weekday, theme().font_weekday) << "only the selected entry's font";

    ed().b_OK->click();
    EXPECT_EQ(theme().font_holiday, expected);
}

TEST_F(EditorTest, ACancelledEditorKeepsTheThemesFont)
{
    openEditor();
    // A copy by value, so it stays the old font even if the theme were changed later.
    const auto before = theme().font_user_holiday;
    ed().cb_Fonts->setCurrentIndex(2);
    emit ed().cb_Fonts->activated(2);
    seam.fontChoices.push_back(choice("Liberation Mono", 9, Qt::black));
    ed().b_FontChange->click();
    ed().b_Cancel->click();
    EXPECT_EQ(theme().font_user_holiday, before);
    openEditor();
    // Opening again fills the copy from the theme, so the font chosen before Cancel does not come
    // back.
    EXPECT_EQ(copy().font_user_holiday, before);
}

TEST_F(EditorTest, AChosenPictureIsCopiedIntoTempUnderItsBareName)
{
    // The mixed case of the name shows that it is stored and copied with its letters unchanged.
    writePicture("images/Kwiat.BMP", 40, 30);
    openEditor();
    // Entry 1 is the holiday picture and entry 0 the left margin, which must keep its name below.
    ed().cb_Pictures->setCurrentIndex(1);
    emit ed().cb_Pictures->activated(1);
    seam.files.push_back(QString::fromStdString(dir.file("images/Kwiat.BMP")));
    ed().b_PictureChange->click();

    ASSERT_EQ(seam.requests.size(), 1u);
    const auto& request = seam.requests[0];
    EXPECT_EQ(request.folder, QString::fromStdString(dir.file("images/")));
    // Compared as a whole, including the repeated JPEG entries, so any change in the list or its
    // order fails here.
    EXPECT_EQ(request.filter,
              "All (*.jpg;*.jpeg;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|"
              "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|JPEG Image File (*.jpg)|*.jpg|"
              "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
              "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
    // The dialog may return a name that no file has; the editor has to cope with that itself.
    EXPECT_FALSE(request.mustExist);
    EXPECT_TRUE(static_cast<bool>(request.preview));

    EXPECT_EQ(copy().picture_holiday, "Kwiat.BMP");
    EXPECT_EQ(copy().picture_left, theme().picture_left);
    EXPECT_EQ(dir.read("temp/Kwiat.BMP"), dir.read("images/Kwiat.BMP"));
    EXPECT_EQ(ed().gb_PictureDescription->title(), "Kwiat.BMP");
    EXPECT_EQ(ed().i_PicturePreview->picture().size(), QSize(40, 30));
    // The dialog keeps the name for the next time.
    ed().b_PictureChange->click();
    EXPECT_EQ(seam.requests[1].fileName, QString::fromStdString(dir.file("images/Kwiat.BMP")));

    EXPECT_NE(theme().picture_holiday, "Kwiat.BMP");
    ed().b_OK->click();
    EXPECT_EQ(theme().picture_holiday, "Kwiat.BMP");
}

// In all three cases the name is stored, whether or not the picture can be shown. What differs is
// the preview: a missing file empties it without a message, while a file that cannot be read gives
// a message and leaves the old picture.
TEST_F(EditorTest, PicturesThatCannotBeShown)
{
    dir.write("images/notes.txt", "text");
    dir.write("images/broken.jpg", "no jpeg");
    struct Case {
        const char* name;
        const char* chosen;
        const char* stored;
        const char* error;
    } cases[] = {
        {"a typed name of no file", "images/missing.bmp", "missing.bmp", ""},
        {"an unknown extension", "images/notes.txt", "notes.txt", "Unknown picture file extension (.txt)"},
        {"damaged data", "images/broken.jpg", "broken.jpg", "JPEG error #53."},
    };
    for (const auto& c : cases) {
        // Gives the preview a known 8 by 8 picture at the start of each case, so that keeping it
        // and emptying it can be told apart.
        writePicture("temp/shown.bmp", 8, 8);
        theme().picture_left = "shown.bmp";
        // messages() joins everything shown so far, so the error of one case would otherwise turn
        // up in the next.
        seam.messages.clear();
        openEditor();
        ASSERT_EQ(ed().gb_PictureDescription->title(), "shown.bmp");
        seam.files.push_back(QString::fromStdString(dir.file(c.chosen)));
        ed().b_PictureChange->click();
        EXPECT_EQ(copy().picture_left, c.stored) << c.name;
        EXPECT_EQ(messages(), c.error) << c.name;
        // Tests the first character: an empty string stands for no expected error.
        if (*c.error) {
            // The preview and its caption keep what they showed.
            EXPECT_EQ(ed().gb_PictureDescription->title(), "shown.bmp") << c.name;
            EXPECT_EQ(ed().i_PicturePreview->picture().size(), QSize(8, 8)) << c.name;
        } else {
            EXPECT_EQ(ed().gb_PictureDescription->title(), "") << c.name;
            EXPECT_TRUE(ed().i_PicturePreview->picture().isNull()) << c.name;
        }
        // Cancel keeps the stored name out of the theme.
        ed().b_Cancel->click();
    }
}

TEST_F(EditorTest, CancellingOrClearingAPictureKeepsTheFileInTemp)
{
    writePicture("temp/left.bmp", 5, 5);
    theme().picture_left = "left.bmp";
    openEditor();
    EXPECT_EQ(ed().gb_PictureDescription->title(), "left.bmp");

    ed().b_PictureChange->click(); // cancelled
    EXPECT_EQ(copy().picture_left, "left.bmp");
    EXPECT_EQ(ed().gb_PictureDescription->title(), "left.bmp");

    // Clearing must also work on an entry that has no picture left, without a message.
    for (int i = 0; i < 2; ++i) { // the second time the name is empty already
        ed().b_PictureClear->click();
        EXPECT_EQ(copy().picture_left, "");
        EXPECT_EQ(ed().gb_PictureDescription->title(), "");
        EXPECT_TRUE(ed().i_PicturePreview->picture().isNull());
    }
    // Clearing removes the name from the copy and leaves the file where it is.
    EXPECT_TRUE(brov::files::fileExists(dir.file("temp/left.bmp")));
    EXPECT_TRUE(seam.messages.empty()) << messages().toStdString();
}

TEST_F(EditorTest, APictureNamedInOtherLettersIsFoundInTemp)
{
    // The file and the theme's entry differ only in the capital letter. The lookup has to ignore
    // case even where the file system does not, and the caption keeps the spelling of the theme.
    writePicture("temp/Lewy.bmp", 6, 6);
    theme().picture_left = "lewy.bmp";
    openEditor();
    EXPECT_EQ(ed().gb_PictureDescription->title(), "lewy.bmp");
    EXPECT_EQ(ed().i_PicturePreview->picture().size(), QSize(6, 6));
}

TEST_F(EditorTest, ThePreviewDrawsThePictureAtItsOwnSizeAndCutsIt)
{
    // Larger than the preview of 311 by 590 in both directions, so it has to be cut on the right
    // and at the bottom.
    writePicture("temp/big.bmp", 400, 700, Qt::magenta);
    theme().picture_left = "big.bmp";
    openEditor();
    // The preview's tab is brought to the front and events are run, so that the layout has given
    // the preview its size before it is grabbed.
    ed().PageControl1->setCurrentWidget(ed().ts_Pictures);
    QApplication::processEvents();
    const QImage source(QString::fromStdString(dir.file("temp/big.bmp")));
    const QImage shown = ed().i_PicturePreview->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(311, 590));
    // The marked corner pixel shows that the picture starts at the top left, neither centred nor
    // shifted.
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::magenta));
    // The gradient exposes scaling: the last visible pixel at x = 310 has red 310 * 255 / 399 =
    // 198, whereas a picture shrunk to fit would show about 255 there.
    for (QPoint p : {QPoint(310, 589), QPoint(155, 300), QPoint(1, 1)})
        EXPECT_EQ(shown.pixelColor(p), source.pixelColor(p)) << p.x() << "," << p.y();
}

TEST_F(EditorTest, TheMonthBackgroundFollowsTheGridsMonth)
{
    writePicture("images/marzec.jpg", 3, 3);
    // Index 3 is April. It serves as the neighbour that must survive the changes made to March.
    theme().bg[3] = "kwiecien.bmp";
    openEditor();
    EXPECT_EQ(ed().opd_OpenPictureBG.initialDir, "images") << "until the grid is double-clicked";
    chooseMonth(2);
    seam.files.push_back(QString::fromStdString(dir.file("images/marzec.jpg")));
    ed().b_SetBackgroundPicture->click();
    ASSERT_EQ(seam.requests.size(), 1u);
    EXPECT_EQ(seam.requests[0].folder, "images");
    EXPECT_EQ(copy().bg[2], "marzec.jpg");
    EXPECT_EQ(ed().l_BGPicutreName->text(), "marzec.jpg");
    EXPECT_EQ(dir.read("temp/marzec.jpg"), dir.read("images/marzec.jpg"));
    // The eleven other months must equal the theme, so the choice went to the month in the grid
    // and nowhere else.
    for (size_t m = 0; m < 12; ++m) {
        if (m != 2) {
            EXPECT_EQ(copy().bg[m], theme().bg[m]) << m;
        }
    }

    // The label follows each change of month: April shows its stored name, May has none and shows
    // an empty text.
    chooseMonth(3);
    EXPECT_EQ(ed().l_BGPicutreName->text(), "kwiecien.bmp");
    chooseMonth(4);
    EXPECT_EQ(ed().l_BGPicutreName->text(), "");

    // A typed name of no file is taken; the label shows it all the same.
    chooseMonth(2);
    seam.files.push_back(QString::fromStdString(dir.file("images/nowhere.bmp")));
    ed().b_SetBackgroundPicture->click();
    EXPECT_EQ(ed().l_BGPicutreName->text(), "nowhere.bmp");

    ed().b_ClearBGPicture->click();
    // Only the name of March is dropped; its earlier file stays in temp.
    EXPECT_EQ(copy().bg[2], "");
    EXPECT_EQ(ed().l_BGPicutreName->text(), "");
    EXPECT_TRUE(brov::files::fileExists(dir.file("temp/marzec.jpg")));

    // After a double click on the grid the dialog starts in the program's images.
    doubleClick(1, 1);
    // Closes the cell editor that a double click in the text column can open, before the button is
    // used.
    grid().hideEditor();
    ed().b_SetBackgroundPicture->click();
    EXPECT_EQ(seam.requests.back().folder, QString::fromStdString(dir.file("images/")));
    ed().b_OK->click();
    // OK takes over the cleared March as well, and April comes through untouched.
    EXPECT_EQ(theme().bg[2], "");
    EXPECT_EQ(theme().bg[3], "kwiecien.bmp");
}

} // namespace
