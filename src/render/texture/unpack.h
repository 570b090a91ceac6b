// Stored blocks: a 32-byte header, then the payload, stored as it is or as
// one zlib stream. Every reader of stored data unpacks through here. The
// block's and the destination's sizes are passed in, so that nothing is read
// or written past either; a failure of any kind answers null.
#pragma once
#include <cstddef>
#include <cstdint>

struct StoredBlockHeader {
    uint8_t unread0[2];
    uint8_t method;  // 1 zlib stream; any other value stored as it is
    uint8_t unread3;
    uint32_t payloadBytes;   // the stream's length for method 1
    uint32_t unpackedBytes;  // method 1
    uint8_t unread12[20];
};
static_assert(sizeof(StoredBlockHeader) == 32, "the block's header");
constexpr uint32_t STORED_HEADER_BYTES = 32;
constexpr uint8_t STORED_METHOD_ZLIB = 1;
// Deflate cannot expand past about 1032 to 1: a larger claim is damage.
constexpr uint64_t STORED_MOST_EXPANSION = 1032;

// Inflates one zlib stream into dst, whose capacity is dstLength {low, high};
// on success dstLength becomes the bytes produced. Answers a zlib status:
// 0 done, -5 (buffer) for a length past 32 bits or an output that does not
// fit, -3 for a damaged stream, -4 when the heap ran out.
int32_t grUncompress(const void* src, void* dst, uint32_t srcLength, uint32_t srcLengthHigh, uint32_t dstLength[2]);
// The same, answering dst, or null when the stream did not inflate whole.
void* grInflate(const void* src, void* dst, uint32_t srcLength, uint32_t srcLengthHigh, uint32_t dstLength[2]);

// Unpacks a block of blockBytes into dst (room for dstBytes) or, when dst is
// null, into a new block from the heap; outBytes (optional) receives the
// unpacked size. Null when the header does not fit the block, the payload
// does not fit the destination, the stream does not inflate to exactly the
// size its header gives, or the heap cannot supply the block; a new block is
// freed again on failure. An empty payload into a new block also answers null
// (there is nothing to hand back), with outBytes 0.
void* grUnpackBlockIn(const void* block, size_t blockBytes, int heap, void* dst, size_t dstBytes,
                      uint32_t* outBytes = nullptr);
void* grUnpackBlock(const void* block, size_t blockBytes, void* dst, size_t dstBytes);  // new blocks: current heap
void* grUnpackBlockToHeap(const void* block, size_t blockBytes, int heap);
void* grUnpackBlockNew(const void* block, size_t blockBytes);
// The header of a block of blockBytes, or false when the block is shorter
// than it or its payload runs past the block.
bool grStoredHeader(const void* block, size_t blockBytes, StoredBlockHeader* out);
