#include "platform/widgets/DialogSeam.h"

#include "TempDir.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QFileDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QHeaderView>
#include <QTreeView>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using brov::widgets::dialogs;
using brov::widgets::FileDialogRequest;
using brov::widgets::PrinterDialog;

namespace {

// What Qt's own file dialog offers in its list of file types for a stored
// filter; the dialog is closed as soon as it is looked at.
QStringList shownFileTypes(const QString& filter, bool save)
{
    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i)
                shown << types->itemText(i);
        dialog->reject();
    });
    FileDialogRequest request;
    request.filter = filter;
    if (save)
        dialogs().saveFile(nullptr, request);
    else
        dialogs().openFile(nullptr, request);
    return shown;
}

// Runs look on the open file dialog every 10 ms until it returns true or a
// second has passed, then cancels the dialog.
void whileOpen(const std::function<bool(QFileDialog&)>& look)
{
    auto* poll = new QTimer;
    int looks = 0;
    QObject::connect(poll, &QTimer::timeout, [poll, look, &looks] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (look(*dialog) || ++looks == 100) {
            poll->stop();
            poll->deleteLater();
            dialog->reject();
        }
    });
    poll->start(10);
}

// The texts of the list's row of a file, column by column.
QStringList rowTexts(QTreeView& list, const QString& name)
{
    QAbstractItemModel* model = list.model();
    for (int r = 0; r < model->rowCount(list.rootIndex()); ++r) {
        if (model->index(r, 0, list.rootIndex()).data().toString() != name)
            continue;
        QStringList texts;
        for (int c = 0; c < model->columnCount(list.rootIndex()); ++c)
            texts << model->index(r, c, list.rootIndex()).data().toString();
        return texts;
    }
    return {};
}

// Qt sizes its file dialog to its controls and its columns to English
// samples: a size, a type or a date of another language is cut ("27....KiB"),
// and so is a place of the side bar ("Kom..."). At its opening size the
// dialog shows them whole, within the screen, sizes and dates in the
// interface language.
TEST(DialogSeam, FileDialogShowsItsListsTextsWholeInTheInterfaceLanguage)
{
    brov::test::TempDir dir;
    dir.write("a plain text file with a rather long name.txt", std::string(28000, 'x'));
    dir.write("folder/.keep", "");
    const QString file = QString::fromStdString(dir.file("a plain text file with a rather long name.txt"));
    const QDateTime modified(QDate(2026, 12, 30), QTime(20, 33, 57));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    for (QLocale::Language language : {QLocale::English, QLocale::Spanish, QLocale::Polish}) {
        const QLocale locale(language);
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        QString shown;
        bool whole = false;
        QStringList row;
        whileOpen([&](QFileDialog& dialog) {
            auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
            auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
            if (!list || !places)
                return false;
            row = rowTexts(*list, QFileInfo(file).fileName());
            const QAbstractItemView* rows = list;
            const bool atScreenWidth =
                dialog.frameGeometry().width() >= dialog.screen()->availableGeometry().width() - 1;
            whole = !row.isEmpty() && places->viewport()->width() >= places->sizeHintForColumn(0);
            shown.clear();
            for (int c = 0; c < list->header()->count(); ++c) {
                const int needs = std::max(rows->sizeHintForColumn(c), list->header()->sectionSizeHint(c));
                whole = whole && list->header()->sectionSize(c) >= needs;
                shown += QStringLiteral("column %1: %2 of %3; ").arg(c).arg(list->header()->sectionSize(c)).arg(needs);
            }
            whole = whole && (list->header()->length() <= list->viewport()->width() || atScreenWidth);
            shown += QStringLiteral("list %1 of %2, places %3 of %4")
                         .arg(list->viewport()->width())
                         .arg(list->header()->length())
                         .arg(places->viewport()->width())
                         .arg(places->sizeHintForColumn(0));
            return whole;
        });
        FileDialogRequest request;
        request.filter = QStringLiteral("All|*");
        request.folder = QString::fromStdString(dir.str());
        dialogs().openFile(nullptr, request);
        QLocale::setDefault(QLocale::system());
        EXPECT_TRUE(whole) << shown.toStdString();
        ASSERT_EQ(row.size(), 4);
        EXPECT_EQ(row[1], locale.formattedDataSize(28000));
        EXPECT_EQ(row[3], locale.toString(modified, QLocale::ShortFormat));
    }
}

