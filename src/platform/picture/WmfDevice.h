#pragma once
// Our device layer for libwmf's player: each record it plays is drawn straight
// into a RecordedDrawing, as the platform draws it. Text bytes are read in the
// code page of the font's character set, and the background mode governs only
// what it governs on the platform (the gaps of hatched brushes and of styled
// pens, and the background of text), never a solid fill.

#include "platform/picture/RecordedDrawing.h"

#include <QSize>

#include <chrono>
#include <memory>

#include <libwmf/types.h>

namespace brov::picture {

// Puts our drawing functions in libwmf's function table; given to
// wmf_api_create as the device function (WMF_OPT_FUNCTION).
void wmfDeviceFunctions(wmfAPI* api);
// Puts our text measure in libwmf's font data, in place of its own fonts,
// once wmf_api_create has made them.
void wmfDeviceFonts(wmfAPI* api);

// The device of one metafile: while it lives, libwmf's player draws into it.
class WmfDevice {
public:
    // Past deadline it stops turning bitmaps into images; libwmf's status
    // function stops the play at the next record.
    WmfDevice(wmfAPI* api, std::chrono::steady_clock::time_point deadline);
    ~WmfDevice();
    WmfDevice(const WmfDevice&) = delete;
    WmfDevice& operator=(const WmfDevice&) = delete;

    // box, in libwmf's device units, becomes a drawing of size units. Text is
    // measured through it, by the scan too: give the picture's box, where
    // known, before the scan, and the extent to draw before the play.
    void map(const wmfD_Rect& box, QSize size);
    // What the play drew.
    RecordedDrawing takeDrawing();

    struct Impl;

private:
    wmfAPI* api_;
    std::unique_ptr<Impl> impl_;
};

} // namespace brov::picture
