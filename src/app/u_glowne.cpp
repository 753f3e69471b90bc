#include "app/u_glowne.h"

#include "app/LanguageChoice.h"
#include "app/ThemeRestore.h"
#include "calendar/DefaultTheme.h"
#include "calendar/Forenames.h"
#include "calendar/NationalHolidays.h"
#include "calendar/ThemeFiles.h"
#include "editor/u_options.h"
#include "page/MonthPage.h"
#include "page/u_prints.h"
#include "platform/report/Preview.h"
#include "platform/files/Files.h"
#include "platform/files/Folders.h"
#include "platform/files/PendingFile.h"
#include "platform/settings/IniFile.h"
#include "platform/widgets/ActionLink.h"
#include "platform/widgets/DialogSeam.h"
#include "platform/widgets/ErrorGuard.h"
#include "platform/widgets/KeyPreview.h"
#include "platform/widgets/SpinEdit.h"
#include "translation/LanguageFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

Tf_Main* f_Main = nullptr;

const char* const Tf_Main::kSiteAddress = "https://www.brovantide.org/";
const char* const Tf_Main::kContactAddress = "kontakt@brovantide.org";

namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// Kept as a dynamic property. Language items and menu separators end up with 100, the other
// objects tagged here with 0.
void setTag(QObject* o, int tag)
{
    o->setProperty("tag", tag);
}

// A positive height is in pixels, as the 19 of the year field and month list; 0 gives the normal
// 8-point size.
QFont sansSerif(int pixelHeight = 0)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    if (pixelHeight > 0)
        f.setPixelSize(pixelHeight);
    else
        f.setPointSize(8);
    return f;
}

} // namespace

Tf_Main::Tf_Main(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("f_Main"));
    setTag(this, 0);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(sansSerif());
    setWindowIcon(QIcon(QStringLiteral(":/icons/brovantide.svg")));

    for (const char* name : {"new", "open", "save", "preview", "edit", "", "about", "help"})
        il_Main << (name[0] ? QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name))) : QIcon());

    buildActions();
    buildMenu();
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(279, 425);
    buildToolBar(client);
    buildClient(client);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    od_Load.defaultExt = QStringLiteral("*.hol");
    od_Load.filter = QStringLiteral("swieta_wlasne|*.hol");
    // Opening a name of no file is allowed: the theme gets the defaults and
    // the caption names the file.
    od_Load.mustExist = false;
    sd_Save.defaultExt = QStringLiteral("*.hol");
    sd_Save.filter = QStringLiteral("swieta_wlasne|*.hol");
    sd_Save.overwritePrompt = true;

    // The archive component lets window messages through while it works and
    // asks and reports through the program's boxes.
    brov::archive::TBackupFile::setToolkit({
        [] { QCoreApplication::processEvents(); },
        [this](const std::string& caption, const std::string& text) {
            return brov::widgets::dialogs().message(this, QMessageBox::Information, QString::fromStdString(caption),
                                                    QString::fromStdString(text),
                                                    QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
        },
        [this](const std::string& caption, const std::string& text) {
            brov::widgets::dialogs().message(this, QMessageBox::Critical, QString::fromStdString(caption),
                                             QString::fromStdString(text), QMessageBox::Ok);
        },
    });

    qApp->installEventFilter(this);
    run(&Tf_Main::FormCreate, this);
}

Tf_Main::~Tf_Main()
{
    // The application object may already be gone when the window is destroyed, and then there is
    // no filter to remove.
    if (qApp)
        qApp->removeEventFilter(this);
    // Null after a normal close, where FormClose has freed the list; this covers a window
    // destroyed without being closed.
    delete theme_files;
    if (f_Main == this)
        f_Main = nullptr;
}

// The action belongs to the window. An image number outside il_Main leaves it without an icon, and
// the icon shows on tool buttons only, not in menus.
QAction* Tf_Main::makeAction(const char* name, const QString& caption, const QString& hint, int image)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    brov::widgets::setActionHint(a, hint);
    if (image >= 0 && image < il_Main.size())
        a->setIcon(il_Main[image]);
    a->setIconVisibleInMenu(false);
    setTag(a, 0);
    return a;
}

