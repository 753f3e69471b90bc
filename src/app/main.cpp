// Start-up: the program folder and its lock, the application object, then the
// three forms in their order (main window, theme editor, report template) and
// the message loop.

#include "app/ProgramStart.h"
#include "app/u_glowne.h"
#include "platform/files/FolderLock.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brovantide"));
    // Held until the program ends; a second start from this folder ends here.
    const auto lock = brov::app::claimProgramFolder(QApplication::applicationDirPath().toStdString());
    if (!lock)
        return 1;

    // The window fonts of the forms are Windows faces; use metric twins here.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));

    const brov::app::ProgramForms forms;
    f_Main->show();
    return app.exec();
}
