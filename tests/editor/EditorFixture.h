#pragma once
// The theme editor over a started main window on a program folder of its own.
// The editor is shown as the edit action shows it, but without its modal loop,
// so a test can type, click and look between the steps. Every dialog is
// answered by the test, the font dialog with its colour too.

#include "app/MainWindowFixture.h"

#include "editor/u_options.h"
#include "platform/widgets/NewInplaceEdit.h"
#include "platform/widgets/StringAlignGrid.h"
#include "platform/widgets/SpinEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTest>

#include <deque>
#include <filesystem>
#include <optional>

#include <ostream>

// Readable failures for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace brov::test {

// The editor's tests answer its font dialog through the scripted seam too.
using EditorDialogs = ScriptedDialogs;

class EditorTest : public MainWindowTest {
protected:
    EditorDialogs seam; // replaces the main window fixture's seam while it lives

    void SetUp() override
    {
        // The window faces of the forms, as the program maps them at start.
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        MainWindowTest::SetUp();
        // The shipped pictures of the fixture are no real pictures: without
        // them the default theme names pictures that temp/ does not hold.
        std::filesystem::remove(dir.file("images/band_music.wmf"));
        std::filesystem::remove(dir.file("images/bv_rose.emf"));
        start();
        f_Main->se_year->setText("2025");
    }

    Tf_Options& ed() { return *f_Options; }
    calendar::ttheme& theme() { return f_Main->theme; }
    calendar::ttheme& copy() { return f_Main->edit_theme; }
    widgets::TStringAlignGrid& grid() { return *f_Options->sag_Holidays; }

    // What the edit action does before its modal loop.
    void openEditor()
    {
        {
            const QSignalBlocker quiet(f_Options->cb_Holidays);
            f_Options->cb_Holidays->setCurrentIndex(f_Main->cb_month->currentRow());
        }
        f_Options->show();
        QApplication::setActiveWindow(f_Options);
        QApplication::processEvents();
    }

    // The user picks month m (0 = January) in the editor's month list.
    void chooseMonth(int m)
    {
        f_Options->cb_Holidays->setFocus();
        f_Options->cb_Holidays->setCurrentIndex(m);
        emit f_Options->cb_Holidays->activated(m);
    }

    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    }
    // Types text into whatever has the focus, one key a character (the focus
    // may move on the way: the first key opens a cell's editor).
    void type(const QString& text)
    {
        for (QChar c : text) {
            QWidget* w = QApplication::focusWidget();
            if (c.unicode() < 0x80)
                QTest::keyClick(w, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Types into the cell of the grid; the first key opens its editor.
    void typeInto(int col, int row, const QString& text)
    {
        grid().setFocus();
        grid().setCurrentCell(col, row);
        type(text);
    }
    void doubleClick(int col, int row)
    {
        QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, grid().cellRect(col, row).center());
    }

    // Any message boxes shown, joined.
    QString messages() const
    {
        QStringList all;
        for (const auto& m : seam.messages)
            all << m.text;
        return all.join(" | ");
    }

    // A real picture file of w by h pixels, its top-left pixel fill and the
    // rest a gradient, so size and position show.
    void writePicture(const std::string& name, int w, int h, QColor fill = Qt::blue)
    {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixelColor(x, y, QColor((x * 255) / std::max(1, w - 1), (y * 255) / std::max(1, h - 1), 128));
        image.setPixelColor(0, 0, fill);
        const std::string path = dir.file(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(image.save(QString::fromStdString(path)));
    }
};

} // namespace brov::test
