#pragma once
// The main window: the chosen year (se_year) and month (cb_month) that every
// part of the program reads, the current theme and the editor's copy, and the
// commands New, Open, Save, Save as, the editor, the print preview, the
// language menu, About and the web links. The work behind each command lives
// in its own unit; the handlers here only say when it runs and with what.

#include "app/InterfaceTranslators.h"
#include "archive/backup.h"
#include "calendar/ReportedFiles.h"
#include "calendar/Theme.h"
#include "formula/CalcExpress.h"
#include "platform/widgets/FileDialog.h"

#include <QIcon>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QGroupBox;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;
class QToolButton;

namespace brov::widgets {
class SpinEdit;
}

class Tf_Main : public QMainWindow {
    Q_OBJECT
public:
    explicit Tf_Main(QWidget* parent = nullptr);
    ~Tf_Main() override;

    // The chosen year and month (0 = January).
    int year() const;
    int month() const;

    // Published handlers; Sender is the component that fired, or none.
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormActivate(QObject* Sender);
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void FormClose(QObject* Sender);
    void a_NewExecute(QObject* Sender);
    void a_OpenExecute(QObject* Sender);
    void a_SaveExecute(QObject* Sender);
    void mi_SaveAsClick(QObject* Sender);
    void a_EditExecute(QObject* Sender);
    void a_PrintPreviewExecute(QObject* Sender);
    void se_yearChange(QObject* Sender);
    // The month page of the chosen year and month on f_Print, without the preview.
    void ComposePage();
    void mi_englishClick(QObject* Sender);
    void mi_AboutClick(QObject* Sender);
    void mi_WwwClick(QObject* Sender);
    void a_HelpOnlineExecute(QObject* Sender);
    void mi_CloseClick(QObject* Sender);

    // Operations other units call.
    void new_theme(const std::string& path, const std::string& unused = std::string());
    // Unpacks the theme archive into temp/ and reads its settings file.
    void load_theme(const std::string& path, const std::string& unused = std::string());
    // Mode "opcje": the default theme into config.ini. Otherwise the theme's
    // settings file into temp/ and, with a file name (asked for when empty),
    // the archive.
    void save_theme(std::string FileName, const std::string& Mode);
    // Whether the archive component is packing or unpacking.
    bool archiveBusy() const { return archiveBusy_; }
    void delete_temp();
    void size_day_tables();
    void resize_february();
    // Reads the forenames file that the current theme names (nothing when it is missing).
    void load_forenames();
    void LoadNationalHolidays(const std::string& FileName, brov::calendar::ttheme& Theme);
    void ClearNationalHolidays(brov::calendar::ttheme& Theme);
    // "Brovantide" without a theme file, else "Brovantide - " and its bare name.
    void setThemeCaption(const QString& themeFile);

    // The site's base address and the contact address of the About text.
    static const char* const kSiteAddress;
    static const char* const kContactAddress;

    brov::calendar::ttheme theme;
    brov::calendar::ttheme edit_theme;
    brov::calendar::ForenamesTable forenames;
    std::vector<std::string>* theme_files = nullptr;
    // The language code of the web links, from the last language file applied.
    QString www_lang;
    // The evaluator of the national-holiday formulas.
    brov::formula::TCalcExpress ce;
    // The full path of the language file last chosen.
    QString lang_file;
    // Qt's translators of the language whose file was applied last.
    brov::app::InterfaceTranslators translators;
    // The theme archive component.
    brov::archive::TBackupFile bf;

    // Components, named as the window's resource names them.
    QMenuBar* mm_Menu = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QGroupBox* gb_Main = nullptr;
    brov::widgets::SpinEdit* se_year = nullptr;
    QListWidget* cb_month = nullptr;
    QPushButton* b_PrintPreview = nullptr;
    QMenu* pm_Calendar = nullptr;
    QMenu* mi_File = nullptr;
    QMenu* mi_Language = nullptr;
    QMenu* mi_Help = nullptr;
    QAction* a_New = nullptr;
    QAction* a_Open = nullptr;
    QAction* a_Save = nullptr;
    QAction* a_PrintPreview = nullptr;
    QAction* a_Edit = nullptr;
    QAction* a_HelpOnline = nullptr;
    QAction* mi_SaveAs = nullptr;
    QAction* mi_Close = nullptr;
    QAction* mi_english = nullptr;
    QAction* mi_espanol = nullptr;
    QAction* mi_polski = nullptr;
    QAction* mi_About = nullptr;
    QAction* mi_Www = nullptr;
    QList<QIcon> il_Main;
    QList<QAction*> al;
    brov::widgets::FileDialog od_Load;
    brov::widgets::FileDialog sd_Save;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildActions();
    void buildMenu();
    void buildToolBar(QWidget* client);
    void buildClient(QWidget* client);
    QAction* makeAction(const char* name, const QString& caption, const QString& hint, int image);
    QToolButton* makeToolButton(const char* name, QAction* action, int image, QWidget* parent);
    // Runs handler through the error guard.
    void run(void (Tf_Main::*handler)(QObject*), QObject* sender);

    // Runs an archive operation with the commands that could enter the
    // component again switched off.
    template <typename F>
    auto withArchive(F operation) -> decltype(operation());
    void setArchiveBusy(bool busy);

    bool shown_ = false;
    // The window of the program that was active last; none before the start
    // and when that window is gone.
    QPointer<QWidget> lastActiveWindow_;
    // National-holidays files whose broken formula has been told of: the load
    // runs at every keystroke in the year field.
    brov::calendar::ReportedFiles reportedHolidayFiles_;
    bool archiveBusy_ = false;
};

extern Tf_Main* f_Main;
