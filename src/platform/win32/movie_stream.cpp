// The movie file stream behind the player's source: reads a movie file and
// undoes the scrambling of files that start with the 32768-byte header.
#include <cstring>

#include "platform/host/files.h"
#include "platform/host/sync.h"
#include "platform/win32/movie.h"

namespace {

// The header's generator: x becomes x * A + C (32 bits), and the four header
// bytes that hold its seed, most significant first.
constexpr uint32_t kGenMul = 1664525u;
constexpr uint32_t kGenAdd = 1013904223u;
// Offsets into the header, all below 32768, spread out so the seed bytes lie among keystream
// bytes.
constexpr uint32_t kSeedAt[4] = {0x0010, 0x2345, 0x4567, 0x7abc};

// Steps the state first and returns the new value, so the seed itself never appears as a keystream
// word.
uint32_t next(uint32_t* x) {
    *x = *x * kGenMul + kGenAdd;  // unsigned: wraps at 32 bits
    return *x;
}

void putWord(uint8_t* p, uint32_t w) {
    p[0] = uint8_t(w);
    p[1] = uint8_t(w >> 8);
    p[2] = uint8_t(w >> 16);
    p[3] = uint8_t(w >> 24);
}

}  // namespace

// A scrambled header is nothing but generator output with the seed bytes laid over it, so undoing
// it must leave zeros everywhere. The buffer is changed even when the answer is false; *state is
// written only on success.
bool mvHeaderTest(uint8_t* h, uint32_t size, uint32_t* state) {
    if (!h || size < MV_HEADER_SIZE) return false;
    // The seed must be taken before the loop below, which overwrites these four bytes.
    uint32_t x = uint32_t(h[kSeedAt[0]]) << 24 | uint32_t(h[kSeedAt[1]]) << 16 | uint32_t(h[kSeedAt[2]]) << 8 |
                 uint32_t(h[kSeedAt[3]]);
    for (uint32_t i = 0; i < MV_HEADER_SIZE; i += 4) {
        uint32_t k = next(&x);
        h[i] ^= uint8_t(k);
        h[i + 1] ^= uint8_t(k >> 8);
        h[i + 2] ^= uint8_t(k >> 16);
        h[i + 3] ^= uint8_t(k >> 24);
    }
    // These positions held the seed instead of keystream, so the XOR leaves meaningless values
    // that must not count against the zero test.
    for (uint32_t at : kSeedAt) h[at] = 0;
    for (uint32_t i = 0; i < MV_HEADER_SIZE; i++)
        if (h[i]) return false;
    if (state) *state = x;
    return true;
}

// Carries on from the state the header ended with, so these words follow the header's 8192.
void mvBuildKeystream(uint32_t* state, uint8_t out[MV_KEYSTREAM_SIZE + 4]) {
    for (uint32_t i = 0; i < MV_KEYSTREAM_SIZE; i += 4) putWord(out + i, next(state));
    std::memcpy(out + MV_KEYSTREAM_SIZE, out, 4);
}

int32_t mvStreamOpen(MovieFileStream* s, const char* path) {
    if (!s) return MV_E_POINTER;
    *s = MovieFileStream{};
    s->file = hostFileOpenRead(path);
    if (!s->file) return MV_E_INVALIDARG;
    s->lock = hostMutexCreate();
    if (!s->lock) {
        hostFileClose(s->file);
        s->file = nullptr;
        return MV_E_INVALIDARG;
    }
    s->size = hostFileSize(s->file);
    static uint8_t header[MV_HEADER_SIZE];  // opened on the main thread only
    uint32_t state = 0;
    if (s->size >= MV_HEADER_SIZE && hostFileRead(s->file, header, MV_HEADER_SIZE) == MV_HEADER_SIZE &&
        mvHeaderTest(header, MV_HEADER_SIZE, &state)) {
        s->headerSize = MV_HEADER_SIZE;
        s->size -= MV_HEADER_SIZE;
        mvBuildKeystream(&state, s->keystream);
        s->generator = state;
    }
    // The header test has moved the file pointer. This puts it at data position 0: byte 32768 of a
    // scrambled file, byte 0 of a plain one.
    hostFileSeek(s->file, s->headerSize);
    return MV_S_OK;
}

void mvStreamClose(MovieFileStream* s) {
    if (!s) return;
    hostFileClose(s->file);
    hostMutexDestroy(s->lock);
    *s = MovieFileStream{};
}

// A short read still delivers its bytes and count but answers MV_S_FALSE: with size 10000,
// position 9000 and count 4096, *got is 1000.
int32_t mvStreamRead(MovieFileStream* s, uint8_t* buffer, uint32_t count, uint32_t* got) {
    if (got) *got = 0;
    if (!s || !s->file || (!buffer && count)) return MV_S_FALSE;
    mvStreamLock(s);
    // The position may lie past the end; without the test the unsigned subtraction would wrap to a
    // huge remainder.
    uint64_t left = s->position < s->size ? s->size - s->position : 0;
    uint32_t want = count < left ? count : uint32_t(left);
    int64_t n = hostFileRead(s->file, buffer, want);
    if (n < 0) {
        mvStreamUnlock(s);
        return MV_S_FALSE;
    }
    if (s->headerSize) {
        uint64_t p = s->position;
        // The key byte depends on the data position alone, so reads may start anywhere: position
        // 5000 uses keystream byte 904.
        for (int64_t i = 0; i < n; i++) buffer[i] ^= s->keystream[(p + uint64_t(i)) % MV_KEYSTREAM_SIZE];
    }
    s->position += uint64_t(n);
    if (got) *got = uint32_t(n);
    mvStreamUnlock(s);
    return uint64_t(n) == count ? MV_S_OK : MV_S_FALSE;
}

// Positions count data bytes, so the header is added for the file seek; a failed seek leaves the
// old position.
int32_t mvStreamSetPointer(MovieFileStream* s, uint64_t position) {
    if (!s || !s->file) return MV_S_FALSE;
    if (!hostFileSeek(s->file, s->headerSize + position)) return MV_S_FALSE;
    s->position = position;
    return MV_S_OK;
}

int32_t mvStreamSize(MovieFileStream* s, uint64_t* total, uint64_t* available) {
    if (!s) return MV_E_POINTER;
    if (total) *total = s->size;
    // Reports the current read position, not the bytes remaining.
    if (available) *available = s->position;
    return MV_S_OK;
}

uint32_t mvStreamAlignment(MovieFileStream*) { return 1; }
void mvStreamLock(MovieFileStream* s) {
    if (s) hostMutexWait(s->lock, HOST_WAIT_FOREVER);
}
void mvStreamUnlock(MovieFileStream* s) {
    if (s) hostMutexRelease(s->lock);
}
