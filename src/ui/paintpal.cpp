// The paint canvas's palette tool (job slot 3): the drawing colour, colours
// in from and out to the colour editor, the colour under the cursor, a
// gradient between two entries and the sort that puts the used colours
// first. The canvas palette and the swatch palette stay equal over the
// editable range.
#include <cstring>

#include "ui/paint.h"

// Callers leave requests here as a slot command plus a few fields of paintPal, and paintPalJob
// later carries them out through a table of functions. Edits write the canvas and swatch palettes
// through pointers that paintPalAlloc stores, so Register, which resets them, has to come first.
// Selecting a colour takes effect at once, while copying in, gradients and sorting wait for the
// job. A gradient also waits for both of its ends, tracked by rangeState: 0 for none, 1 for the
// start, 2 for both.
PalettePick paintPal;

namespace {

// Indices are uint8_t, so 256 entries cover each value one can take.
constexpr int kEntries = 256;
constexpr int kEntryBytes = 4;

// Scratch for the colours waiting to be copied in and for the sort.
struct PalScratch {
    uint8_t temp[kEntries * kEntryBytes];
    uint8_t old[kEntries * kEntryBytes];
    uint8_t order[kEntries * kEntryBytes];
    // Like map, indexed by position within the editable range, not by palette index.
    uint8_t used[kEntries];
    uint8_t map[kEntries];
};
// temp must survive until the job runs, so it is apart from the sort's buffers. A second
// paintPalSetColours before then overwrites it.
PalScratch gScratch;

// With an editable range of 10 to 200, index 5 becomes 10 and 250 becomes 200.
uint8_t clampIntoRange(uint8_t index) {
    if (index < paintView.paletteLo) return paintView.paletteLo;
    if (index > paintView.paletteHi) return paintView.paletteHi;
    return index;
}

bool sameColour(const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, kEntryBytes) == 0; }

// Writes both palettes to keep them equal. It does not mark the textures dirty; callers do that
// once, after their loop.
void setBoth(int i, const uint8_t* rgba) {
    if (paintPal.canvasPalette) std::memcpy(paintPal.canvasPalette + kEntryBytes * i, rgba, kEntryBytes);
    if (paintPal.swatchPalette) std::memcpy(paintPal.swatchPalette + kEntryBytes * i, rgba, kEntryBytes);
}

void markBoth() {
    paintTexMarkDirty(PAINT_TEX_CANVAS);
    paintTexMarkDirty(PAINT_TEX_SWATCH);
}

void copyIn() {
    // Stops at the end of the palette: with selected at 250 and ten colours waiting, entries 250
    // to 255 are written and four colours are dropped.
    for (int k = 0; k < paintPal.tempCount && paintPal.selected + k < kEntries; k++)
        setBoth(paintPal.selected + k, paintPal.temp + kEntryBytes * k);
    markBoth();
    paintPal.tempCount = 0;
    paintSlotClearCommand(PAINT_SLOT_PALETTE);
}

void gradient() {
    // The command stays posted, so each job run comes back here until the range is complete.
    if (paintPal.rangeState != 2) return;  // waits for both ends
    const int s = paintPal.rangeStart, e = paintPal.rangeEnd;
    // The range may run downwards: d is the direction and n the number of steps between the ends.
    const int d = e >= s ? 1 : -1, n = e >= s ? e - s : s - e;
    if (paintPal.canvasPalette && n > 0) {
        const uint8_t* c0 = paintPal.canvasPalette + kEntryBytes * s;
        const uint8_t* c1 = paintPal.canvasPalette + kEntryBytes * e;
        float c[kEntryBytes], step[kEntryBytes];
        for (int k = 0; k < kEntryBytes; k++) {
            c[k] = float(c0[k]);
            step[k] = float(int(c1[k]) - int(c0[k])) / float(n);
        }
        // Only the entries between the ends are written, so the ends keep their exact colours.
        // From entry 10 with red 0 to entry 14 with red 100 the step is 25, and entries 11 to 13
        // get 25, 50 and 75.
        for (int i = s + d; i != e; i += d) {
            uint8_t rgba[kEntryBytes];
            for (int k = 0; k < kEntryBytes; k++) {
                c[k] += step[k];
                rgba[k] = uint8_t(int(c[k]));
            }
            setBoth(i, rgba);
            paintPal.selected = uint8_t(i);
        }
        paintPal.selected = uint8_t(e);
    }
    markBoth();
    paintPal.rangeState = 0;
    paintSlotClearCommand(PAINT_SLOT_PALETTE);
}

