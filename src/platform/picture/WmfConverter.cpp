#include "platform/picture/WmfConverter.h"

#include "platform/picture/BitmapLayout.h"
#include "platform/picture/LittleEndian.h"
#include "platform/picture/QtImageReader.h"
#include "platform/picture/WmfDevice.h"
#include "platform/text/Error.h"

#include <QSizeF>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

extern "C" {
#include <libwmf/api.h>
}

namespace brov::picture {

namespace {

constexpr size_t kMemoryBudget = 256u * 1024 * 1024;
constexpr auto kTimeLimit = std::chrono::seconds(10);
// Own sizes above this (about 5 m at 96 per inch) are damage, not pictures.
constexpr unsigned kMaxOwnSide = 20000;

[[noreturn]] void invalid()
{
    throw Error("Metafile is not valid");
}

// Where the bitmap of a record that carries one begins, in bytes from the
// record's start; 0 for the other records. A block transfer of its bare size
// (three words more than its function's high byte) carries none.
uint64_t bitmapAt(uint16_t function, uint64_t words)
{
    switch (function) {
    case 0x0940: // bit block transfer
        return words == 12 ? 0 : 22;
    case 0x0B41: // stretched block transfer
        return words == 14 ? 0 : 26;
    case 0x0F43: // stretched bitmap
        return 28;
    case 0x0D33: // bitmap to the device
        return 24;
    case 0x0142: // pattern brush
        return 10;
    default:
        return 0;
    }
}

// Where the colour of a record that sets one begins, in words after its
// function; 0 for the other records.
uint64_t colourAt(uint16_t function)
{
    switch (function) {
    case 0x0201: // background colour
    case 0x0209: // text colour
    case 0x041F: // pixel
    case 0x0419: // flood fill
        return 1;
    case 0x02FC: // brush
    case 0x0548: // flood fill to a colour
        return 2;
    case 0x02FA: // pen
        return 4;
    default:
        return 0;
    }
}

// A bitmap in a record holds the pixels that its header declares, as those of
// a bitmap file must: one cut short is damage. So is one declaring more pixels
// than a picture file may have, which run lengths can do in a few bytes.
bool holdsItsPixels(const QByteArray& dib)
{
    const bool core = u32(dib, 0) == 12;
    if (dib.size() >= (core ? 8 : 12)) {
        const int64_t width = core ? u16(dib, 4) : i32(dib, 4), height = core ? u16(dib, 6) : i32(dib, 8);
        if (uint64_t(std::abs(width)) * uint64_t(std::abs(height)) > uint64_t(kMaxRasterPixels))
            return false;
    }
    QByteArray file("BM", 2);
    file.append(QByteArray(12, '\0')); // file size, reserved, offset 0: the pixels follow the palette
    return readableBitmap(file + dib).has_value();
}

// What the records tell of the picture besides its drawing.
struct Layout {
    // The placeable header's frame in points, or an empty size.
    QSizeF frame;
    // Whether the file maps its window onto a viewport (the isotropic and
    // anisotropic modes), and the viewport's extent, in libwmf's device units.
    bool windowMapped = false;
    QSizeF viewport{1024, 1024};
    // Where each record's colour lies.
    std::vector<qsizetype> colours;

