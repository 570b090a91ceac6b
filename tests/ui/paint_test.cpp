// The paint canvas engine: the view's mapping and clip, the job table's
// requests, the textures it loads, uploads and frees, and the display.
#include <gtest/gtest.h>

#include <cstring>

#include "render/texture/palette.h"
#include "render/texture/texheader.h"
#include "runtime/memory.h"
#include "support/paintcanvas.h"
#include "support/reset.h"
#include "ui/drawlayer.h"
#include "ui/paint.h"
#include "ui/sprite.h"
#include "ui/texreg.h"

namespace {

// Drives the canvas engine through its public calls and checks what it leaves in its global
// records: the view mapping, clip, slots, textures, display and cursor. The tests share that
// state, so the fixture resets it before a test and frees the textures after it. Most of them open
// a 32 x 32 canvas, post a request or change a CPU copy, run paintFrame and then read the result,
// since slot routines and texture uploads wait for the frame. The alpha test at the end needs none
// of this and stands outside the fixture.
class PaintEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprReset2D();
        paintReset();
    }
    // Runs after a failed ASSERT as well. A test may have freed the textures itself by then, so
    // paintFreeAll has to accept being called twice in a row.
    void TearDown() override { paintFreeAll(); }
};

TEST_F(PaintEngineTest, TheViewMapsScreenPointsToCanvasPixelsByZoomAndPan) {
    ASSERT_TRUE(c9PaintOpen(2));
    // The view's centre is (-112, -72); zoom 2 shows a pixel as 4 x 4.
    struct Case {
        uint32_t zoom;
        float panX, panY;
        int16_t sx, sy;
        int16_t cx, cy;
    };
    // Offsets from the centre are divided by the zoom's scale and rounded down, not towards zero,
    // then 16 is added for half the canvas. At zoom 2, x = -113 is offset -1, which floors to -1
    // and gives 15; x = -105 is offset 7, which gives 1 and so 17. In the pan row 10.7 counts as
    // 10, so -102 is exactly the centre; with the fraction kept it would land on 15.
    const Case cases[] = {
        {2, 0, 0, -112, -72, 16, 16},   // the centre
        {2, 0, 0, -113, -73, 15, 15},   // one screen pixel up-left: the next pixel over
        {2, 0, 0, -105, -69, 17, 16},   // 7 right: still one pixel on
        {2, 0, 0, -176, -136, 0, 0},    // the canvas's top-left corner
        {0, 0, 0, -112 + 5, -72 - 3, 21, 13},
        {3, 0, 0, -112 + 17, -72, 18, 16},
        {2, 10.7f, -4.2f, -102, -76, 16, 16},  // pans are truncated
        {1, 0, 0, -112 - 40, -72, -4, 16},     // left of the canvas
    };
    for (const Case& c : cases) {
        paintSetZoom(c.zoom);
        paintSetPan(c.panX, c.panY);
        const PaintPoint s{c.sx, c.sy};
        PaintPoint out{};
        paintScreenToCanvas(&s, &out);
        EXPECT_EQ(out.x, c.cx) << "zoom " << c.zoom << " screen " << c.sx;
        EXPECT_EQ(out.y, c.cy) << "zoom " << c.zoom << " screen " << c.sy;
        // Back: the top-left screen pixel of the canvas pixel hit.
        PaintPoint back{}, again{};
        paintCanvasToScreen(&out, &back);
        paintScreenToCanvas(&back, &again);
        EXPECT_EQ(again.x, out.x);
        EXPECT_EQ(again.y, out.y);
        const int scale = 1 << c.zoom;
        // The screen point has to lie in the block that starts at back and is scale wide. At zoom
        // 2, x = -105 hits pixel 17, whose block starts at -108 and ends before -104.
        EXPECT_LE(back.x, c.sx);
        EXPECT_GT(back.x + scale, c.sx);
        EXPECT_LE(back.y, c.sy);
        EXPECT_GT(back.y + scale, c.sy);
    }
    // The last case left zoom 1, which is why a refused 7 reads back as 1.
    paintSetZoom(7);  // not a zoom: kept as it was
    EXPECT_EQ(paintGetZoom(), 1u);
    paintScreenToCanvas(nullptr, nullptr);  // ignored
}

