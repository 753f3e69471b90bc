/*
 * Copies a dialog's stored properties into a request, runs it through the seam in force and, on a
 * choice, writes the path back into fileName, which the next request then offers as its initial
 * name.
 */
#include "platform/widgets/FileDialog.h"

#include "platform/widgets/DialogSeam.h"

namespace brov::widgets {

namespace {

FileDialogRequest request(const FileDialog& d)
{
    FileDialogRequest r;
    r.title = d.title;
    r.folder = d.initialDir;
    r.fileName = d.fileName;
    r.filter = d.filter;
    QString ext = d.defaultExt;
    // Strips leading stars and dots in any order: "*.hol" becomes ".hol", then "hol".
    while (ext.startsWith('*') || ext.startsWith('.'))
        ext.remove(0, 1);
    r.defaultSuffix = ext;
    r.overwritePrompt = d.overwritePrompt;
    r.mustExist = d.mustExist;
    r.preview = d.preview;
    return r;
}

} // namespace

bool FileDialog::executeOpen(QWidget* parent)
{
    auto chosen = dialogs().openFile(parent, request(*this));
    if (!chosen)
        return false;
    fileName = *chosen;
    return true;
}

bool FileDialog::executeSave(QWidget* parent)
{
    auto chosen = dialogs().saveFile(parent, request(*this));
    if (!chosen)
        return false;
    fileName = *chosen;
    return true;
}

} // namespace brov::widgets
