#pragma once
// Path labels of the theme editor (calendar::ShortenPath gives their texts):
// the label's hint keeps the whole path, which the editor stores as the
// theme's path when it is confirmed.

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
