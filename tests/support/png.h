// Golden pictures: our own PNG writer and the reader of what it writes (eight-bit
// RGBA, no interlace, every row filtered with "none"), and where they live.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/png.h"
#include "support/paths.h"

namespace c9png {

inline uint32_t get32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; i++) v = v << 8 | uint8_t(s[at + i]);
    return v;
}
}  // namespace c9png

// A8R8G8B8 pixels to PNG bytes, by the game's own writer.
inline std::string c9PngEncode(const std::vector<uint32_t>& px, uint32_t w, uint32_t h) {
    std::vector<uint8_t> png;
    if (px.size() < size_t(w) * h || !hostPngEncode(px.data(), w, h, png)) return "";
    return std::string(png.begin(), png.end());
}

// PNG bytes of that shape back to A8R8G8B8; false for anything else.
inline bool c9PngDecode(const std::string& png, std::vector<uint32_t>& px, uint32_t& w, uint32_t& h) {
    if (png.size() < 33 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
    std::string idat;
    w = h = 0;
    for (size_t at = 8; at + 12 <= png.size();) {
        uint32_t len = c9png::get32(png, at);
        if (at + 12 + size_t(len) > png.size()) return false;
        std::string type = png.substr(at + 4, 4), data = png.substr(at + 8, len);
        if (type == "IHDR") {
            if (len != 13 || data[8] != 8 || data[9] != 6 || data[12] != 0) return false;
            w = c9png::get32(data, 0), h = c9png::get32(data, 4);
        } else if (type == "IDAT") {
            idat += data;
        }
        at += 12 + len;
    }
    if (w == 0 || h == 0 || w > 4096 || h > 4096) return false;
    std::string raw(size_t(h) * (1 + 4 * size_t(w)), '\0');
    uLongf n = uLongf(raw.size());
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &n, reinterpret_cast<const Bytef*>(idat.data()), uLong(idat.size())) != Z_OK ||
        n != raw.size())
        return false;
    px.assign(size_t(w) * h, 0);
    for (uint32_t y = 0; y < h; y++) {
        const char* row = raw.data() + size_t(y) * (1 + 4 * size_t(w));
        if (row[0] != 0) return false;
        for (uint32_t x = 0; x < w; x++) {
            const uint8_t* p = reinterpret_cast<const uint8_t*>(row + 1 + 4 * x);
            px[size_t(y) * w + x] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    }
    return true;
}

// tests/golden/NAME in the checkout this build was configured from.
inline std::string c9GoldenPath(const char* name) {
    std::ifstream cache(c9BuildDir() + "/CMakeCache.txt");
    std::string line, key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    while (std::getline(cache, line))
        if (line.compare(0, key.size(), key) == 0) return line.substr(key.size()) + "/tests/golden/" + name;
    return std::string("tests/golden/") + name;
}

inline std::string c9ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The picture against tests/golden/NAME: empty when it is exactly the golden
// one, else why not. With C9_WRITE_GOLDEN set it writes the picture there
// instead, sets *wrote and answers where.
inline std::string c9GoldenCompare(const std::vector<uint32_t>& px, uint32_t w, uint32_t h, const char* name,
                                   bool* wrote) {
    const std::string path = c9GoldenPath(name);
    if (std::getenv("C9_WRITE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << c9PngEncode(px, w, h);
        if (wrote) *wrote = true;
        return "wrote " + path;
    }
    std::vector<uint32_t> golden;
    uint32_t gw = 0, gh = 0;
    if (!c9PngDecode(c9ReadFile(path), golden, gw, gh)) return "no golden picture at " + path;
    if (gw != w || gh != h) return "the golden picture at " + path + " is another size";
    size_t differ = 0;
    for (size_t i = 0; i < golden.size() && i < px.size(); i++) differ += px[i] != golden[i];
    return differ ? std::to_string(differ) + " pixels unlike the golden picture " + path : "";
}

// Pixels whose colour differs by more than the tolerance in any channel.
inline int c9PixelsOff(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance) {
    int off = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        for (int sh = 0; sh < 24; sh += 8) {
            const int d = int((a[i] >> sh) & 255) - int((b[i] >> sh) & 255);
            if (d > tolerance || d < -tolerance) {
                off++;
                break;
            }
        }
    return off;
}

// How far the OpenGL device's picture strays from the software device's.
inline int c9PixelsOffByMoreThan8(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    return c9PixelsOff(a, b, 8);
}