TEST_F(PaintEngineTest, TheClipIsClampedIntoTheCanvasFromEitherCorner) {
    paintSetSize(32, 32);
    PaintPoint a{0, 0}, b{0, 0};
    paintGetClip(&a, &b);
    EXPECT_EQ(b.x, 31);
    EXPECT_EQ(b.y, 31);
    // The corners are crossed and off the canvas. Clamping gives (31, 0) and (2, 31), which go
    // back into p and q in that order; the clip itself is kept sorted, so paintGetClip reports (2,
    // 0) and (31, 31).
    PaintPoint p{40, -3}, q{2, 70};
    ovlViewSetClip(&p, &q);
    paintGetClip(&a, &b);
    EXPECT_EQ(a.x, 2);
    EXPECT_EQ(a.y, 0);
    EXPECT_EQ(b.x, 31);
    EXPECT_EQ(b.y, 31);
    EXPECT_EQ(p.x, 31) << "the points are written back clamped";
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(q.x, 2);
    EXPECT_EQ(q.y, 31);
    const PaintPoint in{2, 5}, left{1, 5};
    EXPECT_TRUE(paintPointInClip(&in));
    EXPECT_FALSE(paintPointInClip(&left));
    EXPECT_TRUE(paintPointInCanvas(&left));
    ovlViewSetClip(&p, nullptr);  // ignored
    ovlViewResetClip();
    paintGetClip(&a, &b);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(b.x, 31);
    const PaintPoint out{32, 0}, neg{0, -1};
    EXPECT_FALSE(paintPointInCanvas(&out));
    EXPECT_FALSE(paintPointInCanvas(&neg));
}

TEST_F(PaintEngineTest, ThePaletteRangeIsOrderedAndBoundsTheBackground) {
    paintRegisterAll();
    uint8_t lo = 9, hi = 9;
    paintGetPaletteRange(&lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 255);
    EXPECT_EQ(paintGetPaletteCount(), 0);
    // The bounds alone do not show whether a range is set: they read 0 to 255 here while the count
    // is 0, and a background is refused until paintSetPaletteRange has run.
    paintSetBackground(5);
    EXPECT_EQ(paintGetBackground(), 0) << "no range yet";
    paintSetPaletteRange(15, 1);
    paintGetPaletteRange(&lo, &hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 15);
    EXPECT_EQ(paintGetPaletteCount(), 15);
    paintSetBackground(5);
    EXPECT_EQ(paintGetBackground(), 5);
    for (uint8_t outside : {0, 16, 255}) {
        paintSetBackground(outside);
        EXPECT_EQ(paintGetBackground(), 5) << int(outside);
    }
    paintSetBackground(15);
    EXPECT_EQ(paintGetBackground(), 15);
    // Rectangles past the four are refused, both ways.
    const float r[4] = {1, 2, 3, 4};
    // PAINT_RECTS is one past the last index. A refused set must not reach the view's centre, and
    // a refused get leaves the caller's array as it was, hence the 9s.
    paintSetRect(PAINT_RECTS, r);
    paintSetRect(-1, r);
    EXPECT_EQ(paintView.centreX, 0.0f);
    float out[4] = {9, 9, 9, 9};
    paintGetRect(PAINT_RECTS, out);
    EXPECT_EQ(out[0], 9.0f);
    paintSetRect(PAINT_RECT_SPARE, r);
    paintGetRect(PAINT_RECT_SPARE, out);
    EXPECT_EQ(out[3], 4.0f);
    paintSetRect(PAINT_RECT_VIEW, r);
    paintGetRect(PAINT_RECT_VIEW, out);
    EXPECT_EQ(out[0], 1.0f);
    paintSetBackground(1);
    EXPECT_EQ(paintGetBackground(), 1) << "the range's first entry";
}

int gRuns[PAINT_SLOTS];
// A slot routine takes no argument and cannot tell which slot called it, so the number is compiled
// in: countRun<5> and countRun<6> are separate functions.
template <int N>
void countRun() {
    gRuns[N]++;
}

