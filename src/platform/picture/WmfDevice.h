#pragma once
// Our device layer for libwmf's player: each record it plays is drawn straight
// into a RecordedDrawing, as the platform draws it. Text bytes are read in the
// code page of the font's character set, and the background mode governs only
// what it governs on the platform (the gaps of hatched brushes and of styled
// pens, and the background of text), never a solid fill.

#include "platform/picture/RecordedDrawing.h"

#include <QSize>

#include <optional>

#include <libwmf/types.h>

namespace brov::picture {

// Puts our drawing functions in libwmf's function table; given to
// wmf_api_create as the device function (WMF_OPT_FUNCTION).
void wmfDeviceFunctions(wmfAPI* api);
// Puts our text measure in libwmf's font data, in place of its own fonts,
// once wmf_api_create has made them.
void wmfDeviceFonts(wmfAPI* api);

// Plays the scanned metafile of api: box, libwmf's extent of the drawing in
// its device units, is mapped onto a drawing of size units. Empty when libwmf
// stops with an error (its time limit included).
std::optional<RecordedDrawing> playWmf(wmfAPI* api, wmfD_Rect box, QSize size);

} // namespace brov::picture
