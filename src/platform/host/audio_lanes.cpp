// Stream lanes: each a ring of decoded frames at the stream's own rate,
// read by the device's mixing thread with a fractional position (linear
// interpolation) at the output rate. One lock covers the lanes: the writer
// and the mixer hold it only to copy.
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/host/audio.h"

namespace {
// Ring positions are masked with kFrames - 1, and the 32-bit counts wrap at a multiple of kFrames,
// so the slot order runs on unbroken across the wrap.
constexpr uint32_t kFrames = HOST_PCM_FRAMES;  // a power of two
constexpr int kSilentTenths = -960;
constexpr int kDefaultRate = 48000;
constexpr uint32_t kFracOne = 1u << 16;

// write - read is the number of queued frames, from 0 to kFrames; equal counts mean an empty lane.
// The fields are touched only with gLock held.
struct Lane {
    bool open, paused;
    int rate, channels;
    int16_t ring[kFrames * 2];  // always two values a frame; mono is doubled
    uint32_t write, read;       // frame counts; they wrap together
    uint32_t frac;              // position between read and read + 1, in 1/65536
    uint64_t played;
    int32_t gain;               // 1/65536 steps
};
Lane gLanes[HOST_PCM_LANES];
// Not recursive: code that holds it must use helpers such as advance, never the public calls,
// which take it themselves.
std::mutex gLock;
int gRate = kDefaultRate;
bool gMono = false;

bool valid(int lane) { return lane >= 0 && lane < HOST_PCM_LANES; }
int16_t clip(int32_t v) { return int16_t(v > 32767 ? 32767 : v < -32768 ? -32768 : v); }
// Amplitude is ten to the power of decibels over 20, hence tenths over 200. A volume of -200 is
// -20 dB, a factor of 0.1, and gives 6553 after truncation.
int32_t gainOf(int32_t tenths) {
    if (tenths <= kSilentTenths) return 0;
    if (tenths >= 0) return int32_t(kFracOne);
    return int32_t(std::pow(10.0, tenths / 200.0) * kFracOne);
}

// Source frames consumed by `outFrames` output frames at the lane's step; a
// lane that runs dry starts its next frame afresh.
void advance(Lane& l, uint64_t outFrames) {
    // A 24000 Hz lane at 48000 Hz output steps 32768, half a frame. Three output frames from frac
    // 0 reach 98304: one whole frame consumed and frac 32768 left.
    const uint64_t step = uint64_t(l.rate) * kFracOne / uint64_t(gRate);
    const uint64_t pos = uint64_t(l.frac) + step * outFrames;
    // The subtraction is done in 32 bits before widening, which keeps it right when write has
    // wrapped and read has not.
    const uint64_t have = l.write - l.read;
    const uint64_t whole = (pos >> 16) < have ? (pos >> 16) : have;
    l.read += uint32_t(whole);
    l.played += whole;
    l.frac = whole == (pos >> 16) ? uint32_t(pos & (kFracOne - 1)) : 0;
}
}  // namespace

void hostPcmOpen(int lane, int rate, int channels) {
    if (!valid(lane)) return;
    std::lock_guard<std::mutex> hold(gLock);
    Lane& l = gLanes[lane];
    // Reopening an open lane keeps its volume, but a closed one starts at full. A volume set while
    // the lane is closed is therefore lost at the open.
    const int32_t gain = l.open ? l.gain : int32_t(kFracOne);
    l.open = true;
    l.paused = false;
    l.rate = rate > 0 ? rate : gRate;
    l.channels = channels == 2 ? 2 : 1;
    l.write = l.read = l.frac = 0;
    l.played = 0;
    l.gain = gain;
}

void hostPcmClose(int lane) {
    if (!valid(lane)) return;
    std::lock_guard<std::mutex> hold(gLock);
    Lane& l = gLanes[lane];
    // The played count is left alone and can still be read until the next open or reset.
    l.open = false;
    l.write = l.read = l.frac = 0;
}

// The caller's buffer must hold count times the lane's channels in values. Paused lanes still
// accept frames until full: with 32000 queued, a write of 1000 takes 768.
int hostPcmWrite(int lane, const int16_t* frames, int count) {
    if (!valid(lane) || !frames || count <= 0) return 0;
    std::lock_guard<std::mutex> hold(gLock);
    Lane& l = gLanes[lane];
    if (!l.open) return 0;
    const uint32_t room = kFrames - (l.write - l.read);
    const uint32_t n = uint32_t(count) < room ? uint32_t(count) : room;
    for (uint32_t i = 0; i < n; i++) {
        const uint32_t at = ((l.write + i) & (kFrames - 1)) * 2;
        l.ring[at] = frames[i * l.channels];
        // With one channel this index equals the one above, so the sample is doubled; with two it
        // is the right-hand value.
        l.ring[at + 1] = frames[i * l.channels + l.channels - 1];
    }
    l.write += n;
    return int(n);
}

