// program_driver: the program as a process of its own for tests that need one
// (a second start, a killed run, a user who cannot write the program folder).
// It starts as the program does, on the program folder DIR:
//
//   program_driver --folder DIR
//
// and then reads commands from stdin, one a line, answering each with "ok",
// "ok VALUE" or "error TEXT":
//
//   open FILE      File > Open, the dialog answered with FILE
//   saveas FILE    File > Save as, the dialog answered with FILE
//   year Y         Y typed into the year field
//   month M        month M (1 to 12) chosen
//   preview FILE   the print preview of the chosen month; its page's items go
//                  to FILE as JSON (platform/report/PageDump.h)
//   language NAME  the item NAME of the Language menu
//   ticked         "ok NAME" of the ticked item of the Language menu, "ok" for none
//   close          closes the main window; the program ends with its exit code
//
// "ready" tells that the start is done. Every message box the program shows is
// printed as "message TEXT" (line breaks as spaces) and answered OK. When the
// start ends the program (another one holds the folder), its exit code is
// the program's.

#include "app/ProgramStart.h"
#include "app/u_glowne.h"
#include "editor/u_options.h"
#include "page/u_prints.h"
#include "platform/files/FolderLock.h"
#include "platform/report/PageDump.h"
#include "platform/report/Preview.h"
#include "platform/report/PreviewWindow.h"
#include "platform/widgets/SpinEdit.h"

#include "ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void reply(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Every message box is printed as it comes and answered OK; the file dialogs
// are answered from the queue, the font and printer dialogs cancelled.
class ReportingDialogs final : public brov::test::ScriptedDialogs {
public:
    ReportingDialogs()
    {
        printerAnswer = [](QPrinter&, brov::widgets::PrinterDialog) { return false; };
    }

    QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                        const QString& text, QMessageBox::StandardButtons buttons) override
    {
        QString flat = text;
        flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        reply(QStringLiteral("message ") + flat);
        return ScriptedDialogs::message(parent, icon, caption, text, buttons);
    }
};

QString previewInto(const QString& target)
{
    QTimer::singleShot(0, [] {
        if (brov::report::PreviewWindow* w = brov::report::openPreview())
            w->close();
    });
    f_Main->a_PrintPreview->trigger();
    QFile f(target);
    const QByteArray json = brov::report::dumpItems(f_Print->qr);
    if (!f.open(QIODevice::WriteOnly) || f.write(json) != json.size())
        return QStringLiteral("error cannot write ") + target;
    return QStringLiteral("ok");
}

QString pickLanguage(const QString& name)
{
    for (QAction* a : f_Main->mi_Language->actions())
        if (a->text() == name) {
            a->trigger();
            return QStringLiteral("ok");
        }
    return QStringLiteral("error no language ") + name;
}

QString tickedLanguage()
{
    for (QAction* a : f_Main->mi_Language->actions())
        if (a->isChecked())
            return QStringLiteral("ok ") + a->text();
    return QStringLiteral("ok");
}

// One command; false after "close".
bool run(const QString& line, ReportingDialogs& dialogs)
{
    const QString verb = line.section(QLatin1Char(' '), 0, 0);
    const QString arg = line.section(QLatin1Char(' '), 1);
    if (verb == QLatin1String("open") || verb == QLatin1String("saveas")) {
        dialogs.files = {arg};
        (verb == QLatin1String("open") ? f_Main->a_Open : f_Main->mi_SaveAs)->trigger();
        reply(QStringLiteral("ok"));
    } else if (verb == QLatin1String("year")) {
        f_Main->se_year->setText(arg);
        reply(QStringLiteral("ok"));
    } else if (verb == QLatin1String("month")) {
        f_Main->cb_month->setCurrentRow(arg.toInt() - 1);
        reply(QStringLiteral("ok"));
    } else if (verb == QLatin1String("preview")) {
        reply(previewInto(arg));
    } else if (verb == QLatin1String("language")) {
        reply(pickLanguage(arg));
    } else if (verb == QLatin1String("ticked")) {
        reply(tickedLanguage());
    } else if (verb == QLatin1String("close")) {
        f_Main->close();
        return false;
    } else {
        reply(QStringLiteral("error unknown command ") + line);
    }
    QApplication::processEvents();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc != 3 || std::string(argv[1]) != "--folder") {
        std::fprintf(stderr, "usage: program_driver --folder DIR\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brovantide"));
    ReportingDialogs dialogs;

    // As main() starts the program, on the given folder.
    const auto lock = brov::app::claimProgramFolder(argv[2]);
    if (!lock)
        return 1;
    const brov::app::ProgramForms forms;
    f_Main->show();
    QApplication::processEvents();
    reply(QStringLiteral("ready"));

    std::string line;
    while (std::getline(std::cin, line) && run(QString::fromStdString(line), dialogs)) {
    }
    return 0;
}