void Tf_Main::buildActions()
{
    a_New = makeAction("a_New", QStringLiteral("Nowy"), QStringLiteral("Nowy temat"), 0);
    a_Open = makeAction("a_Open", QStringLiteral("Otwórz"), QStringLiteral("Otwórz temat"), 1);
    a_Save = makeAction("a_Save", QStringLiteral("Zapisz"), QStringLiteral("Zapisz temat"), 2);
    a_PrintPreview = makeAction("a_PrintPreview", QStringLiteral("Podgląd wydruku"),
                                QStringLiteral("Otwiera podgląd wydruku"), 3);
    a_Edit = makeAction("a_Edit", QStringLiteral("Edytuj"), QStringLiteral("Edycja tematu"), 4);
    a_HelpOnline = makeAction("a_HelpOnline", QStringLiteral("Pomoc on-line"), QStringLiteral("Pomoc w internecie"), 7);
    al = {a_New, a_Open, a_Save, a_PrintPreview, a_Edit, a_HelpOnline};

    // Each connection passes the control that fired as the sender.
    connect(a_New, &QAction::triggered, this, [this] { run(&Tf_Main::a_NewExecute, a_New); });
    connect(a_Open, &QAction::triggered, this, [this] { run(&Tf_Main::a_OpenExecute, a_Open); });
    connect(a_Save, &QAction::triggered, this, [this] { run(&Tf_Main::a_SaveExecute, a_Save); });
    connect(a_PrintPreview, &QAction::triggered, this,
            [this] { run(&Tf_Main::a_PrintPreviewExecute, a_PrintPreview); });
    connect(a_Edit, &QAction::triggered, this, [this] { run(&Tf_Main::a_EditExecute, a_Edit); });
    connect(a_HelpOnline, &QAction::triggered, this, [this] { run(&Tf_Main::a_HelpOnlineExecute, a_HelpOnline); });
}

namespace {

// A menu item linked to an action shows the action's caption and runs it.
QAction* linked(QMenu* menu, const char* name, QAction* action)
{
    // A separate action rather than the shared one, so the menu item can have its own object name
    // and tag.
    auto* a = new QAction(menu);
    a->setObjectName(QLatin1String(name));
    setTag(a, 0);
    brov::widgets::linkAction(a, action);
    menu->addAction(a);
    return a;
}

} // namespace

void Tf_Main::buildMenu()
{
    mm_Menu = new QMenuBar(this);
    mm_Menu->setObjectName(QStringLiteral("mm_Menu"));
    setTag(mm_Menu, 0);
    setMenuBar(mm_Menu);

    auto separator = [](QMenu* menu, const char* name) {
        QAction* s = menu->addSeparator();
        s->setObjectName(QLatin1String(name));
        setTag(s, 100);
    };
    auto item = [this](QMenu* menu, const char* name, const QString& caption) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        setTag(a, 0);
        menu->addAction(a);
        return a;
    };

    mi_File = mm_Menu->addMenu(QStringLiteral("Plik"));
    mi_File->setObjectName(QStringLiteral("mi_File"));
    // The menu and its entry in the menu bar are two objects; both carry the name, so a search by
    // name finds either.
    mi_File->menuAction()->setObjectName(QStringLiteral("mi_File"));
    linked(mi_File, "Nowy1", a_New);
    linked(mi_File, "Otwrz1", a_Open);
    linked(mi_File, "mi_Save", a_Save);
    mi_SaveAs = item(mi_File, "mi_SaveAs", QStringLiteral("Zapisz jako..."));
    linked(mi_File, "mi_Edit", a_Edit);
    separator(mi_File, "N2");
    linked(mi_File, "Podgldwydruku1", a_PrintPreview);
    separator(mi_File, "N1");
    mi_Close = item(mi_File, "mi_Close", QStringLiteral("Zamknij"));

    mi_Language = mm_Menu->addMenu(QStringLiteral("Language"));
    mi_Language->setObjectName(QStringLiteral("mi_Language"));
    mi_english = item(mi_Language, "mi_english", QStringLiteral("english"));
    mi_espanol = item(mi_Language, "mi_espanol", QStringLiteral("espanol"));
    mi_polski = item(mi_Language, "mi_polski", QStringLiteral("polski"));
    // The item's text doubles as the name of its language file and as the value stored in the
    // configuration, so it has to stay equal to both.
    for (QAction* a : {mi_english, mi_espanol, mi_polski}) {
        setTag(a, 100);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a] { run(&Tf_Main::mi_englishClick, a); });
    }

    mi_Help = mm_Menu->addMenu(QStringLiteral("Pomoc"));
    mi_Help->setObjectName(QStringLiteral("mi_Help"));
    mi_About = item(mi_Help, "mi_About", QStringLiteral("O programie"));
    separator(mi_Help, "N3");
    mi_Www = item(mi_Help, "mi_Www", QStringLiteral("Brovantide w internecie"));
    linked(mi_Help, "mi_HelpOnline", a_HelpOnline);

    connect(mi_SaveAs, &QAction::triggered, this, [this] { run(&Tf_Main::mi_SaveAsClick, mi_SaveAs); });
    connect(mi_Close, &QAction::triggered, this, [this] { run(&Tf_Main::mi_CloseClick, mi_Close); });
    connect(mi_About, &QAction::triggered, this, [this] { run(&Tf_Main::mi_AboutClick, mi_About); });
    connect(mi_Www, &QAction::triggered, this, [this] { run(&Tf_Main::mi_WwwClick, mi_Www); });
}

