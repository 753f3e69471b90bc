// A program folder that the user cannot write, as a system-wide install under
// /usr/local or /opt: config.ini and temp/ move to the user's data folder, the
// rest is read where it lies. Each run is a process of a user who cannot write
// the folder (nobody, when the tests run as root).

#include "ProgramProcess.h"

#include "platform/files/FolderLock.h"
#include "platform/settings/IniFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <map>

using brov::test::ProgramProcess;
namespace fs = std::filesystem;

namespace {

// The pictures the sample's May page loads, each from the folder it loads it from.
using Pictures = std::map<std::string, std::string>;

Pictures picturesOnPage(const QByteArray& json)
{
    Pictures found;
    for (const QJsonValue& item : QJsonDocument::fromJson(json).array()) {
        const fs::path picture(item.toObject().value(QLatin1String("picture")).toString().toStdString());
        if (!picture.empty())
            found[picture.filename().string()] = picture.parent_path().string() + "/";
    }
    return found;
}

Pictures sampleMayPicturesIn(const std::string& folder)
{
    Pictures expected;
    for (const char* name : {"band_music.wmf", "sky.jpg", "flower.wmf", "ball.bmp", "bv_rose.emf"})
        expected[name] = folder;
    return expected;
}

// What a system-wide install ships in its config.ini.
const char kShippedConfig[] = "[main]\nname=Shipped\n";

class ReadOnlyFolderTest : public ::testing::Test {
protected:
    brov::test::TempDir dir;
    const std::string folder = dir.file("Brovantide/");
    const std::string home = dir.file("home/");
    QString driver;

    void SetUp() override
    {
        // Everything here is the other user's to read, whatever the umask.
        fs::permissions(dir.str(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
        brov::test::layOutProgramFolder(folder);
        dir.write("Brovantide/config.ini", kShippedConfig);
        brov::test::giveToOtherUser(home);
        driver = brov::test::copyOfProgram(BROV_PROGRAM_DRIVER, dir.file("bin/"));
    }

    ProgramProcess::Options asOtherUser(const std::string& userHome) const
    {
        ProgramProcess::Options options;
        options.unprivileged = true;
        options.driver = driver;
        options.environment.insert(QStringLiteral("HOME"), QString::fromStdString(userHome));
        options.environment.remove(QStringLiteral("XDG_DATA_HOME"));
        return options;
    }

    std::string dataFolder(const std::string& userHome) const { return userHome + ".local/share/brovantide/"; }

    static std::vector<std::string> namesIn(const std::string& f)
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(f))
            names.push_back(e.path().filename().string());
        return names;
    }
};

} // namespace

TEST_F(ReadOnlyFolderTest, StartOpenPreviewAndLanguageWorkAndTheLanguageLasts)
{
    const brov::test::WriteProtected installed(folder);
    const QString page = QString::fromStdString(home + "page.json");
    {
        ProgramProcess run(folder, asOtherUser(home));
        ASSERT_TRUE(run.ready()) << run.shown() << run.errors().toStdString();
        EXPECT_TRUE(run.command("open " + QString::fromStdString(folder) + "holidays/przyklad.hol"));
        EXPECT_TRUE(run.command("year 2026"));
        EXPECT_TRUE(run.command("month 5"));
        EXPECT_TRUE(run.command("preview " + page));
        EXPECT_TRUE(run.command("language espanol"));
        EXPECT_EQ(run.finish(), 0);
        EXPECT_EQ(run.shown(), "");
    }
    QFile json(page);
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    EXPECT_EQ(picturesOnPage(json.readAll()), sampleMayPicturesIn(dataFolder(home) + "temp/"));

    {
        ProgramProcess next(folder, asOtherUser(home));
        ASSERT_TRUE(next.ready());
        EXPECT_EQ(next.command("ticked").value_or("(failed)").toStdString(), "espanol");
        EXPECT_EQ(next.finish(), 0);
        EXPECT_EQ(next.shown(), "");
    }
    // The install is as it was; the user's config.ini took the shipped
    // defaults with it.
    EXPECT_EQ(dir.read("Brovantide/config.ini"), kShippedConfig);
    EXPECT_EQ(namesIn(folder + "temp"), std::vector<std::string>());
    const brov::settings::IniFile own(dataFolder(home) + "config.ini");
    EXPECT_EQ(own.readString("main", "lang", ""), "espanol");
    EXPECT_EQ(own.readString("main", "name", ""), "Shipped");
}

// The lock lies with the temp/ it guards: the runs of one user take turns,
// another user's runs have a temp/ of their own.
TEST_F(ReadOnlyFolderTest, RunsThatShareATempTakeTurnsOthersDoNot)
{
    const brov::test::WriteProtected installed(folder);
    const std::string otherHome = dir.file("other/");
    brov::test::giveToOtherUser(otherHome);

    ProgramProcess first(folder, asOtherUser(home));
    ASSERT_TRUE(first.ready());
    ProgramProcess again(folder, asOtherUser(home));
    EXPECT_FALSE(again.ready());
    EXPECT_EQ(again.finish(), 1);
    EXPECT_EQ(again.shown(), brov::test::runningFrom(folder));
    ProgramProcess other(folder, asOtherUser(otherHome));
    EXPECT_TRUE(other.ready());
    EXPECT_EQ(other.finish(), 0);
    EXPECT_EQ(first.finish(), 0);
    EXPECT_TRUE(fs::exists(dataFolder(home) + brov::files::FolderLock::kFileName));
    EXPECT_FALSE(fs::exists(folder + brov::files::FolderLock::kFileName));
}

TEST_F(ReadOnlyFolderTest, RenderMonthComposesTheSampleWithItsPictures)
{
    const brov::test::WriteProtected installed(folder);
    const std::string data = dir.file("data/");
    brov::test::giveToOtherUser(data);
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(data));
    tool.setProcessEnvironment(environment);
    brov::test::startProcess(tool, brov::test::copyOfProgram(BROV_TOOLS_DIR "/render_month", dir.file("bin/")),
                             {QStringLiteral("--folder"), QString::fromStdString(folder), QStringLiteral("--theme"),
                              QString::fromStdString(folder + "holidays/przyklad.hol"), QStringLiteral("--year"),
                              QStringLiteral("2026"), QStringLiteral("--month"), QStringLiteral("5"),
                              QStringLiteral("--dump"), QStringLiteral("-")},
                             true);
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QString errors = QString::fromUtf8(tool.readAllStandardError());
    EXPECT_EQ(tool.exitCode(), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QLatin1String("Błąd"))) << errors.toStdString();
    EXPECT_EQ(picturesOnPage(tool.readAllStandardOutput()), sampleMayPicturesIn(data + "brovantide/temp/"));
}
