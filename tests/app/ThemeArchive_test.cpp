/*
 * Drives the main window through its menu actions and checks what saving, opening and starting
 * afresh do to a theme archive, to the live theme and to the working folder temp/. An action that
 * asks for a file name takes its answer from dialogs.files, so each answer is pushed before the
 * action is triggered; std::nullopt stands for a cancelled dialog. Requests and messages are
 * recorded in dialogs, and the results are read from the theme, the window title, od_Load.fileName
 * and the files on disk. Tests that compose a page create the global f_Print first, and delete and
 * reset it afterwards.
 */
#include "MainWindowFixture.h"

#include "archive/backup.h"
#include "calendar/DefaultTheme.h"
#include "page/u_prints.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/PageDump.h"
#include "platform/report/TextLayout.h"
#include "platform/widgets/SpinEdit.h"

#include <QImage>

#include <filesystem>

using brov::test::MainWindowTest;

namespace {

// The sample theme as the build packs it into the program folder.
const QString kSample = QStringLiteral(BROV_PROGRAM_DIR "/holidays/przyklad.hol");

// Starts with a running main window and an existing holidays/ folder, so that a test can trigger
// actions at once.
class ThemeArchiveTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        start();
        // A leap year, so that 29 February, day_table[1][28], is a real day for the tests that
        // fill it.
        f_Main->se_year->setText("2028");
        dir.write("holidays/.keep", "");
    }
    QString Q(const std::string& name) const { return QString::fromStdString(dir.file(name)); }
    void save(const char* mode = "") { f_Main->save_theme(f_Main->od_Load.fileName.toStdString(), mode); }
    // Puts a small BMP where a save looks for the theme's pictures. The format is given outright,
    // so it does not depend on the name. Every file made here has the same image; tests can tell
    // them apart by name only.
    void picture(const std::string& name)
    {
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::blue);
        img.save(Q("temp/" + name), "BMP");
    }
    std::vector<std::string> tempFiles() const { return filesIn(dir.file("temp")); }
    // Lists one folder without its subfolders' contents. A directory iterator gives no fixed
    // order, so the names are sorted and callers can compare with a list written in alphabetical
    // order. The .keep marker is left out.
    static std::vector<std::string> filesIn(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().filename() != ".keep")
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The program folder one level below the test's folder, so that a name which
// climbs two folders out of temp/ still points into the test's folder.
class NamesOutsideTempTest : public ThemeArchiveTest {
protected:
    // Skips the SetUp of ThemeArchiveTest on purpose: the window must not start yet, because the
    // test first writes the config.ini that the start is to read. The folders move before the
    // program folder is set to prog/, and prog/ has to exist before anything can be renamed into
    // it.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        std::filesystem::create_directories(dir.file("prog"));
        for (const char* sub : {"images", "lang", "temp"})
            std::filesystem::rename(dir.file(sub), dir.file(std::string("prog/") + sub));
        brov::files::setProgramFolder(dir.file("prog/"));
    }
};

} // namespace

TEST_F(ThemeArchiveTest, SaveAndOpenReturnTheSameTheme)
{
    // A reference to the live theme, not a copy: after New and Open the same t shows what was read
    // back from the archive.
    auto& t = f_Main->theme;
    picture("day.bmp");
    picture("june.bmp");
    // Both indexes count from zero, month first: [0][0] is 1 January, [1][28] is 29 February and
    // [4][4] is 5 May.
    t.day_table[0][0] = {"day.bmp", "Nowy Rok", "n"};
    t.day_table[0][1] = {"day.bmp", "", ""};
    t.day_table[1][28] = {"day.bmp", "Przestępny", "u"};
    // Blanks at the ends of a text are the user's too.
    t.day_table[4][4] = {"", "  spacje wiodące", "u"};
    t.day_table[4][5] = {"", "   ", "u"};
    t.bg[5] = "day.bmp";
    t.bg[6] = "june.bmp";
    t.font_forenames = {"Tahoma", 9, 0x0000FF, true};
    t.draw_frames = t.outside_numbers = true;
    t.holiday_file = "";
    dialogs.files.push_back(Q("holidays/mine.hol"));
    f_Main->mi_SaveAs->trigger();
    EXPECT_EQ(f_Main->windowTitle(), "Brovantide - mine.hol");
    EXPECT_EQ(f_Main->od_Load.fileName, Q("holidays/mine.hol"));
    // A copy, since New and Open are about to overwrite the theme that t refers to.
    const auto saved = t;

    f_Main->a_New->trigger();
    // Shows that New really cleared the table; otherwise the comparisons below could pass without
    // Open having read anything.
    EXPECT_EQ(f_Main->theme.day_table[0][0].text, "");
    dialogs.files.push_back(Q("holidays/mine.hol"));
    f_Main->a_Open->trigger();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(dialogs.requests.back().title, "Open");
    EXPECT_EQ(dialogs.requests.back().filter, "user holidays (.hol)|*.hol");
    EXPECT_EQ(dialogs.requests.back().folder, Q("holidays"));
    EXPECT_EQ(f_Main->windowTitle(), "Brovantide - mine.hol");
    EXPECT_EQ(t.day_table, saved.day_table);
    EXPECT_EQ(t.bg, saved.bg);
    EXPECT_EQ(t.font_forenames, saved.font_forenames);
    EXPECT_TRUE(t.draw_frames && t.outside_numbers && !t.weeks_numbers);
    // The archive held the settings file, the theme's two pictures and each of
    // the day and background pictures once.
    EXPECT_EQ(tempFiles(), (std::vector<std::string>{"band_music.wmf", "bv_rose.emf", "day.bmp", "holidays.ini",
                                                     "june.bmp"}));
}