// A slot has three parts that move separately: request is what was asked for, state is what it is
// doing, and command is the work still pending. A stop request changes the state at once when the
// command is 0; otherwise the state stays 1 until a frame finds the command at 0.
TEST_F(PaintEngineTest, SlotRequestsStartHoldAndStopOnlyOnceTheCommandIsDone) {
    paintRegisterAll();
    std::memset(gRuns, 0, sizeof gRuns);
    paintSlotSetRoutine(5, countRun<5>);
    paintSlotSetRoutine(6, countRun<6>);
    // This test does not call paintStart, and paintFrame runs no routine while running is 0, so
    // the flag is set by hand.
    paintEngine.running = 1;
    // Start: a command left from before is cleared.
    paintSlotSetCommand(5, 7);
    paintSlotRequest(5, 1);
    EXPECT_EQ(paintSlots[5].state, 1);
    EXPECT_EQ(paintSlotGetCommand(5), 0u);
    paintFrame();
    EXPECT_EQ(gRuns[5], 1);
    // Already started: the command stays.
    paintSlotSetCommand(5, 2);
    paintSlotRequest(5, 1);
    EXPECT_EQ(paintSlotGetCommand(5), 2u);
    // Stop while busy: it finishes its command first.
    paintSlotRequest(5, 0);
    EXPECT_EQ(paintSlots[5].state, 1);
    paintFrame();
    EXPECT_EQ(gRuns[5], 2);
    EXPECT_EQ(paintSlots[5].state, 1);
    paintSlotDecCommand(5);
    paintSlotDecCommand(5);
    paintSlotDecCommand(5);  // never below 0
    EXPECT_EQ(paintSlotGetCommand(5), 0u);
    // The command is already 0, yet the routine gets one more run in this frame before the state
    // drops, which gives it a chance to see that its work has ended.
    paintFrame();
    EXPECT_EQ(gRuns[5], 3) << "the last run, then the state falls back";
    EXPECT_EQ(paintSlots[5].state, 0);
    paintFrame();
    EXPECT_EQ(gRuns[5], 3);
    // Stop when idle: at once.
    paintSlotRequest(6, 1);
    paintSlotRequest(6, 0);
    EXPECT_EQ(paintSlots[6].state, 0);
    // States 2 and 3 hold the routine; above 3 only the request changes.
    paintSlotRequest(6, 2);
    EXPECT_EQ(paintSlots[6].state, 2);
    paintSlotRequest(6, 3);
    paintFrame();
    EXPECT_EQ(paintSlots[6].state, 3);
    EXPECT_EQ(gRuns[6], 0);
    paintSlotRequest(6, 9);
    EXPECT_EQ(paintSlots[6].state, 3);
    EXPECT_EQ(paintSlots[6].request, 9);
    // Not running: nothing runs.
    paintSlotRequest(5, 1);
    paintEngine.running = 0;
    paintFrame();
    EXPECT_EQ(gRuns[5], 3);
    // Slots outside the table are ignored.
    paintSlotRequest(PAINT_SLOTS, 1);
    EXPECT_EQ(paintSlotGetCommand(-1), 0u);
}

TEST_F(PaintEngineTest, RegisteringPutsEveryToolIntoItsSlot) {
    paintRegisterAll();
    // A nullptr here does not stand for an empty slot: the loop wants a routine in all of them and
    // compares the function only where one is named.
    const PaintRoutine expected[PAINT_SLOTS] = {paintUndoJob, nullptr, nullptr, paintPalJob, nullptr,
                                                paintShapeJob, paintPenJob, paintClipJob, paintFillJob, paintRotJob,
                                                nullptr};
    for (int k = 0; k < PAINT_SLOTS; k++) {
        EXPECT_NE(paintSlots[k].routine, nullptr) << "slot " << k;
        if (expected[k]) {
            EXPECT_EQ(paintSlots[k].routine, expected[k]) << "slot " << k;
        }
    }
    EXPECT_EQ(paintEngine.running, 0u);
}

