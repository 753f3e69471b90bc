#pragma once
// One chunk of a member to one block payload and back. Every block is a zlib stream
// of its own (deflate, 32 KiB window, memory level 8, default strategy), or, when
// the stream does not fit in a chunk's size, the chunk stored raw. The codec keeps
// one deflate and one inflate state and resets them for every chunk: reset drops
// every bit of history, so each block still decodes alone and the bytes are those
// of a freshly made stream, without building the state anew each time.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace brov::archive {

class ChunkCodec {
public:
    ChunkCodec();
    ~ChunkCodec();
    ChunkCodec(const ChunkCodec&) = delete;
    ChunkCodec& operator=(const ChunkCodec&) = delete;

    // Encodes length bytes (1 to kChunkSize) at a zlib level (-1, 0 to 9) into out,
    // which holds kChunkSize bytes. Returns the block length: the stream's length
    // (> 0), or minus length when the chunk went into out raw. 0: zlib failed.
    int32_t encode(const unsigned char* chunk, size_t length, int level, unsigned char* out);

    // Decodes one stream into out (kChunkSize bytes); produced gets the bytes it
    // gave, a stream that stops early or runs past kChunkSize giving what fits.
    // False when zlib reports the data or its own state broken.
    bool decode(const unsigned char* payload, size_t length, unsigned char* out, size_t& produced);

private:
    struct Streams;
    std::unique_ptr<Streams> streams_;
};

} // namespace brov::archive
