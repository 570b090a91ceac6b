// The movie sound stream: a single-writer, single-reader ring of stereo
// frames between the movie's decoding thread and the device's mixing thread.
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/host/audio.h"
#include "platform/host/audio_backend.h"

namespace {
constexpr uint32_t kFrames = HOST_AUDIO_STREAM_FRAMES;  // a power of two
int16_t gRing[kFrames * 2];
std::atomic<uint32_t> gWrite{0}, gRead{0};  // frame counts; they wrap together
std::atomic<int32_t> gVolume{0};
std::atomic<uint64_t> gMixed{0};
std::atomic<bool> gDiscard{false};  // the reader skips to the writer at its next mix

int16_t clip(int32_t v) { return static_cast<int16_t>(v > 32767 ? 32767 : v < -32768 ? -32768 : v); }
}  // namespace

int hostAudioStreamWrite(const int16_t* stereo, int frames) {
    if (!stereo || frames <= 0) return 0;
    uint32_t w = gWrite.load(std::memory_order_relaxed);
    uint32_t r = gRead.load(std::memory_order_acquire);
    uint32_t room = kFrames - (w - r);
    uint32_t n = static_cast<uint32_t>(frames) < room ? static_cast<uint32_t>(frames) : room;
    for (uint32_t i = 0; i < n; i++) {
        uint32_t at = ((w + i) & (kFrames - 1)) * 2;
        gRing[at] = stereo[i * 2];
        gRing[at + 1] = stereo[i * 2 + 1];
    }
    gWrite.store(w + n, std::memory_order_release);
    return static_cast<int>(n);
}

int hostAudioStreamQueued() {
    if (gDiscard.load(std::memory_order_acquire)) return 0;
    return static_cast<int>(gWrite.load(std::memory_order_acquire) - gRead.load(std::memory_order_acquire));
}

// The mixer may be reading right now: the reader itself drops what is queued.
void hostAudioStreamClear() {
    gDiscard.store(true, std::memory_order_release);
    gMixed.store(0);
}

void hostAudioStreamSetVolume(int32_t hundredthsDb) {
    gVolume.store(hundredthsDb > 0 ? 0 : hundredthsDb < -10000 ? -10000 : hundredthsDb);
}
int32_t hostAudioStreamVolume() { return gVolume.load(); }
uint64_t hostAudioStreamMixed() { return gMixed.load(); }

void hostAudioStreamMix(int16_t* out, int frames) {
    if (!out || frames <= 0) return;
    uint32_t r = gRead.load(std::memory_order_relaxed);
    uint32_t w = gWrite.load(std::memory_order_acquire);
    if (gDiscard.exchange(false, std::memory_order_acq_rel)) {
        gRead.store(w, std::memory_order_release);
        return;
    }
    uint32_t have = w - r;
    uint32_t n = static_cast<uint32_t>(frames) < have ? static_cast<uint32_t>(frames) : have;
    if (n == 0) return;
    int32_t db = gVolume.load(std::memory_order_relaxed);
    // Gain in 1/65536 steps: hundredths of a decibel over 2000 is the power of ten.
    int32_t gain = db <= -10000 ? 0 : static_cast<int32_t>(std::pow(10.0, db / 2000.0) * 65536.0);
    for (uint32_t i = 0; i < n; i++) {
        uint32_t at = ((r + i) & (kFrames - 1)) * 2;
        for (int c = 0; c < 2; c++) {
            int32_t s = static_cast<int32_t>(static_cast<int64_t>(gRing[at + c]) * gain / 65536);
            out[i * 2 + c] = clip(out[i * 2 + c] + s);
        }
    }
    gRead.store(r + n, std::memory_order_release);
    gMixed.fetch_add(n, std::memory_order_relaxed);
}

void hostAudioStreamReset() {
    gRead.store(gWrite.load());
    gDiscard.store(false);
    gMixed.store(0);
    gVolume.store(0);
}
