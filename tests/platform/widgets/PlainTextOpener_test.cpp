/*
 * Checks how a file is handed to the desktop's text editor, from finding a desktop entry to
 * starting the command. The PlainTextOpener tests call openAsPlainText on a FakeDesktop and read
 * the program and arguments from its started list. The DesktopEntry tests take the steps singly:
 * find looks up an id, read parses one file, and commandFor puts the path into the Exec line.
 * Throughout, the path has to arrive whole, whatever characters it holds.
 */
#include "platform/widgets/DesktopEntry.h"
#include "platform/widgets/PlainTextOpener.h"
#include "platform/text/Error.h"

#include "FakeDesktop.h"

#include <gtest/gtest.h>

#include <ostream>

using brov::test::FakeDesktop;
using brov::widgets::DesktopEntry;
using brov::widgets::openAsPlainText;

// gtest finds PrintTo through the namespace of the argument's type, which for Qt's classes is the
// global one, so this function has to stay outside the unnamed namespace below. The brackets show
// where each argument begins and ends.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral("] [")).toStdString() << ']';
}

namespace {

// Names a shell would take apart or expand.
const char* const kAwkwardName = "my holidays; $(touch x) `y` 'q' \"d\" & %f.hln";

TEST(PlainTextOpener, AFileThatLooksLikeSubtitlesGoesToTheTextEditorAsOneArgument)
{
    FakeDesktop desktop;
    const std::string files[] = {"polska.hln", kAwkwardName};
    for (const std::string& name : files) {
        desktop.dir.write("data/" + name, "[1]\r\nm=1\r\nd=1\r\nname=Nowy Rok\r\n");
        const QString path = QString::fromStdString(desktop.dir.file("data/" + name));
        // One desktop serves both files, so the record of the previous start has to go before the
        // count is checked.
        desktop.started.clear();
        openAsPlainText(path);
        ASSERT_EQ(desktop.started.size(), 1u) << name;
        EXPECT_EQ(desktop.started[0].program, QString::fromStdString(desktop.editorProgram())) << name;
        EXPECT_EQ(desktop.started[0].arguments, QStringList({"--new-window", path})) << name;
    }
}

TEST(PlainTextOpener, NoTextEditorOrOneThatDoesNotStartIsAnError)
{
    const QString path = QStringLiteral("/data/polska.hln");
    {
        FakeDesktop desktop;
        desktop.startSucceeds = false;
        try {
            openAsPlainText(path);
            ADD_FAILURE() << "no error";
        } catch (const brov::Error& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to start " + desktop.editorProgram() + " to open /data/polska.hln");
        }
    }
    {
        FakeDesktop desktop;
        desktop.removeTextEditor();
        try {
            openAsPlainText(path);
            ADD_FAILURE() << "no error";
        } catch (const brov::Error& e) {
            EXPECT_STREQ(e.what(), "No application for plain text (text/plain) is set on this desktop to open "
                                   "/data/polska.hln");
        }
        EXPECT_TRUE(desktop.started.empty()) << "the subtitles player is never asked";
    }
}

TEST(DesktopEntry, ExecLinesGiveTheProgramAndItsArgumentsWithThePathAsOneArgument)
{
    // The name itself contains %f, so codes have to be expanded in a single pass: a second one
    // would put the path into itself.
    const QString path = QString::fromUtf8(kAwkwardName);
    // The row with escapes passes through three layers. Eight backslashes in the C++ literal are
    // four in the file, two once the file's string escapes are resolved, and one after the quoting
    // rules of the Exec line. A path takes the place of a file code, or goes last if there is none
    // outside quotes.
    struct Case {
        const char* name;
        const char* entry; // the lines after [Desktop Entry]
        QStringList command;
    } cases[] = {
        {"a file code", "Exec=editor %f", {"editor", path}},
        {"a list code", "Exec=editor --new %F", {"editor", "--new", path}},
        {"URL codes take the path too", "Exec=editor %U", {"editor", path}},
        {"no file code: the path goes last", "Exec=editor -n", {"editor", "-n", path}},
        {"a code inside an argument", "Exec=editor --file=%f", {"editor", "--file=" + path}},
        {"quoted arguments keep their blanks and escapes",
         "Exec=\"/opt/My Editor/ed\" \"a \\\\\\\\ \\\\\" \\\\$ \\\\`\" %f",
         {"/opt/My Editor/ed", "a \\ \" $ `", path}},
        {"a code in quotes is text, so the path goes last", "Exec=sh -c \"ed %f\"", {"sh", "-c", "ed %f", path}},
        {"percent signs, icon, name and dropped codes",
         "Name=Ed\nIcon=ed-icon\nExec=ed %i %c 100%% %d %N %f", {"ed", "--icon", "ed-icon", "Ed", "100%", path}},
        {"the string escapes of the file", "Exec=ed\\s-x %f", {"ed", "-x", path}},
        {"a terminal program runs in the terminal", "Terminal=true\nExec=vim %F",
         {"x-terminal-emulator", "-e", "vim", path}},
        {"localised and other groups are not the Exec line",
         "Exec[pl]=wrong\nExec=right %f\n[Desktop Action New]\nExec=also-wrong", {"right", path}},
    };
    brov::test::TempDir dir;
    for (const auto& c : cases) {
        dir.write("e.desktop", std::string("[Desktop Entry]\nType=Application\n") + c.entry + "\n");
        auto entry = DesktopEntry::read(QString::fromStdString(dir.file("e.desktop")));
        ASSERT_TRUE(entry) << c.name;
        EXPECT_EQ(entry->commandFor(path), c.command) << c.name;
    }
    // None of these leaves a program to run, so read gives no entry. With "Exec=%f" the opened
    // file itself would otherwise take the program's place.
    for (const char* content : {"[Desktop Entry]\nName=No Exec\n", "[Other]\nExec=ed\n", "",
                                "[Desktop Entry]\nExec=\n", "[Desktop Entry]\nExec=%f\n", "[Desktop Entry]\nExec=\"\" %f\n"}) {
        dir.write("e.desktop", content);
        EXPECT_FALSE(DesktopEntry::read(QString::fromStdString(dir.file("e.desktop")))) << content;
    }
    EXPECT_FALSE(DesktopEntry::read(QString::fromStdString(dir.file("none.desktop"))));
}

TEST(DesktopEntry, IdsAreFoundInTheUsersDataFolderFirstAndInVendorFolders)
{
    FakeDesktop desktop;
    desktop.dir.write("share/applications/both.desktop", "[Desktop Entry]\nExec=system\n");
    desktop.dir.write("local/applications/both.desktop", "[Desktop Entry]\nExec=user\n");
    desktop.dir.write("share/applications/kde/kate.desktop", "[Desktop Entry]\nExec=kate\n");
    // "both.desktop" exists in the local and the shared folder, and the local one wins. A dash in
    // an id can stand for a subfolder: "kde-kate.desktop" is found as kde/kate.desktop.
    struct Case {
        const char* id;
        const char* program; // nullptr: not found
    } cases[] = {{"both.desktop", "user"}, {"kde-kate.desktop", "kate"}, {"missing.desktop", nullptr}};
    for (const auto& c : cases) {
        auto entry = DesktopEntry::find(QString::fromLatin1(c.id));
        if (!c.program) {
            EXPECT_FALSE(entry) << c.id;
            continue;
        }
        ASSERT_TRUE(entry) << c.id;
        // These Exec lines have no file code, so the path is added at the end and the first
        // element is the program alone.
        EXPECT_EQ(entry->commandFor(QStringLiteral("/f")).first(), QString::fromLatin1(c.program)) << c.id;
    }
}

} // namespace
