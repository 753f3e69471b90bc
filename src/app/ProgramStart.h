#pragma once
// The first step of a run: the program folder, and the lock that keeps a
// second run off the same config.ini and temp/. A second start from the same
// folder (a second click on the menu entry) would otherwise clear the open
// theme's pictures out of temp/ under the first one's feet.

#include <memory>
#include <string>

namespace brov::files {
class FolderLock;
}

namespace brov::app {

// Sets the program folder and takes the lock of its writable folder
// (files::FolderLock), before anything reads or writes there. When another
// running program holds it, tells the user so through the dialog seam, in the
// recorded or else the system's language ("Brovantide is already running from
// FOLDER."), and gives nothing: the caller then ends, and temp/, config.ini
// and every theme stay as they are.
std::unique_ptr<files::FolderLock> claimProgramFolder(const std::string& folder);

// The three forms of a run, made in their order (main window, theme editor,
// report template) and deleted in the reverse one.
class ProgramForms {
public:
    ProgramForms();
    ~ProgramForms();
    ProgramForms(const ProgramForms&) = delete;
    ProgramForms& operator=(const ProgramForms&) = delete;
};

} // namespace brov::app
