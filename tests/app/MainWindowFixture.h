#pragma once
// The main window and the editor on a program folder of their own, shown as
// at start-up, with every dialog answered by the test.

#include "app/u_glowne.h"
#include "editor/u_options.h"
#include "platform/files/Files.h"

#include "ScriptedDialogs.h"
#include "TempDir.h"

#include <QApplication>
#include <QListWidget>

#include <gtest/gtest.h>

#include <memory>

namespace brov::test {

class MainWindowTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedDialogs dialogs;
    std::string savedFolder = files::programFolder();

    void SetUp() override
    {
        files::setProgramFolder(dir.str());
        dir.write("images/band_music.wmf", "band");
        dir.write("images/bv_rose.emf", "rose");
        dir.write("temp/.keep", "");
    }

    void start()
    {
        f_Main = new Tf_Main();
        f_Options = new Tf_Options();
        f_Main->show();
        QApplication::setActiveWindow(f_Main);
        QApplication::processEvents();
    }

    void TearDown() override
    {
        delete f_Options;
        f_Options = nullptr;
        if (f_Main) {
            f_Main->hide();
            delete f_Main;
        }
        files::setProgramFolder(savedFolder);
    }
};

} // namespace brov::test