TEST_F(PaintEngineTest, LoadingCopiesTheSourceIntoTheCanvasAndTheRangeIntoTheSwatch) {
    ASSERT_TRUE(c9PaintOpen());
    const uint32_t ids[PAINT_TEXTURES] = {C9_PAINT_SOURCE, 28993, C9_PAINT_SWATCH, 28995, 28996};
    for (int k = 0; k < PAINT_TEXTURES; k++) {
        EXPECT_EQ(paintTex[k].id, ids[k]) << k;
        EXPECT_NE(sprTexFind(ids[k]), nullptr) << k;
    }
    uint16_t w = 0, h = 0;
    paintTexSize(PAINT_TEX_CANVAS, &w, &h);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    EXPECT_EQ(paintTexByteSize(PAINT_TEX_CANVAS), 1024u);
    EXPECT_EQ(c9PaintPixel(31, 31), 1);
    // Column 32 of row 0 would be the same byte as column 0 of row 1 (32 = 1 * 32 + 0). That byte
    // is set to 7, so a read without a bounds check on x would return 7 in place of 0.
    c9PaintFill(0, 1, 0, 1, 7);
    EXPECT_EQ(c9PaintPixel(0, 1), 7);
    EXPECT_EQ(c9PaintPixel(32, 0), 0) << "past the row's end, not the next row";
    EXPECT_EQ(c9PaintPixel(0, 32), 0);
    EXPECT_EQ(c9PaintPixel(-1, 1), 0);
    EXPECT_EQ(paintGetPixel(PAINT_TEX_CANVAS, nullptr), 0);
    paintPutPixel(PAINT_TEX_CANVAS, nullptr, 3);
    EXPECT_EQ(paintGetPixel(PAINT_TEXTURES, &paintCursorCanvasPoint), 0);
    const uint8_t* canvas = paintTexPalette(PAINT_TEX_CANVAS);
    EXPECT_EQ(std::memcmp(canvas, c9PaintColours, sizeof c9PaintColours), 0);
    // The swatch took the range 1..15 from the source; its own texture's
    // palette is what the test gave it too, so change the source first.
    paintFreeAll();
    uint8_t palette[1024];
    texGetPaletteLinear(sprTexFind(C9_PAINT_SOURCE)->texture, palette);
    // Byte 0 of entries 3, 0 and 16: one inside the range 1 to 15 and one just past either end, so
    // a copy that is off by one shows up.
    palette[4 * 3] = 1, palette[4 * 0] = 77, palette[4 * 16] = 88;
    texSetPaletteLinear(sprTexFind(C9_PAINT_SOURCE)->texture, palette);
    // paintFreeAll dropped the textures but kept the ids, the size and the range, so nothing has
    // to be set again before loading.
    paintAllocAll();
    ASSERT_TRUE(paintTexReady());
    const uint8_t* swatch = paintTexPalette(PAINT_TEX_SWATCH);
    EXPECT_EQ(swatch[4 * 3], 1) << "inside the range: the source's";
    EXPECT_EQ(swatch[4 * 0], 0) << "outside: the swatch's own";
    EXPECT_EQ(swatch[4 * 16], 0);
    // The mask: clear, white and the grey of the preview.
    const uint8_t* mask = paintTexPalette(PAINT_TEX_MASK);
    const uint8_t maskStart[12] = {0, 0, 0, 0, 255, 255, 255, 128, 0, 0, 0, 128};
    EXPECT_EQ(std::memcmp(mask, maskStart, 12), 0);
    EXPECT_EQ(paintTexPixels(PAINT_TEX_BLANK), nullptr) << "the blank layer keeps no buffers";
    EXPECT_NE(paintTexEntry(PAINT_TEX_BLANK), nullptr);
}

// Diagonal bands of 1 to 4: (0, 0) gives 1, (3, 2) gives 1 + 5 % 4 = 2 and (31, 31) gives 1 + 62 %
// 4 = 3, the values expected below.
uint8_t stripes(int x, int y) { return uint8_t(1 + (x + y) % 4); }