// With an action the button takes its icon, hint and enabled state from it, and image is not used.
// Without one, image picks the icon, and a number outside the list gives an empty icon.
QToolButton* Tf_Main::makeToolButton(const char* name, QAction* action, int image, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    setTag(b, 0);
    b->setAutoRaise(true);
    b->setFixedSize(31, 30);
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (action)
        b->setDefaultAction(action);
    else
        b->setIcon(il_Main.value(image));
    return b;
}

void Tf_Main::buildToolBar(QWidget* client)
{
    ToolBar1 = new QToolBar(client);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    setTag(ToolBar1, 0);
    ToolBar1->setGeometry(0, 0, 279, 33);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar1->setContentsMargins(1, 0, 0, 0);
    ToolBar1->layout()->setSpacing(0);

    auto separator = [this](const char* name) {
        auto* s = new QFrame(ToolBar1);
        s->setObjectName(QLatin1String(name));
        setTag(s, 0);
        s->setFrameShape(QFrame::VLine);
        s->setFrameShadow(QFrame::Sunken);
        s->setFixedSize(8, 30);
        ToolBar1->addWidget(s);
    };
    ToolBar1->addWidget(makeToolButton("ToolButton1", a_New, 0, ToolBar1));
    ToolBar1->addWidget(makeToolButton("ToolButton2", a_Open, 1, ToolBar1));
    ToolBar1->addWidget(makeToolButton("ToolButton3", a_Save, 2, ToolBar1));
    separator("ToolButton4");
    ToolBar1->addWidget(makeToolButton("ToolButton5", a_PrintPreview, 3, ToolBar1));
    separator("ToolButton7");
    ToolBar1->addWidget(makeToolButton("ToolButton6", a_Edit, 4, ToolBar1));
    separator("ToolButton8");
    // These two have no default action, so their clicks are connected directly. The help button
    // runs the same handler as a_HelpOnline.
    QToolButton* about = makeToolButton("ToolButton9", nullptr, 6, ToolBar1);
    QToolButton* help = makeToolButton("ToolButton10", nullptr, 7, ToolBar1);
    ToolBar1->addWidget(about);
    ToolBar1->addWidget(help);
    connect(about, &QToolButton::clicked, this, [this, about] { run(&Tf_Main::mi_AboutClick, about); });
    connect(help, &QToolButton::clicked, this, [this, help] { run(&Tf_Main::a_HelpOnlineExecute, help); });
}

