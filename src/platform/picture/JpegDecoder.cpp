#include "platform/picture/JpegDecoder.h"

#include "platform/text/Error.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <mutex>

#ifdef __GLIBC__
#include <malloc.h>
#endif

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace brov::picture {

namespace {

constexpr qint64 kMaxSourcePixels = 200'000'000; // 14142 x 14142
constexpr long kMaxWorkingMemory = 512L * 1024 * 1024;
constexpr int kMaxScans = 500;

// pub must stay the first member: libjpeg keeps a pointer to it, and onError casts that pointer
// back to the whole struct to reach jump.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

struct ProgressMonitor {
    jpeg_progress_mgr pub;
};

[[noreturn]] void onError(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// Warnings (a truncated file, corrupt data) are not errors: libjpeg fills what
// is missing and the picture is shown, as other readers do. Nothing is printed.
void onMessage(j_common_ptr, int) {}
void onOutput(j_common_ptr) {}

// Bounds the work for a progressive file, which can be small and still hold a great many scans.
// Scan 501 is the first to be refused.
void onProgress(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) {
        cinfo->err->msg_code = JERR_IMAGE_TOO_BIG;
        cinfo->err->error_exit(cinfo);
    }
}

[[noreturn]] void fail(j_common_ptr cinfo)
{
    cinfo->err->msg_code = JERR_IMAGE_TOO_BIG;
    cinfo->err->error_exit(cinfo);
    std::abort(); // error_exit does not return
}

// Adobe CMYK JPEGs store inverted values; both kinds come out as RGB here.
void cmykToRgb(const JSAMPLE* in, QRgb* out, JDIMENSION width, bool inverted)
{
    // The formula needs inverted values, where 255 means no ink, so plain ones are flipped first.
    // With c and k both 128, red is 128 * 128 / 255 = 64.
    for (JDIMENSION x = 0; x < width; ++x) {
        int c = in[4 * x], m = in[4 * x + 1], y = in[4 * x + 2], k = in[4 * x + 3];
        if (!inverted) {
            c = 255 - c; m = 255 - m; y = 255 - y; k = 255 - k;
        }
        out[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

// A progressive (or other multi-scan) JPEG holds every coefficient of the file
// while it decodes, some three bytes a pixel at any scale: a page of such
// photographs decoded on every core at once would need gigabytes. Decodes
// that run together share this much of it and wait for their turn.
constexpr qint64 kSharedCoefficientBytes = 256LL * 1024 * 1024;

class CoefficientShare {
public:
    // Waits until bytes (no more than the whole share) are free; returns what it took.
    qint64 take(qint64 bytes)
    {
        bytes = std::min(bytes, kSharedCoefficientBytes);
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return free_ >= bytes; });
        free_ -= bytes;
        return bytes;
    }
    void giveBack(qint64 bytes)
    {
        if (bytes == 0)
            return;
#ifdef __GLIBC__
        // The C library keeps what a thread freed for that thread's next
        // allocations; a thread of the pool has none, and every one would
        // hold its file's coefficients to the end of the run.
        malloc_trim(0);
#endif
        {
            const std::lock_guard lock(mutex_);
            free_ += bytes;
        }
        freed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    qint64 free_ = kSharedCoefficientBytes;
};

CoefficientShare& coefficientShare()
{
    static CoefficientShare share;
    return share;
}

qint64 coefficientBytes(const jpeg_decompress_struct& cinfo)
{
    qint64 bytes = 0;
    for (int c = 0; c < cinfo.num_components; ++c)
        bytes += qint64(cinfo.comp_info[c].width_in_blocks) * cinfo.comp_info[c].height_in_blocks * qint64(sizeof(JBLOCK));
    return bytes;
}

// The eighths of the file's size to decode at: the fewest that still give
// atLeast, and no more than kJpegMaxDecodedPixels.
unsigned eighthsFor(qint64 width, qint64 height, QSize atLeast)
{
    const auto scaled = [](qint64 length, unsigned n) { return (length * n + 7) / 8; };
    unsigned n = 1;
    while (n < 8 && (scaled(width, n) < atLeast.width() || scaled(height, n) < atLeast.height()))
        ++n;
    while (n > 1 && scaled(width, n) * scaled(height, n) > kJpegMaxDecodedPixels)
        --n;
    return n;
}

// All libjpeg calls are in this one function: error_exit jumps back to its
// setjmp, and no C++ object is created between the two.
int decode(const QByteArray& bytes, QSize atLeast, QImage& image, QSize& ownSize)
{
    jpeg_decompress_struct cinfo;
    ErrorManager jerr;
    ProgressMonitor progress;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&jerr.pub);
    jerr.pub.error_exit = onError;
    jerr.pub.emit_message = onMessage;
    jerr.pub.output_message = onOutput;
    std::memset(&progress, 0, sizeof progress);
    progress.pub.progress_monitor = onProgress;
    JSAMPLE* volatile cmykRow = nullptr;
    volatile qint64 shared = 0;

    if (setjmp(jerr.jump)) {
        int code = jerr.pub.msg_code;
        jpeg_destroy_decompress(&cinfo);
        std::free(cmykRow);
        coefficientShare().giveBack(shared);
        return code;
    }

    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress.pub;
    cinfo.mem->max_memory_to_use = kMaxWorkingMemory;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);

    const qint64 pixels = qint64(cinfo.image_width) * qint64(cinfo.image_height);
    if (pixels <= 0 || pixels > kMaxSourcePixels)
        fail(reinterpret_cast<j_common_ptr>(&cinfo));
    ownSize = QSize(int(cinfo.image_width), int(cinfo.image_height));

    cinfo.scale_num = eighthsFor(cinfo.image_width, cinfo.image_height, atLeast);
    cinfo.scale_denom = 8;

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    if (jpeg_has_multiple_scans(&cinfo))
        shared = coefficientShare().take(coefficientBytes(cinfo));
    jpeg_start_decompress(&cinfo);

    const JDIMENSION w = cinfo.output_width, h = cinfo.output_height;
    if (w == 0 || h == 0 || qint64(w) * h > kJpegMaxDecodedPixels)
        fail(reinterpret_cast<j_common_ptr>(&cinfo));
    image = QImage(int(w), int(h), QImage::Format_RGB32);
    if (image.isNull())
        fail(reinterpret_cast<j_common_ptr>(&cinfo));
    if (cmyk) {
        cmykRow = static_cast<JSAMPLE*>(std::malloc(size_t(w) * 4));
        if (!cmykRow)
            fail(reinterpret_cast<j_common_ptr>(&cinfo));
    }
    const bool inverted = cinfo.saw_Adobe_marker;
    while (cinfo.output_scanline < h) {
        const JDIMENSION y = cinfo.output_scanline;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        if (cmyk) {
            JSAMPROW row = cmykRow;
            if (jpeg_read_scanlines(&cinfo, &row, 1) == 1)
                cmykToRgb(cmykRow, line, w, inverted);
        } else {
            JSAMPROW row = reinterpret_cast<JSAMPLE*>(line);
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::free(cmykRow);
    coefficientShare().giveBack(shared);
    return 0;
}

} // namespace

DecodedJpeg decodeJpeg(const QByteArray& bytes, QSize atLeast)
{
    DecodedJpeg out;
    int code = decode(bytes, atLeast, out.image, out.ownSize);
    if (code != 0)
        throw Error(format("JPEG error #%d", code));
    return out;
}

} // namespace brov::picture