TEST_F(PaintEngineTest, ANewSourceReplacesTheCanvasAndTheSwatchRangeOnly) {
    ASSERT_TRUE(c9PaintOpen());
    paintFrame();
    TexEntry* other = c9PaintTexture(41202, 32, 32, stripes);
    ASSERT_NE(other, nullptr);
    uint8_t palette[1024];
    // Neighbouring entries differ in every byte and the four bytes of an entry differ among
    // themselves, so a copy shifted by an entry or a channel cannot match. Entry 3 is 3, 13, 23,
    // 33.
    for (int i = 0; i < 256; i++)
        for (int k = 0; k < 4; k++) palette[4 * i + k] = uint8_t(i + 10 * k);
    texSetPaletteLinear(other->texture, palette);
    paintLoadSource(41202);
    EXPECT_EQ(paintTex[PAINT_TEX_SOURCE].id, 41202u);
    EXPECT_EQ(paintTex[PAINT_TEX_SOURCE].entry, other);
    EXPECT_EQ(c9PaintPixel(0, 0), 1);
    EXPECT_EQ(c9PaintPixel(3, 2), 2);
    EXPECT_EQ(c9PaintPixel(31, 31), 3);
    EXPECT_EQ(std::memcmp(paintTexPalette(PAINT_TEX_CANVAS), palette, 1024), 0);
    const uint8_t* swatch = paintTexPalette(PAINT_TEX_SWATCH);
    EXPECT_EQ(std::memcmp(swatch + 4, palette + 4, 4 * 15), 0) << "the range 1..15";
    EXPECT_EQ(std::memcmp(swatch, c9PaintColours[0], 4), 0) << "below the range: the swatch's own";
    EXPECT_EQ(swatch[4 * 16], 0) << "above the range: the swatch's own";
    EXPECT_EQ(paintTex[PAINT_TEX_CANVAS].dirty, 1);
    EXPECT_EQ(paintTex[PAINT_TEX_SWATCH].dirty, 1);
    paintFrame();
    EXPECT_EQ(texGetPixelData(paintTexEntry(PAINT_TEX_CANVAS)->texture)[3], 4) << "uploaded at the next frame";
    // An id nothing registered: the source is empty, the canvas kept.
    paintLoadSource(41299);
    EXPECT_EQ(paintTexEntry(PAINT_TEX_SOURCE), nullptr);
    EXPECT_EQ(c9PaintPixel(3, 2), 2);
}

TEST_F(PaintEngineTest, FreeingReleasesOnlyWhatTheEngineRegistered) {
    ASSERT_TRUE(c9PaintOpen());
    paintFreeAll();
    EXPECT_NE(sprTexFind(C9_PAINT_SOURCE), nullptr);
    EXPECT_NE(sprTexFind(C9_PAINT_SWATCH), nullptr);
    for (uint32_t id : {28993u, 28995u, 28996u}) EXPECT_EQ(sprTexFind(id), nullptr) << id;
    EXPECT_FALSE(paintTexReady());
    for (const PaintJobSlot& s : paintSlots) EXPECT_EQ(s.routine, nullptr);
    // A canvas under a screen's own id is made and released the same way, so
    // the designer opens a second time.
    paintRegisterAll();
    paintSetSize(32, 32);
    paintSetPaletteRange(1, 15);
    paintSetTexId(PAINT_TEX_SOURCE, C9_PAINT_SOURCE);
    paintSetTexId(PAINT_TEX_CANVAS, 41250);
    paintSetTexId(PAINT_TEX_SWATCH, C9_PAINT_SWATCH);
    paintAllocAll();
    EXPECT_TRUE(paintTexReady());
    paintFreeAll();
    EXPECT_EQ(sprTexFind(41250), nullptr);
    paintAllocAll();
    EXPECT_TRUE(paintTexReady()) << "opened again under the same id";
}

