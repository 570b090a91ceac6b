// The paint canvas's drawing tools: the pen with its three brushes (slot 6),
// the four shapes with their pulsing preview (slot 5), the flood fill
// (slot 8) and the one-step undo (slot 0). All paint in the drawing colour of
// the palette tool and stay inside the view's clip.
#include <cstring>

#include "runtime/memory.h"
#include "ui/paint.h"

// Each tool keeps its state in one global struct and does its work in a job installed in a slot.
// Register resets the struct and installs the job; Alloc must come after it, once the textures are
// ready, because a later reset would drop the pointers Alloc stores. The input functions mostly
// post a command, and the shape, fill and undo jobs act on it and clear it when finished, while
// the pen paints for as long as penDown is set. Shapes are drawn on a separate mask until they are
// committed; the pen and the fill write straight to the canvas pixels.
PaintPen paintPen;
PaintShape paintShape;
PaintFill paintFill;
PaintUndo paintUndo;

namespace {

// --- the pen ---

constexpr int kStampSide = 5;
// Offset from the stamp's corner to its middle, so that cell 2, 2 lands on the cursor.
constexpr int kStampHalf = 2;
// Bit masks of the three brushes round the cursor: 1 the point, 2 the 3 x 3
// block, 4 the 5 x 5 block without its corners.
constexpr uint8_t kStamp[kStampSide][kStampSide] = {
    {0, 4, 4, 4, 0}, {4, 6, 6, 6, 4}, {4, 6, 7, 6, 4}, {4, 6, 6, 6, 4}, {0, 4, 4, 4, 0},
};
// Indexed by brush number. Brush 3, like a number past the table, has no bits, so the pen paints
// nothing with it.
constexpr uint8_t kBrushBit[] = {1, 2, 4, 0};
constexpr uint8_t kBrushes = sizeof kBrushBit;

// --- the shapes ---

constexpr uint8_t kMaskValue = 2;
// Must equal kMaskValue, or the pulse would change an entry that the drawn mask points do not use.
constexpr uint8_t kMaskGreyEntry = 2;  // the mask palette entry that pulses
constexpr int16_t kPulseMost = 255;
constexpr int8_t kPulseStep = 2;
constexpr uint8_t kShapeKinds = 4;

// Takes points in canvas coordinates and drops those outside the clip or the mask, so the shape
// routines can pass points beyond the edges.
void maskPut(int x, int y) {
    const PaintPoint p{int16_t(x), int16_t(y)};
    if (!paintShape.mask || !paintPointInClip(&p)) return;
    if (x < 0 || y < 0 || x >= paintShape.maskWidth || y >= paintShape.maskHeight) return;
    paintShape.mask[size_t(y) * size_t(paintShape.maskWidth) + size_t(x)] = kMaskValue;
}

// The corners must come sorted, since the loops draw nothing when x0 > x1 or y0 > y1. Both ends
// are included: 3 to 5 covers three columns.
void drawBox(int x0, int y0, int x1, int y1, bool filled) {
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            if (filled || y == y0 || y == y1 || x == x0 || x == x1) maskPut(x, y);
}

// An outline point: set, and its column's reach widened.
void ellipsePlot(int x, int y) {
    PaintShape& s = paintShape;
    maskPut(x, y);
    // A point left or right of the mask has no column to widen. The reach is kept even where the
    // clip rejected the point, so a filled ellipse cut by the clip is still filled up to it.
    if (x < 0 || x >= s.maskWidth || !s.colTop) return;
    // Rows beyond the mask are pulled to its edge: with points at y = -5 and y = 40 the column
    // reaches from 0 to 40.
    const int16_t row = int16_t(y < 0 ? 0 : y > s.maskHeight ? s.maskHeight : y);
    if (row < s.colTop[x]) s.colTop[x] = row;
    if (row > s.colBottom[x]) s.colBottom[x] = row;
}

// Walks one eighth of a circle with the larger radius, squeezes it to the smaller one and mirrors
// it into all four quarters. The plotted points also record each column's top and bottom, which
// the filled kind uses afterwards.
void drawEllipse(int x0, int y0, int x1, int y1, bool filled) {
    PaintShape& s = paintShape;
    const int rx = (x1 - x0) >> 1, ry = (y1 - y0) >> 1;
    s.radiusX = int16_t(rx);
    s.radiusY = int16_t(ry);
    s.parityX = uint8_t((x1 - x0) & 1);
    s.parityY = uint8_t((y1 - y0) & 1);
    const int cx = x0 + rx, cy = y0 + ry;
    s.centreX = int16_t(cx);
    s.centreY = int16_t(cy);
    // An odd span has two middle columns or rows, and the far half is mirrored about the second.
    // For x from 0 to 5, rx is 2, cx is 2 and cx2 is 3, so the outline touches both 0 and 5.
    const int cx2 = cx + s.parityX, cy2 = cy + s.parityY;
    // Empty columns start with their top below their bottom, so the fill loop skips those the
    // outline did not reach.
    for (int x = 0; s.colTop && x < s.maskWidth; x++) {
        s.colTop[x] = s.maskHeight;
        s.colBottom[x] = 0;
    }
    // A span of 0 or 1 leaves no radius and would make r zero in the smallest case. The box is
    // then at most two points thick, so its outline already covers it and filled makes no
    // difference.
    if (rx == 0 || ry == 0) {
        drawBox(x0, y0, x1, y1, false);
        return;
    }
    const int r = rx > ry ? rx : ry, sm = rx > ry ? ry : rx;
    int u = 0, v = r, d = r;
    while (v >= u) {
        // Scales the circle's two offsets to the shorter axis: with rx = 10 and ry = 5, v = 10
        // gives a = 5.
        const int a = v * sm / r, b = u * sm / r;
        if (rx > ry) {
            ellipsePlot(cx2 + v, cy2 + b), ellipsePlot(cx2 + v, cy - b);
            ellipsePlot(cx - v, cy2 + b), ellipsePlot(cx - v, cy - b);
            ellipsePlot(cx2 + u, cy2 + a), ellipsePlot(cx2 + u, cy - a);
            ellipsePlot(cx - u, cy2 + a), ellipsePlot(cx - u, cy - a);
        } else {
            ellipsePlot(cx2 + a, cy2 + u), ellipsePlot(cx2 + a, cy - u);
            ellipsePlot(cx - a, cy2 + u), ellipsePlot(cx - a, cy - u);
            ellipsePlot(cx2 + b, cy2 + v), ellipsePlot(cx2 + b, cy - v);
            ellipsePlot(cx - b, cy2 + v), ellipsePlot(cx - b, cy - v);
        }
        // d is the running error that decides when v steps inward. With r = 5 it goes 6, 5, 2,
        // then -3 at u = 3, where v drops to 4 and d returns to 5.
        d += 1 - 2 * u;
        if (d < 0) {
            d += 2 * v - 2;
            v--;
        }
        u++;
    }
    // Without the column arrays a filled ellipse stays an outline.
    if (!filled || !s.colTop) return;
    for (int x = 0; x < s.maskWidth; x++)
        for (int y = s.colTop[x]; y <= s.colBottom[x]; y++) maskPut(x, y);
}

void clearMask() {
    if (paintShape.mask) std::memset(paintShape.mask, 0, paintShape.maskSize);
}

// Sets red, green and blue alike and leaves the entry's alpha byte alone.
void setGrey(uint8_t level) {
    if (!paintShape.maskPalette) return;
    uint8_t* e = paintShape.maskPalette + 4 * kMaskGreyEntry;
    e[0] = e[1] = e[2] = level;
}

// --- the fill ---

bool fillTry(int x, int y) {
    PaintFill& f = paintFill;
    // The clip corners are inclusive, and they are the ones stored by paintFillStart, so a clip
    // that changes later does not affect this fill.
    if (x < f.clipA.x || x > f.clipB.x || y < f.clipA.y || y > f.clipB.y) return false;
    if (x < 0 || y < 0 || x >= f.width || y >= f.height) return false;
    uint8_t* px = paintTexPixels(PAINT_TEX_CANVAS);
    if (!px) return false;
    const size_t at = size_t(y) * size_t(f.width) + size_t(x);
    // Compares colours, not indices, so neighbouring points that use different entries of the same
    // colour are filled together.
    if (std::memcmp(f.palette + 4 * px[at], f.palette + 4 * f.targetIndex, 4) != 0) return false;
    // Painting at once also marks the point as done: its new colour differs from the target, so a
    // later try fails.
    px[at] = f.fillIndex;
    f.marks[f.generation][at] = 1;
    return true;
}

// --- the undo ---

void copyPicture(uint8_t* dstPixels, uint8_t* dstPalette, const uint8_t* srcPixels, const uint8_t* srcPalette) {
    // Both copies use the sizes set by paintUndoAlloc, so each buffer passed in must hold at least
    // that much.
    std::memcpy(dstPixels, srcPixels, paintUndo.pixelBytes);
    std::memcpy(dstPalette, srcPalette, paintUndo.paletteBytes);
}

bool undoReady() {
    const PaintUndo& u = paintUndo;
    // The palette pointers of the two copies are set together with snapshotPixels, so they need no
    // test of their own.
    return u.scratchPixels && u.snapshotPixels && u.livePixels && u.livePalette;
}

}  // namespace

