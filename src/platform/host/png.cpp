/*
 * Encodes a picture as a PNG in memory and can write it to a file. The pixels are reordered into
 * unfiltered RGBA rows, compressed by zlib in one go, and wrapped in the IHDR, IDAT and IEND
 * chunks.
 */
#include "platform/host/png.h"

#include <zlib.h>

#include "platform/host/files.h"

namespace {

// PNG numbers are big-endian: 0x01020304 is appended as 01 02 03 04.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; i--) out.push_back(uint8_t(v >> (8 * i)));
}

// The length counts the data alone, while the CRC covers type and data. IHDR with 13 data bytes
// thus takes 25 bytes in all.
void chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    put32(out, uint32_t(size));
    // An index, not a pointer, since the inserts may move the vector.
    const size_t body = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    put32(out, uint32_t(crc32(0, out.data() + body, uInt(size + 4))));
}

// The largest side written: rows past it would pass zlib's 32-bit lengths.
constexpr uint32_t kMaxSide = 16384;

}  // namespace

bool hostPngEncode(const uint32_t* argb, uint32_t w, uint32_t h, std::vector<uint8_t>& out) {
    if (!argb || w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    std::vector<uint8_t> raw;
    raw.reserve(size_t(h) * (1 + 4 * size_t(w)));
    for (uint32_t y = 0; y < h; y++) {
        raw.push_back(0);  // filter "none"
        for (uint32_t x = 0; x < w; x++) {
            const uint32_t c = argb[size_t(y) * w + x];
            // 0xFF102030 becomes 10 20 30 FF.
            raw.push_back(uint8_t(c >> 16));
            raw.push_back(uint8_t(c >> 8));
            raw.push_back(uint8_t(c));
            raw.push_back(uint8_t(c >> 24));
        }
    }
    uLongf zlen = compressBound(uLong(raw.size()));
    // Sized for the worst case; compress2 then lowers zlen to the real length, so zlen, not
    // z.size(), goes into IDAT.
    std::vector<uint8_t> z(zlen);
    if (compress2(z.data(), &zlen, raw.data(), uLong(raw.size()), 9) != Z_OK) return false;
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // out is first touched here, so a refusal leaves it as it was.
    out.insert(out.end(), kSignature, kSignature + 8);
    std::vector<uint8_t> ihdr;
    put32(ihdr, w);
    put32(ihdr, h);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
    chunk(out, "IHDR", ihdr.data(), ihdr.size());
    chunk(out, "IDAT", z.data(), zlen);
    chunk(out, "IEND", nullptr, 0);
    return true;
}

bool hostPngWrite(const char* path, const uint32_t* argb, uint32_t w, uint32_t h) {
    std::vector<uint8_t> png;
    if (!path || !hostPngEncode(argb, w, h, png)) return false;
    return hostFileReplace(path, png.data(), png.size());
}