TEST_F(ThemeArchiveTest, TheThemeFileFollowsOpenSaveAsAndCancels)
{
    f_Main->theme.name = "A";
    dialogs.files.push_back(Q("a.hol"));
    f_Main->mi_SaveAs->trigger();
    dialogs.files.push_back(Q("a.hol"));
    f_Main->a_Open->trigger();
    dialogs.files.push_back(Q("b.hol"));
    f_Main->mi_SaveAs->trigger();
    // With b.hol gone, only a Save that writes to the name last given to Save As can bring it
    // back. A Save that still held to the opened a.hol would leave it missing.
    std::filesystem::remove(dir.file("b.hol"));
    f_Main->a_Save->trigger();
    EXPECT_TRUE(brov::files::fileExists(dir.file("b.hol")));
    EXPECT_EQ(f_Main->windowTitle(), "Brovantide - b.hol");

    dialogs.files.push_back(Q("a.hol"));
    f_Main->a_Open->trigger();
    dialogs.files.push_back(std::nullopt); // Open, cancelled
    f_Main->a_Open->trigger();
    EXPECT_EQ(f_Main->od_Load.fileName, Q("a.hol"));
    // The same check after a cancelled Open: a.hol must reappear, so the cancel has not changed
    // where Save writes.
    std::filesystem::remove(dir.file("a.hol"));
    // Counts the dialogs so far. Save with a known file must leave the count as it is; after New
    // the first Save adds one and the second adds none.
    const size_t asked = dialogs.requests.size();
    f_Main->a_Save->trigger();
    EXPECT_EQ(dialogs.requests.size(), asked) << "Save with a theme file asks nothing";
    EXPECT_TRUE(brov::files::fileExists(dir.file("a.hol")));

    // New, then Save: the name is asked for once.
    f_Main->a_New->trigger();
    // One answer for two saves: the second must take the name that the first was given.
    dialogs.files.push_back(Q("c.hol"));
    f_Main->a_Save->trigger();
    f_Main->a_Save->trigger();
    EXPECT_EQ(dialogs.requests.size(), asked + 1);
    EXPECT_EQ(f_Main->windowTitle(), "Brovantide - c.hol");
}

TEST_F(ThemeArchiveTest, CancellingSaveAsWritesOnlyTheSettingsFile)
{
    dialogs.files.push_back(std::nullopt);
    f_Main->mi_SaveAs->trigger();
    // The settings file is in temp/ even though the name was refused, while the title and the file
    // name still say that there is no theme file.
    EXPECT_TRUE(brov::files::fileExists(dir.file("temp/holidays.ini")));
    EXPECT_EQ(f_Main->windowTitle(), "Brovantide");
    EXPECT_EQ(f_Main->od_Load.fileName, "");
}