// --- the pen ---

void paintPenRegister() {
    paintPen = PaintPen{};
    paintSlotSetRoutine(PAINT_SLOT_PEN, paintPenJob);
}

void paintPenAlloc() {
    // If the textures are not ready, pixels stays null and the job does nothing.
    if (!paintTexReady()) return;
    paintPen.pixels = paintTexPixels(PAINT_TEX_CANVAS);
    paintPen.size = paintTexByteSize(PAINT_TEX_CANVAS);
    paintPen.width = int16_t(paintTex[PAINT_TEX_CANVAS].w);
    paintPen.height = int16_t(paintTex[PAINT_TEX_CANVAS].h);
}

void paintPenFree() {
    paintSlotSetRoutine(PAINT_SLOT_PEN, nullptr);
    paintPen = PaintPen{};
}

void paintPenJob() {
    PaintPen& p = paintPen;
    // The job looks at penDown and not at the slot's command, which here just guards the choice of
    // brush.
    if (!p.penDown || !p.pixels || !paintCursorInClip()) return;
    // Read on each run, so a colour chosen during a stroke takes effect at the next stamp.
    p.colour = paintPal.selected;
    const uint8_t bit = p.brush < kBrushes ? kBrushBit[p.brush] : 0;
    const PaintPoint c = paintCursorCanvasPoint;
    for (int dy = 0; dy < kStampSide; dy++)
        for (int dx = 0; dx < kStampSide; dx++) {
            if (!(kStamp[dy][dx] & bit)) continue;
            const PaintPoint q{int16_t(c.x + dx - kStampHalf), int16_t(c.y + dy - kStampHalf)};
            // The canvas test protects the write itself, since the stamp can reach two points past
            // a cursor on the edge.
            if (paintPointInClip(&q) && paintPointInCanvas(&q)) p.pixels[size_t(q.y) * p.width + q.x] = p.colour;
        }
    paintTexMarkDirty(PAINT_TEX_CANVAS);
}