// A stable insertion sort of entries by their bytes, red first.
void sortEntries(uint8_t* entries, int n) {
    for (int i = 1; i < n; i++) {
        uint8_t key[kEntryBytes];
        std::memcpy(key, entries + kEntryBytes * i, kEntryBytes);
        int j = i - 1;
        // The strict comparison stops at an equal entry, which keeps equal colours in their old
        // order.
        while (j >= 0 && std::memcmp(entries + kEntryBytes * j, key, kEntryBytes) > 0) {
            std::memcpy(entries + kEntryBytes * (j + 1), entries + kEntryBytes * j, kEntryBytes);
            j--;
        }
        std::memcpy(entries + kEntryBytes * (j + 1), key, kEntryBytes);
    }
}

// Reorders the range and renumbers the canvas pixels to match, so the picture looks the same
// afterwards. Pixels whose index lies outside the range are left alone.
void sortRange() {
    PalScratch& w = gScratch;
    const int lo = paintView.paletteLo, hi = paintView.paletteHi, n = hi - lo + 1;
    if (!paintPal.swatchPalette || !paintPal.pixels || !paintView.paletteCount) {
        paintSlotClearCommand(PAINT_SLOT_PALETTE);
        return;
    }
    std::memcpy(w.old, paintPal.swatchPalette + kEntryBytes * lo, size_t(kEntryBytes) * n);
    // Duplicates map onto their first entry.
    for (int i = 0; i < n; i++) {
        // The search needs no bound, as entry i always matches itself.
        int j = 0;
        while (!sameColour(w.old + kEntryBytes * j, w.old + kEntryBytes * i)) j++;
        w.map[i] = uint8_t(j);
    }
    std::memset(w.used, 0, sizeof w.used);
    const uint32_t pixels = uint32_t(paintPal.width) * uint32_t(paintPal.height);
    for (uint32_t k = 0; k < pixels; k++) {
        const int p = paintPal.pixels[k];
        // Marks the first entry of the pixel's colour, so duplicates count once. With lo = 10 and
        // entry 13 equal to entry 10, a pixel of 13 sets used[0].
        if (p >= lo && p <= hi) w.used[w.map[p - lo]] = 1;
    }
    int usedCount = 0;
    for (int i = 0; i < n; i++)
        if (w.used[i] && w.map[i] == i) std::memcpy(w.order + kEntryBytes * usedCount++, w.old + kEntryBytes * i, 4);
    // Unused colours and duplicates follow the used ones, so order holds all n entries and none is
    // lost.
    int at = usedCount;
    for (int i = 0; i < n; i++)
        if (!(w.used[i] && w.map[i] == i)) std::memcpy(w.order + kEntryBytes * at++, w.old + kEntryBytes * i, 4);
    // The two parts are sorted separately; a single sort would mix unused colours in among the
    // used ones.
    sortEntries(w.order, usedCount);
    sortEntries(w.order + kEntryBytes * usedCount, n - usedCount);
    paintPal.usedCount = uint16_t(usedCount);
    // Each old entry's new place: the first one holding its colour.
    uint8_t newIndex[kEntries];
    for (int i = 0; i < n; i++) {
        // Ends for the same reason as before, since order is a rearrangement of old. A used colour
        // is found in the front part even if a duplicate sits further back.
        int j = 0;
        while (!sameColour(w.order + kEntryBytes * j, w.old + kEntryBytes * i)) j++;
        newIndex[i] = uint8_t(lo + j);
    }
    for (uint32_t k = 0; k < pixels; k++) {
        const int p = paintPal.pixels[k];
        // Goes through the finished table, so each pixel is renumbered exactly once and a new
        // index is not taken for an old one.
        if (p >= lo && p <= hi) paintPal.pixels[k] = newIndex[p - lo];
    }
    for (int i = 0; i < n; i++) setBoth(lo + i, w.order + kEntryBytes * i);
    markBoth();
    paintSlotClearCommand(PAINT_SLOT_PALETTE);
}

// paintPalSelect has already stored the choice, so all that remains is to clear the command.
void selectionDone() { paintSlotClearCommand(PAINT_SLOT_PALETTE); }

// The job's commands, by number.
using PalCommand = void (*)();
// The order must follow the command numbers, because the job uses the command as the index. Entry
// 0 is null: no command, no work.
constexpr PalCommand kCommands[] = {nullptr, copyIn, selectionDone, gradient, sortRange};
constexpr uint32_t kCommandCount = sizeof kCommands / sizeof kCommands[0];

}  // namespace

void paintPalRegister() {
    paintPal = PalettePick{};
    paintSlotSetRoutine(PAINT_SLOT_PALETTE, paintPalJob);
}

