/*
 * Turns a screen rectangle into an 8-bit texture through a state machine that does one stage per
 * call of sysCaptureStep. The stages that need a picture colour a backdrop sprite and raise
 * sysCaptureRequested; sysCaptureDrawStep, run after the draw list, fills the capture buffer and
 * lowers the flag, and the next stage waits for that. Alpha recovery, resampling and median-cut
 * quantising then follow on the buffers in sysCapture. Call sysCaptureInit first, since it clears
 * the settings, then set the texture number, rectangle and target, and step until 1 comes back.
 */
#include "runtime/capture.h"

#include <cfloat>
#include <cstring>

#include "render/capture.h"
#include "render/texcreate.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "ui/sprite.h"

CaptureState sysCapture;
int sysCaptureRequested;

namespace {

constexpr uint8_t kGrey[4] = {160, 160, 160, 128};
constexpr uint8_t kBlack[4] = {0, 0, 0, 128};
constexpr uint32_t kFarthest = 260100;  // 4 x 255 x 255: no RGBA pair is farther apart

// Median-cut boxes: minimum and maximum of R, G, B and A.
struct QuantBox {
    // Both bounds are inclusive.
    uint8_t lo[4], hi[4];
};
struct Quantiser {
    QuantBox boxes[256];
    uint64_t histogram[256];
    const uint8_t* pixels;
    uint32_t count;
    int first, last;
};
// Shared working state of the quantiser: one run at a time, and the pixel pointer is borrowed from
// the caller for the length of that run.
Quantiser gQ;

bool inBox(const QuantBox& b, const uint8_t* p) {
    for (int c = 0; c < 4; c++)
        if (p[c] < b.lo[c] || p[c] > b.hi[c]) return false;
    return true;
}

// Counts the values of one channel over the pixels that lie inside the box in all four channels.
// The result stays in gQ.histogram until the next call overwrites it, so read it before asking for
// another. Each call scans the whole picture.
uint64_t histogramOf(const QuantBox& b, int channel) {
    std::memset(gQ.histogram, 0, sizeof gQ.histogram);
    uint64_t total = 0;
    for (uint32_t i = 0; i < gQ.count; i++) {
        const uint8_t* p = gQ.pixels + i * 4;
        if (!inBox(b, p)) continue;
        gQ.histogram[p[channel]]++;
        total++;
    }
    return total;
}

// Raises each minimum to the first value that occurs in the box along that
// channel. The maximum comes down to the last one too: a box whose maximum
// stayed up kept its width after holding a single colour, so the widest-box
// choice spent the splits on boxes of one colour or none and the palette
// collapsed to a handful of colours.
void raiseMinimums(QuantBox& b) {
    for (int c = 0; c < 4; c++) {
        // An empty box has no values to shrink to and keeps its bounds in this channel.
        if (histogramOf(b, c) == 0) continue;
        for (int v = b.lo[c]; v <= b.hi[c]; v++)
            if (gQ.histogram[v]) {
                b.lo[c] = static_cast<uint8_t>(v);
                break;
            }
        for (int v = b.hi[c]; v >= b.lo[c]; v--)
            if (gQ.histogram[v]) {
                b.hi[c] = static_cast<uint8_t>(v);
                break;
            }
    }
}

// Where the running count of the box along the channel passes half its count.
int medianOf(const QuantBox& b, int channel) {
    // With counts 1, 1 and 2 at the values 4, 7 and 9, the total is 4 and the running count
    // reaches 2 at 7, so 7 is the median. An empty box passes the test at once, as 0 >= 0, and
    // gives its minimum.
    const uint64_t total = histogramOf(b, channel);
    uint64_t run = 0;
    for (int v = b.lo[channel]; v <= b.hi[channel]; v++) {
        run += gQ.histogram[v];
        if (run * 2 >= total) return v;
    }
    return b.hi[channel];
}

uint8_t clampByte(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

void freeBuffers() {
    CaptureState& s = sysCapture;
    memFreeIfSet(s.capture);
    memFreeIfSet(s.grey);
    memFreeIfSet(s.black);
    memFreeIfSet(s.work);
    memFreeIfSet(s.indices);
    memFreeIfSet(s.palette);
    // The cleared pointers let this run again without freeing twice, and tell sysCaptureDrawStep
    // that there is no buffer to fill.
    s.capture = s.grey = s.black = s.work = s.indices = s.palette = nullptr;
}

void colourSprite(const uint8_t rgba[4]) {
    if (!sysCapture.sprite) return;
    sprSetColour(sysCapture.sprite, rgba);
    sprSetVisible(sysCapture.sprite, 1);
}

// The scales are target over capture, taken from the rounded sizes: 256 down to 128 gives 0.5.
// Both setters call this, so the rectangle and the target may be set in either order; until both
// are set a zero size gives scale 0 instead of a division by zero.
void updateScales() {
    CaptureState& s = sysCapture;
    s.pixels = static_cast<uint32_t>(s.width2) * static_cast<uint32_t>(s.height2);
    s.targetPixels = static_cast<uint32_t>(s.targetWidth2) * static_cast<uint32_t>(s.targetHeight2);
    s.scaleX = s.width2 ? static_cast<float>(s.targetWidth2) / s.width2 : 0.0f;
    s.scaleY = s.height2 ? static_cast<float>(s.targetHeight2) / s.height2 : 0.0f;
}

}  // namespace

int16_t sysCaptureRound(int16_t n) {
    // A negative size gives 0, which makes the pixel count 0 and lets sysCaptureStep finish at
    // once. A size of 0 gives 2, and 100 gives 128.
    if (n < 0) return 0;
    int r = 2;
    while (r < n) r <<= 1;
    return static_cast<int16_t>(r);
}

void sysCaptureInit() {
    // Must come before the memset, which would otherwise lose the pointers to the buffers and the
    // sprite group.
    sysCaptureFree();
    std::memset(&sysCapture, 0, sizeof sysCapture);
    sysCaptureRequested = 0;
    sysCapture.group = sprGroupCreate();
    if (sysCapture.group) {
        sprGroupSetZ(sysCapture.group, FLT_MAX);
        sysCapture.sprite = sprGroupAddSprite(sysCapture.group);
        sprSetVisible(sysCapture.sprite, 0);
    }
    // Must follow the memset, which leaves the range at 0 to 0 with a count of 0.
    sysCaptureSetPaletteRange(0, 255);
}

void sysCaptureFree() {
    freeBuffers();
    if (sysCapture.group) sprGroupDestroy(sysCapture.group);
    sysCapture.group = nullptr;
    sysCapture.sprite = nullptr;
    sysCapture.step = 0;
}

void sysCaptureSetTexture(uint32_t number) { sysCapture.texture = number; }

void sysCaptureSetRect(const int16_t rect[4]) {
    sysCapture.x = rect[0];
    sysCapture.y = rect[1];
    sysCapture.width = rect[2];
    sysCapture.height = rect[3];
    sysCapture.width2 = sysCaptureRound(rect[2]);
    sysCapture.height2 = sysCaptureRound(rect[3]);
    updateScales();
}

void sysCaptureSetTarget(const int16_t size[2]) {
    sysCapture.targetWidth = size[0];
    sysCapture.targetHeight = size[1];
    sysCapture.targetWidth2 = sysCaptureRound(size[0]);
    sysCapture.targetHeight2 = sysCaptureRound(size[1]);
    updateScales();
}

void sysCaptureSetPaletteRange(int first, int last) {
    first = first < 0 ? 0 : first > 255 ? 255 : first;
    // A last entry below the first is raised to it, so 10 and 5 become the one entry 10. The full
    // range counts 256, which is why the count is wider than a byte.
    last = last < first ? first : last > 255 ? 255 : last;
    sysCapture.first = static_cast<uint8_t>(first);
    sysCapture.last = static_cast<uint8_t>(last);
    const int count = last - first + 1;
    sysCapture.count = static_cast<uint16_t>(count > 256 ? 256 : count);
}

int sysCaptureStep() {
    CaptureState& s = sysCapture;
    switch (s.step) {
        case 0: {
            // Nothing to capture or nothing to make: done at once.
            if (s.pixels == 0 || s.targetPixels == 0) return 1;
            const size_t bytes = static_cast<size_t>(s.pixels) * 4;
            s.capture = static_cast<uint8_t*>(memMemalign(128, bytes));
            s.grey = static_cast<uint8_t*>(memAlloc(bytes));
            s.black = static_cast<uint8_t*>(memAlloc(bytes));
            s.work = static_cast<uint8_t*>(memAlloc(static_cast<size_t>(s.targetPixels) * 4));
            s.indices = static_cast<uint8_t*>(memAlloc(s.targetPixels));
            s.palette = static_cast<uint8_t*>(memAlloc(256 * 4));
            // If one allocation fails, the others are released and the step stays 0, so the next
            // call tries the whole set again.
            if (!s.capture || !s.grey || !s.black || !s.work || !s.indices || !s.palette) {
                freeBuffers();
                return 0;
            }
            s.step = 1;
            return 0;
        }
        case 1:
            if (s.sprite) {
                // The backdrop covers the true rectangle, not the rounded one; the rest of the
                // buffer is zeroed by sysCaptureDrawStep.
                const SprRect r = {static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.width),
                                   static_cast<float>(s.height)};
                sprSetCornerPositions(s.sprite, &r);
            }
            colourSprite(kGrey);
            sysCaptureRequested = 1;
            s.step = 2;
            return 0;
        case 2:
            if (sysCaptureRequested) return 0;
            // The second picture goes into the same capture buffer, so this one must be copied
            // away before it is requested.
            std::memcpy(s.grey, s.capture, static_cast<size_t>(s.pixels) * 4);
            colourSprite(kBlack);
            sysCaptureRequested = 1;
            s.step = 3;
            return 0;
        case 3:
            if (sysCaptureRequested) return 0;
            std::memcpy(s.black, s.capture, static_cast<size_t>(s.pixels) * 4);
            if (s.sprite) sprSetVisible(s.sprite, 0);
            // From here on the capture buffer holds the recovered picture instead of a raw one.
            sysCaptureRecoverAlpha(s.grey, s.black, s.capture, s.pixels);
            s.step = 4;
            return 0;
        case 4:
            // Two scales of exactly 1 mean equal rounded sizes, so the plain copy fills the work
            // buffer exactly.
            if (s.scaleX != 1.0f || s.scaleY != 1.0f)
                sysCaptureResample(s.capture, s.width2, s.height2, s.work, s.targetWidth2, s.targetHeight2);
            else
                std::memcpy(s.work, s.capture, static_cast<size_t>(s.pixels) * 4);
            s.step = 5;
            return 0;
        case 5:
            sysQuantiseSetRange(s.first, s.first + s.count - 1);
            sysQuantise(s.work, s.indices, s.palette, s.targetPixels);
            s.step = 6;
            return 0;
        case 6: {
            void* tex = texCreate(nullptr, s.texture, TEXKIND_8BIT, static_cast<uint32_t>(s.targetWidth2),
                                  static_cast<uint32_t>(s.targetHeight2));
            // A failed creation does not stop the sequence: the buffers are still freed and the
            // last step still returns 1, with no texture added.
            if (tex) {
                for (int i = 0; i < 256; i++) std::memcpy(texGetPaletteEntry(tex, i), s.palette + i * 4, 4);
                std::memcpy(texGetPixelData(tex), s.indices, s.targetPixels);
                TexAdd(tex);
            }
            s.step = 7;
            return 0;
        }
        case 7:
            s.step = 8;
            return 0;
        default:
            // The step goes back to 0, so calling again after a return of 1 starts a new capture
            // with the same settings.
            freeBuffers();
            s.step = 0;
            return 1;
    }
}

