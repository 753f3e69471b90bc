#pragma once
// A stored file dialog: the properties a form keeps between uses (folder,
// file name, filter, title, default extension), shown through the dialog seam.
// Its fileName outlives the dialog: the main window keeps the theme file there.

#include <QImage>
#include <QString>

#include <functional>

class QWidget;

namespace brov::widgets {

class FileDialog {
public:
    QString initialDir;
    QString fileName;
    QString filter;     // "description|*.ext"
    QString defaultExt; // "*.hol" as stored; the dot and star are dropped when shown
    QString title;
    bool overwritePrompt = false;
    bool mustExist = true;
    std::function<QImage(const QString& path)> preview; // see FileDialogRequest

    // Shows the dialog; on a choice sets fileName and returns true. A cancel
    // leaves fileName as it was.
    bool executeOpen(QWidget* parent);
    bool executeSave(QWidget* parent);
};

} // namespace brov::widgets
