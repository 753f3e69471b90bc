#pragma once
// The page's items as JSON, in painting order, for tests and tools that check a
// composed page without looking at pixels. Each item is an object with the keys
// "class", "name", "tag", "left", "top", "width", "height" (page units, from the
// paper's corner), "caption" (UTF-8), "alignment" ("left", "center", "right"),
// "transparent", "font" {"name", "size", "color", "bold", "italic",
// "underline", "strikeout"}, "frame" {"top", "bottom", "left", "right",
// "color", "width"}, "picture" (the loaded file's path, or empty) and
// "stretch", in that order. Colours are the stored $00BBGGRR numbers. Items
// without a caption, alignment or picture give "", "left" and "" for them.

#include "platform/report/Page.h"

#include <QByteArray>

namespace brov::report {

QByteArray dumpItems(const Page& page);

} // namespace brov::report