void Tf_Main::buildClient(QWidget* client)
{
    gb_Main = new QGroupBox(client);
    gb_Main->setObjectName(QStringLiteral("gb_Main"));
    setTag(gb_Main, 0);
    gb_Main->setGeometry(1, 30, 278, 394);

    se_year = new brov::widgets::SpinEdit(gb_Main);
    se_year->setObjectName(QStringLiteral("se_year"));
    setTag(se_year, 0);
    se_year->setGeometry(8, 16, 265, 34);
    se_year->setFont(sansSerif(19));
    connect(se_year, &brov::widgets::SpinEdit::changed, this, [this] { run(&Tf_Main::se_yearChange, se_year); });

    cb_month = new QListWidget(gb_Main);
    cb_month->setObjectName(QStringLiteral("cb_month"));
    setTag(cb_month, 0);
    cb_month->setGeometry(8, 56, 264, 296);
    cb_month->setFont(sansSerif(19));
    cb_month->setUniformItemSizes(true);
    // The order matters: the row number is the month number used elsewhere, 0 for January to 11
    // for December.
    for (const char* name : {"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień",
                             "Wrzesień", "Październik", "Listopad", "Grudzień"}) {
        auto* it = new QListWidgetItem(QString::fromUtf8(name), cb_month);
        it->setSizeHint(QSize(0, 24));
    }
    connect(cb_month, &QListWidget::itemDoubleClicked, this,
            [this] { run(&Tf_Main::a_PrintPreviewExecute, cb_month); });

    pm_Calendar = new QMenu(this);
    pm_Calendar->setObjectName(QStringLiteral("pm_Calendar"));
    setTag(pm_Calendar, 0);
    linked(pm_Calendar, "Edytuj1", a_Edit);
    cb_month->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point in the coordinates of the list's viewport, so it is mapped from
    // there and not from the list itself.
    connect(cb_month, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pm_Calendar->popup(cb_month->viewport()->mapToGlobal(p)); });

    b_PrintPreview = new QPushButton(gb_Main);
    b_PrintPreview->setObjectName(QStringLiteral("b_PrintPreview"));
    setTag(b_PrintPreview, 0);
    b_PrintPreview->setGeometry(8, 360, 264, 25);
    b_PrintPreview->setAutoDefault(false);
    brov::widgets::linkAction(b_PrintPreview, a_PrintPreview);
}

// The one way in for handlers started by signals and window events, so that guarded() surrounds
// each of them. Of the handlers, only mi_englishClick looks at the sender.
void Tf_Main::run(void (Tf_Main::*handler)(QObject*), QObject* sender)
{
    brov::widgets::guarded(this, [&] { (this->*handler)(sender); });
}

int Tf_Main::year() const
{
    return se_year->value();
}

// Counts from 0. It is -1 when no row is current; FormCreate selects row 0 so that a month is
// there from the start.
int Tf_Main::month() const
{
    return cb_month->currentRow();
}

void Tf_Main::FormCreate(QObject*)
{
    theme_files = new std::vector<std::string>();
    const QString folder = QString::fromStdString(brov::files::programFolder());
    // Each page font with its Bold face: a bold request that finds no face of
    // its weight is synthesised, thinner on screen than in a PDF.
    for (const char* face : {"sfintellivised.ttf", "sfintellivisedbold.ttf", "sfintellivisedoutline.ttf",
                             "sfintellivisedoutlinebold.ttf"})
        QFontDatabase::addApplicationFont(folder + QStringLiteral("fonts/") + QLatin1String(face));
    se_year->setValue(QDate::currentDate().toString(QStringLiteral("yyyy")).toInt() + 1);
    cb_month->setCurrentRow(0);
}

void Tf_Main::FormShow(QObject*)
{
    new_theme(brov::files::configFile());
    mi_englishClick(nullptr);
    load_forenames();
}

void Tf_Main::FormActivate(QObject*)
{
    cb_month->setFocus();
}

// Key 13, the carriage return, presses the preview button wherever the focus is in the window.
// Other keys are left alone.
void Tf_Main::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == 13)
        b_PrintPreview->click();
}

