#include "platform/files/Folders.h"

#include "platform/files/Files.h"
#include "platform/files/PathNames.h"
#include "platform/text/Error.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace brov::files {

namespace {

bool makeOne(const std::string& dir)
{
    return directoryExists(dir) || ::mkdir(dir.c_str(), 0777) == 0 || (errno == EEXIST && directoryExists(dir));
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool canWriteFolder(const std::string& folder)
{
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// Whether this user can create and replace files in folder and its temp/
// (absent or there); a read-only mount counts as not writable for root too.
bool canWriteProgramFolder(const std::string& folder)
{
    const std::string temp = folder + "temp";
    return canWriteFolder(folder) && (!directoryExists(temp) || canWriteFolder(temp));
}

// $XDG_DATA_HOME/brovantide/, with ~/.local/share as the base when the variable
// is unset or not an absolute path; empty without a home folder.
std::string userDataFolder()
{
    std::string base = environment("XDG_DATA_HOME");
    if (base.empty() || base.front() != '/') {
        std::string home = environment("HOME");
        if (home.empty())
            if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
                home = user->pw_dir;
        if (home.empty())
            return std::string();
        base = withoutTrailingSlashes(home) + "/.local/share";
    }
    return withoutTrailingSlashes(base) + "/brovantide/";
}

std::string decideWritableFolder()
{
    const std::string& program = programFolder();
    if (canWriteProgramFolder(program))
        return program;
    const std::string data = userDataFolder();
    if (!data.empty() && forceDirectories(data + "temp") && canWriteProgramFolder(data))
        return data;
    return program;
}

} // namespace

bool forceDirectories(const std::string& path)
{
    if (path.empty())
        throw Error("Unable to create directory");
    const std::string dir = withoutTrailingSlashes(path);
    if (directoryExists(dir))
        return true;
    if (dir.size() >= PATH_MAX)
        return false;   // the system would refuse it anyway
    // Outermost first, one level at a time (no recursion: a path may hold thousands
    // of levels).
    for (size_t slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1)) {
        if (dir[slash - 1] == '/')
            continue;
        if (!makeOne(dir.substr(0, slash)))
            return false;
    }
    return makeOne(dir);
}

const std::string& writableFolder()
{
    // Decided once per program folder, so a run keeps its config.ini and temp/
    // (and its lock) in one place whatever happens to the folders meanwhile.
    static std::string decidedFor;
    static std::string folder;
    const std::string key = programFolder() + '\n' + environment("XDG_DATA_HOME") + '\n' + environment("HOME");
    if (folder.empty() || key != decidedFor) {
        folder = decideWritableFolder();
        decidedFor = key;
    }
    return folder;
}

std::string tempFolder()
{
    return writableFolder() + "temp/";
}

std::string configFile()
{
    const std::string own = writableFolder() + "config.ini";
    return fileExists(own) ? own : programFolder() + "config.ini";
}

std::string writableConfigFile()
{
    const std::string own = writableFolder() + "config.ini";
    if (own != programFolder() + "config.ini")
        copyFile(programFolder() + "config.ini", own, true);
    return own;
}

} // namespace brov::files
