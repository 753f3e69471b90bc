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
        // The shipped pictures of the build's program folder.
        for (const char* name : {"band_music.wmf", "bv_rose.emf", "flower.wmf"})
            dir.write(std::string("images/") + name, readShipped(std::string("images/") + name));
        dir.write("temp/.keep", "");
    }

    static std::string readShipped(const std::string& name)
    {
        std::string bytes;
        files::readFile(std::string(BROV_PROGRAM_DIR) + "/" + name, bytes);
        return bytes;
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
