// From the editor to the printed page: a holidays file, a font, a margin picture
// and a month background chosen in the editor show on the composed page.

#include "EditorFixture.h"

#include "page/u_prints.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QImage>
#include <QPushButton>

using brov::test::EditorTest;

// Both tests drive the editor through its own widgets and then look at the page that the main
// window composes from the result. The answers to the file and font dialogs are queued in the seam
// before the button that asks for them is clicked. OK carries the editor's copy into the theme, so
// ComposePage has to come after it. The page is a local Tf_Print that the global f_Print points to
// while the test runs, and the checks read its pictures and its list of report items.
TEST_F(EditorTest, ChoicesInTheEditorReachTheComposedPage)
{
    Tf_Print print;
    f_Print = &print;
    const std::string images = std::string(BROV_PROGRAM_DIR) + "/images/";
    QImage sky(40, 28, QImage::Format_RGB32);
    sky.fill(QColor(220, 235, 255));
    ASSERT_TRUE(sky.save(QString::fromStdString(dir.file("sky.bmp")), "BMP"));
    // Months count from 0 here as in day_table, so row 4 is May and the list's fifth entry.
    f_Main->cb_month->setCurrentRow(4); // May

    openEditor();
    seam.files.push_back(QString::fromStdString(std::string(BROV_SOURCE_DIR) + "/data/holidays/polska.hln"));
    ed().b_LoadNationalHolidays->click();
    chooseMonth(4);
    EXPECT_EQ(grid().cell(1, 3), QString::fromUtf8("Święto Konstytucji 3 Maja"));

    ed().cb_Fonts->setCurrentIndex(1); // holidays
    // Qt emits activated when a user picks an entry, not when setCurrentIndex is called, so the
    // test has to emit it for the editor to take the choice.
    emit ed().cb_Fonts->activated(1);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSize(40);
    seam.fontChoices.push_back(brov::widgets::FontChoice{font, QColor(0, 128, 0)});
    ed().b_FontChange->click();

    ed().cb_Pictures->setCurrentIndex(0); // left margin
    emit ed().cb_Pictures->activated(0);
    seam.files.push_back(QString::fromStdString(images + "flower.wmf"));
    ed().b_PictureChange->click();

    seam.files.push_back(QString::fromStdString(dir.file("sky.bmp")));
    ed().b_SetBackgroundPicture->click();
    ed().b_OK->click();
    ASSERT_EQ(messages(), "");

    f_Main->ComposePage();
    // The page names the pictures under temp/, not under the folders they were picked from; the
    // file names stay the same.
    EXPECT_EQ(print.qri_left->picture().fileName(), QString::fromStdString(dir.file("temp/flower.wmf")));
    EXPECT_EQ(print.bg_img->picture().fileName(), QString::fromStdString(dir.file("temp/sky.bmp")));
    bool constitution = false, greenThird = false;
    // The two flags work differently: constitution stays true after one match, while greenThird is
    // assigned anew at each label "3" in Liberation Serif, so the last such label decides.
    for (const auto& item : print.qr.items()) {
        auto* l = dynamic_cast<const brov::report::Label*>(item.get());
        if (!l || l->tag() != 1000)
            continue;
        constitution = constitution || l->caption() == QString::fromUtf8("Święto Konstytucji 3 Maja");
        if (l->caption() == "3" && l->font().name == "Liberation Serif")
            greenThird = l->font().color == brov::report::rgb(0, 128, 0) && l->font().size == 40;
    }
    EXPECT_TRUE(constitution);
    EXPECT_TRUE(greenThird);
    f_Print = nullptr;
}

// A national-holidays file with a formula that does not parse: once the
// message is confirmed, the rest of the file is in the copy, the grid and,
// after OK, on the page, however the months are browsed in between.
TEST_F(EditorTest, HolidaysLoadedBeforeTheFormulaMessageReachThePage)
{
    Tf_Print print;
    f_Print = &print;
    std::string file = shipped("data/holidays/polska.hln");
    const std::string monday = "expr=@_eastersunday+1";
    ASSERT_NE(file.find(monday), std::string::npos);
    // Without its final 1 the formula ends in an operator with no right operand, which the parser
    // rejects.
    file.replace(file.find(monday), monday.size(), "expr=@_eastersunday+");
    dir.write("mine/polska.hln", file);
    const QString pracy = QString::fromUtf8("Święto Pracy");
    const QString konstytucji = QString::fromUtf8("Święto Konstytucji 3 Maja");
    f_Main->se_year->setText("2042");
    f_Main->cb_month->setCurrentRow(4); // May

    openEditor();
    ed().b_ClearNationalHolidays->click();
    seam.files.push_back(QString::fromStdString(dir.file("mine/polska.hln")));
    ed().b_LoadNationalHolidays->click();
    ASSERT_EQ(seam.messages.size(), 1u);
    // In the interface language of the fixture's window.
    const QString report = QCoreApplication::translate("NationalHolidays", "Invalid holiday formula in %1, section [%2]: %3");
    // The report names the file, the section and the formula as it stands in the file, before
    // Easter's date is put in.
    EXPECT_EQ(seam.messages[0].text,
              report.arg(QString::fromStdString(dir.file("mine/polska.hln")), "4", "@_eastersunday+"));
    EXPECT_EQ(grid().cell(1, 1), pracy);
    EXPECT_EQ(grid().cell(1, 3), konstytucji);
    chooseMonth(5);
    // Easter 2042 is on 6 April and Corpus Christi comes 60 days later, on 5 June, hence row 5 of
    // month 5.
    EXPECT_EQ(grid().cell(1, 5), QString::fromUtf8("Boże Ciało"));
    chooseMonth(4);
    EXPECT_EQ(grid().cell(1, 1), pracy);
    EXPECT_EQ(grid().cell(1, 3), konstytucji);
    EXPECT_EQ(copy().day_table[4][0].text, pracy.toStdString());
    EXPECT_EQ(copy().day_table[4][2].text, konstytucji.toStdString());
    ed().b_OK->click();
    EXPECT_EQ(theme().day_table[4][2].kind, "n");

    f_Main->ComposePage();
    QStringList captions;
    for (const auto& item : print.qr.items())
        if (auto* l = dynamic_cast<const brov::report::Label*>(item.get()); l && l->tag() == 1000)
            captions << l->caption();
    EXPECT_TRUE(captions.contains(pracy)) << captions.join('|').toStdString();
    EXPECT_TRUE(captions.contains(konstytucji)) << captions.join('|').toStdString();
    // Still the one message from the load: neither browsing the months, nor OK, nor composing the
    // page reports the formula again.
    EXPECT_EQ(seam.messages.size(), 1u) << messages().toStdString();
    f_Print = nullptr;
}
