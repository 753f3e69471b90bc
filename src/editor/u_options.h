#pragma once
// The theme editor dialog f_Options. Each time it is shown it copies the
// current theme (f_Main->theme) into the editor copy (f_Main->edit_theme) and
// fills its four tabs from the copy: the switches and the forenames file, the
// day grid with the month backgrounds and the national-holidays file, the four
// fonts, and the two theme pictures. Everything the user changes goes into the
// copy; OK writes the copy back into the current theme and reads the forenames
// again, Save does the same and then stores the theme as the default theme in
// config.ini, Cancel drops the copy. Picture files chosen here are copied into
// temp/ at once and stay there whatever follows.
//
// The day grid is only a view of one month of the copy: its rows go into the
// copy when another month is chosen, after every ended cell edit, and on OK.

#include "calendar/Theme.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/FontDialog.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <string_view>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace brov::widgets {
class TImage;
class TPanel;
class TSpeedButton;
class TStringAlignGrid;
class TTabSheet;
} // namespace brov::widgets

// The month whose days the grid shows, 0 to 11, or 255 while the grid's rows
// must not be written into the editor copy.
extern uint8_t shown_month;

class Tf_Options : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Options(QWidget* parent = nullptr);
    ~Tf_Options() override;

    // Published handlers; Sender is the component that fired, or none.
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void b_OKClick(QObject* Sender);
    void b_SaveClick(QObject* Sender);

    void cb_HolidaysChange(QObject* Sender);
    void sag_HolidaysDblClick(QObject* Sender);
    void sag_HolidaysKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void sag_HolidaysAfterEdit(QObject* Sender, int ACol, int ARow);

    void cb_FontsChange(QObject* Sender);
    void b_FontChangeClick(QObject* Sender);
    void cb_PicturesChange(QObject* Sender);
    void b_PictureChangeClick(QObject* Sender);
    void b_PictureClearClick(QObject* Sender);
    void BGPictureRefresh(uint8_t Month);
    void b_SetBackgroundPictureClick(QObject* Sender);
    void b_ClearBGPictureClick(QObject* Sender);

    void b_LoadNationalHolidaysClick(QObject* Sender);
    void b_ClearNationalHolidaysClick(QObject* Sender);
    void sb_EditNationalHolidaysFileClick(QObject* Sender);
    void sb_ChooseForenameFileClick(QObject* Sender);
    void b_ClearForenameFileClick(QObject* Sender);
    void sb_EditForenameFileClick(QObject* Sender);

    // Placeholder filling for the chosen year (the main window's se_year).
    std::string zamien(std::string_view Word) const;
    std::string wypelnij_linie(std::string_view Line) const;

    // Components, named as the form names them.
    QTabWidget* PageControl1 = nullptr;
    brov::widgets::TTabSheet* ts_Main = nullptr;
    brov::widgets::TTabSheet* ts_Holidays = nullptr;
    brov::widgets::TTabSheet* ts_Fonts = nullptr;
    brov::widgets::TTabSheet* ts_Pictures = nullptr;

    QGroupBox* gb_Main = nullptr;
    QCheckBox* ch_SundayLikeWeekday = nullptr;
    QCheckBox* ch_DrawFrames = nullptr;
    QCheckBox* ch_WeeksNumbers = nullptr;
    QCheckBox* ch_OutsideNumbers = nullptr;
    QGroupBox* gb_Forenames = nullptr;
    QLabel* l_ChooseForenamesFile = nullptr;
    brov::widgets::TSpeedButton* sb_EditForenameFile = nullptr;
    QPushButton* b_ChooseForenameFile = nullptr;
    QPushButton* b_ClearForenameFile = nullptr;

    QGroupBox* gb_Holidays = nullptr;
    QLabel* l_Year = nullptr;
    QComboBox* cb_Holidays = nullptr;
    QGroupBox* gb_BGPicture = nullptr;
    QLabel* l_BGPicutreName = nullptr;
    QPushButton* b_SetBackgroundPicture = nullptr;
    QPushButton* b_ClearBGPicture = nullptr;
    QGroupBox* gb_NationalHolidays = nullptr;
    QLabel* l_NationalHolidaysFile = nullptr;
    brov::widgets::TSpeedButton* sb_EditNationalHolidaysFile = nullptr;
    QPushButton* b_LoadNationalHolidays = nullptr;
    QPushButton* b_ClearNationalHolidays = nullptr;
    brov::widgets::TStringAlignGrid* sag_Holidays = nullptr;

    QGroupBox* gb_Fonts = nullptr;
    QComboBox* cb_Fonts = nullptr;
    QPushButton* b_FontChange = nullptr;
    QGroupBox* gb_FontDescription = nullptr;
    brov::widgets::TPanel* p_FontPreview = nullptr;

    QGroupBox* gb_Pictures = nullptr;
    QComboBox* cb_Pictures = nullptr;
    QPushButton* b_PictureChange = nullptr;
    QPushButton* b_PictureClear = nullptr;
    QGroupBox* gb_PictureDescription = nullptr;
    brov::widgets::TImage* i_PicturePreview = nullptr;

    QPushButton* b_Save = nullptr;
    QPushButton* b_Cancel = nullptr;
    QPushButton* b_OK = nullptr;

    // Owned by the form, shown by no window.
    QLabel* l_ThemeName = nullptr;
    QLineEdit* e_ThemeNamef = nullptr;

    brov::widgets::FontDialog fd_Fonts;
    brov::widgets::FileDialog opd_OpenPicture;
    brov::widgets::FileDialog opd_OpenPictureBG;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMain(QWidget* page);
    void buildHolidays(QWidget* page);
    void buildFonts(QWidget* page);
    void buildPictures(QWidget* page);
    void layoutHolidays();
    void connectHandlers();
    // Shows the selected month from the copy again without writing the grid
    // back: for when the copy has changed under the grid.
    void showCopiedMonth();
    // Runs handler through the error guard.
    void run(void (Tf_Options::*handler)(QObject*), QObject* sender);

    // The font and the picture name of the selected list entries, in the copy.
    brov::calendar::TFont& selectedFont();
    std::string& selectedPicture();
    void showFontPreview(const brov::calendar::TFont& font);

    bool shownOnce_ = false;
};

extern Tf_Options* f_Options;
