#pragma once
// The theme editor's one way to the picture files it previews: the pictures
// tab and the preview of its picture dialogs. It draws the program's pictures
// (bmp, ico, jpg, jpeg, wmf, emf by the extension in any letter case) into an
// image of the picture's own size.

#include <QImage>
#include <QString>

namespace brov::editor {

// Raises the picture's errors ("Unknown picture file extension (.%s)", ...).
QImage loadEditorPicture(const QString& path);
// The same without raising: an empty image when the file cannot be shown.
QImage previewPicture(const QString& path);
// The file of a picture name in temp/: the name as it is, or else, because
// themes written on Windows hold lower-cased names, a file whose name differs
// only in letter case. Empty when there is none.
QString findTempPicture(const QString& name);

} // namespace brov::editor
