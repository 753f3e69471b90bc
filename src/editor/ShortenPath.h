#pragma once
// Path labels of the theme editor. A chosen file is shown as the part of its
// path up to and including the first separator, " ... " and the part from the
// last separator on, lower-cased in A to Z; the label's hint keeps the whole
// path, which the editor stores as the theme's path when it is confirmed. On
// this platform the stored path keeps the case of the file, as file names are
// case-sensitive here; only the caption is lower-cased. "\" and "/" both
// separate.

#include <QString>

class QWidget;

namespace brov::editor {

struct ShortPath {
    QString caption;
    QString hint;
};

// The caption and hint for path; both empty for an empty path.
ShortPath shortenPath(const QString& path);

// Puts path into control (a label): caption, hint, hint display on. Returns
// the caption.
QString ShortenPath(const QString& path, QWidget* control);

} // namespace brov::editor
