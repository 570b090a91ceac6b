// The one stored-block unpacker: stored payloads are copied, zlib payloads
// inflated in one pass into a buffer of their final size.
#include "render/texture/unpack.h"

#include <zlib.h>

#include <cstring>

#include "runtime/memory.h"

namespace {

// The stream's working memory comes from the game's heaps.
voidpf heapAlloc(voidpf, uInt count, uInt size) { return memCalloc(count, size); }
void heapFree(voidpf, voidpf p) { memFreeIfSet(p); }

// The data cache is coherent on this platform: nothing to synchronise.
void syncDataCache(const void*, const void*) {}

}  // namespace

int32_t grUncompress(const void* src, void* dst, uint32_t srcLength, uint32_t srcLengthHigh, uint32_t dstLength[2]) {
    // Each length comes as a low and a high 32-bit half, while zlib counts its input and output in
    // 32-bit fields, so a non-zero high half is refused, not cut off.
    if (!dstLength || srcLengthHigh != 0 || dstLength[1] != 0) return Z_BUF_ERROR;
    if (!src || (!dst && dstLength[0] != 0)) return Z_BUF_ERROR;
    uint8_t spare;  // inflate wants somewhere to write even for an empty result
    z_stream zs = {};
    zs.next_in = static_cast<Bytef*>(const_cast<void*>(src));
    zs.avail_in = srcLength;
    // With a null dst of capacity 0 zlib still gets a valid pointer; avail_out is 0, so nothing is
    // written to spare.
    zs.next_out = dst ? static_cast<Bytef*>(dst) : &spare;
    zs.avail_out = dstLength[0];
    zs.zalloc = heapAlloc;
    zs.zfree = heapFree;
    int rc = inflateInit(&zs);
    if (rc != Z_OK) return rc;
    // All the input and all the output room are handed over at once, so only Z_STREAM_END means
    // the stream is complete.
    rc = inflate(&zs, Z_FINISH);
    if (rc == Z_STREAM_END) {
        dstLength[0] = uint32_t(zs.total_out);
        dstLength[1] = 0;
        return inflateEnd(&zs);
    }
    inflateEnd(&zs);
    // Z_OK here means inflate stopped before the stream's end; passing it on would make a partial
    // result look like success.
    return rc == Z_OK ? Z_BUF_ERROR : rc;
}

void* grInflate(const void* src, void* dst, uint32_t srcLength, uint32_t srcLengthHigh, uint32_t dstLength[2]) {
    if (grUncompress(src, dst, srcLength, srcLengthHigh, dstLength) != Z_OK) return nullptr;
    syncDataCache(dst, static_cast<uint8_t*>(dst) + dstLength[0]);
    return dst;
}

bool grStoredHeader(const void* block, size_t blockBytes, StoredBlockHeader* out) {
    if (!block || blockBytes < STORED_HEADER_BYTES) return false;
    StoredBlockHeader h;
    std::memcpy(&h, block, sizeof h);
    // The length test above keeps this subtraction from wrapping. A 100-byte block admits a
    // payload of at most 68 bytes.
    if (h.payloadBytes > blockBytes - STORED_HEADER_BYTES) return false;
    if (out) *out = h;
    return true;
}

void* grUnpackBlockIn(const void* block, size_t blockBytes, int heap, void* dst, size_t dstBytes, uint32_t* outBytes) {
    if (outBytes) *outBytes = 0;
    StoredBlockHeader h;
    if (!grStoredHeader(block, blockBytes, &h)) return nullptr;
    const uint8_t* payload = static_cast<const uint8_t*>(block) + STORED_HEADER_BYTES;
    const bool zlib = h.method == STORED_METHOD_ZLIB;
    const uint32_t size = zlib ? h.unpackedBytes : h.payloadBytes;
    // Tested before the allocation, so a damaged header cannot ask for a huge block: 10 payload
    // bytes may claim at most 10 * 1032 + 64 = 10384. The product is taken in 64 bits so that it
    // cannot wrap.
    if (zlib && size > uint64_t(h.payloadBytes) * STORED_MOST_EXPANSION + 64) return nullptr;
    if (dst && size > dstBytes) return nullptr;
    // Holds only a block allocated here, so a failure never frees the caller's buffer.
    void* made = nullptr;
    if (!dst) {
        if (size == 0) return nullptr;
        dst = made = memAllocInHeap(heap, size);
        if (!dst) return nullptr;
    }
    if (zlib) {
        uint32_t length[2] = {size, 0};
        // A stream longer than size fails inside grInflate for lack of room; a shorter one
        // inflates well and is caught by the length comparison.
        if (!grInflate(payload, dst, h.payloadBytes, 0, length) || length[0] != size) {
            memFreeIfSet(made);
            return nullptr;
        }
    } else if (size) {
        std::memcpy(dst, payload, size);
    }
    if (outBytes) *outBytes = size;
    return dst;
}

void* grUnpackBlock(const void* block, size_t blockBytes, void* dst, size_t dstBytes) {
    return grUnpackBlockIn(block, blockBytes, memGetCurrentHeap(), dst, dstBytes);
}
void* grUnpackBlockToHeap(const void* block, size_t blockBytes, int heap) {
    return grUnpackBlockIn(block, blockBytes, heap, nullptr, 0);
}
void* grUnpackBlockNew(const void* block, size_t blockBytes) {
    return grUnpackBlockIn(block, blockBytes, memGetCurrentHeap(), nullptr, 0);
}
