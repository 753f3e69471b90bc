// render_month: composes one month page through the program's own code, without
// a display, and writes it as PNG, PDF or a JSON list of its items.
//
//   render_month --folder DIR [--theme ARCHIVE] --year Y --month M
//                [--png FILE [--dpi N]] [--pdf FILE] [--dump FILE|-]
//
// DIR is a program folder (default: the build's); the start-up runs with its
// config.ini, the year is set as typing it in the year field sets it, and month
// M (1 to 12) is composed. A failure prints its text on stderr and exits 1.
// The tool uses the folder's config.ini and temp/ (or the user's, for a folder
// it cannot write) as the program does, so it holds the same lock meanwhile:
// with the program running from DIR it ends with the program's message.

#include "app/ProgramStart.h"
#include "app/u_glowne.h"
#include "editor/u_options.h"
#include "page/u_prints.h"
#include "platform/files/FolderLock.h"
#include "platform/report/PageDump.h"
#include "platform/report/PagePainter.h"
#include "platform/widgets/DialogSeam.h"
#include "platform/widgets/SpinEdit.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

namespace {

// Every message the program would show goes to stderr and counts as a failure.
class StderrDialogs final : public brov::widgets::DialogSeam {
public:
    bool failed = false;
    std::optional<QString> openFile(QWidget*, const brov::widgets::FileDialogRequest&) override { return {}; }
    std::optional<QString> saveFile(QWidget*, const brov::widgets::FileDialogRequest&) override { return {}; }
    QMessageBox::StandardButton message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        failed = true;
        return QMessageBox::Ok;
    }
    std::optional<brov::widgets::FontChoice> chooseFontAndColor(QWidget*, const brov::widgets::FontChoice&,
                                                                const QString&) override
    {
        return {};
    }
    bool choosePrinter(QWidget*, QPrinter&, brov::widgets::PrinterDialog, const QString&) override { return false; }
};

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: render_month --folder DIR [--theme ARCHIVE] --year Y --month M "
                         "[--png FILE [--dpi N]] [--pdf FILE] [--dump FILE|-]\n");
    std::exit(2);
}

struct Options {
    QString folder = QStringLiteral(BROV_PROGRAM_DIR);
    QString theme, png, pdf, dump;
    QString year;
    int month = 0;
    double dpi = 150;
};

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> QString {
            if (i + 1 >= argc)
                usage();
            return QString::fromLocal8Bit(argv[++i]);
        };
        if (a == "--folder") o.folder = value();
        else if (a == "--theme") o.theme = value();
        else if (a == "--year") o.year = value();
        else if (a == "--month") o.month = value().toInt();
        else if (a == "--png") o.png = value();
        else if (a == "--dpi") o.dpi = value().toDouble();
        else if (a == "--pdf") o.pdf = value();
        else if (a == "--dump") o.dump = value();
        else usage();
    }
    if (o.year.isEmpty() || o.month < 1 || o.month > 12 || o.dpi <= 0)
        usage();
    return o;
}

void writeDump(const brov::report::Page& page, const QString& target)
{
    QByteArray json = brov::report::dumpItems(page);
    if (target == QLatin1String("-")) {
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        std::fputc('\n', stdout);
        return;
    }
    QFile f(target);
    if (!f.open(QIODevice::WriteOnly) || f.write(json) != json.size())
        throw std::runtime_error("Unable to write to " + target.toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Options o = parse(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brovantide"));
    StderrDialogs dialogs;
    brov::widgets::setDialogs(&dialogs);
    const auto lock = brov::app::claimProgramFolder(o.folder.toStdString());
    if (!lock)
        return 1;

    int rc = 0;
    // The tool ends without the closing of the window: temp/ stays as it is.
    const brov::app::ProgramForms forms;
    try {
        // What the first show of the main window does.
        f_Main->FormShow(nullptr);
        if (!o.theme.isEmpty()) {
            // As Open does with the chosen file.
            f_Main->od_Load.fileName = o.theme;
            f_Main->setThemeCaption(o.theme);
            f_Main->load_theme(o.theme.toStdString());
        }
        f_Main->se_year->setText(o.year);
        f_Main->cb_month->setCurrentRow(o.month - 1);
        if (dialogs.failed)
            throw std::runtime_error("");
        f_Main->ComposePage();
        if (!o.png.isEmpty()) {
            QImage image = brov::report::renderImage(f_Print->qr, o.dpi);
            if (!image.save(o.png, "PNG"))
                throw std::runtime_error("Unable to write to " + o.png.toStdString());
        }
        if (!o.pdf.isEmpty())
            brov::report::writePdf({f_Print->qr}, o.pdf);
        if (!o.dump.isEmpty())
            writeDump(f_Print->qr, o.dump);
    } catch (const std::exception& e) {
        if (*e.what())
            std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    return rc;
}
