#pragma once
// The theme editor's one way to the picture files it previews: the pictures
// tab and the preview of its picture dialogs. The kind of picture follows the
// file's extension in any letter case (bmp, ico, jpg, jpeg, wmf, emf); the
// picture comes back at its own size.
//
// This is the editor's seam onto the program's picture loading: until the
// shared picture class is in, raster files go through QImageReader and
// metafiles through the wmf2svg and emf2svg-conv converters and QSvgRenderer.

#include <QImage>
#include <QString>

namespace brov::editor {

// Raises brov::Error "Unknown picture file extension (.%s)" for any other
// extension and a message of the picture's kind for damaged data.
QImage loadEditorPicture(const QString& path);

// The same without raising: an empty image when the file cannot be shown.
QImage previewPicture(const QString& path);

// The file of a picture name in temp/: the name as it is, or else, because
// themes written on Windows hold lower-cased names, a file whose name differs
// only in letter case. Empty when there is none.
QString findTempPicture(const QString& name);

} // namespace brov::editor
