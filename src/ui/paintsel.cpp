// The paint canvas's selection tools: the rotate tool (slot 9) lifts a
// dragged rectangle and shows it turned by a quarter turn at a time, the clip
// tool (slot 7) copies or moves it after the cursor or mirrors it in place.
// Both keep a backup of the canvas and paint the result over it anew.
#include <cstring>

#include "runtime/memory.h"
#include "ui/paint.h"

// Each tool keeps its whole state in one of these. The buffer pointer doubles as the mark of a
// lifted selection: the jobs do nothing while it is null.
PaintRotate paintRot;
PaintClip paintClip;

namespace {

constexpr uint8_t kRotations = 4;

struct Canvas {
    uint8_t* pixels;
    int w, h;
};

Canvas canvasOf() {
    return Canvas{paintTexPixels(PAINT_TEX_CANVAS), paintTex[PAINT_TEX_CANVAS].w, paintTex[PAINT_TEX_CANVAS].h};
}

void putOnCanvas(const Canvas& c, int x, int y, uint8_t v) {
    if (x < 0 || y < 0 || x >= c.w || y >= c.h) return;  // off the canvas: skipped
    c.pixels[size_t(y) * size_t(c.w) + size_t(x)] = v;
}

// The whole canvas into the backup and the rectangle into the block, in one
// new buffer of twice the canvas size. False when there is no canvas or no
// buffer could be had.
bool lift(uint8_t*& buffer, uint8_t*& backup, uint8_t*& block, uint32_t size, int x0, int y0, int w, int h) {
    const Canvas c = canvasOf();
    // An earlier lift is freed before anything can fail, so a false return leaves no old block for
    // a job to paint.
    memFreeIfSet(buffer);
    buffer = backup = block = nullptr;
    if (!c.pixels || !size) return false;
    buffer = static_cast<uint8_t*>(memAlloc(size_t(size) * 2));
    if (!buffer) return false;
    backup = buffer;
    // One allocation holds both halves: for a canvas of 1000 bytes the backup is bytes 0 to 999
    // and the block starts at byte 1000. The block is packed in rows of w, not of the canvas
    // width.
    block = buffer + size;
    std::memcpy(backup, c.pixels, size);
    for (int r = 0; r < h; r++) std::memcpy(block + size_t(r) * size_t(w), c.pixels + size_t(y0 + r) * c.w + x0, size_t(w));
    return true;
}

void fillBackground(uint8_t* backup, int stride, int x0, int y0, int w, int h) {
    // This writes to the backup, so the hole shows once a job has copied the backup to the canvas.
    for (int r = 0; r < h; r++) std::memset(backup + size_t(y0 + r) * size_t(stride) + size_t(x0), paintView.background, size_t(w));
}

// The selection the drag made: the clip from its two screen points.
void selectFromDrag(const PaintPoint& a, const PaintPoint& b, int16_t& x0, int16_t& y0, int16_t& x1, int16_t& y1,
                    uint16_t& w, uint16_t& h) {
    // The clip turns screen points into canvas points: it is set from the two cursor positions and
    // read back, and it stays set afterwards.
    paintSetClipScreen(&a, &b);
    PaintPoint p0, p1;
    paintGetClip(&p0, &p1);
    x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y;
    // Both corners belong to the selection, hence the + 1: x0 = 10 and x1 = 15 give w = 6.
    w = uint16_t(x1 - x0 + 1);
    h = uint16_t(y1 - y0 + 1);
}

void dropBuffer(uint8_t*& buffer, uint8_t*& backup, uint8_t*& block) {
    memFreeIfSet(buffer);
    buffer = backup = block = nullptr;
}

// Where block pixel (row r, column c) goes under each rotation.
void rotDestination(uint8_t rotation, int r, int c, int* x, int* y) {
    // Rotations 2 and 3 swap width and height and use the turned box at rx0, ry0. With w = 6, h =
    // 4, rx0 = 11 and ry0 = 19, block pixel (0, 0) goes to (11, 24) under 2 and to (14, 19) under
    // 3.
    const PaintRotate& s = paintRot;
    switch (rotation) {
    case 0: *x = s.x0 + c, *y = s.y0 + r; break;
    case 1: *x = s.x0 + s.w - 1 - c, *y = s.y0 + s.h - 1 - r; break;         // half a turn
    case 2: *x = s.rx0 + r, *y = s.ry0 + s.w - 1 - c; break;                  // a quarter turn counter-clockwise
    default: *x = s.rx0 + s.h - 1 - r, *y = s.ry0 + c; break;                 // a quarter turn clockwise
    }
}

}  // namespace

// --- rotate ---

void paintRotRegister() {
    paintRot = PaintRotate{};
    paintRot.current = PAINT_ROT_NONE;
    paintSlotSetRoutine(PAINT_SLOT_ROTATE, paintRotJob);
}