void paintPenSetBrush(uint8_t b) {
    // The brush can be changed only while the command is 0. Setting it to 1 blocks further changes
    // until paintPenRelease counts it down.
    if (paintSlotGetCommand(PAINT_SLOT_PEN) != 0) return;
    paintPen.brush = b;
    paintSlotSetCommand(PAINT_SLOT_PEN, 1);
}
void paintPenSetDown(uint8_t on) { paintPen.penDown = on; }
void paintPenRelease() {
    if (paintSlotGetCommand(PAINT_SLOT_PEN) >= 1) paintSlotDecCommand(PAINT_SLOT_PEN);
}

// --- the shapes ---

void paintShapeRegister() {
    paintShape = PaintShape{};
    // The pulse needs a step other than zero, so the plain reset is not enough here.
    paintShape.pulseStep = kPulseStep;
    paintSlotSetRoutine(PAINT_SLOT_SHAPE, paintShapeJob);
}

void paintShapeAlloc() {
    if (!paintTexReady()) return;
    PaintShape& s = paintShape;
    s.maskWidth = int16_t(paintTex[PAINT_TEX_MASK].w);
    s.maskHeight = int16_t(paintTex[PAINT_TEX_MASK].h);
    s.maskSize = paintTexByteSize(PAINT_TEX_MASK);
    s.mask = paintTexPixels(PAINT_TEX_MASK);
    s.maskPalette = paintTexPalette(PAINT_TEX_MASK);
    // Frees the columns of an earlier call, so Alloc can be repeated without losing a block.
    memFreeIfSet(s.colTop);
    // One block holds both arrays, tops first and bottoms after them. Only colTop may be freed.
    s.colTop = static_cast<int16_t*>(memCalloc(size_t(s.maskWidth) * 2, sizeof(int16_t)));
    s.colBottom = s.colTop ? s.colTop + s.maskWidth : nullptr;
}

