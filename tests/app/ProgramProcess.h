#pragma once
// The program as a process of its own (program_driver.cpp), on a program folder
// laid out like the build's, run as this user or as a user who cannot write it.

#include "OtherUser.h"
#include "TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace brov::test {

namespace fs = std::filesystem;

// The folders below root lose their write bits while the object lives (root
// can write them all the same, so runs as root drop to another user).
class WriteProtected {
public:
    explicit WriteProtected(std::string root) : root_(std::move(root)) { set(false); }
    ~WriteProtected() { set(true); }
    WriteProtected(const WriteProtected&) = delete;
    WriteProtected& operator=(const WriteProtected&) = delete;

private:
    void set(bool writable) const
    {
        const auto bits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        auto apply = [&](const fs::path& p) {
            fs::permissions(p, writable ? fs::perms::owner_write : bits,
                            writable ? fs::perm_options::add : fs::perm_options::remove);
        };
        apply(root_);
        for (const auto& e : fs::recursive_directory_iterator(root_))
            if (e.is_directory())
                apply(e.path());
    }
    std::string root_;
};

// A program folder as the build lays it out, without the page fonts (nothing
// here looks at glyphs) and with an empty temp/.
inline void layOutProgramFolder(const std::string& folder)
{
    fs::create_directories(folder);
    for (const char* sub : {"lang", "translations", "images", "holidays"})
        fs::copy(std::string(BROV_PROGRAM_DIR) + "/" + sub, folder + sub,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::create_directories(folder + "temp");
    // Readable by the other user whatever the umask of the build was.
    for (const auto& e : fs::recursive_directory_iterator(folder))
        fs::permissions(e.path(),
                        e.is_directory() ? fs::perms::others_read | fs::perms::others_exec : fs::perms::others_read,
                        fs::perm_options::add);
}

// A copy of a program of the build in folder, for a user who may not reach
// the build's folder.
inline QString copyOfProgram(const std::string& program, const std::string& folder)
{
    fs::create_directories(folder);
    const std::string copy = folder + fs::path(program).filename().string();
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
    fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    return QString::fromStdString(copy);
}

// program with args, as this user or as otherUser().
inline void startProcess(QProcess& process, const QString& program, const QStringList& args, bool unprivileged)
{
    if (unprivileged && runningAsRoot())
        process.start(QStringLiteral("setpriv"),
                      QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                  QStringLiteral("--clear-groups"), program} +
                          args);
    else
        process.start(program, args);
}

// What a second start from folder (ending with "/") shows in English.
inline std::string runningFrom(const std::string& folder)
{
    return "Brovantide is already running from " + fs::path(folder).parent_path().string() + ".";
}

struct ProcessOptions {
    bool unprivileged = false;
    QString driver = QStringLiteral(BROV_PROGRAM_DRIVER);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

class ProgramProcess {
public:
    using Options = ProcessOptions;

    explicit ProgramProcess(const std::string& folder, Options options = Options())
    {
        options.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!options.environment.contains(QStringLiteral("LC_ALL")))
            options.environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        process_.setProcessEnvironment(options.environment);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        startProcess(process_, options.driver, {QStringLiteral("--folder"), QString::fromStdString(folder)},
                     options.unprivileged);
        EXPECT_TRUE(process_.waitForStarted(10000)) << process_.errorString().toStdString();
        // Up to "ready", or to the end of a start that did not run.
        ready_ = nextReply() == QLatin1String("ready");
    }

    ~ProgramProcess()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }

    // Whether the start went on to the main window.
    bool ready() const { return ready_; }

    // Sends a command; the reply without "ok" ("" for a plain "ok"), or
    // nothing when it failed or the program ended.
    std::optional<QString> command(const QString& line)
    {
        process_.write((line + QLatin1Char('\n')).toUtf8());
        const QString answer = nextReply();
        if (answer == QLatin1String("ok"))
            return QString();
        if (answer.startsWith(QLatin1String("ok ")))
            return answer.mid(3);
        ADD_FAILURE() << line.toStdString() << ": " << answer.toStdString();
        return std::nullopt;
    }

    // Closes the main window when it is up and waits for the end; the exit code.
    int finish()
    {
        if (ready_ && process_.state() == QProcess::Running)
            process_.write("close\n");
        process_.closeWriteChannel();
        if (process_.state() != QProcess::NotRunning) {
            EXPECT_TRUE(process_.waitForFinished(20000));
        }
        while (!nextReply().isEmpty()) {
        }
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }

    void kill()
    {
        process_.kill();
        process_.waitForFinished(10000);
    }

    // The texts of the message boxes shown so far, joined by " | ".
    std::string shown() const { return messages_.join(QStringLiteral(" | ")).toStdString(); }
    QString errors() { return QString::fromUtf8(process_.readAllStandardError()); }

private:
    // The next line that is not a message; empty at the end of the output.
    QString nextReply()
    {
        while (true) {
            while (!process_.canReadLine() && process_.state() == QProcess::Running)
                if (!process_.waitForReadyRead(20000))
                    break;
            if (!process_.canReadLine()) {
                const QString rest = QString::fromUtf8(process_.readAll()).trimmed();
                if (rest.startsWith(QLatin1String("message ")))
                    messages_.append(rest.mid(8));
                return rest.startsWith(QLatin1String("message ")) ? QString() : rest;
            }
            const QString line = QString::fromUtf8(process_.readLine()).chopped(1);
            if (!line.startsWith(QLatin1String("message ")))
                return line;
            messages_.append(line.mid(8));
        }
    }

    QProcess process_;
    bool ready_ = false;
    QStringList messages_;
};

} // namespace brov::test
