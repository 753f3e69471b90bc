#include "app/ProgramStart.h"

#include "app/InterfaceTranslators.h"
#include "app/LanguageChoice.h"
#include "app/u_glowne.h"
#include "editor/u_options.h"
#include "page/u_prints.h"
#include "platform/files/FolderLock.h"
#include "platform/files/Files.h"
#include "platform/files/Folders.h"
#include "platform/files/PathNames.h"
#include "platform/widgets/DialogSeam.h"

#include <QCoreApplication>

namespace brov::app {

namespace {

void tellAlreadyRunning(const std::string& folder)
{
    // The main window has not chosen a language yet: the message comes in the
    // one that it would choose.
    InterfaceTranslators translators;
    translators.use(startLanguage(recordedLanguage()));
    const QString text = QCoreApplication::translate("ProgramStart", "Brovantide is already running from %1.")
                             .arg(QString::fromStdString(folder));
    widgets::dialogs().message(nullptr, QMessageBox::Information, QStringLiteral("Brovantide"), text,
                               QMessageBox::Ok);
}

} // namespace

std::unique_ptr<files::FolderLock> claimProgramFolder(const std::string& folder)
{
    files::setProgramFolder(folder);
    // The folder as the user knows it, without the closing "/".
    const std::string shown = files::withoutTrailingSlashes(files::programFolder());
    auto lock = std::make_unique<files::FolderLock>(files::writableFolder(), shown);
    if (!lock->heldElsewhere())
        return lock;
    tellAlreadyRunning(lock->otherOwner().empty() ? shown : lock->otherOwner());
    return nullptr;
}

ProgramForms::ProgramForms()
{
    f_Main = new Tf_Main();
    f_Options = new Tf_Options();
    f_Print = new Tf_Print();
}

ProgramForms::~ProgramForms()
{
    delete f_Print;
    f_Print = nullptr;
    delete f_Options;
    f_Options = nullptr;
    delete f_Main;
    f_Main = nullptr;
}

} // namespace brov::app