void paintShapeFree() {
    paintSlotSetRoutine(PAINT_SLOT_SHAPE, nullptr);
    memFreeIfSet(paintShape.colTop);
    paintShape = PaintShape{};
    paintShape.pulseStep = kPulseStep;
}

void paintShapeDraw(uint8_t kind, PaintPoint a, PaintPoint b) {
    // Sorts the corners so a drag can go in any direction: from (9, 2) to (3, 7) the box runs from
    // (3, 2) to (9, 7).
    const int x0 = a.x < b.x ? a.x : b.x, x1 = a.x < b.x ? b.x : a.x;
    const int y0 = a.y < b.y ? a.y : b.y, y1 = a.y < b.y ? b.y : a.y;
    switch (kind) {
    case PAINT_RECTANGLE: drawBox(x0, y0, x1, y1, false); break;
    case PAINT_RECTANGLE_FILLED: drawBox(x0, y0, x1, y1, true); break;
    case PAINT_ELLIPSE: drawEllipse(x0, y0, x1, y1, false); break;
    case PAINT_ELLIPSE_FILLED: drawEllipse(x0, y0, x1, y1, true); break;
    default: break;
    }
}

void paintShapeJob() {
    PaintShape& s = paintShape;
    // Wipes the last preview before a new one is drawn. It also cleans up when paintShapeBack has
    // ended the drag, because previewDrawn is then still set.
    if (s.previewDrawn) {
        clearMask();
        paintTexMarkDirty(PAINT_TEX_MASK);
        s.previewDrawn = 0;
    }
    const uint32_t c = paintSlotGetCommand(PAINT_SLOT_SHAPE);
    if (c == PAINT_SHAPE_DRAGGING) {
        s.end = paintCursorCanvasPoint;
        paintShapeDraw(s.kind, s.start, s.end);
        setGrey(uint8_t(s.pulse));
        // The direction turns at the ends and the clamp keeps the level within a byte: 254 goes to
        // 255 rather than 256, then 253, and on the way down 1 goes to 0.
        if (s.pulse >= kPulseMost) s.pulseStep = -kPulseStep;
        else if (s.pulse <= 0) s.pulseStep = kPulseStep;
        s.pulse = int16_t(s.pulse + s.pulseStep);
        s.pulse = int16_t(s.pulse < 0 ? 0 : s.pulse > kPulseMost ? kPulseMost : s.pulse);
        paintTexMarkDirty(PAINT_TEX_MASK);
        s.previewDrawn = 1;
    } else if (c == PAINT_SHAPE_COMMIT) {
        uint8_t* px = paintTexPixels(PAINT_TEX_CANVAS);
        const uint32_t n = paintTexByteSize(PAINT_TEX_CANVAS);
        // Copies by flat position, so mask and canvas must have the same width for the shape to
        // land in place. The loop stops at the smaller of the two sizes.
        for (uint32_t k = 0; px && s.mask && k < s.maskSize && k < n; k++)
            if (s.mask[k]) px[k] = paintPal.selected;
        paintTexMarkDirty(PAINT_TEX_CANVAS);
        // The layer is hidden and the mask emptied, so the next shape starts from a blank mask and
        // a dark pulse.
        paintSetLayerVisible(PAINT_LAYER_MASK, 0);
        clearMask();
        s.pulse = 0;
        s.pulseStep = kPulseStep;
        setGrey(0);
        paintTexMarkDirty(PAINT_TEX_MASK);
        paintSlotClearCommand(PAINT_SLOT_SHAPE);
    }
}

void paintShapeSetKind(uint8_t k) {
    // A new kind is accepted only when idle, so the shape cannot change halfway through a drag.
    if (k >= kShapeKinds || paintSlotGetCommand(PAINT_SLOT_SHAPE) != PAINT_SHAPE_IDLE) return;
    paintShape.kind = k;
    paintSlotSetCommand(PAINT_SLOT_SHAPE, PAINT_SHAPE_ARMED);
}

void paintShapePress() {
    if (paintSlotGetCommand(PAINT_SLOT_SHAPE) != PAINT_SHAPE_ARMED) return;
    paintShape.start = paintCursorCanvasPoint;
    paintSetLayerVisible(PAINT_LAYER_MASK, 1);
    paintSlotSetCommand(PAINT_SLOT_SHAPE, PAINT_SHAPE_DRAGGING);
}