// Qt reads quoted words in the name field as several names; each of the
// program's dialogs asks for one, so the name is taken as typed.
TEST(DialogSeam, ATypedNameWithQuotesIsTheOneNameTyped)
{
    brov::test::TempDir dir;
    dir.write("my \"odd\" dir/.keep", "");
    dir.write("a \"b\" c.bvr", "x");
    const QString folder = QString::fromStdString(dir.str());
    struct Case {
        const char* typed;
        bool save;
        bool mustExist;
        const char* suffix;
        std::optional<QString> chosen; // relative to the folder
    } const cases[] = {
        {"my \"odd\" dir/a b.hlf", false, false, "hlf", QStringLiteral("my \"odd\" dir/a b.hlf")},
        {"\"quoted\" name", false, false, "hln", QStringLiteral("\"quoted\" name.hln")},
        {"a \"b\" c.bvr", false, true, "bvr", QStringLiteral("a \"b\" c.bvr")},
        {"new \"one\"", true, false, "pdf", QStringLiteral("new \"one\".pdf")},
        // A name of no file in a dialog for existing files is refused, as Qt
        // refuses one; the user then cancels.
        {"no \"such\" file", false, true, "bvr", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QString::fromUtf8(c.typed));
            // A refusal is told in a message box above the dialog.
            QTimer::singleShot(0, [dialog] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    box->reject();
                    dialog->reject();
                }
            });
            QMetaObject::invokeMethod(dialog, "accept");
        });
        FileDialogRequest request;
        request.folder = folder;
        request.defaultSuffix = QString::fromLatin1(c.suffix);
        request.mustExist = c.mustExist;
        const auto chosen = c.save ? dialogs().saveFile(nullptr, request) : dialogs().openFile(nullptr, request);
        if (c.chosen)
            EXPECT_EQ(chosen.value_or("(cancelled)").toStdString(), (folder + *c.chosen).toStdString());
        else
            EXPECT_FALSE(chosen.has_value());
    }
}

TEST(DialogSeam, FileTypesShowEachFilterTextOnceAsGiven)
{
    struct Case {
        const char* name;
        const char* filter;
        QStringList shown;
    } cases[] = {
        {"theme archives", "user holidays (.hol)|*.hol", {"user holidays (.hol)"}},
        {"national holidays", "National holidays (.hln)|*.hln", {"National holidays (.hln)"}},
        {"forenames", "Forenames (.hlf)|*.hlf", {"Forenames (.hlf)"}},
        {"a text without its pattern", "swieta_wlasne|*.hol", {"swieta_wlasne"}},
        {"texts that carry their patterns, several patterns each",
         "All (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|Bitmaps (*.bmp)|*.bmp",
         {"All (*.jpg;*.jpeg;*.bmp)", "Bitmaps (*.bmp)"}},
    };
    for (const auto& c : cases)
        for (bool save : {false, true})
            EXPECT_EQ(shownFileTypes(QString::fromUtf8(c.filter), save).join(" | ").toStdString(),
                      c.shown.join(" | ").toStdString())
                << c.name << (save ? " (save)" : " (open)");
}

TEST(DialogSeam, StoredFiltersBecomeQtFilters)
{
    struct Case {
        const char* stored;
        const char* qt;
    } cases[] = {
        {"user holidays (.hol)|*.hol", "user holidays (.hol) (*.hol)"},
        {"All (*.a;*.b)|*.a;*.b|B|*.b", "All (*.a;*.b) (*.a *.b);;B (*.b)"},
        {"", ""},
        {"no pattern", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(brov::widgets::qtFilter(QString::fromUtf8(c.stored)), QString::fromUtf8(c.qt)) << c.stored;
}

// Qt's own printer dialog as the program shows it: for printer set-up, which
// only stores the choice, and for a print that has no printer to go to.
TEST(QtPrinterDialog, ConfirmsWithOkForSetUpAndWithPrintBeforePrinting)
{
    struct Case {
        const char* what;
        PrinterDialog purpose;
        QString title;
        QString shownTitle;
        QString confirm;
    } const cases[] = {
        {"set-up", PrinterDialog::Setup, QStringLiteral("Printer setup"), QStringLiteral("Printer setup"),
         QStringLiteral("OK")},
        {"print", PrinterDialog::Print, QString(), QStringLiteral("Print"), QStringLiteral("Print")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString title, confirm;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            title = dialog->windowTitle();
            if (auto* box = dialog->findChild<QDialogButtonBox*>())
                confirm = box->button(QDialogButtonBox::Ok)->text().remove('&');
            dialog->reject();
        });
        poll.start(10);
        QPrinter printer;
        EXPECT_FALSE(brov::widgets::dialogs().choosePrinter(nullptr, printer, c.purpose, c.title));
        EXPECT_EQ(title, c.shownTitle);
        EXPECT_EQ(confirm, c.confirm);
    }
}

// Collapsed, Qt's print dialog shows the output file in a field too narrow
// for a path ("3/home/2029-01.pdf"): the field shows the path whole, or on
// a screen too narrow its end, the file name.
TEST(QtPrinterDialog, ShowsThePathOfTheOutputFileWhole)
{
    const QString path = QDir::tempPath() + QStringLiteral("/calendars of the family/year 2029/home/2029-01.pdf");
    QString field, shown;
    bool whole = false, end = false;
    QTimer poll;
    int looks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) {
            field = edit->text();
            end = edit->cursorPosition() == field.size();
            // With the cursor at its end, the text starts inside the field
            // unless the field had to scroll it.
            const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() - edit->fontMetrics().horizontalAdvance(field);
            whole = start >= 0 || dialog->frameGeometry().width() >= dialog->screen()->availableGeometry().width() - 1;
            shown = QStringLiteral("the text starts at %1 in a field of %2").arg(start).arg(edit->width());
        }
        if ((whole && end) || ++looks == 50) {
            poll.stop();
            dialog->reject();
        }
    });
    poll.start(10);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    brov::widgets::dialogs().choosePrinter(nullptr, printer, PrinterDialog::Setup, QString());
    EXPECT_EQ(field, path);
    EXPECT_TRUE(whole) << shown.toStdString();
    EXPECT_TRUE(end);
}

} // namespace
