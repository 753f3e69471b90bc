#pragma once
// A desktop of the test's own: the XDG folders point into a temporary folder
// whose MIME associations name a text editor for text/plain and a media player
// for subtitles, and the programs the code starts are recorded, not started.

#include "platform/widgets/PlainTextOpener.h"

#include "TempDir.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brov::test {

class FakeDesktop {
public:
    struct Started {
        QString program;
        QStringList arguments;
    };

    FakeDesktop()
    {
        for (const char* name : kVariables) {
            if (qEnvironmentVariableIsSet(name))
                saved_[name] = qgetenv(name);
            else
                saved_[name] = std::nullopt;
        }
        qputenv("HOME", QByteArray::fromStdString(dir.file("home")));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.file("config")));
        qputenv("XDG_CONFIG_DIRS", QByteArray::fromStdString(dir.file("etc-xdg")));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dir.file("local")));
        qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(dir.file("share")));
        // A desktop that xdg-mime takes as it finds it, with no session to ask.
        qputenv("XDG_CURRENT_DESKTOP", "X-Generic");
        for (const char* name : {"KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID",
                                 "DESKTOP_SESSION", "XDG_MENU_PREFIX"})
            qunsetenv(name);

        program("fake-editor");
        program("fake-player");
        entry("share", "fake-player.desktop", "[Desktop Entry]\nType=Application\nName=Player\nExec=" +
                                                  dir.file("bin/fake-player") + " %U\n");
        setTextEditor("[Desktop Entry]\nType=Application\nName=Editor\nExec=" + dir.file("bin/fake-editor") +
                      " --new-window %F\n");
        dir.write("config/mimeapps.list", "[Default Applications]\ntext/plain=fake-editor.desktop\n"
                                          "application/x-subrip=fake-player.desktop\n");
        widgets::setProcessStarter([this](const QString& program, const QStringList& arguments) {
            started.push_back({program, arguments});
            return startSucceeds;
        });
    }

    ~FakeDesktop()
    {
        widgets::setProcessStarter(nullptr);
        for (const auto& [name, value] : saved_) {
            if (value)
                qputenv(name.c_str(), *value);
            else
                qunsetenv(name.c_str());
        }
    }

    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    // The text editor's desktop file, as the desktop's data folder holds it.
    void setTextEditor(const std::string& content) { entry("share", "fake-editor.desktop", content); }
    // No application for text/plain at all.
    void removeTextEditor()
    {
        std::filesystem::remove(dir.file("share/applications/fake-editor.desktop"));
        dir.write("config/mimeapps.list", "[Default Applications]\napplication/x-subrip=fake-player.desktop\n");
    }
    std::string editorProgram() const { return dir.file("bin/fake-editor"); }

    TempDir dir;
    std::vector<Started> started;
    bool startSucceeds = true;

private:
    static constexpr const char* kVariables[] = {
        "HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP",
        "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "DESKTOP_SESSION",
        "XDG_MENU_PREFIX"};

    // xdg-mime names only applications whose program is there.
    void program(const std::string& name)
    {
        dir.write("bin/" + name, "#!/bin/sh\nexit 0\n");
        std::filesystem::permissions(dir.file("bin/" + name), std::filesystem::perms::owner_all);
    }
    void entry(const std::string& dataDir, const std::string& id, const std::string& content)
    {
        dir.write(dataDir + "/applications/" + id, content);
    }

    std::map<std::string, std::optional<QByteArray>> saved_;
};

} // namespace brov::test