void sysCaptureDrawStep() {
    CaptureState& s = sysCapture;
    // A request whose buffer has been freed in the meantime is dropped, since the flag is lowered
    // below in either case.
    if (sysCaptureRequested && s.capture) {
        const float rect[4] = {static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.width2),
                               static_cast<float>(s.height2)};
        grCaptureScreenRect(s.capture, rect);
        for (int r = 0; r < s.height2; r++)
            for (int c = 0; c < s.width2; c++) {
                uint8_t* p = s.capture + (static_cast<size_t>(r) * s.width2 + c) * 4;
                // Pixels of the true rectangle are made opaque and the padding up to the rounded
                // size becomes transparent black. With a width of 100 rounded to 128, columns 100
                // to 127 are cleared.
                if (r < s.height && c < s.width)
                    p[3] = 128;
                else
                    std::memset(p, 0, 4);
            }
    }
    sysCaptureRequested = 0;
}

void sysCaptureRecoverAlpha(const uint8_t* grey, const uint8_t* black, uint8_t* out, uint32_t pixels) {
    for (uint32_t i = 0; i < pixels; i++) {
        const uint8_t* g = grey + i * 4;
        const uint8_t* k = black + i * 4;
        uint8_t* o = out + i * 4;
        // Both backdrops show through unchanged, so nothing was drawn here.
        if (std::memcmp(g, kGrey, 4) == 0 && std::memcmp(k, kBlack, 4) == 0) {
            std::memset(o, 0, 4);
            continue;
        }
        // A pixel that looks the same over both backdrops hides them and is copied as it is. This
        // also keeps the zeroed padding at alpha 0; the formula below would make it opaque black.
        if (std::memcmp(g, k, 4) == 0) {
            std::memmove(o, g, 4);
            continue;
        }
        // The less a pixel covers, the more the grey backdrop lifts its red. With 130 over grey
        // and 50 over black, alpha is -80 * 128 / 160 + 128 = 64, and the red is then 50 * 128 /
        // 64 = 100.
        int alpha = (k[0] - g[0]) * 128 / 160 + 128;
        // A red step wider than the backgrounds' would give no alpha (and a
        // division by zero) or more than opaque: keep to 0 .. 128.
        if (alpha <= 0) {
            std::memset(o, 0, 4);
            continue;
        }
        if (alpha > 128) alpha = 128;
        // Over black the colour was dimmed by alpha, so it is scaled back up. Rounding can push it
        // past 255: 200 at alpha 64 gives 400, which is clamped.
        for (int c = 0; c < 3; c++) o[c] = clampByte(k[c] * 128 / alpha);
        o[3] = static_cast<uint8_t>(alpha);
    }
}

