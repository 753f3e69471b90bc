#include "archive/ChunkCodec.h"

#include "archive/ArchiveFormat.h"

#include <zlib.h>

#include <cstring>

namespace brov::archive {

struct ChunkCodec::Streams {
    z_stream deflater{};
    z_stream inflater{};
    bool deflaterReady = false;
    int deflaterLevel = 0;
    bool inflaterReady = false;

    ~Streams()
    {
        if (deflaterReady)
            deflateEnd(&deflater);
        if (inflaterReady)
            inflateEnd(&inflater);
    }
};

ChunkCodec::ChunkCodec() : streams_(std::make_unique<Streams>()) {}

ChunkCodec::~ChunkCodec() = default;

int32_t ChunkCodec::encode(const unsigned char* chunk, size_t length, int level, unsigned char* out)
{
    Streams& s = *streams_;
    if (s.deflaterReady && s.deflaterLevel != level) {
        deflateEnd(&s.deflater);
        s.deflaterReady = false;
    }
    if (!s.deflaterReady) {
        s.deflater = z_stream{};
        if (deflateInit2(&s.deflater, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return 0;
        s.deflaterReady = true;
        s.deflaterLevel = level;
    } else if (deflateReset(&s.deflater) != Z_OK) {
        return 0;
    }
    s.deflater.next_in = const_cast<Bytef*>(chunk);
    s.deflater.avail_in = static_cast<uInt>(length);
    s.deflater.next_out = out;
    s.deflater.avail_out = static_cast<uInt>(kChunkSize);
    int result = deflate(&s.deflater, Z_FINISH);
    if (result == Z_STREAM_END)
        return static_cast<int32_t>(s.deflater.total_out);
    if (result == Z_OK) {
        // The output area filled before the stream ended: store the chunk itself.
        std::memcpy(out, chunk, length);
        return -static_cast<int32_t>(length);
    }
    return 0;
}

bool ChunkCodec::decode(const unsigned char* payload, size_t length, unsigned char* out, size_t& produced)
{
    Streams& s = *streams_;
    produced = 0;
    if (!s.inflaterReady) {
        s.inflater = z_stream{};
        if (inflateInit(&s.inflater) != Z_OK)
            return false;
        s.inflaterReady = true;
    } else if (inflateReset(&s.inflater) != Z_OK) {
        return false;
    }
    s.inflater.next_in = const_cast<Bytef*>(payload);
    s.inflater.avail_in = static_cast<uInt>(length);
    s.inflater.next_out = out;
    s.inflater.avail_out = static_cast<uInt>(kChunkSize);
    // One call that must finish: the whole payload is here. Z_FINISH spares zlib
    // from keeping a window of what it produced for a later call; it reports a
    // stream that stops early, or that runs past the area, as Z_BUF_ERROR, and
    // both of those keep the bytes produced, as a single Z_NO_FLUSH call would.
    int result = inflate(&s.inflater, Z_FINISH);
    produced = kChunkSize - s.inflater.avail_out;
    return result >= 0 || result == Z_BUF_ERROR;
}

} // namespace brov::archive
