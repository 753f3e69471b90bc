// Which folder the program writes config.ini and temp/ in. Each case runs in a
// child process of a user who cannot write every folder of the case: nobody
// when the tests run as root (who can write anything), else the user running
// them, the write bits of those folders removed.

#include "platform/files/Files.h"
#include "platform/files/Folders.h"

#include "OtherUser.h"
#include "TempDir.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace brov::files;
namespace fs = std::filesystem;

namespace {

// In a child process of otherUser() with HOME and XDG_DATA_HOME as given (a
// null xdg: unset), on programFolder: the writable folder, the config.ini read
// before anything is written, and the one read after writableConfigFile(),
// one a line.
std::string decideAsChild(const std::string& programFolder, const std::string& home, const char* xdg)
{
    int out[2];
    if (::pipe(out) != 0)
        return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        if (brov::test::runningAsRoot() &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
             ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(3);
        ::setenv("HOME", home.c_str(), 1);
        if (xdg)
            ::setenv("XDG_DATA_HOME", xdg, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        setProgramFolder(programFolder);
        std::string answer = writableFolder() + "\n" + configFile() + "\n";
        writableConfigFile();
        answer += configFile() + "\n";
        const bool written = ::write(out[1], answer.data(), answer.size()) == ssize_t(answer.size());
        ::_exit(written ? 0 : 4);
    }
    ::close(out[1]);
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed";
    return answer;
}

} // namespace

TEST(Folders, TheWritableFolderIsTheProgramFolderWhenTheUserCanWriteItElseTheUsersDataFolder)
{
    const struct {
        const char* what;
        std::vector<const char*> readOnly; // below the case's folder
        const char* xdg;                   // "@" stands for the case's folder
        const char* writable;              // below the case's folder
    } cases[] = {
        {"a folder the user can write", {}, nullptr, "prog/"},
        {"a folder the user cannot write", {"prog"}, nullptr, "home/.local/share/brovantide/"},
        {"a folder whose temp/ the user cannot write", {"prog/temp"}, nullptr, "home/.local/share/brovantide/"},
        {"XDG_DATA_HOME set", {"prog"}, "@xdg/", "xdg/brovantide/"},
        {"XDG_DATA_HOME that is no absolute path", {"prog"}, "xdg", "home/.local/share/brovantide/"},
        {"no data folder can be made", {"prog", "home"}, nullptr, "prog/"},
    };
    const std::string shipped = "[main]\nname=Shipped\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        brov::test::TempDir dir;
        fs::permissions(dir.str(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        dir.write("prog/config.ini", shipped);
        for (const char* sub : {"prog", "prog/temp", "home", "xdg"})
            brov::test::giveToOtherUser(dir.file(sub));
        for (const char* sub : c.readOnly)
            fs::permissions(dir.file(sub), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                               fs::perms::others_exec);
        std::string xdg = c.xdg ? c.xdg : "";
        if (xdg.starts_with('@'))
            xdg = dir.str() + xdg.substr(1);

        const std::string writable = dir.file(c.writable);
        EXPECT_EQ(decideAsChild(dir.file("prog/"), dir.file("home/"), c.xdg ? xdg.c_str() : nullptr),
                  writable + "\n" + dir.file("prog/config.ini") + "\n" + writable + "config.ini\n");
        EXPECT_TRUE(directoryExists(writable + "temp"));
        // The user's config.ini starts as the one the install ships.
        std::string config;
        EXPECT_TRUE(readFile(writable + "config.ini", config));
        EXPECT_EQ(config, shipped);

        for (const char* sub : c.readOnly)
            fs::permissions(dir.file(sub), fs::perms::owner_all);
    }
}