TEST_F(PaintEngineTest, AnUnregisteredSourceLeavesTheToolsWithoutBuffers) {
    paintRegisterAll();
    paintSetSize(32, 32);
    paintSetPaletteRange(1, 15);
    paintSetTexId(PAINT_TEX_SOURCE, 41299);
    paintAllocAll();
    EXPECT_FALSE(paintTexReady());
    EXPECT_EQ(paintTexPixels(PAINT_TEX_CANVAS), nullptr);
    EXPECT_EQ(paintPen.pixels, nullptr);
    EXPECT_EQ(paintUndo.scratchPixels, nullptr);
    EXPECT_EQ(paintFill.marks[0], nullptr);
    EXPECT_FALSE(paintDisplay.built);
    // The engine is started and both tools are asked to work at a pixel on the canvas, so the next
    // frame has slots to run while their buffers are null. Getting through paintFrame is the main
    // check.
    paintStart();
    c9PaintCursorAt(3, 3);
    paintSlotRequest(PAINT_SLOT_PEN, 1);
    paintPenSetDown(1);
    paintFillStart();
    paintSlotRequest(PAINT_SLOT_FILL, 1);
    paintFrame();  // nothing to paint into, nothing breaks
    EXPECT_EQ(paintGetPixel(PAINT_TEX_CANVAS, &paintCursorCanvasPoint), 0);
}

TEST_F(PaintEngineTest, ACanvasIdAnotherTextureHoldsLeavesTheCanvasUnloaded) {
    TexEntry* taken = c9PaintTexture(PAINT_TEX_DEFAULT_ID + 1, 8, 8, c9PaintBackground);
    ASSERT_NE(taken, nullptr);
    EXPECT_FALSE(c9PaintOpen());
    EXPECT_FALSE(paintTexReady());
    EXPECT_EQ(paintTexEntry(PAINT_TEX_CANVAS), nullptr);
    paintFreeAll();
    EXPECT_EQ(sprTexFind(PAINT_TEX_DEFAULT_ID + 1), taken) << "the other texture is not released";
}

TEST_F(PaintEngineTest, TheTextureJobUploadsOnlyDirtyRecordsOnce) {
    ASSERT_TRUE(c9PaintOpen());
    paintFrame();
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_TEXTURES), 0u);
    // Writes the engine's CPU copy, not the texture. texels points into the texture itself and is
    // read again after the upload, which therefore has to write in place.
    c9PaintFill(0, 0, 1, 0, 6);
    const uint8_t* texels = texGetPixelData(paintTexEntry(PAINT_TEX_CANVAS)->texture);
    EXPECT_EQ(texels[0], 1) << "not uploaded before it is marked";
    paintTexPalette(PAINT_TEX_CANVAS)[4 * 6] = 11;
    paintTexMarkDirty(PAINT_TEX_CANVAS);
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_TEXTURES), 1u);
    paintFrame();
    EXPECT_EQ(texels[0], 6);
    EXPECT_EQ(texels[1], 6);
    EXPECT_EQ(paintTexEntry(PAINT_TEX_CANVAS)->texture != nullptr, true);
    uint8_t palette[1024];
    texGetPaletteLinear(paintTexEntry(PAINT_TEX_CANVAS)->texture, palette);
    EXPECT_EQ(palette[4 * 6], 11);
    EXPECT_EQ(paintTex[PAINT_TEX_CANVAS].dirty, 0);
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_TEXTURES), 0u);
    // Not dirty: a later change stays in the CPU copy.
    c9PaintFill(2, 0, 2, 0, 7);
    // Marking the mask gives the texture job something to do. Texel 2 staying 1 shows that the job
    // goes by a record's own dirty flag and does not upload the canvas along with the mask.
    paintTexMarkDirty(PAINT_TEX_MASK);
    paintFrame();
    EXPECT_EQ(texels[2], 1);
}