TEST_F(ThemeArchiveTest, AFailedSaveKeepsTheEarlierArchive)
{
    f_Main->theme.day_table[0][0].text = "first";
    dialogs.files.push_back(Q("keep.hol"));
    f_Main->mi_SaveAs->trigger();
    const std::string before = dir.read("keep.hol");
    // Two empty texts would compare as equal below and prove nothing.
    ASSERT_FALSE(before.empty());

    // Something in the way of the new archive: packing it fails.
    std::filesystem::create_directories(dir.file("keep.hol.partial/x"));
    // A changed theme, so that a save that did get through would give other bytes than the first
    // archive.
    f_Main->theme.day_table[0][0].text = "second";
    f_Main->a_Save->trigger();
    EXPECT_EQ(dir.read("keep.hol"), before);
    // With the obstacle gone, the same Save has to work without a new name: the failure has lost
    // neither the theme file nor the edit. The .partial file may not stay behind after a success.
    std::filesystem::remove_all(dir.file("keep.hol.partial"));
    f_Main->a_Save->trigger();
    EXPECT_NE(dir.read("keep.hol"), before);
    EXPECT_FALSE(brov::files::fileExists(dir.file("keep.hol.partial")));
}

TEST_F(ThemeArchiveTest, OpeningWhatIsNoThemeArchive)
{
    f_Main->theme.name = "Previous";
    // Bait: if opening a missing file read the settings left in temp/, the theme would be called
    // "left over" and not "Default".
    dir.write("temp/holidays.ini", "[main]\r\nname=left over\r\n");
    dialogs.files.push_back(Q("missing.hol"));
    f_Main->a_Open->trigger();
    ASSERT_FALSE(dialogs.requests.empty());
    EXPECT_FALSE(dialogs.requests.back().mustExist) << "the dialog takes a name of no file";
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(f_Main->windowTitle(), "Brovantide - missing.hol");
    EXPECT_EQ(f_Main->theme.name, "Default");
    EXPECT_EQ(f_Main->theme.picture_holiday, "flower.wmf");

    dir.write("junk.hol", "this is not an archive at all");
    dialogs.files.push_back(Q("junk.hol"));
    // Unlike a missing file, which gives the default theme without a message, an unreadable one
    // must report the error and leave the current theme alone. The title takes the new file's name
    // in both cases.
    f_Main->theme.name = "Kept";
    f_Main->a_Open->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Błąd odczytu archiwum.");
    EXPECT_EQ(f_Main->theme.name, "Kept");
    EXPECT_EQ(f_Main->windowTitle(), "Brovantide - junk.hol");
    EXPECT_TRUE(f_Main->a_Open->isEnabled()) << "the commands come back after a failure";
}