    // The frame in libwmf's device units: there the window of a file that
    // maps its window fills the viewport, as it fills the picture's box on
    // the platform; else the units are points from the window's origin.
    std::optional<wmfD_Rect> deviceFrame() const
    {
        if (frame.isEmpty())
            return std::nullopt;
        const QSizeF size = windowMapped ? viewport : frame;
        wmfD_Rect box;
        box.TL = {0, 0};
        box.BR = {float(size.width()), float(size.height())};
        return box;
    }
};

// The structure that libwmf relies on: an optional placeable header, the
// metafile header, then records whose sizes stay inside the file, ending with
// the end-of-file record (function 0, three words). A bitmap in a record
// starts with the old core header (12 bytes) or an info header of 40 or more,
// inside the record: libwmf reads a header of any other size as if it knew
// it, and then spins for many minutes.
Layout checkStructure(const QByteArray& b)
{
    qsizetype at = 0;
    Layout layout;
    if (b.size() >= 22 && u32(b, 0) == 0x9AC6CDD7u) {
        const int16_t left = int16_t(u16(b, 6)), top = int16_t(u16(b, 8));
        const int16_t right = int16_t(u16(b, 10)), bottom = int16_t(u16(b, 12));
        const uint16_t inch = u16(b, 14);
        if (inch == 0 || right == left || bottom == top)
            invalid();
        layout.frame = QSizeF(std::abs(double(right) - left) * 72.0 / inch, std::abs(double(bottom) - top) * 72.0 / inch);
        at = 22;
    }
    if (b.size() - at < 18)
        invalid();
    const uint16_t type = u16(b, at), headerWords = u16(b, at + 2), version = u16(b, at + 4);
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x100 && version != 0x300))
        invalid();
    at += 18;
    bool modeSet = false, viewportSet = false;
    for (;;) {
        if (b.size() - at < 6)
            invalid();
        const uint64_t words = u32(b, at);
        const uint16_t function = u16(b, at + 4);
        if (words < 3 || words * 2 > uint64_t(b.size() - at))
            invalid();
        // libwmf passes over a record of function 0 of any other size.
        if (function == 0 && words == 3)
            return layout;
        if (const uint64_t dib = bitmapAt(function, words)) {
            const uint64_t room = words * 2 > dib ? words * 2 - dib : 0;
            const uint32_t header = room >= 4 ? u32(b, at + qsizetype(dib)) : 0;
            if ((header != 12 && header < 40) || header > room)
                invalid();
            if (!holdsItsPixels(b.mid(at + qsizetype(dib), qsizetype(room))))
                invalid();
        }
        if (const uint64_t colour = colourAt(function); colour && words >= 3 + colour + 1)
            layout.colours.push_back(at + qsizetype(4 + colour * 2));
        if (function == 0x0103 && words >= 4 && !modeSet) { // map mode
            const uint16_t mode = u16(b, at + 6);
            layout.windowMapped = mode == 7 || mode == 8;
            modeSet = true;
        }
        if (function == 0x020E && words >= 5 && !viewportSet) { // viewport extent (y, x)
            const int16_t y = int16_t(u16(b, at + 6)), x = int16_t(u16(b, at + 8));
            if (x != 0 && y != 0)
                layout.viewport = QSizeF(std::abs(x), std::abs(y));
            viewportSet = true;
        }
        at += qsizetype(words * 2);
    }
}

// libwmf's allocations go through this budget; past it they fail, which libwmf
// reports as an error state instead of taking the machine's memory.
struct Budget {
    size_t used = 0;
    std::chrono::steady_clock::time_point deadline;
};

// The header in front of each block stores its requested size, which budgetFree and budgetRealloc
// need to correct the count.
constexpr size_t kHeader = 16; // keeps the block aligned for any type

void* budgetMalloc(void* context, size_t size)
{
    auto* budget = static_cast<Budget*>(context);
    // The used count never exceeds the budget, so this subtraction cannot wrap, whereas adding
    // size to the count could.
    if (size > kMemoryBudget - budget->used)
        return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block)
        return nullptr;
    std::memcpy(block, &size, sizeof size);
    budget->used += size;
    return block + kHeader;
}

void budgetFree(void* context, void* mem)
{
    if (!mem)
        return;
    auto* budget = static_cast<Budget*>(context);
    auto* block = static_cast<unsigned char*>(mem) - kHeader;
    size_t size;
    std::memcpy(&size, block, sizeof size);
    budget->used -= size;
    std::free(block);
}

void* budgetRealloc(void* context, void* mem, size_t size)
{
    if (!mem)
        return budgetMalloc(context, size);
    auto* budget = static_cast<Budget*>(context);
    auto* block = static_cast<unsigned char*>(mem) - kHeader;
    size_t old;
    std::memcpy(&old, block, sizeof old);
    // Only growth is tested against what is left. On either failure the old block and its charge
    // stay as they were, as realloc's contract demands.
    if (size > old && size - old > kMemoryBudget - budget->used)
        return nullptr;
    auto* grown = static_cast<unsigned char*>(std::realloc(block, size + kHeader));
    if (!grown)
        return nullptr;
    std::memcpy(grown, &size, sizeof size);
    budget->used = budget->used - old + size;
    return grown + kHeader;
}