void paintShapeRelease() {
    if (paintSlotGetCommand(PAINT_SLOT_SHAPE) != PAINT_SHAPE_DRAGGING) return;
    // The commit does not draw up to this point; it uses the mask as the last job run left it.
    paintShape.released = paintCursorCanvasPoint;
    paintShape.previewDrawn = 0;  // the commit paints what was previewed last
    paintSlotSetCommand(PAINT_SLOT_SHAPE, PAINT_SHAPE_COMMIT);
}

void paintShapeBack() {
    const uint32_t c = paintSlotGetCommand(PAINT_SLOT_SHAPE);
    // Steps back by subtracting one, which relies on idle, armed and dragging being consecutive
    // command numbers.
    if (c == PAINT_SHAPE_ARMED || c == PAINT_SHAPE_DRAGGING) paintSlotSetCommand(PAINT_SLOT_SHAPE, c - 1);
}

// --- the fill ---

void paintFillRegister() {
    paintFill = PaintFill{};
    paintSlotSetRoutine(PAINT_SLOT_FILL, paintFillJob);
}

void paintFillAlloc() {
    if (!paintTexReady()) return;
    PaintFill& f = paintFill;
    f.width = int16_t(paintTex[PAINT_TEX_CANVAS].w);
    f.height = int16_t(paintTex[PAINT_TEX_CANVAS].h);
    const uint32_t n = paintTexByteSize(PAINT_TEX_CANVAS);
    memFreeIfSet(f.marks[0]);
    // One block with a byte per canvas point for each of two generations. Only marks[0] owns it.
    f.marks[0] = static_cast<uint8_t*>(memCalloc(2, n));
    f.marks[1] = f.marks[0] ? f.marks[0] + n : nullptr;
}

void paintFillFree() {
    paintSlotSetRoutine(PAINT_SLOT_FILL, nullptr);
    memFreeIfSet(paintFill.marks[0]);
    paintFill = PaintFill{};
}

void paintFillStart() {
    if (!paintCursorInCanvas()) return;
    PaintFill& f = paintFill;
    paintGetClip(&f.clipA, &f.clipB);
    f.seed = paintCursorCanvasPoint;
    // Picks at the same cursor point as the seed. The check above matters because paintPickColour
    // returns 0 outside the canvas, which is also a valid index.
    f.targetIndex = paintPickColour();
    f.fillIndex = paintPal.selected;
    const uint8_t* sw = paintTexPalette(PAINT_TEX_SWATCH);
    // Two entries with equal colours count as the same. Filling between them would leave painted
    // points still matching, and neighbours could refill each other without end.
    const bool same = f.targetIndex == f.fillIndex ||
                      (sw && std::memcmp(sw + 4 * f.targetIndex, sw + 4 * f.fillIndex, 4) == 0);
    paintSlotSetCommand(PAINT_SLOT_FILL, same ? 0u : uint32_t(PAINT_FILL_RUN));
}

// Runs the whole fill in one call, as a front that spreads one step per pass. On a row of three
// points with the seed at the left, the passes fill the second, then the third, then nothing,
// which ends the loop.
void paintFillJob() {
    PaintFill& f = paintFill;
    if (paintSlotGetCommand(PAINT_SLOT_FILL) != PAINT_FILL_RUN) return;
    const uint8_t* sw = paintTexPalette(PAINT_TEX_SWATCH);
    const uint32_t n = uint32_t(f.width) * uint32_t(f.height);
    if (sw && f.marks[0] && paintTexPixels(PAINT_TEX_CANVAS)) {
        paintPalGetColours(0, 256, f.palette);  // the swatch's colours, outside alpha
        std::memset(f.marks[0], 0, size_t(n) * 2);
        f.generation = 0;
        bool filled = fillTry(f.seed.x, f.seed.y);
        while (filled) {
            // Four-way neighbours only: a diagonal gap holds the fill.
            const uint8_t* prev = f.marks[f.generation];
            // Swaps the two mark buffers: prev keeps the points filled last, and fillTry now marks
            // into the other one.
            f.generation ^= 1;
            // This buffer still holds the front from two passes ago, which would otherwise be
            // scanned again.
            std::memset(f.marks[f.generation], 0, n);
            filled = false;
            for (int y = 0; y < f.height; y++)
                for (int x = 0; x < f.width; x++) {
                    if (!prev[size_t(y) * size_t(f.width) + size_t(x)]) continue;
                    // The |= operator calls fillTry on each side even when filled is already true;
                    // a short-circuiting || would skip neighbours.
                    filled |= fillTry(x - 1, y);
                    filled |= fillTry(x + 1, y);
                    filled |= fillTry(x, y - 1);
                    filled |= fillTry(x, y + 1);
                }
        }
    }
    paintTexMarkDirty(PAINT_TEX_CANVAS);
    // Cleared even when the fill could not run, so the request is not retried on each job run.
    paintSlotClearCommand(PAINT_SLOT_FILL);
}