void paintRotAlloc() {
    if (!paintTexReady()) return;
    // Has to run before a drag ends: lift takes the byte count from here and refuses while it is
    // still 0.
    paintRot.canvas = paintTexPixels(PAINT_TEX_CANVAS);
    paintRot.stride = int16_t(paintTex[PAINT_TEX_CANVAS].w);
    paintRot.size = paintTexByteSize(PAINT_TEX_CANVAS);
}

void paintRotFree() {
    // The routine goes first, so the slot has no job left to call once the buffer is freed.
    paintSlotSetRoutine(PAINT_SLOT_ROTATE, nullptr);
    dropBuffer(paintRot.buffer, paintRot.backup, paintRot.block);
    paintRot = PaintRotate{};
    paintRot.current = PAINT_ROT_NONE;
}

void paintRotPress() {
    const uint32_t c = paintSlotGetCommand(PAINT_SLOT_ROTATE);
    if (c > 1) return;  // lifted already
    paintRot.dragStart = paintRot.dragEnd = paintCursorScreen;
    paintSlotSetCommand(PAINT_SLOT_ROTATE, PAINT_SEL_DRAGGING);
}

void paintRotRelease() {
    PaintRotate& s = paintRot;
    if (paintSlotGetCommand(PAINT_SLOT_ROTATE) != PAINT_SEL_DRAGGING) return;
    s.dragEnd = paintCursorScreen;
    selectFromDrag(s.dragStart, s.dragEnd, s.x0, s.y0, s.x1, s.y1, s.w, s.h);
    const int16_t hw = int16_t(int16_t(s.w) >> 1), hh = int16_t(int16_t(s.h) >> 1);
    // The turned box shares the selection's centre. For x0 = 10, y0 = 20, w = 6, h = 4 the centre
    // is (13, 22), so the turned box runs from (11, 19) to (14, 24). Odd sizes round their half
    // down.
    const int cx = s.x0 + hw, cy = s.y0 + hh;
    s.rx0 = int16_t(cx - hh);
    s.ry0 = int16_t(cy - hw);
    s.rx1 = int16_t(s.rx0 + s.h - 1);
    s.ry1 = int16_t(s.ry0 + s.w - 1);
    s.placed[0] = PaintPoint{s.x0, s.y0};
    s.placed[1] = PaintPoint{s.x1, s.y1};
    if (!lift(s.buffer, s.backup, s.block, s.size, s.x0, s.y0, s.w, s.h)) {
        paintSlotSetCommand(PAINT_SLOT_ROTATE, PAINT_SEL_IDLE);
        return;
    }
    fillBackground(s.backup, s.stride, s.x0, s.y0, s.w, s.h);
    paintTexMarkDirty(PAINT_TEX_CANVAS);
    // Forgets the rotation painted last, so the next job run paints the requested one even if it
    // equals that of the previous selection.
    s.current = PAINT_ROT_NONE;
    paintSlotSetCommand(PAINT_SLOT_ROTATE, PAINT_SEL_LIFTED);
}

void paintRotJob() {
    PaintRotate& s = paintRot;
    const Canvas c = canvasOf();
    if (!s.buffer || !c.pixels || s.requested == s.current) return;
    // Starting from the backup wipes the previous rotation, and turning the untouched block keeps
    // repeated turns from losing pixels that fell off the canvas.
    std::memcpy(c.pixels, s.backup, s.size);
    for (int r = 0; r < s.h; r++)
        for (int col = 0; col < s.w; col++) {
            int x, y;
            rotDestination(s.requested, r, col, &x, &y);
            putOnCanvas(c, x, y, s.block[size_t(r) * s.w + size_t(col)]);
        }
    const bool turned = s.requested >= 2;
    s.placed[0] = turned ? PaintPoint{s.rx0, s.ry0} : PaintPoint{s.x0, s.y0};
    s.placed[1] = turned ? PaintPoint{s.rx1, s.ry1} : PaintPoint{s.x1, s.y1};
    paintTexMarkDirty(PAINT_TEX_CANVAS);
    s.current = s.requested;
}

void paintRotSet(uint8_t rotation) {
    // This just records the wish, and the job paints it. Values from 4 up are dropped, as
    // rotDestination would treat them as rotation 3.
    if (rotation < kRotations) paintRot.requested = rotation;
}

void paintRotGetPlaced(PaintPoint out[2]) {
    if (!out) return;
    out[0] = paintRot.placed[0];
    out[1] = paintRot.placed[1];
}

