#pragma once
// What the headers of a bitmap or icon file say its pixels take, checked
// against what the file holds. Qt's readers draw the rows of a cut bitmap
// black and pass over a cut image of an icon; a file that is shorter than its
// headers declare is damage, and the picture says so.
//
// A header these checks do not know is left to the reader, which rejects
// what it cannot read.

#include <QByteArray>

#include <optional>

namespace brov::picture {

// The bitmap file as the reader needs it to find every row: unchanged, or
// with the padding of its last row put back where a writer left it out (the
// reader would drop that row), and with a 52- or 56-byte information header
// (the 40-byte header followed by the colour masks, which the reader does
// not know) widened to the version 4 header that holds the same masks.
// Empty when the pixels that its headers declare run past its end.
std::optional<QByteArray> readableBitmap(const QByteArray& file);

// False when the data of any image in an icon file's directory runs past the
// file's end, or the directory itself does.
bool iconHoldsItsImages(const QByteArray& file);

} // namespace brov::picture