TEST_F(PaintEngineTest, TheDisplayShowsItsLayersZoomedAndPanned) {
    paintRegisterAll();
    // Left, top, width and height. The centre that the positions below build on is -240 + 128 =
    // -112 and -200 + 128 = -72.
    const float view[4] = {-240, -200, 256, 256};
    paintSetRect(PAINT_RECT_VIEW, view);
    paintSetSize(32, 32);
    uint16_t size[2] = {};
    paintGetSize(size);
    EXPECT_EQ(size[0], 32);
    EXPECT_EQ(size[1], 32);
    ASSERT_NE(c9PaintTexture(C9_PAINT_SOURCE, 32, 32, c9PaintBackground), nullptr);
    ASSERT_NE(c9PaintTexture(C9_PAINT_SWATCH, 32, 8, c9PaintSwatchCell), nullptr);
    paintSetTexId(PAINT_TEX_SOURCE, C9_PAINT_SOURCE);
    paintSetTexId(PAINT_TEX_SWATCH, C9_PAINT_SWATCH);
    paintAllocAll();
    const PaintDisplay& d = paintDisplay;
    ASSERT_TRUE(d.built);
    for (SpriteGroup* g : {d.zoomed, d.small, d.grid}) EXPECT_EQ(g->visible, 0) << "hidden until started";
    paintFreeAll();
    ASSERT_TRUE(c9PaintOpen(2));
    ASSERT_TRUE(d.built);
    for (SpriteGroup* g : {d.zoomed, d.small, d.grid}) EXPECT_EQ(g->visible, 1);
    const int shown[PAINT_LAYERS] = {1, 1, 1, 0, 1};
    for (int k = 0; k < PAINT_LAYERS; k++) EXPECT_EQ(d.layers[k].visible, shown[k]) << k;
    EXPECT_EQ(d.layers[PAINT_LAYER_BLANK].sprite, nullptr);
    EXPECT_EQ(d.layers[PAINT_LAYER_MASK].sprite->visible, 0);
    EXPECT_EQ(d.layers[PAINT_LAYER_ZOOMED].sprite->visible, 1);
    // The zoomed canvas sits on the view's centre at four times its size.
    float at[4], scale[4];
    sprGetPosition(d.layers[PAINT_LAYER_ZOOMED].sprite, at);
    sprGetScale(d.layers[PAINT_LAYER_ZOOMED].sprite, scale);
    EXPECT_FLOAT_EQ(at[0], -112);
    EXPECT_FLOAT_EQ(at[1], -72);
    EXPECT_FLOAT_EQ(scale[0], 4);
    // The preview at actual size on its rectangle's centre, the swatch too.
    sprGetPosition(d.layers[PAINT_LAYER_PREVIEW].sprite, at);
    sprGetScale(d.layers[PAINT_LAYER_PREVIEW].sprite, scale);
    EXPECT_FLOAT_EQ(at[0], 92);
    EXPECT_FLOAT_EQ(at[1], -168);
    EXPECT_FLOAT_EQ(scale[0], 1);
    EXPECT_EQ(d.layers[PAINT_LAYER_SWATCH].halfW, 16);
    EXPECT_EQ(d.layers[PAINT_LAYER_SWATCH].halfH, 4);
    // The mask has to move with the zoomed canvas, or a preview would be drawn beside the pixels
    // it marks. Pan adds to the centre, -112 + 8 = -104 and -72 - 4 = -76, and zoom 3 scales by 1
    // << 3 = 8.
    paintSetZoom(3);
    paintSetPan(8, -4);
    for (int k : {PAINT_LAYER_ZOOMED, PAINT_LAYER_MASK}) {
        sprGetPosition(d.layers[k].sprite, at);
        sprGetScale(d.layers[k].sprite, scale);
        EXPECT_FLOAT_EQ(at[0], -104) << k;
        EXPECT_FLOAT_EQ(at[1], -76) << k;
        EXPECT_FLOAT_EQ(scale[0], 8) << k;
    }
    // The grid: 31 column and 31 row boundaries, shown by the mode.
    EXPECT_EQ(d.lineCount, 62);
    struct Case {
        uint8_t mode;
        int shownLines;
    };
    // From mode 1 on, the spacing doubles: 1, 2, 4 and 8 pixels. Of the 31 inner boundaries in a
    // direction, 31, 15, 7 and 3 are multiples of that, and twice those counts gives 62, 30, 14
    // and 6.
    for (const Case& c : {Case{0, 0}, Case{1, 62}, Case{2, 30}, Case{3, 14}, Case{4, 6}}) {
        paintSetGridMode(c.mode);
        int n = 0;
        for (int i = 0; i < d.lineCount; i++) n += d.lines[i]->visible;
        EXPECT_EQ(n, c.shownLines) << "mode " << int(c.mode);
        EXPECT_EQ(d.border[0]->visible, c.mode != 0);
    }
    // Column boundary 4 (line 3) lies on canvas pixel 4's left edge.
    paintSetGridMode(3);
    const PaintPoint four{4, 0};
    PaintPoint s;
    paintCanvasToScreen(&four, &s);
    // Line i is boundary i + 1, with the rows after the 31 columns. At zoom 3 the canvas is 256
    // wide around (-104, -76): left -232, top -204, bottom 52, and boundary 4 stands at -104 + (4
    // - 16) * 8 = -200.
    EXPECT_FLOAT_EQ(d.lines[3]->vertices[0].x, float(s.x));
    EXPECT_FLOAT_EQ(d.lines[3]->vertices[0].y, -204.0f) << "from the canvas's top";
    EXPECT_FLOAT_EQ(d.lines[3]->vertices[1].y, 52.0f) << "to its bottom";
    EXPECT_FLOAT_EQ(d.lines[31 + 3]->vertices[0].x, -232.0f) << "a row boundary from the left edge";
    EXPECT_FLOAT_EQ(d.lines[31 + 3]->vertices[0].y, float((4 - 16) * 8 - 76));
    EXPECT_TRUE(d.lines[3]->visible);
    EXPECT_FALSE(d.lines[2]->visible);
    paintSetLayerVisible(PAINT_LAYER_MASK, 1);
    EXPECT_EQ(d.layers[PAINT_LAYER_MASK].sprite->visible, 1);
}