// --- the undo ---

void paintUndoRegister() {
    paintUndo = PaintUndo{};
    paintSlotSetRoutine(PAINT_SLOT_UNDO, paintUndoJob);
}

void paintUndoAlloc() {
    if (!paintTexReady()) return;
    PaintUndo& u = paintUndo;
    u.pixelBytes = paintTexByteSize(PAINT_TEX_CANVAS);
    u.paletteBytes = PAINT_PALETTE_BYTES;
    u.livePixels = paintTexPixels(PAINT_TEX_CANVAS);
    u.livePalette = paintTexPalette(PAINT_TEX_CANVAS);
    u.swatchPalette = paintTexPalette(PAINT_TEX_SWATCH);
    memFreeIfSet(u.scratchPixels);
    // Each half holds pixels followed by their palette, scratch first and snapshot second. With
    // sizes of 100 and 20, the four parts would begin at 0, 100, 120 and 220.
    const uint32_t pair = u.pixelBytes + u.paletteBytes;
    u.scratchPixels = static_cast<uint8_t*>(memCalloc(2, pair));
    // A null scratchPixels is enough to make undoReady refuse the work.
    if (!u.scratchPixels) return;
    u.scratchPalette = u.scratchPixels + u.pixelBytes;
    u.snapshotPixels = u.scratchPixels + pair;
    u.snapshotPalette = u.snapshotPixels + u.pixelBytes;
}

void paintUndoFree() {
    paintSlotSetRoutine(PAINT_SLOT_UNDO, nullptr);
    memFreeIfSet(paintUndo.scratchPixels);
    paintUndo = PaintUndo{};
}

void paintUndoJob() {
    PaintUndo& u = paintUndo;
    const uint32_t c = paintSlotGetCommand(PAINT_SLOT_UNDO);
    if (!c) return;
    if (undoReady()) {
        switch (c) {
        case PAINT_UNDO_SAVE: copyPicture(u.snapshotPixels, u.snapshotPalette, u.livePixels, u.livePalette); break;
        case PAINT_UNDO_RESTORE:
            copyPicture(u.livePixels, u.livePalette, u.snapshotPixels, u.snapshotPalette);
            // The swatch takes the palette too, or the two palettes would disagree after the
            // picture came back.
            paintSwatchCopyRange(u.snapshotPalette);
            paintTexMarkDirty(PAINT_TEX_CANVAS);
            paintTexMarkDirty(PAINT_TEX_SWATCH);
            break;
        case PAINT_UNDO_SWAP:
            // Undo and redo alternate.
            copyPicture(u.scratchPixels, u.scratchPalette, u.livePixels, u.livePalette);
            // The live picture must already be in scratch here, since this copy overwrites it; the
            // next picture copy then makes it the new snapshot.
            copyPicture(u.livePixels, u.livePalette, u.snapshotPixels, u.snapshotPalette);
            paintSwatchCopyRange(u.livePalette);
            copyPicture(u.snapshotPixels, u.snapshotPalette, u.scratchPixels, u.scratchPalette);
            paintTexMarkDirty(PAINT_TEX_CANVAS);
            paintTexMarkDirty(PAINT_TEX_SWATCH);
            break;
        case PAINT_UNDO_CLEAR:
            // Zeroes scratch and snapshot in one go, as they share a block. The live picture is
            // untouched.
            std::memset(u.scratchPixels, 0, size_t(u.pixelBytes + u.paletteBytes) * 2);
            break;
        default: break;
        }
    }
    paintSlotClearCommand(PAINT_SLOT_UNDO);
}

// The copying happens when the job next runs, so a snapshot includes changes made to the canvas
// between this call and that run.
void paintUndoPost(uint32_t command) { paintSlotSetCommand(PAINT_SLOT_UNDO, command); }
