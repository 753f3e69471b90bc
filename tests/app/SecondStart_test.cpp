// One running program per program folder: a second start from the folder of a
// running one says so and ends without touching temp/, config.ini or the first
// one's theme; a run that was killed blocks no later start.

#include "MainWindowFixture.h"
#include "ProgramProcess.h"

#include "app/ProgramStart.h"
#include "archive/backup.h"
#include "platform/files/FolderLock.h"

#include <filesystem>
#include <functional>
#include <map>

using brov::test::MainWindowTest;
using brov::test::ProgramProcess;
using brov::test::runningFrom;
namespace fs = std::filesystem;

namespace {

// The files of a folder by name, each as its size and a hash of its bytes
// (so that a failure prints short).
using FileContents = std::map<std::string, std::string>;

FileContents filesIn(const std::string& folder)
{
    FileContents found;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) {
            std::string bytes;
            brov::files::readFile(e.path().string(), bytes);
            found[e.path().filename().string()] =
                std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
        }
    return found;
}

// The members of a theme archive with their bytes.
FileContents unpacked(const std::string& archive, const std::string& scratch)
{
    fs::remove_all(scratch);
    brov::archive::TBackupFile bf;
    EXPECT_TRUE(bf.Restore(archive, scratch)) << archive;
    return filesIn(scratch);
}

// The sample's pictures, as the build packs them.
FileContents samplePictures(const std::string& scratch)
{
    FileContents pictures = unpacked(BROV_PROGRAM_DIR "/holidays/przyklad.hol", scratch);
    pictures.erase("holidays.ini");
    EXPECT_EQ(pictures.size(), 5u);
    return pictures;
}

void expectHoldsEveryPicture(const FileContents& saved, const FileContents& pictures)
{
    for (const auto& [name, bytes] : pictures) {
        auto it = saved.find(name);
        ASSERT_NE(it, saved.end()) << name << " is missing from the saved theme";
        EXPECT_EQ(it->second, bytes) << name;
    }
}

class SecondStartTest : public ::testing::Test {
protected:
    brov::test::TempDir dir;
    const std::string folder = dir.file("Brovantide/");

    void SetUp() override { brov::test::layOutProgramFolder(folder); }
    std::string sample() const { return folder + "holidays/przyklad.hol"; }
    QString Q(const std::string& s) const { return QString::fromStdString(s); }
};

} // namespace

TEST_F(SecondStartTest, EndsWithTheMessageAndLeavesTheFirstRunsThemeWhole)
{
    ProgramProcess first(folder);
    ASSERT_TRUE(first.ready()) << first.errors().toStdString();
    ASSERT_TRUE(first.command("open " + Q(sample())));
    ASSERT_TRUE(first.command("saveas " + Q(dir.file("before.hol"))));
    const FileContents temp = filesIn(folder + "temp");
    const bool hadConfig = fs::exists(folder + "config.ini");

    ProgramProcess second(folder);
    EXPECT_FALSE(second.ready());
    EXPECT_EQ(second.finish(), 1);
    EXPECT_EQ(second.shown(), runningFrom(folder));

    EXPECT_EQ(filesIn(folder + "temp"), temp);
    EXPECT_EQ(fs::exists(folder + "config.ini"), hadConfig);
    ASSERT_TRUE(first.command("saveas " + Q(dir.file("after.hol"))));
    // The same pictures as before, and a settings file (which each save
    // rewrites in another order of its sections).
    FileContents saved = unpacked(dir.file("after.hol"), dir.file("after"));
    FileContents before = unpacked(dir.file("before.hol"), dir.file("before"));
    EXPECT_EQ(saved.erase("holidays.ini"), 1u);
    before.erase("holidays.ini");
    EXPECT_EQ(saved, before);
    expectHoldsEveryPicture(saved, samplePictures(dir.file("sample")));
    EXPECT_EQ(first.finish(), 0);
    EXPECT_EQ(first.shown(), "");
}

// The message comes before the main window has chosen a language: in the one
// that the start would choose, and naming the folder of the run that holds it.
TEST_F(SecondStartTest, TellsInTheLanguageTheStartWouldChoose)
{
    const struct {
        const char* what;
        const char* config; // nullptr: no config.ini
        const char* locale;
        const char* text;
    } cases[] = {
        {"nothing recorded, an English system", nullptr, "C", "Brovantide is already running from %1."},
        {"nothing recorded, a Spanish system", nullptr, "es_ES.UTF-8", "Brovantide ya se está ejecutando desde %1."},
        {"Polish recorded", "[main]\nlang=polski\n", "es_ES.UTF-8", "Brovantide jest już uruchomiony z folderu %1."},
    };
    const brov::files::FolderLock held(folder, "/opt/Brovantide");
    ASSERT_FALSE(held.heldElsewhere());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(folder + "config.ini");
        if (c.config)
            dir.write("Brovantide/config.ini", c.config);
        ProgramProcess::Options options;
        options.environment.insert(QStringLiteral("LC_ALL"), QLatin1String(c.locale));
        ProgramProcess second(folder, options);
        EXPECT_FALSE(second.ready());
        EXPECT_EQ(second.finish(), 1);
        EXPECT_EQ(second.shown(), QString::fromUtf8(c.text).arg(QStringLiteral("/opt/Brovantide")).toStdString());
        EXPECT_EQ(fs::exists(folder + "config.ini") ? dir.read("Brovantide/config.ini") : std::string(),
                  c.config ? c.config : "");
    }
}

TEST_F(SecondStartTest, ALockLeftByAKilledProgramLetsTheNextStartRun)
{
    {
        ProgramProcess killed(folder);
        ASSERT_TRUE(killed.ready());
        killed.kill();
    }
    ASSERT_TRUE(fs::exists(folder + brov::files::FolderLock::kFileName));

    ProgramProcess next(folder);
    ASSERT_TRUE(next.ready()) << next.shown();
    // and holds the folder in its turn
    ProgramProcess third(folder);
    EXPECT_FALSE(third.ready());
    EXPECT_EQ(third.finish(), 1);
    EXPECT_EQ(next.finish(), 0);
    EXPECT_EQ(next.shown(), "");
}

// The first program is this main window: it opens the sample, a second program
// is started from its folder and whatever that one shows is closed.
TEST_F(MainWindowTest, ASecondStartLeavesTheOpenSampleWhole)
{
    const auto lock = brov::app::claimProgramFolder(dir.str());
    ASSERT_TRUE(lock);
    start();
    dialogs.files.push_back(QStringLiteral(BROV_PROGRAM_DIR "/holidays/przyklad.hol"));
    f_Main->a_Open->trigger();

    ProgramProcess second(dir.str());
    second.finish();
    EXPECT_EQ(second.shown(), runningFrom(dir.str()));

    dialogs.files.push_back(QString::fromStdString(dir.file("saved.hol")));
    f_Main->mi_SaveAs->trigger();
    expectHoldsEveryPicture(unpacked(dir.file("saved.hol"), dir.file("saved")), samplePictures(dir.file("sample")));
    EXPECT_TRUE(dialogs.messages.empty());
}
