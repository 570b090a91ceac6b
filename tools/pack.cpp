/*
 * Builds archives, packed blocks and scrambled movies wholly in memory and returns them as new
 * byte vectors; only the two file helpers touch the disk. The block writer and reader share one
 * 32-byte header layout, so a change to either must be matched in the other. The archive and block
 * writers start from a zeroed buffer of the final size, which leaves padding and unused header
 * bytes zero. The readers return false on failure and may have changed their output by then.
 */
#include "pack.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace {
constexpr uint32_t kSector = 2048;

// Writes byte by byte, so the result is little-endian on any host.
void put32(PackBytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
// 1 becomes 2048 and 2048 stays; 0 stays 0, so an empty file takes up no sector.
uint32_t roundUp(uint64_t n) { return static_cast<uint32_t>((n + kSector - 1) / kSector * kSector); }
}  // namespace

PackBytes packAfs(const std::vector<PackBytes>& files, uint32_t firstDataSector) {
    uint64_t tableEnd = 8 + 8 * static_cast<uint64_t>(files.size());
    uint64_t first = firstDataSector ? static_cast<uint64_t>(firstDataSector) * kSector : roundUp(tableEnd);
    // A requested start that would overlap the table gives way to the first sector after it: 300
    // files end the table at 2408, so a request for sector 1 (2048) moves to 4096.
    if (first < tableEnd) first = roundUp(tableEnd);
    uint64_t total = first;
    for (const PackBytes& f : files) total += roundUp(f.size());
    PackBytes out(total, 0);
    std::memcpy(out.data(), "AFS", 4);
    put32(out, 4, static_cast<uint32_t>(files.size()));
    uint64_t at = first;
    for (size_t i = 0; i < files.size(); i++) {
        put32(out, 8 + 8 * i, static_cast<uint32_t>(at));
        put32(out, 12 + 8 * i, static_cast<uint32_t>(files[i].size()));
        if (!files[i].empty()) std::memcpy(out.data() + at, files[i].data(), files[i].size());
        // Must advance by the same rounding as the sum above, or the copies would leave the
        // buffer. An empty file therefore shares its offset with the next one.
        at += roundUp(files[i].size());
    }
    return out;
}

PackBytes packBlock(const PackBytes& data, int method) {
    PackBytes stored;
    if (method == 1) {
        // The bound is the worst case; compress2 takes it as the room available and puts the true
        // length in its place, to which the buffer is then cut. A failure returns an empty vector,
        // without even a header.
        uLongf len = compressBound(static_cast<uLong>(data.size()));
        stored.resize(len);
        if (compress2(stored.data(), &len, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
            return {};
        stored.resize(len);
    } else {
        stored = data;
    }
    PackBytes out(32 + stored.size(), 0);
    out[2] = static_cast<uint8_t>(method);
    put32(out, 4, static_cast<uint32_t>(stored.size()));
    put32(out, 8, static_cast<uint32_t>(data.size()));
    if (!stored.empty()) std::memcpy(out.data() + 32, stored.data(), stored.size());
    return out;
}

bool packUnblock(const PackBytes& block, PackBytes& out) {
    if (block.size() < 32) return false;
    uint32_t stored = 0, size = 0;
    std::memcpy(&stored, block.data() + 4, 4);
    std::memcpy(&size, block.data() + 8, 4);
    // The length test above keeps the subtraction from wrapping, and the 16 MiB cap limits the
    // allocation a damaged header could ask for.
    if (stored > block.size() - 32 || size > (1u << 24)) return false;
    if (block[2] == 0) {
        out.assign(block.begin() + 32, block.begin() + 32 + stored);
        return true;
    }
    out.resize(size);
    uLongf n = size;
    // The stream must fill exactly the size the header states; a shorter result fails too.
    return uncompress(out.data(), &n, block.data() + 32, stored) == Z_OK && n == size;
}

bool packReadFile(const std::string& path, PackBytes& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    // A zero count from fread means end of file or an error, and only ferror tells them apart.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool packWriteFile(const std::string& path, const PackBytes& data) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // The close comes first in the test so that it also happens after a short write, and so that
    // an error while flushing counts as a failure.
    return std::fclose(f) == 0 && ok;
}

PackBytes packMovieScramble(const PackBytes& movie, uint32_t seed) {
    const uint32_t seedAt[4] = {0x0010, 0x2345, 0x4567, 0x7abc};
    uint32_t x = seed;
    auto nextWord = [&x] { return x = x * 1664525u + 1013904223u; };
    PackBytes out(32768 + movie.size());
    for (size_t i = 0; i < 32768; i += 4) {
        uint32_t k = nextWord();
        for (int b = 0; b < 4; b++) out[i + size_t(b)] = uint8_t(k >> (8 * b));
    }
    // The seed goes in after the header words are made, so it does not disturb the generator,
    // which runs on to give the key. A reader that gathers these four bytes can repeat the
    // sequence: 8192 steps for the header, then 1024 for the key.
    for (int b = 0; b < 4; b++) out[seedAt[b]] = uint8_t(seed >> (24 - 8 * b));
    uint8_t key[4096];
    for (size_t i = 0; i < sizeof key; i += 4) {
        uint32_t k = nextWord();
        for (int b = 0; b < 4; b++) key[i + size_t(b)] = uint8_t(k >> (8 * b));
    }
    // XOR is its own inverse, so the same key applied again gives the movie back.
    for (size_t p = 0; p < movie.size(); p++) out[32768 + p] = movie[p] ^ key[p % sizeof key];
    return out;
}