void paintPalAlloc() {
    if (!paintTexReady()) return;
    paintPal.pixels = paintTexPixels(PAINT_TEX_CANVAS);
    paintPal.width = int16_t(paintTex[PAINT_TEX_CANVAS].w);
    paintPal.height = int16_t(paintTex[PAINT_TEX_CANVAS].h);
    paintPal.canvasPalette = paintTexPalette(PAINT_TEX_CANVAS);
    paintPal.swatchPalette = paintTexPalette(PAINT_TEX_SWATCH);
    // Stands in until the first sort has counted the colours really in use.
    paintPal.usedCount = paintGetPaletteCount();
}

void paintPalFree() {
    paintSlotSetRoutine(PAINT_SLOT_PALETTE, nullptr);
    paintPal = PalettePick{};
}

void paintPalJob() {
    const uint32_t c = paintSlotGetCommand(PAINT_SLOT_PALETTE);
    // A number past the table is ignored and stays in the slot.
    if (c < kCommandCount && kCommands[c]) kCommands[c]();
}

// Prepares the colours and posts the command; the palettes change when the job runs copyIn. A zero
// count or null input leaves everything as it was.
void paintPalSetColours(uint8_t index, uint32_t count, const uint8_t* rgba) {
    if (!count || !rgba) return;
    paintPal.selected = clampIntoRange(index);
    const uint32_t n = count < paintView.paletteCount ? count : paintView.paletteCount;
    paintPal.temp = gScratch.temp;
    for (uint32_t k = 0; k < n; k++) {
        std::memcpy(paintPal.temp + kEntryBytes * k, rgba + kEntryBytes * k, 3);
        // Alpha is converted on the way in, and paintPalGetColours converts it on the way out,
        // while red, green and blue pass unchanged.
        paintPal.temp[kEntryBytes * k + 3] = paintAlphaIn(rgba[kEntryBytes * k + 3]);
    }
    paintPal.tempCount = uint16_t(n);
    paintSlotSetCommand(PAINT_SLOT_PALETTE, PAINT_PAL_COPY_IN);
}

void paintPalSetColour(uint8_t index, const uint8_t rgba[4]) { paintPalSetColours(index, 1, rgba); }

void paintPalGetColours(uint8_t index, uint32_t count, uint8_t* out) {
    if (!count || !out || !paintPal.swatchPalette) return;
    // Entries past 255 are not written to out: index 254 with a count of 5 fills two colours and
    // leaves the rest of the buffer as it was.
    for (uint32_t k = 0; k < count && index + k < uint32_t(kEntries); k++) {
        const uint8_t* c = paintPal.swatchPalette + kEntryBytes * (index + k);
        std::memcpy(out + kEntryBytes * k, c, 3);
        out[kEntryBytes * k + 3] = paintAlphaOut(c[3]);
    }
}

void paintPalGetColour(uint8_t index, uint8_t out[4]) { paintPalGetColours(index, 1, out); }
void paintPalGetSelectedColour(uint8_t out[4]) { paintPalGetColours(paintPal.selected, 1, out); }

void paintPalSelect(uint8_t index) {
    // Taken as given, without the clamping that paintPalSetColours applies.
    paintPal.selected = index;
    paintSlotSetCommand(PAINT_SLOT_PALETTE, PAINT_PAL_SELECT);
}
uint8_t paintPalGetSelected() { return paintPal.selected; }

uint8_t paintPickColour() {
    if (!paintCursorInCanvas()) return 0;
    return paintGetPixel(PAINT_TEX_CANVAS, &paintCursorCanvasPoint);
}

void paintPalGradientCmd() {
    paintSlotSetCommand(PAINT_SLOT_PALETTE, PAINT_PAL_GRADIENT);
    // Forgets ends chosen earlier, so the gradient waits for a fresh pair.
    paintPal.rangeState = 0;
}

void paintPalRangeStart(uint8_t index) {
    if (paintPal.rangeState != 0) return;
    paintPal.rangeStart = clampIntoRange(index);
    paintPal.rangeState = 1;
}

void paintPalRangeEnd(uint8_t index) {
    if (paintPal.rangeState != 1) return;
    const uint8_t e = clampIntoRange(index);
    // An end that falls on the start is refused and the state stays 1. With a range up to 200 and
    // the start at 200, index 250 clamps to 200 and is turned down.
    if (index == paintPal.rangeStart || e == paintPal.rangeStart) return;
    paintPal.rangeEnd = e;
    paintPal.rangeState = 2;
}

void paintPalRangeCancel() {
    // Undoes one step at a time: the first call drops the start, the next one the command. Once
    // both ends are set, nothing is cancelled.
    if (paintPal.rangeState == 1) paintPal.rangeState = 0;
    else if (paintPal.rangeState == 0) paintSlotClearCommand(PAINT_SLOT_PALETTE);
}

void paintPalSortCmd() { paintSlotSetCommand(PAINT_SLOT_PALETTE, PAINT_PAL_SORT); }
uint16_t paintPalUsedCount() { return paintPal.usedCount; }