void paintRotFinish() {
    if (paintSlotGetCommand(PAINT_SLOT_ROTATE) != PAINT_SEL_LIFTED) return;
    // The canvas is left alone: what the job painted last stays as the result, and without a
    // buffer the job can't paint over it.
    dropBuffer(paintRot.buffer, paintRot.backup, paintRot.block);
    paintRot.dragStart = paintRot.dragEnd = PaintPoint{};
    paintSlotSetCommand(PAINT_SLOT_ROTATE, PAINT_SEL_IDLE);
}

// --- copy, move and flip ---

void paintClipRegister() {
    paintClip = PaintClip{};
    paintSlotSetRoutine(PAINT_SLOT_CLIP, paintClipJob);
}

void paintClipAlloc() {
    if (!paintTexReady()) return;
    paintClip.canvas = paintTexPixels(PAINT_TEX_CANVAS);
    paintClip.stride = int16_t(paintTex[PAINT_TEX_CANVAS].w);
    paintClip.size = paintTexByteSize(PAINT_TEX_CANVAS);
}

void paintClipFree() {
    paintSlotSetRoutine(PAINT_SLOT_CLIP, nullptr);
    dropBuffer(paintClip.buffer, paintClip.backup, paintClip.block);
    paintClip = PaintClip{};
}

void paintClipSetMode(uint8_t mode) {
    // The mode is read at release, to decide whether the backup gets a hole, and again on each job
    // run, to place the block.
    if (mode <= PAINT_CLIP_FLIP) paintClip.mode = mode;
}

void paintClipPress() {
    if (paintSlotGetCommand(PAINT_SLOT_CLIP) > 1) return;  // placed already
    paintClip.dragStart = paintClip.dragEnd = paintCursorScreen;
    paintSlotSetCommand(PAINT_SLOT_CLIP, PAINT_SEL_DRAGGING);
}

void paintClipRelease() {
    PaintClip& s = paintClip;
    if (paintSlotGetCommand(PAINT_SLOT_CLIP) != PAINT_SEL_DRAGGING) return;
    s.dragEnd = paintCursorScreen;
    selectFromDrag(s.dragStart, s.dragEnd, s.x0, s.y0, s.x1, s.y1, s.w, s.h);
    if (!lift(s.buffer, s.backup, s.block, s.size, s.x0, s.y0, s.w, s.h)) {
        paintSlotSetCommand(PAINT_SLOT_CLIP, PAINT_SEL_IDLE);
        return;
    }
    if (s.mode == PAINT_CLIP_MOVE) {
        fillBackground(s.backup, s.stride, s.x0, s.y0, s.w, s.h);
        paintTexMarkDirty(PAINT_TEX_CANVAS);
    }
    paintSlotSetCommand(PAINT_SLOT_CLIP, PAINT_SEL_LIFTED);
}

void paintClipJob() {
    PaintClip& s = paintClip;
    const Canvas c = canvasOf();
    if (!s.buffer || !c.pixels) return;
    // There is no test for a change here, since the block follows the cursor; the backup removes
    // it from its last place.
    std::memcpy(c.pixels, s.backup, s.size);
    const PaintPoint at = paintCursorCanvasPoint;
    for (int r = 0; r < s.h; r++)
        for (int col = 0; col < s.w; col++) {
            const uint8_t v = s.block[size_t(r) * s.w + size_t(col)];
            if (s.mode != PAINT_CLIP_FLIP) {
                putOnCanvas(c, at.x + col, at.y + r, v);
                continue;
            }
            // With w = 4 and the columns bit set, col 0 goes to 3 and col 1 to 2. With neither bit
            // set the block lands where it came from.
            const int row = s.flip & PAINT_FLIP_ROWS ? s.h - 1 - r : r;
            const int column = s.flip & PAINT_FLIP_COLUMNS ? s.w - 1 - col : col;
            putOnCanvas(c, s.x0 + column, s.y0 + row, v);
        }
    paintTexMarkDirty(PAINT_TEX_CANVAS);
}

// The XOR lets the same bit sent twice cancel out, and the mask keeps other bits out of flip.
void paintClipToggleFlip(uint8_t bits) {
    if (paintClip.mode == PAINT_CLIP_FLIP && paintSlotGetCommand(PAINT_SLOT_CLIP) == PAINT_SEL_LIFTED)
        paintClip.flip ^= bits & (PAINT_FLIP_ROWS | PAINT_FLIP_COLUMNS);
}

void paintClipFinish() {
    if (paintSlotGetCommand(PAINT_SLOT_CLIP) != PAINT_SEL_LIFTED) return;
    dropBuffer(paintClip.buffer, paintClip.backup, paintClip.block);
    paintClip.flip = 0;
    paintClip.dragStart = paintClip.dragEnd = PaintPoint{};
    paintSlotSetCommand(PAINT_SLOT_CLIP, PAINT_SEL_IDLE);
}