void Tf_Main::FormClose(QObject*)
{
    delete_temp();
    brov::settings::IniFile config(brov::files::writableConfigFile());
    for (QAction* item : mi_Language->actions())
        if (item->isChecked())
            config.writeString("main", "lang", item->text().toStdString());
    delete theme_files;
    theme_files = nullptr;
}

void Tf_Main::a_NewExecute(QObject*)
{
    new_theme(brov::files::configFile());
}

void Tf_Main::a_OpenExecute(QObject*)
{
    // The name is also what a plain Save writes to, so a cancelled dialog must put it back;
    // otherwise the next Save would ask for a name although a theme is open.
    const QString previous = od_Load.fileName;
    od_Load.initialDir = QString::fromStdString(brov::files::programFolder()) + QStringLiteral("holidays");
    od_Load.filter = QStringLiteral("user holidays (.hol)|*.hol");
    od_Load.title = QStringLiteral("Open");
    od_Load.fileName.clear();
    if (!od_Load.executeOpen(this)) {
        od_Load.fileName = previous;
        return;
    }
    setThemeCaption(od_Load.fileName);
    load_theme(od_Load.fileName.toStdString());
}

// An empty name, as after New, makes save_theme ask for one.
void Tf_Main::a_SaveExecute(QObject*)
{
    save_theme(od_Load.fileName.toStdString(), std::string());
}

void Tf_Main::mi_SaveAsClick(QObject*)
{
    save_theme(std::string(), std::string());
}

// Runs the operation with the busy flag set and returns its result. The flag is cleared in a
// destructor, so an exception clears it too. Calls must not be nested: the inner one would clear
// the flag while the outer is still working.
template <typename F>
auto Tf_Main::withArchive(F operation) -> decltype(operation())
{
    struct Busy {
        Tf_Main* window;
        explicit Busy(Tf_Main* w) : window(w) { window->setArchiveBusy(true); }
        ~Busy() { window->setArchiveBusy(false); }
    } busy(this);
    return operation();
}

// Disables the commands that would replace, save or edit the theme while events are let through in
// the middle of packing. Menu items and buttons linked to these actions follow them. closeEvent
// reads the same flag.
void Tf_Main::setArchiveBusy(bool busy)
{
    archiveBusy_ = busy;
    for (QAction* a : {a_New, a_Open, a_Save, mi_SaveAs, a_Edit})
        a->setEnabled(!busy);
}

void Tf_Main::load_theme(const std::string& path, const std::string&)
{
    delete_temp();
    size_day_tables();
    withArchive([&] { return brov::app::RestoreTheme(bf, path, brov::files::tempFolder()); });
    brov::calendar::ReadThemeSettings(theme, forenames, year(), brov::calendar::ThemeSettingsPath());
}

// An empty FileName asks the user; a given one is used without a question. The mode "opcje" writes
// the theme as the default into FileName and makes no archive. Otherwise the settings are written
// to the temp folder, the member list is made and Backup packs it.
void Tf_Main::save_theme(std::string FileName, const std::string& Mode)
{
    if (FileName.empty() && sd_Save.executeSave(this)) {
        FileName = sd_Save.fileName.toStdString();
        // Makes the chosen archive the current one, so the next plain Save goes there without
        // asking.
        od_Load.fileName = sd_Save.fileName;
    }
    if (Mode == "opcje") {
        brov::calendar::SaveDefaultTheme(theme, FileName);
        return;
    }
    const std::string settings = brov::calendar::ThemeSettingsPath();
    // Written before packing, so that the settings file on disk has the current values when Backup
    // reads the listed files.
    brov::calendar::WriteThemeSettings(theme, year(), settings, *theme_files);
    const std::vector<std::string> list = brov::calendar::ThemeFileList(theme, settings, *theme_files);
    // Reached with an empty name when the dialog was cancelled. The settings file has been written
    // by then, but no archive is touched.
    if (FileName.empty())
        return;
    // The archive is packed beside its target and replaces it only when it is
    // complete, so a failed save keeps the earlier archive.
    brov::files::PendingFile pending(FileName, ".partial");
    if (withArchive([&] { return bf.Backup(list, pending.path()); }))
        pending.commit();
    setThemeCaption(QString::fromStdString(FileName));
}