void sysCaptureResample(const uint8_t* src, int srcW, int srcH, uint8_t* dst, int dstW, int dstH) {
    if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) return;
    const float sx = static_cast<float>(dstW) / srcW, sy = static_cast<float>(dstH) / srcH;
    // A target larger than the capture has boxes under one pixel: take one.
    int spanX = static_cast<int>(1.0f / sx), spanY = static_cast<int>(1.0f / sy);
    if (spanX < 1) spanX = 1;
    if (spanY < 1) spanY = 1;
    for (int y = 0; y < dstH; y++)
        for (int x = 0; x < dstW; x++) {
            // Each target pixel averages a box of source pixels. From 256 to 128 wide, sx is 0.5
            // and the span 2, so target column 3 averages source columns 6 and 7.
            const int x0 = static_cast<int>(x / sx), y0 = static_cast<int>(y / sy);
            uint32_t sum[4] = {0, 0, 0, 0};
            uint32_t n = 0;
            for (int yy = y0; yy < y0 + spanY && yy < srcH; yy++)
                for (int xx = x0; xx < x0 + spanX && xx < srcW; xx++) {
                    const uint8_t* p = src + (static_cast<size_t>(yy) * srcW + xx) * 4;
                    for (int c = 0; c < 4; c++) sum[c] += p[c];
                    n++;
                }
            uint8_t* o = dst + (static_cast<size_t>(y) * dstW + x) * 4;
            for (int c = 0; c < 4; c++) o[c] = static_cast<uint8_t>(n ? sum[c] / n : 0);
        }
}