int hostPcmRoom(int lane) {
    if (!valid(lane)) return 0;
    std::lock_guard<std::mutex> hold(gLock);
    const Lane& l = gLanes[lane];
    return l.open ? int(kFrames - (l.write - l.read)) : 0;
}
int hostPcmQueued(int lane) {
    if (!valid(lane)) return 0;
    std::lock_guard<std::mutex> hold(gLock);
    return int(gLanes[lane].write - gLanes[lane].read);
}
uint64_t hostPcmPlayed(int lane) {
    if (!valid(lane)) return 0;
    std::lock_guard<std::mutex> hold(gLock);
    return gLanes[lane].played;
}
void hostPcmSetVolume(int lane, int32_t tenthsDb) {
    if (!valid(lane)) return;
    std::lock_guard<std::mutex> hold(gLock);
    gLanes[lane].gain = gainOf(tenthsDb);
}
void hostPcmPause(int lane, int flag) {
    if (!valid(lane)) return;
    std::lock_guard<std::mutex> hold(gLock);
    gLanes[lane].paused = flag != 0;
}
void hostPcmSetMono(int flag) {
    std::lock_guard<std::mutex> hold(gLock);
    gMono = flag != 0;
}
void hostPcmDiscard(int lane, int outputFrames) {
    if (!valid(lane) || outputFrames <= 0) return;
    std::lock_guard<std::mutex> hold(gLock);
    Lane& l = gLanes[lane];
    // A paused lane keeps its position, just as it does in the mixer.
    if (l.open && !l.paused) advance(l, uint64_t(outputFrames));
}
int hostPcmRate() {
    std::lock_guard<std::mutex> hold(gLock);
    return gRate;
}
void hostPcmSetRate(int rate) {
    std::lock_guard<std::mutex> hold(gLock);
    // The rate divides in the step calculation, so zero and negative values are ignored. Lanes
    // opened without a rate of their own keep the output rate they took then.
    if (rate > 0) gRate = rate;
}

// Adds onto what out already holds, so the buffer must be rendered first. The lock is held for the
// whole block, and a rate change takes effect at the next call.
void hostPcmMix(int16_t* out, int frames) {
    if (!out || frames <= 0) return;
    std::lock_guard<std::mutex> hold(gLock);
    for (Lane& l : gLanes) {
        if (!l.open || l.paused) continue;
        const uint32_t step = uint32_t(uint64_t(l.rate) * kFracOne / uint64_t(gRate));
        for (int i = 0; i < frames; i++) {
            const uint32_t have = l.write - l.read;
            // A lane that runs dry adds nothing to the rest of the block.
            if (have == 0) break;
            const uint32_t a = (l.read & (kFrames - 1)) * 2;
            // With one frame left there is no next one to blend towards, so it is held rather than
            // mixed with an old ring slot.
            const uint32_t b = have > 1 ? ((l.read + 1) & (kFrames - 1)) * 2 : a;
            int32_t s[2];
            for (int c = 0; c < 2; c++) {
                const int32_t x0 = l.ring[a + c], x1 = l.ring[b + c];
                // Samples 100 and 200 at frac 32768 give 150. The difference times frac can pass
                // 32 bits, hence the 64-bit product.
                s[c] = x0 + int32_t((int64_t(x1 - x0) * l.frac) >> 16);
            }
            if (gMono) s[0] = s[1] = (s[0] + s[1]) / 2;
            for (int c = 0; c < 2; c++)
                out[i * 2 + c] = clip(out[i * 2 + c] + int32_t((int64_t(s[c]) * l.gain) >> 16));
            const uint32_t pos = l.frac + step;
            // A step above one frame could pass the last queued frame. Without this limit read
            // would overtake write and the queued count would wrap to a huge number.
            const uint32_t whole = pos >> 16 < have ? pos >> 16 : have;
            l.read += whole;
            l.played += whole;
            l.frac = pos & (kFracOne - 1);
        }
    }
}

// Ring contents, rates and channel counts stay behind; equal counts hide the old frames and the
// next open sets the rest.
void hostPcmReset() {
    std::lock_guard<std::mutex> hold(gLock);
    for (Lane& l : gLanes) {
        l.open = l.paused = false;
        l.write = l.read = l.frac = 0;
        l.played = 0;
        l.gain = int32_t(kFracOne);
    }
    gRate = kDefaultRate;
    gMono = false;
}
