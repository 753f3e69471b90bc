#pragma once
// The one seam through which the program asks the user something: file dialogs,
// message boxes, the font dialog and the printer set-up. The program uses Qt's
// own dialogs (QtDialogs); tests install a scripted seam so nobody has to click.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMessageBox>
#include <QString>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace brov::widgets {

struct FileDialogRequest {
    QString title;
    QString folder;        // initial folder; empty = the dialog's own choice
    QString fileName;      // initial file name
    QString filter;        // in the "description|*.ext|..." form of the stored dialogs
    QString defaultSuffix; // "hol", without dot and star
    bool overwritePrompt = false;
    bool mustExist = true; // an open dialog refuses a typed name of no file
    // When set, the dialog shows the picture of the selected file beside its
    // list (an empty image when there is none or it cannot be read).
    std::function<QImage(const QString& path)> preview;
};

// What a printer dialog is for: Setup stores the choice on the printer and
// confirms with OK; Print is asked just before printing and confirms with Print.
enum class PrinterDialog { Setup, Print };

// A font together with its colour, which QFont does not carry.
struct FontChoice {
    QFont font;
    QColor color;
};

class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    // The chosen file's full path, or nothing when the user cancels.
    virtual std::optional<QString> openFile(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                                const QString& text, QMessageBox::StandardButtons buttons) = 0;
    // Face, size, styles, underline, strike-out and colour in one dialog.
    virtual std::optional<FontChoice> chooseFontAndColor(QWidget* parent, const FontChoice& initial,
                                                         const QString& title) = 0;
    // The printer and its settings chosen on printer; false when cancelled. An
    // empty title keeps the dialog's own.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer, PrinterDialog purpose,
                               const QString& title) = 0;
};

// The seam in force: Qt's dialogs unless a test has set another one.
DialogSeam& dialogs();
// Sets the seam (not owned); nullptr goes back to Qt's dialogs.
void setDialogs(DialogSeam* seam);

// "desc|*.a|desc2|*.b" as Qt's "desc (*.a);;desc2 (*.b)".
QString qtFilter(const QString& storedFilter);

} // namespace brov::widgets