void Tf_Main::a_EditExecute(QObject*)
{
    // The editor is created after this window and deleted before it, so the pointer can be null.
    if (!f_Options)
        return;
    {
        // Selecting the month here runs none of the editor's handlers; the
        // editor shows the month when it is shown.
        const QSignalBlocker quiet(f_Options->cb_Holidays);
        f_Options->cb_Holidays->setCurrentIndex(cb_month->currentRow());
    }
    f_Options->exec();
}

// The page is composed again for each preview, so it shows the year, month and theme as they are
// now.
void Tf_Main::a_PrintPreviewExecute(QObject*)
{
    ComposePage();
    brov::report::preview(f_Print->qr);
}

void Tf_Main::ComposePage()
{
    brov::page::MonthPageInput input;
    input.year = year();
    input.month = month();
    input.monthName = cb_month->item(month())->text();
    input.theme = &theme;
    input.forenames = &forenames;
    input.tempFolder = brov::files::tempFolder();
    brov::page::ComposeMonthPage(*f_Print, input);
}

void Tf_Main::mi_englishClick(QObject* Sender)
{
    QString name;
    if (auto* item = qobject_cast<QAction*>(Sender)) {
        name = item->text();
        for (QAction* a : mi_Language->actions())
            a->setChecked(false);
        item->setChecked(true);
    } else {
        name = brov::app::recordedLanguage();
        for (QAction* a : mi_Language->actions())
            if (a->text() == name)
                a->setChecked(true);
    }
    // "none" never comes from an item, so the system is asked only at start.
    name = brov::app::startLanguage(name);

    lang_file = brov::app::languageFilePath(name);
    const std::string path = lang_file.toStdString();
    if (brov::files::fileExists(path)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct RestoreCursor {
            ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
        } restore;
        // Qt's texts switch together with the forms' texts, and like them
        // stay as they were when the file is missing.
        translators.use(name);
        brov::translation::ApplyLanguageFile(path);
        std::string www;
        brov::translation::IniValue(path, "main", "www", "en", 'r', www);
        www_lang = qs(www);
    } else {
        std::string pattern;
        brov::translation::IniValue(path, "messages", "msg_LangFileMissing",
                                    "Brak pliku z wybraną wersją językową: %s%s", 'r', pattern);
        const QString text = brov::app::fillPattern(qs(pattern), {QStringLiteral("\n\r"), lang_file});
        QString title = QCoreApplication::applicationName();
        if (title.isEmpty())
            title = QStringLiteral("Brovantide");
        brov::widgets::dialogs().message(this, QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    }
}

void Tf_Main::se_yearChange(QObject*)
{
    // FormCreate sets the year before any theme has been read; with no tables there is nothing to
    // adjust.
    if (theme.day_table.empty())
        return;
    // February is resized first, so that the holidays are placed in tables that fit the new year:
    // from 2025 to 2028 it grows from 28 to 29 days. The old national holidays are then cleared,
    // because movable ones fall on other days and would otherwise remain beside the new ones.
    resize_february();
    if (!theme.holiday_file.empty()) {
        ClearNationalHolidays(theme);
        LoadNationalHolidays(theme.holiday_file, theme);
    }
}

void Tf_Main::mi_AboutClick(QObject*)
{
    const QString text = QStringLiteral("Wersja: 1.70\n"
                                        "Autor: Orlentin Pavrosek\n"
                                        "Uwagi i sugestie: %1\n"
                                        "\n"
                                        "Podziękowania dla tłumaczy:\n"
                                        "  hiszpański - Ebrin Soltavo")
                             .arg(QLatin1String(kContactAddress));
    brov::widgets::dialogs().message(this, QMessageBox::Information, QStringLiteral("O Programie..."), text,
                                     QMessageBox::Ok);
}

void Tf_Main::mi_WwwClick(QObject*)
{
    // The site address ends with a slash, so the language part is appended as it is. The help page
    // adds its own slash after it, so www_lang should not end with one.
    QDesktopServices::openUrl(QUrl(QLatin1String(kSiteAddress) + www_lang));
}

void Tf_Main::a_HelpOnlineExecute(QObject*)
{
    QDesktopServices::openUrl(QUrl(QLatin1String(kSiteAddress) + www_lang + QStringLiteral("/tutorial.php")));
}

void Tf_Main::mi_CloseClick(QObject*)
{
    close();
}

// delete_temp is given the outgoing theme, so it runs before ReadDefaultTheme overwrites it.
// Clearing the file name makes the next Save ask where to write.
void Tf_Main::new_theme(const std::string& path, const std::string&)
{
    delete_temp();
    od_Load.fileName.clear();
    brov::calendar::ReadDefaultTheme(theme, edit_theme, year(), path);
    setThemeCaption(QString());
}

void Tf_Main::load_forenames()
{
    brov::calendar::load_forenames(forenames, theme.forename_file);
}

void Tf_Main::LoadNationalHolidays(const std::string& FileName, brov::calendar::ttheme& Theme)
{
    brov::calendar::LoadNationalHolidays(FileName, Theme, year(), brov::calendar::EvaluatorOf(ce),
                                         &reportedHolidayFiles_);
}

void Tf_Main::ClearNationalHolidays(brov::calendar::ttheme& Theme)
{
    brov::calendar::ClearNationalHolidays(Theme);
}

void Tf_Main::delete_temp()
{
    brov::calendar::delete_temp(theme);
}

void Tf_Main::size_day_tables()
{
    // The current theme and the editor's copy are sized together, so their months have the same
    // lengths.
    brov::calendar::size_day_tables(theme, edit_theme, year());
}

void Tf_Main::resize_february()
{
    brov::calendar::resize_february(theme, edit_theme, year());
}

// Shows the file name without its folder; an empty name leaves the program's name alone.
void Tf_Main::setThemeCaption(const QString& themeFile)
{
    if (themeFile.isEmpty())
        setWindowTitle(QStringLiteral("Brovantide"));
    else
        setWindowTitle(QStringLiteral("Brovantide - ") + qs(brov::files::extractFileName(themeFile.toStdString())));
}

void Tf_Main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Show events also come when a hidden window is shown again. Running FormShow then would
    // replace the open theme with the default one.
    if (shown_)
        return;
    shown_ = true;
    if (QScreen* screen = this->screen()) {
        // Centres the window with its frame in the area left free by panels. In an area of 1920 by
        // 1040 at the origin, a frame of 280 by 480 goes to (819, 279).
        QRect area = screen->availableGeometry();
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    run(&Tf_Main::FormShow, this);
}

void Tf_Main::closeEvent(QCloseEvent* event)
{
    // Closing in the middle of packing or unpacking would pull temp/ away from
    // under the archive component; the window closes once it is done.
    if (archiveBusy_) {
        event->ignore();
        return;
    }
    // The language choice is stored and the temp folder cleared while the window and its menu
    // still exist.
    run(&Tf_Main::FormClose, this);
    brov::report::closePreview();
    event->accept();
    // Closing the main window ends the program, also while a preview is open.
    QCoreApplication::quit();
}

bool Tf_Main::eventFilter(QObject* watched, QEvent* event)
{
    // The window is activated as a form of the program is: when it becomes
    // the program's active window after another of its windows (the editor,
    // the preview, a dialog, also one that is gone), and at start. Coming
    // back from another application leaves the focus where it was.
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        auto* window = static_cast<QWidget*>(watched);
        const bool fromAnotherWindow = lastActiveWindow_ != this;
        lastActiveWindow_ = window;
        if (window == this && fromAnotherWindow)
            run(&Tf_Main::FormActivate, this);
    }
    // The window's controls keep hints (a language file sets them) but none of
    // them shows its hint.
    if (event->type() == QEvent::ToolTip && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this)
        return true;
    if (auto key = brov::widgets::previewKey(this, watched, event))
        brov::widgets::guarded(this, [&] { FormKeyDown(this, key->code, key->modifiers); });
    return QMainWindow::eventFilter(watched, event);
}