TEST_F(ThemeArchiveTest, AnArchiveCutInsideAMemberLeavesNoCutOffFileInTemp)
{
    // The theme's left picture, long enough to be cut inside its data.
    dir.write("temp/band_music.wmf", std::string(4000, 'w'));
    dialogs.files.push_back(Q("whole.hol"));
    f_Main->mi_SaveAs->trigger();
    const std::string bytes = dir.read("whole.hol");
    // The archive records a member under its full path, so this is the text to look for in its
    // bytes.
    const std::string member = dir.file("temp/band_music.wmf");
    const size_t at = bytes.find(member);
    ASSERT_NE(at, std::string::npos);
    // The member's name, its date-time, the section signature, the length of its
    // first block and ten bytes of that block.
    dir.write("cut.hol", bytes.substr(0, at + member.size() + 4 + 4 + 4 + 10));

    // The save has left files in temp/, so the empty list expected below means that Open cleared
    // them as well as dropping the cut member.
    dialogs.files.push_back(Q("cut.hol"));
    f_Main->a_Open->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Błąd odczytu pliku");
    EXPECT_EQ(tempFiles(), std::vector<std::string>{});
    // The page composes as for any missing picture.
    f_Print = new Tf_Print();
    // An exception becomes a test failure here, so that the lines below still run and f_Print is
    // not left pointing to a form from this test.
    try {
        f_Main->ComposePage();
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    EXPECT_TRUE(f_Print->qri_left->picture().isEmpty());
    delete f_Print;
    f_Print = nullptr;
}

// A theme written on Windows: its settings name the pictures in their own
// case, its members are lower-cased. Its pictures show, a save packs them and
// New clears them out of temp/.
TEST_F(ThemeArchiveTest, PicturesNamedInAnotherCaseThanTheirMembers)
{
    // Not the shipped band_music.wmf, so that the one New copies in is told
    // from the theme's.
    const std::string left = readShipped("images/flower.wmf");
    // The two pictures are swapped on purpose: the theme's band_music.wmf holds the bytes of the
    // shipped flower.wmf. After New, the content of that name tells whose picture lies in temp/.
    const std::string day = readShipped("images/band_music.wmf");
    ASSERT_FALSE(left.empty() || day.empty() || left == day);
    // Section 1, key 5 is 5 January; its value holds the text, a one-letter mark and the picture,
    // parted by the byte A4. With picture_holiday empty the theme has just two pictures, so a save
    // must pack three files.
    dir.write("win/holidays.ini", "[1]\r\n5=Kwiatek\xA4u\xA4Kwiatek.WMF\r\n"
                                  "[main]\r\nname=Windows\r\npicture_left=Band_Music.WMF\r\npicture_holiday=\r\n");
    dir.write("win/band_music.wmf", left);
    dir.write("win/kwiatek.wmf", day);
    {
        // The packer ends with this block, before the main window opens the archive.
        brov::archive::TBackupFile packer;
        ASSERT_TRUE(packer.Backup({dir.file("win/holidays.ini"), dir.file("win/band_music.wmf"),
                                   dir.file("win/kwiatek.wmf")},
                                  dir.file("win.hol")));
    }
    // Row 0 is January, the month with the day picture.
    f_Main->cb_month->setCurrentRow(0);
    dialogs.files.push_back(Q("win.hol"));
    f_Main->a_Open->trigger();
    // The theme keeps the spelling of the settings file; matching it to the lower-case file is
    // left to whoever uses the name.
    ASSERT_EQ(f_Main->theme.picture_left, "Band_Music.WMF");

    f_Print = new Tf_Print();
    f_Main->ComposePage();
    EXPECT_FALSE(f_Print->qri_left->picture().isEmpty());
    bool dayPicture = false;
    // The settings say Kwiatek.WMF, so a file name ending in /kwiatek.wmf shows that the member on
    // disk was found despite the case.
    for (const auto& item : f_Print->qr.items())
        if (const auto* image = dynamic_cast<const brov::report::Image*>(item.get()); image && image->tag() == 1000)
            dayPicture = dayPicture || image->picture().fileName().endsWith(QStringLiteral("/kwiatek.wmf"));
    EXPECT_TRUE(dayPicture);
    delete f_Print;
    f_Print = nullptr;

    f_Main->a_Save->trigger();
    {
        brov::archive::TBackupFile unpacker;
        ASSERT_TRUE(unpacker.Restore(dir.file("win.hol"), dir.file("saved")));
    }
    EXPECT_EQ(filesIn(dir.file("saved")), (std::vector<std::string>{"band_music.wmf", "holidays.ini", "kwiatek.wmf"}));
    // Compared inside EXPECT_TRUE so that a failure does not print the pictures' raw bytes.
    EXPECT_TRUE(dir.read("saved/band_music.wmf") == left);
    EXPECT_TRUE(dir.read("saved/kwiatek.wmf") == day);

    f_Main->a_New->trigger();
    EXPECT_FALSE(brov::files::fileExists(dir.file("temp/kwiatek.wmf")));
    EXPECT_TRUE(dir.read("temp/band_music.wmf") == readShipped("images/band_music.wmf"))
        << "the theme's band_music.wmf was left in temp/";
    EXPECT_TRUE(dialogs.messages.empty());
}

// A member continued in a later volume, cut off inside that volume: Open
// reports the damage and leaves no part of the member in temp/.
TEST_F(ThemeArchiveTest, ADamagedVolumeLeavesNoCutOffMemberInTemp)
{
    dir.write("src/holidays.ini", "[main]\r\nname=Volumes\r\npicture_left=band_music.wmf\r\npicture_holiday=big.wmf\r\n");
    dir.write("src/band_music.wmf", readShipped("images/band_music.wmf"));
    std::string big(40000, '\0');
    // A pattern that repeats only every 251 bytes (0, 138, 25, ...), so that lost or shifted data
    // would show in a comparison.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7919 % 251);
    dir.write("src/big.wmf", big);
    {
        brov::archive::TBackupFile packer;
        // Stored without compression, the members take up their full size, and it is their sizes
        // that decide where one volume ends and the next begins.
        packer.CompressionLevel = brov::archive::clNone;
        packer.MaxSize = 16500;
        // Lets the packer go on to the next volume without asking anyone.
        packer.OnNeedDisk = [](brov::archive::TBackupFile&, uint16_t, bool& go) { go = true; };
        ASSERT_TRUE(packer.Backup({dir.file("src/holidays.ini"), dir.file("src/band_music.wmf"),
                                   dir.file("src/big.wmf")},
                                  dir.file("mv.hol")));
    }
    ASSERT_TRUE(brov::files::fileExists(dir.file("mv.004")));
    // A fourth volume exists, so the third was full and this shortens it: the data stops in the
    // middle of the set, not at its end.
    std::filesystem::resize_file(dir.file("mv.003"), 8000);

    dialogs.files.push_back(Q("mv.hol"));
    f_Main->a_Open->trigger();
    // Two disk prompts answered OK; band_music.wmf goes on in volume 3, where
    // its data breaks off.
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[1].text, "Please insert disk 3 and click OK to continue.");
    EXPECT_EQ(dialogs.messages[2].text, "Stream read error.");
    // Only the settings file was complete before the break. The half-written band_music.wmf must
    // be gone, and big.wmf was never reached.
    EXPECT_EQ(tempFiles(), std::vector<std::string>{"holidays.ini"});
    for (const std::string& name : tempFiles()) {
        const std::string left = dir.read("temp/" + name);
        EXPECT_TRUE(left == dir.read("src/" + name)) << name << " was left cut off in temp/: " << left.size() << " bytes";
    }
    f_Print = new Tf_Print();
    try {
        f_Main->ComposePage();
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    delete f_Print;
    f_Print = nullptr;
}

TEST_F(NamesOutsideTempTest, PictureNamesFromConfigNeverReachOutsideTemp)
{
    dir.write("victim.txt", "victim");
    dir.write("prog/holidays/polska.hln", "[1]\r\n1=Nowy Rok\r\n");
    // Seen from prog/temp/, the first name is victim.txt in the test's folder and the second is
    // prog/holidays/polska.hln. Both files exist, so a copy, a save or a clean-up that followed
    // the names would find them.
    dir.write("prog/config.ini",
              "[main]\r\npicture_left=../../victim.txt\r\npicture_holiday=../holidays/polska.hln\r\n");
    // Run after each step, so that a failure names the step that changed or removed one of the
    // files.
    auto untouched = [&](const char* step) {
        EXPECT_EQ(dir.read("victim.txt"), "victim") << step;
        EXPECT_EQ(dir.read("prog/holidays/polska.hln"), "[1]\r\n1=Nowy Rok\r\n") << step;
    };
    start();
    untouched("start");
    // Only the last part of the name survives the reading: "../../victim.txt" becomes
    // "victim.txt", which can only mean a file within temp/.
    EXPECT_EQ(f_Main->theme.picture_left, "victim.txt");
    EXPECT_EQ(f_Main->theme.picture_holiday, "polska.hln");

    dialogs.files.push_back(Q("prog/holidays/mine.hol"));
    f_Main->mi_SaveAs->trigger();
    untouched("Save as");
    brov::archive::TBackupFile unpacker;
    EXPECT_TRUE(unpacker.Restore(dir.file("prog/holidays/mine.hol"), dir.file("unpacked")));
    // temp/ has no files of the shortened names, so nothing but the settings is packed; either
    // file showing up here would have come from outside.
    EXPECT_EQ(filesIn(dir.file("unpacked")), std::vector<std::string>{"holidays.ini"});

    f_Main->a_New->trigger();
    untouched("New");
    dialogs.files.push_back(Q("prog/holidays/mine.hol"));
    f_Main->a_Open->trigger();
    untouched("Open");
    f_Main->close();
    untouched("closing");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ThemeArchiveTest, CommandsAreOffWhileTheArchiveWorks)
{
    std::vector<bool> enabled;
    // Called while the archive is being packed or unpacked; each call notes the state of five
    // commands.
    f_Main->bf.OnProgress = [&](brov::archive::TBackupFile&, const std::string&, auto, bool&) {
        for (QAction* a : {f_Main->a_New, f_Main->a_Open, f_Main->a_Save, f_Main->mi_SaveAs, f_Main->a_Edit})
            enabled.push_back(a->isEnabled());
    };
    dialogs.files.push_back(Q("p.hol"));
    f_Main->mi_SaveAs->trigger();
    dialogs.files.push_back(Q("p.hol"));
    f_Main->a_Open->trigger();
    // Without a single progress call the count below would be zero too, and the test would pass
    // without having looked.
    ASSERT_FALSE(enabled.empty());
    EXPECT_EQ(std::count(enabled.begin(), enabled.end(), true), 0);
    EXPECT_TRUE(f_Main->a_Save->isEnabled() && f_Main->a_Edit->isEnabled());
}

TEST_F(ThemeArchiveTest, TheSampleThemeSavedUnderANewNameComposesTheSamePage)
{
    f_Print = new Tf_Print();
    f_Main->se_year->setText("2026");
    f_Main->cb_month->setCurrentRow(4);
    dialogs.files.push_back(kSample);
    f_Main->a_Open->trigger();
    f_Main->ComposePage();
    const QByteArray before = brov::report::dumpItems(f_Print->qr);
    dialogs.files.push_back(Q("copy.hol"));
    f_Main->mi_SaveAs->trigger();
    // The page after New has to differ from the sample's; otherwise the match at the end could
    // come from a page that never changes.
    f_Main->a_New->trigger();
    f_Main->ComposePage();
    EXPECT_NE(brov::report::dumpItems(f_Print->qr), before);
    dialogs.files.push_back(Q("copy.hol"));
    f_Main->a_Open->trigger();
    f_Main->ComposePage();
    // The pictures now come from temp/ of this program folder either way.
    EXPECT_EQ(brov::report::dumpItems(f_Print->qr), before);
    EXPECT_TRUE(dialogs.messages.empty());
    // Guards against two equal but empty pages: the sample's May must contain this day's name,
    // written here as its UTF-8 bytes.
    EXPECT_NE(before.indexOf("Dzie\xC5\x84 Matki"), -1);
    delete f_Print;
    f_Print = nullptr;
}

// The sample theme names the shipped Polish holidays by a path that holds
// wherever the program lies, so the movable feasts follow Easter (Pentecost on
// 24 May 2026, 20 May 2029) and come back at each change of the year; its age
// example prints the age on the line under the name.
TEST_F(ThemeArchiveTest, TheSampleThemeTakesItsNationalHolidaysFromTheShippedFile)
{
    f_Print = new Tf_Print();
    // The theme's holiday path leads into the program folder, which in this test is the temporary
    // one, so the shipped file has to be there before Open.
    dir.write("holidays/polska.hln", shipped("data/holidays/polska.hln"));
    dialogs.files.push_back(kSample);
    f_Main->a_Open->trigger();
    EXPECT_EQ(f_Main->theme.holiday_file, dir.file("holidays/polska.hln"));
    const struct {
        const char* year;
        int pentecost;
        // The age is the year less 1950: 2026 gives 76 and 2029 gives 79.
        int age; // the example's year of birth is 1950
    } years[] = {{"2026", 24, 76}, {"2029", 20, 79}};
    for (const auto& y : years) {
        f_Main->se_year->setText(y.year);
        const auto& may = f_Main->theme.day_table[4];
        std::vector<int> pentecost;
        // Collects every match instead of stopping at the first: if the change to 2029 left the
        // old feast in place, the list would be {20, 24} and not {20}.
        for (size_t d = 0; d < may.size(); ++d)
            if (may[d].text == "Zielone Świątki")
                pentecost.push_back(int(d) + 1);
        EXPECT_EQ(pentecost, std::vector<int>{y.pentecost}) << y.year;
        // Index 2 is 3 May, a fixed feast: its text and its picture must outlast each change of
        // the year.
        EXPECT_EQ(may[2].text, "Święto Konstytucji 3 Maja") << y.year;
        EXPECT_EQ(may[2].picture, "ball.bmp") << y.year;

        // The label that holds the age prints it: only whole lines that fit
        // in the label are printed.
        f_Main->cb_month->setCurrentRow(4);
        f_Main->ComposePage();
        const brov::report::Page& page = f_Print->qr;
        const QString age = QString::number(y.age);
        QStringList caption, printed;
        for (int i = 0; i < page.itemCount(); ++i)
            if (const auto* label = dynamic_cast<const brov::report::Label*>(page.item(i));
                label && label->caption().contains(age)) {
                caption.append(label->caption());
                // Lays the caption out in the label's own font and size, which gives the lines
                // that really get printed. A caption may hold the age while its line falls below
                // the label's edge.
                printed = brov::report::layoutText(label->caption(), label->font(), label->width(), label->height(),
                                                   label->wordWrap(), page.unitsPerPoint())
                              .lines;
            }
        // Exactly one label may contain the age; with more, printed would describe just the last
        // one found.
        ASSERT_EQ(caption.size(), 1) << y.year << ": " << caption.join(" | ").toStdString();
        EXPECT_TRUE(printed.join(' ').contains(age)) << y.year << ": " << printed.join(" | ").toStdString();
    }
    EXPECT_TRUE(dialogs.messages.empty());
    delete f_Print;
    f_Print = nullptr;
}
