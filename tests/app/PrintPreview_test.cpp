/*
 * Opens the month preview from the main window by key press or action and checks how often it
 * opens and what the composed page says. The fixture starts the window and creates the page, so
 * these tests do not call start(). A preview is closed by a zero timer that must be queued before
 * the action is triggered, since the timer runs while the preview is open.
 */
#include "MainWindowFixture.h"

#include "page/u_prints.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Preview.h"
#include "platform/widgets/SpinEdit.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

using brov::test::MainWindowTest;

namespace {

class MainWindowPreviewTest : public MainWindowTest {
protected:
    int previews = 0;
    QString lastCaption;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        start();
        f_Print = new Tf_Print();
        // Counts triggers of the action, not windows. The lambda uses the fixture without a
        // context object, which holds because TearDown deletes f_Main, and the connection with it,
        // while the fixture still exists.
        QObject::connect(f_Main->a_PrintPreview, &QAction::triggered, [this] { ++previews; });
    }
    void TearDown() override
    {
        // The preview goes first, then the page, and the base class deletes the main window last.
        brov::report::closePreview();
        delete f_Print;
        f_Print = nullptr;
        MainWindowTest::TearDown();
    }
    // Closes the preview as soon as it shows, noting its caption.
    void closeWhenShown()
    {
        QTimer::singleShot(0, [this] {
            // With no preview open this does nothing, and lastCaption keeps its earlier value.
            if (auto* w = brov::report::openPreview()) {
                lastCaption = w->windowTitle();
                w->close();
            }
        });
    }
    void pressEnter(QWidget* target, Qt::KeyboardModifiers mods)
    {
        // Closing the preview gives the main window back its activation, as the
        // window manager does.
        QApplication::setActiveWindow(f_Main);
        target->setFocus();
        closeWhenShown();
        // sendEvent() delivers at once and does not take ownership, so the event can live on the
        // stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, mods);
        QApplication::sendEvent(target, &press);
    }
};

} // namespace

TEST_F(MainWindowPreviewTest, EnterOpensOnePreviewWithAnyModifier)
{
    struct Case {
        const char* name;
        Qt::KeyboardModifiers mods;
    } cases[] = {{"plain", Qt::NoModifier}, {"shift", Qt::ShiftModifier}, {"ctrl", Qt::ControlModifier},
                 {"alt", Qt::AltModifier}};
    int expected = 0;
    for (const auto& c : cases) {
        f_Main->cb_month->setFocus();
        pressEnter(f_Main->cb_month, c.mods);
        EXPECT_EQ(previews, ++expected) << c.name;
    }
    // From the year field and from the preview button itself: still one each.
    f_Main->se_year->setFocus();
    pressEnter(f_Main->se_year, Qt::NoModifier);
    EXPECT_EQ(previews, ++expected);
    // With the focus on the button, a press handled by both the button and the window would raise
    // the count by two.
    f_Main->b_PrintPreview->setFocus();
    pressEnter(f_Main->b_PrintPreview, Qt::NoModifier);
    EXPECT_EQ(previews, ++expected);
    EXPECT_EQ(lastCaption, " b");
    for (const auto& m : dialogs.messages)
        ADD_FAILURE() << m.text.toStdString();
}

TEST_F(MainWindowPreviewTest, ThePageFollowsTheChosenMonthAndYear)
{
    f_Main->se_year->setText("2025");
    f_Main->cb_month->setCurrentRow(2);
    closeWhenShown();
    f_Main->a_PrintPreview->trigger();
    EXPECT_EQ(f_Print->qr_miech->caption(), "Marzec");
    EXPECT_EQ(f_Print->QRL_rok->caption(), "2025");
    // Row 2 is March; the name counts months from 1 and pads to two digits.
    EXPECT_EQ(f_Print->qr.fileName, "2025-03"); // what the preview's save dialogs propose

    // A year without dates shows the error and leaves the page as it was.
    f_Main->se_year->setText("0");
    // No closing timer is queued here, because the error has to come before a preview opens.
    f_Main->a_PrintPreview->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Invalid argument to date encode.");
    EXPECT_EQ(f_Print->QRL_rok->caption(), "2025");
    EXPECT_EQ(brov::report::openPreview(), nullptr);
}

TEST_F(MainWindowPreviewTest, TheMonthTitleFollowsTheLanguageAndTheWeekdaysStayPolish)
{
    for (const char* name : {"english.lng", "espanol.lng", "polski.lng"}) {
        std::string bytes;
        brov::files::readFile(std::string(BROV_SOURCE_DIR) + "/data/lang/" + name, bytes);
        dir.write(std::string("lang/") + name, bytes);
    }
    struct Case {
        QAction* item;
        const char* january;
    } cases[] = {{f_Main->mi_english, "January"}, {f_Main->mi_espanol, "Enero"}, {f_Main->mi_polski, "Styczeń"}};
    for (const auto& c : cases) {
        c.item->trigger();
        // Fills the page without opening a preview. The month list still stands on January from
        // the start.
        f_Main->ComposePage();
        EXPECT_EQ(f_Print->qr_miech->caption(), QString::fromUtf8(c.january));
        EXPECT_EQ(f_Print->l_Monday->caption(), QString::fromUtf8("poniedziałek"));
        EXPECT_EQ(f_Print->l_Sunday->caption(), "niedziela");
    }
    EXPECT_TRUE(dialogs.messages.empty());
}
