#pragma once
// The main window and the editor on a program folder of their own, shown as
// at start-up, with every dialog answered by the test.

#include "app/LanguageChoice.h"
#include "app/u_glowne.h"
#include "editor/u_options.h"
#include "platform/files/Files.h"
#include "platform/report/Preview.h"
#include "platform/report/PreviewWindow.h"

#include "ScriptedDialogs.h"
#include "TempDir.h"

#include <QApplication>
#include <QListWidget>
#include <QLocale>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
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
        // The shipped language files, on a Polish system: the start applies
        // polski.lng, which gives the forms their built-in texts again.
        for (const char* lang : {"english", "espanol", "polski"})
            dir.write(std::string("lang/") + lang + ".lng", shipped(std::string("data/lang/") + lang + ".lng"));
        // The program's own translations, as the build lays them out.
        for (const char* code : {"es", "pl"}) {
            const std::string qm = std::string("translations/brovantide_") + code + ".qm";
            dir.write(qm, readShipped(qm));
        }
        app::setSystemLocale(QLocale(QLocale::Polish, QLocale::Poland));
    }

    static std::string shipped(const std::string& relative)
    {
        std::ifstream in(std::string(BROV_SOURCE_DIR) + "/" + relative, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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

    // The main window's month page in its preview: script runs while the
    // preview is open, which closes afterwards.
    void withPreview(const std::function<void(report::PreviewWindow&)>& script)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            report::PreviewWindow* w = report::openPreview();
            ASSERT_NE(w, nullptr);
            script(*w);
            ran = true;
            w->close();
        });
        f_Main->a_PrintPreview->trigger();
        EXPECT_TRUE(ran);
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
        app::setSystemLocale(std::nullopt);
    }
};

} // namespace brov::test