// A nonzero result asks libwmf to stop, so the time limit takes effect only when libwmf calls
// back.
int onStatus(void* context, float)
{
    auto* budget = static_cast<Budget*>(context);
    return std::chrono::steady_clock::now() > budget->deadline ? 1 : 0;
}

class Api {
public:
    explicit Api(Budget& budget)
    {
        wmfAPI_Options options;
        std::memset(&options, 0, sizeof options);
        options.context = &budget;
        options.malloc = budgetMalloc;
        options.realloc = budgetRealloc;
        options.free = budgetFree;
        options.function = wmfDeviceFunctions;
        const unsigned long flags = WMF_OPT_ALLOC | WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL
                                    | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmf_api_create(&api_, flags, &options) != wmf_E_None) {
            if (api_)
                wmf_api_destroy(api_);
            api_ = nullptr;
            invalid();
        }
        wmfDeviceFonts(api_);
        wmf_status_function(api_, &budget, onStatus);
    }
    ~Api()
    {
        if (api_)
            wmf_api_destroy(api_);
    }
    Api(const Api&) = delete;
    Api& operator=(const Api&) = delete;
    wmfAPI* get() const { return api_; }

private:
    wmfAPI* api_ = nullptr;
};

} // namespace

ConvertedWmf convertWmf(const QByteArray& bytes)
{
    const Layout layout = checkStructure(bytes);

    Budget budget;
    budget.deadline = std::chrono::steady_clock::now() + kTimeLimit;
    Api api(budget);
    wmfAPI* a = api.get();
    WmfDevice device(a, budget.deadline);

    // libwmf reads from this buffer and never writes to it. Its scan collects
    // every colour it meets into a table for palette devices, searching the
    // table for each one, which takes time that grows with the file times its
    // colours. The scan only measures, and our drawing needs no palette: it
    // reads the file with every colour black, the play as it is.
    QByteArray input = bytes;
    for (const qsizetype at : layout.colours)
        std::memset(input.data() + at, 0, 4);
    if (wmf_mem_open(a, reinterpret_cast<unsigned char*>(input.data()), long(input.size())) != wmf_E_None)
        invalid();
    const std::optional<wmfD_Rect> frame = layout.deviceFrame();
    if (frame)
        device.map(*frame, QSizeF(layout.frame * 96.0 / 72.0).toSize().expandedTo({1, 1}));
    wmfD_Rect bbox;
    std::memset(&bbox, 0, sizeof bbox);
    if (wmf_scan(a, 0, &bbox) != wmf_E_None)
        invalid();
    std::memcpy(input.data(), bytes.constData(), size_t(bytes.size()));
    // libwmf measures the drawn extent only; the placeable frame keeps the
    // margins that the picture was drawn with.
    if (frame) {
        bbox.TL.x = std::min(bbox.TL.x, frame->TL.x);
        bbox.TL.y = std::min(bbox.TL.y, frame->TL.y);
        bbox.BR.x = std::max(bbox.BR.x, frame->BR.x);
        bbox.BR.y = std::max(bbox.BR.y, frame->BR.y);
    }
    unsigned width = 0, height = 0;
    if (wmf_display_size(a, &width, &height, 96, 96) != wmf_E_None)
        invalid();
    if (width == 0 || height == 0 || width > kMaxOwnSide || height > kMaxOwnSide)
        invalid();
    if (!std::isfinite(bbox.TL.x) || !std::isfinite(bbox.TL.y) || !std::isfinite(bbox.BR.x)
        || !std::isfinite(bbox.BR.y) || !(bbox.BR.x > bbox.TL.x) || !(bbox.BR.y > bbox.TL.y))
        invalid();

    const QSize ownSize{int(width), int(height)};
    device.map(bbox, ownSize);
    if (wmf_play(a, 0, &bbox) != wmf_E_None)
        invalid();
    return ConvertedWmf{device.takeDrawing(), ownSize};
}

} // namespace brov::picture