TEST_F(PaintEngineTest, TheCursorIsTestedAgainstTheCanvasAndTheClip) {
    ASSERT_TRUE(c9PaintOpen(2));
    c9PaintCursorAt(31, 0);
    EXPECT_TRUE(paintCursorInCanvas());
    EXPECT_TRUE(paintCursorInClip());
    PaintPoint s, c;
    paintGetCursorScreen(&s);
    paintGetCursorCanvas(&c);
    EXPECT_EQ(s.x, -176 + 31 * 4);
    EXPECT_EQ(c.x, 31);
    c9PaintCursorAt(32, 0);
    EXPECT_FALSE(paintCursorInCanvas());
    c9PaintCursorAt(0, -1);
    EXPECT_FALSE(paintCursorInCanvas());
    PaintPoint a{4, 4}, b{8, 8};
    ovlViewSetClip(&a, &b);
    c9PaintCursorAt(3, 5);
    EXPECT_TRUE(paintCursorInCanvas());
    EXPECT_FALSE(paintCursorInClip());
    c9PaintCursorAt(8, 8);
    EXPECT_TRUE(paintCursorInClip());
    // The clip from two screen points.
    const PaintPoint sa{-176 + 40, -136 + 8}, sb{-176, -136 + 4 * 40};
    // The zoom-2 view starts at (-176, -136) with 4 screen pixels to a canvas pixel, so sa is (10,
    // 2) and sb is (0, 40). Row 40 is clamped to 31 and the x values are put in order.
    paintSetClipScreen(&sa, &sb);
    paintGetClip(&a, &b);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 2);
    EXPECT_EQ(b.x, 10);
    EXPECT_EQ(b.y, 31);
}

// Alpha is halved on the way in and doubled on the way out, with 255 as the exception: it becomes
// 128, not 127, and 128 comes back as 255. Odd values below that lose their low bit, so 1 goes in
// as 0 and stays 0.
TEST(PaintAlpha, OutsideOpaqueIsTheEnginesOneHundredAndTwentyEight) {
    struct Case {
        uint8_t outside, inside, back;
    };
    for (const Case& c : {Case{255, 128, 255}, Case{100, 50, 100}, Case{0, 0, 0}, Case{254, 127, 254},
                          Case{1, 0, 0}}) {
        EXPECT_EQ(paintAlphaIn(c.outside), c.inside) << int(c.outside);
        EXPECT_EQ(paintAlphaOut(c.inside), c.back) << int(c.outside);
    }
}

}  // namespace
