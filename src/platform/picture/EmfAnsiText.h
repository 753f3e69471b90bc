#pragma once
// Text records of 8-bit characters (EXTTEXTOUTA) carry bytes in the code page
// of the font selected when they are drawn; the converter takes every byte
// above 0x7F for a blank. Before conversion each such record becomes its
// Unicode form (EXTTEXTOUTW) with the same characters, so it draws as the
// platform draws it.

#include <QByteArray>

namespace brov::picture {

// The metafile with its 8-bit text records in Unicode form; the rest is left
// as it is. The records must have passed the structure check, which has put
// every record inside the file and the end-of-file record last.
QByteArray withUnicodeText(const QByteArray& emf);

} // namespace brov::picture