void sysQuantiseReset() { sysQuantiseSetRange(0, 255); }

void sysQuantiseSetRange(int first, int last) {
    first = first < 0 ? 0 : first > 255 ? 255 : first;
    last = last < first ? first : last > 255 ? 255 : last;
    gQ.first = first;
    gQ.last = last;
}

void sysQuantise(const uint8_t* pixels, uint8_t* indices, uint8_t* palette, uint32_t count) {
    if (!pixels || !indices || !palette) return;
    if (gQ.last < gQ.first) sysQuantiseReset();
    gQ.pixels = pixels;
    gQ.count = count;
    QuantBox& b0 = gQ.boxes[0];
    for (int c = 0; c < 3; c++) {
        b0.lo[c] = 0;
        b0.hi[c] = 255;
    }
    // Alpha runs only to 128 here, unlike the colours.
    b0.lo[3] = 0;
    b0.hi[3] = 128;
    raiseMinimums(b0);

    for (int n = 1; n < 256; n++) {
        // Picks the widest box and channel, the earliest on a tie. Starting at -1 lets a box of
        // width 0 be chosen when no wider one is left.
        int best = 0, channel = 0, extent = -1;
        for (int i = 0; i < n; i++)
            for (int c = 0; c < 4; c++) {
                const int e = gQ.boxes[i].hi[c] - gQ.boxes[i].lo[c];
                if (e > extent) {
                    extent = e;
                    best = i;
                    channel = c;
                }
            }
        QuantBox& old = gQ.boxes[best];
        // A split makes nine passes over the pixels, one here and four in each raiseMinimums, so
        // the time grows directly with the picture's size.
        const uint64_t total = histogramOf(old, channel);
        int split = old.hi[channel];
        uint64_t run = 0;
        for (int v = old.lo[channel]; v <= old.hi[channel]; v++) {
            run += gQ.histogram[v];
            if (run * 2 >= total) {
                split = v;
                break;
            }
        }
        // Keeps the cut off the box's ends. With values 10 three times, 20 once and 30 twice, the
        // median is 10 and the cut moves to 11; the halves then shrink to 10..10 and 20..30.
        if (split == old.lo[channel]) split++;
        if (split == old.hi[channel]) split--;
        // A box holding only 255 moves its cut to 256, which would wrap to 0 in a byte.
        split = clampByte(split);
        // Copied before the old box is narrowed, since the new one needs the old maximum and the
        // bounds of the other channels.
        gQ.boxes[n] = old;
        gQ.boxes[n].lo[channel] = static_cast<uint8_t>(split);
        old.hi[channel] = static_cast<uint8_t>(split);
        raiseMinimums(old);
        raiseMinimums(gQ.boxes[n]);
    }

    // Entry i takes the channel medians of box i, so the range chooses the boxes as well as the
    // entries.
    for (int i = gQ.first; i <= gQ.last; i++)
        for (int c = 0; c < 4; c++) palette[i * 4 + c] = static_cast<uint8_t>(medianOf(gQ.boxes[i], c));

    for (uint32_t p = 0; p < count; p++) {
        const uint8_t* px = pixels + p * 4;
        uint32_t bestDist = kFarthest;
        int bestIndex = gQ.first;
        for (int i = gQ.first; i <= gQ.last; i++) {
            uint32_t d = 0;
            for (int c = 0; c < 4; c++) {
                const int diff = px[c] - palette[i * 4 + c];
                d += static_cast<uint32_t>(diff * diff);
            }
            // The strict test gives ties to the lowest index.
            if (d < bestDist) {
                bestDist = d;
                bestIndex = i;
            }
        }
        indices[p] = static_cast<uint8_t>(bestIndex);
    }
}
