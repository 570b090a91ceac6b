// The paint canvas's tools driven as the edit screen drives them: through
// their slots, the cursor and a frame at a time. The palette, the pen, the
// shapes, the fill, the undo, and the selection's rotate, copy, move, flip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/memory.h"
#include "support/paintcanvas.h"
#include "support/reset.h"
#include "ui/drawlayer.h"
#include "ui/paint.h"

namespace {

// Runs the drawing tools a frame at a time on a 32 x 32 canvas opened at zoom 2 and compares the
// canvas, mask and palettes with expected values, many of them pictures written out as text. A
// test usually turns a tool's slot on, places the cursor, calls the tool's press, release or
// command function, and then runs paintFrame, in which the slot does its work. The colour helpers
// run a frame of their own, so tools already switched on advance with them. PaintSelection builds
// on this fixture and adds a small numbered block for the rotate and clip tools.
class PaintTools : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprReset2D();
        paintReset();
        ASSERT_TRUE(c9PaintOpen(2));
    }
    void TearDown() override { paintFreeAll(); }

    // Rows of the canvas (or the mask) as text: '.' for the value 'bg', else
    // the index as a hexadecimal digit.
    static std::vector<std::string> rows(const uint8_t* px, int x0, int y0, int x1, int y1, uint8_t bg) {
        // Cuts the box out of a buffer that is C9_PAINT_SIDE pixels wide, both corners included. v
        // & 15 keeps the low digit, so index 20 would print as 4: the pictures are unambiguous for
        // indexes up to 15.
        std::vector<std::string> out;
        for (int y = y0; y <= y1; y++) {
            std::string r;
            for (int x = x0; x <= x1; x++) {
                const uint8_t v = px[y * C9_PAINT_SIDE + x];
                r += v == bg ? '.' : "0123456789abcdef"[v & 15];
            }
            out.push_back(r);
        }
        return out;
    }
    static std::vector<std::string> canvasRows(int x0, int y0, int x1, int y1) {
        return rows(paintTexPixels(PAINT_TEX_CANVAS), x0, y0, x1, y1, 1);
    }
    static int countCanvas(uint8_t index) {
        int n = 0;
        for (uint32_t k = 0; k < paintTexByteSize(PAINT_TEX_CANVAS); k++) n += paintTexPixels(PAINT_TEX_CANVAS)[k] == index;
        return n;
    }
    // paintFrame runs the other active slots too, not just the palette.
    // ThePenStopsOnlyAfterItIsReleased relies on that: its first stamp is made by the frame inside
    // selectColour(6).
    static void selectColour(uint8_t index) {
        paintSlotRequest(PAINT_SLOT_PALETTE, 1);
        paintPalSelect(index);
        paintFrame();
    }
    static void setColour(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
        const uint8_t rgba[4] = {r, g, b, 255};
        paintSlotRequest(PAINT_SLOT_PALETTE, 1);
        paintPalSetColour(index, rgba);
        paintFrame();
    }
};

// --- the palette ---

TEST_F(PaintTools, AGradientFillsTheEntriesBetweenItsEndsByTruncatedSteps) {
    setColour(2, 0, 0, 0);
    setColour(6, 255, 255, 255);
    paintPalGradientCmd();
    paintFrame();
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_PALETTE), PAINT_PAL_GRADIENT) << "waits for both ends";
    paintPalRangeStart(2);
    paintPalRangeEnd(2);  // the start again: ignored
    paintFrame();
    EXPECT_EQ(paintPal.rangeState, 1u);
    paintPalRangeEnd(6);
    paintFrame();
    const uint8_t* canvas = paintTexPalette(PAINT_TEX_CANVAS);
    const uint8_t* swatch = paintTexPalette(PAINT_TEX_SWATCH);
    // Truncation falls on the finished value, not on the step: 255 * 1 / 4 = 63.75 gives 63 and
    // 255 * 2 / 4 = 127.5 gives 127. Adding up a step already cut to 63 would give 126 and 189
    // instead.
    const uint8_t expected[5] = {0, 63, 127, 191, 255};
    for (int i = 2; i <= 6; i++)
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(canvas[4 * i + k], expected[i - 2]) << "entry " << i;
            EXPECT_EQ(swatch[4 * i + k], expected[i - 2]) << "entry " << i;
        }
    EXPECT_EQ(canvas[4 * 4 + 3], 128);
    EXPECT_EQ(paintPalGetSelected(), 6) << "the selection ends on the end entry";
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_PALETTE), 0u);
    EXPECT_EQ(paintPal.rangeState, 0u);

    // Downwards: from 12 (orange-ish) to 8 fills 11, 10, 9 from 12's side.
    setColour(12, 200, 100, 40);
    setColour(8, 0, 0, 0);
    paintPalGradientCmd();
    paintPalRangeStart(12);
    paintPalRangeEnd(8);
    paintFrame();
    const uint8_t down[3][3] = {{150, 75, 30}, {100, 50, 20}, {50, 25, 10}};
    for (int i = 11; i >= 9; i--)
        for (int k = 0; k < 3; k++) EXPECT_EQ(canvas[4 * i + k], down[11 - i][k]) << "entry " << i;
    EXPECT_EQ(canvas[4 * 12], 200);
    EXPECT_EQ(paintPalGetSelected(), 8);
}

// Cancel undoes one stage at a time: a chosen start first (rangeState 1 to 0, command kept), then
// the command itself. With both ends chosen the gradient is ready for the next frame and cancel
// leaves it alone.
TEST_F(PaintTools, AGradientCanBeCancelledStepByStep) {
    paintSlotRequest(PAINT_SLOT_PALETTE, 1);
    paintPalGradientCmd();
    paintPalRangeStart(20);
    EXPECT_EQ(paintPal.rangeStart, 15) << "clamped into the range";
    paintPalRangeStart(3);  // only while no end is chosen
    EXPECT_EQ(paintPal.rangeStart, 15);
    paintPalRangeCancel();
    EXPECT_EQ(paintPal.rangeState, 0u);
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_PALETTE), PAINT_PAL_GRADIENT);
    paintPalRangeCancel();
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_PALETTE), 0u) << "the second cancel drops the gradient";
    paintPalGradientCmd();
    paintPalRangeStart(2);
    paintPalRangeEnd(4);
    paintPalRangeCancel();  // both ends chosen: nothing
    EXPECT_EQ(paintPal.rangeState, 2u);
}

// The sort moves palette entries, so it has to renumber the pixels to keep the picture's colours.
// Here blue goes from 4 to 1, red from 3 and 9 to 2, and cream from 1 to 3. Pixels outside the
// range, such as 20, keep their index because their entry does not move.
TEST_F(PaintTools, SortingPutsTheUsedColoursFirstAndMergesDuplicates) {
    // Entries 3 and 9 share one red, both used; blue (4) only in the first
    // pixel, cream (1, the range's first entry) only in the fourth.
    c9PaintFill(0, 0, 31, 31, 3);
    c9PaintFill(0, 0, 0, 0, 4);
    c9PaintFill(1, 0, 1, 0, 9);
    c9PaintFill(2, 0, 2, 0, 20);  // outside the range: stays
    c9PaintFill(3, 0, 3, 0, 1);
    paintSlotRequest(PAINT_SLOT_PALETTE, 1);
    paintPalSortCmd();
    paintFrame();
    // Used: blue, red and cream, sorted by bytes.
    EXPECT_EQ(paintPalUsedCount(), 3);
    const uint8_t* pal = paintTexPalette(PAINT_TEX_CANVAS);
    const uint8_t* sw = paintTexPalette(PAINT_TEX_SWATCH);
    EXPECT_EQ(std::memcmp(pal + 4, c9PaintColours[4], 4), 0) << "blue first";
    EXPECT_EQ(std::memcmp(pal + 8, c9PaintColours[3], 4), 0) << "then red";
    EXPECT_EQ(std::memcmp(pal + 12, c9PaintColours[1], 4), 0) << "then cream";
    EXPECT_EQ(std::memcmp(pal + 4, sw + 4, 4 * 15), 0) << "both palettes alike over the range";
    EXPECT_EQ(c9PaintPixel(5, 5), 2);
    EXPECT_EQ(c9PaintPixel(0, 0), 1);
    EXPECT_EQ(c9PaintPixel(1, 0), 2) << "the duplicate's pixels join the first red";
    EXPECT_EQ(c9PaintPixel(2, 0), 20);
    EXPECT_EQ(c9PaintPixel(3, 0), 3);
    // The rest in byte order, the spare red among them behind the used ones.
    int reds = 0;
    // Entries 4 to 15 hold the unused colours. Merging takes one red for the used block and leaves
    // the other here, so the range still has its 15 entries and exactly one red is counted.
    for (int i = 4; i <= 15; i++) {
        reds += std::memcmp(pal + 4 * i, c9PaintColours[3], 4) == 0;
        if (i > 4) {
            EXPECT_LE(std::memcmp(pal + 4 * (i - 1), pal + 4 * i, 4), 0) << "entry " << i;
        }
    }
    EXPECT_EQ(reds, 1);
    EXPECT_EQ(std::memcmp(pal + 16, c9PaintColours[14], 4), 0) << "black leads the unused";
}

TEST_F(PaintTools, ColoursPassInAndOutWithTheAlphaRule) {
    const uint8_t two[8] = {10, 20, 30, 255, 40, 50, 60, 100};
    paintSlotRequest(PAINT_SLOT_PALETTE, 1);
    // Index 0 lies below the range and is raised to 1; the run moves with it, so the two colours
    // land in entries 1 and 2.
    paintPalSetColours(0, 2, two);  // index clamped to the range's first
    EXPECT_EQ(paintPalGetSelected(), 1);
    paintFrame();
    const uint8_t* pal = paintTexPalette(PAINT_TEX_CANVAS);
    EXPECT_EQ(pal[4 * 1 + 3], 128);
    EXPECT_EQ(pal[4 * 2 + 3], 50);
    EXPECT_EQ(pal[4 * 2], 40);
    uint8_t out[8] = {};
    paintPalGetColours(1, 2, out);
    EXPECT_EQ(std::memcmp(out, two, 8), 0);
    paintPalGetSelectedColour(out);
    EXPECT_EQ(out[3], 255);
    EXPECT_EQ(paintTex[PAINT_TEX_SWATCH].dirty, 0) << "uploaded in the same frame";
    EXPECT_EQ(paintPal.tempCount, 0) << "the run is used up";
    // A run longer than the range is cut to it, and never passes entry 255.
    std::vector<uint8_t> many(4 * 40, 9);
    // The 40 entries are cut to the range's 15, but the start stays at 15, so the run fills
    // entries 15 to 29. Entry 30 shows where it stops.
    paintPalSetColours(15, 40, many.data());
    EXPECT_EQ(paintPal.tempCount, 15);
    paintFrame();
    EXPECT_EQ(pal[4 * 29], 9);
    EXPECT_EQ(pal[4 * 30], 0);
    // Reading past entry 255 stops there.
    uint8_t last[8];
    std::memset(last, 0xee, sizeof last);
    paintPalGetColours(255, 2, last);
    EXPECT_EQ(last[4], 0xee);
    EXPECT_EQ(last[7], 0xee);
    paintPalSetColours(3, 0, two);  // nothing
    paintPalSetColours(3, 1, nullptr);
    EXPECT_EQ(paintPalGetSelected(), 15);
}

TEST_F(PaintTools, PickingAColourOffTheCanvasGivesNone) {
    c9PaintFill(3, 4, 3, 4, 7);
    c9PaintCursorAt(3, 4);
    EXPECT_EQ(paintPickColour(), 7);
    c9PaintCursorAt(-1, 4);
    EXPECT_EQ(paintPickColour(), 0);
    c9PaintCursorAt(3, 32);
    EXPECT_EQ(paintPickColour(), 0);
}

// --- the pen ---

TEST_F(PaintTools, EachBrushStampsItsShapeInsideTheClip) {
    struct Case {
        uint8_t brush;
        int x, y;
        int painted;
    };
    // In the middle, then at the corner, where only the part inside shows.
    const Case cases[] = {{0, 10, 10, 1}, {1, 10, 10, 9}, {2, 10, 10, 21}, {3, 10, 10, 0}, {2, 0, 0, 8},
                          {1, 31, 31, 4}, {2, 31, 10, 13}};
    // Brush 0 is one pixel, 1 is 3 x 3 and 2 is 5 x 5 without its corners, 25 - 4 = 21; 3 is no
    // brush and paints nothing. At (0, 0) brush 2 shows a 3 x 3 quarter less one corner, 8, and at
    // (31, 10) three of its columns, 3 + 5 + 5 = 13.
    for (const Case& c : cases) {
        c9PaintFill(0, 0, 31, 31, 1);
        selectColour(5);
        paintSlotRequest(PAINT_SLOT_PEN, 1);
        paintPenSetBrush(c.brush);
        paintPenSetDown(1);
        c9PaintCursorAt(c.x, c.y);
        paintFrame();
        EXPECT_EQ(countCanvas(5), c.painted) << "brush " << int(c.brush) << " at " << c.x << ", " << c.y;
        // A brush cannot be changed while the pen is busy, so the pen is released and given a
        // frame before the next case picks its brush.
        paintPenSetDown(0);
        paintPenRelease();
        paintFrame();
    }
    c9PaintFill(0, 0, 31, 31, 1);
    paintPenSetBrush(2);
    paintPenSetDown(1);
    c9PaintCursorAt(2, 2);
    paintFrame();
    EXPECT_EQ(canvasRows(0, 0, 4, 4), (std::vector<std::string>{".555.", "55555", "55555", "55555", ".555."}));
    // A clip cuts the stamp; a cursor outside the clip paints nothing.
    c9PaintFill(0, 0, 31, 31, 1);
    PaintPoint a{2, 2}, b{20, 20};
    ovlViewSetClip(&a, &b);
    paintFrame();
    EXPECT_EQ(canvasRows(0, 0, 4, 4), (std::vector<std::string>{".....", ".....", "..555", "..555", "..55."}));
    c9PaintFill(0, 0, 31, 31, 1);
    // From (1, 1) the 5 x 5 stamp would reach into the clip, which starts at (2, 2). It is the
    // cursor's own pixel that has to be inside.
    c9PaintCursorAt(1, 1);
    paintFrame();
    EXPECT_EQ(countCanvas(5), 0);
}

TEST_F(PaintTools, ThePenStopsOnlyAfterItIsReleased) {
    paintSlotRequest(PAINT_SLOT_PEN, 1);
    paintPenSetBrush(1);
    paintPenSetBrush(2);  // busy: refused
    EXPECT_EQ(paintPen.brush, 1);
    // The stop request arrives while the pen has a command pending, so the state stays 1.
    // paintPenRelease is what ends the command, and the frame after it lets the state fall to 0.
    paintSlotRequest(PAINT_SLOT_PEN, 0);
    paintPenSetDown(1);
    c9PaintCursorAt(5, 5);
    selectColour(6);
    EXPECT_EQ(countCanvas(6), 9) << "still drawing until released";
    paintPenRelease();
    paintFrame();
    EXPECT_EQ(paintSlots[PAINT_SLOT_PEN].state, 0);
    c9PaintCursorAt(20, 20);
    paintFrame();
    EXPECT_EQ(countCanvas(6), 9);
}

// --- the shapes ---

TEST_F(PaintTools, ShapesDrawTheirOutlinesAndFills) {
    struct Case {
        uint8_t kind;
        PaintPoint a, b;
        std::vector<std::string> picture;  // the box a..b of the mask
    };
    // The box corners are inclusive and may come in either order. A span splits into a radius and
    // a parity: 10 - 2 = 8 gives radius 4 and parity 0, while 11 - 2 = 9 gives radius 4 and parity
    // 1, and the right half moves over by that one. A span of 1 leaves no radius, and such a box
    // is drawn as a rectangle.
    const Case cases[] = {
        {PAINT_ELLIPSE, {2, 3}, {10, 7},
         {".xxxxxxx.", "x.......x", "x.......x", "x.......x", ".xxxxxxx."}},
        // One column wider: the right half one pixel over.
        {PAINT_ELLIPSE, {2, 3}, {11, 7},
         {".xxxxxxxx.", "x........x", "x........x", "x........x", ".xxxxxxxx."}},
        {PAINT_ELLIPSE_FILLED, {10, 7}, {2, 3},
         {".xxxxxxx.", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", ".xxxxxxx."}},
        {PAINT_ELLIPSE, {2, 2}, {12, 12},
         {"..xxxxxxx..", ".x.......x.", "x.........x", "x.........x", "x.........x", "x.........x",
          "x.........x", "x.........x", "x.........x", ".x.......x.", "..xxxxxxx.."}},
        // One pixel wide: the rectangle, not an ellipse.
        {PAINT_ELLIPSE, {4, 2}, {5, 6}, {"xx", "xx", "xx", "xx", "xx"}},
        {PAINT_ELLIPSE, {4, 2}, {9, 3}, {"xxxxxx", "xxxxxx"}},
        {PAINT_RECTANGLE, {3, 3}, {7, 6}, {"xxxxx", "x...x", "x...x", "xxxxx"}},
        {PAINT_RECTANGLE, {0, 0}, {3, 2}, {"xxxx", "x..x", "xxxx"}},  // on the canvas's first row
        {PAINT_RECTANGLE_FILLED, {7, 6}, {3, 3}, {"xxxxx", "xxxxx", "xxxxx", "xxxxx"}},
    };
    uint8_t* mask = paintTexPixels(PAINT_TEX_MASK);
    for (const Case& c : cases) {
        std::memset(mask, 0, paintTexByteSize(PAINT_TEX_MASK));
        paintShapeDraw(c.kind, c.a, c.b);
        const int x0 = std::min(c.a.x, c.b.x), y0 = std::min(c.a.y, c.b.y);
        const int x1 = std::max(c.a.x, c.b.x), y1 = std::max(c.a.y, c.b.y);
        std::vector<std::string> got = rows(mask, x0, y0, x1, y1, 0);
        // Shapes are drawn with mask index 2. Any other value would stay a digit here and fail the
        // comparison.
        for (std::string& r : got)
            for (char& ch : r) ch = ch == '2' ? 'x' : ch;
        EXPECT_EQ(got, c.picture) << "kind " << int(c.kind) << " from " << c.a.x << ", " << c.a.y;
        int outside = 0;
        for (int y = 0; y < C9_PAINT_SIDE; y++)
            for (int x = 0; x < C9_PAINT_SIDE; x++)
                outside += mask[y * C9_PAINT_SIDE + x] && (x < x0 || x > x1 || y < y0 || y > y1);
        EXPECT_EQ(outside, 0) << "kind " << int(c.kind);
    }
    std::memset(mask, 0, paintTexByteSize(PAINT_TEX_MASK));
    paintShapeDraw(PAINT_ELLIPSE, PaintPoint{2, 3}, PaintPoint{10, 7});
    EXPECT_EQ(paintShape.radiusX, 4);
    EXPECT_EQ(paintShape.radiusY, 2);
    EXPECT_EQ(paintShape.parityX, 0);
    EXPECT_EQ(paintShape.parityY, 0);
    paintShapeDraw(PAINT_ELLIPSE, PaintPoint{2, 3}, PaintPoint{11, 7});
    EXPECT_EQ(paintShape.parityX, 1);
}

TEST_F(PaintTools, AShapeStaysInsideTheClipAndTheCanvas) {
    PaintPoint a{0, 0}, b{5, 31};
    ovlViewSetClip(&a, &b);
    uint8_t* mask = paintTexPixels(PAINT_TEX_MASK);
    // The box runs from -6 to 12, so the centre is (3, 3) and much of the ellipse falls off the
    // canvas or past column 5. A write that skipped the test would land in another row: (-1, 4) is
    // the same byte as (31, 3).
    paintShapeDraw(PAINT_ELLIPSE_FILLED, PaintPoint{-6, -6}, PaintPoint{12, 12});
    int n = 0;
    for (int y = 0; y < C9_PAINT_SIDE; y++)
        for (int x = 0; x < C9_PAINT_SIDE; x++) {
            n += mask[y * C9_PAINT_SIDE + x] != 0;
            if (x > 5) {
                EXPECT_EQ(mask[y * C9_PAINT_SIDE + x], 0) << x << ", " << y;
            }
        }
    EXPECT_GT(n, 20) << "the part inside is filled";
    EXPECT_EQ(mask[3 * C9_PAINT_SIDE + 3], 2);
}

TEST_F(PaintTools, AShapeIsPreviewedPulsingAndCommittedAsLastSeen) {
    selectColour(4);
    paintSlotRequest(PAINT_SLOT_SHAPE, 1);
    paintShapeSetKind(PAINT_ELLIPSE);
    paintShapeSetKind(PAINT_RECTANGLE);  // armed already: refused
    EXPECT_EQ(paintShape.kind, PAINT_ELLIPSE);
    c9PaintCursorAt(2, 3);
    paintShapePress();
    EXPECT_EQ(paintDisplay.layers[PAINT_LAYER_MASK].visible, 1);
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_SHAPE), PAINT_SHAPE_DRAGGING);
    // Entry 2 of the mask's palette, at four bytes an entry, is the grey the shape is drawn with.
    // The pulse changes this colour while the mask's pixels keep index 2.
    const uint8_t* grey = paintTexPalette(PAINT_TEX_MASK) + 8;
    for (int frame = 0; frame < 3; frame++) {
        c9PaintCursorAt(20 + frame, 20);
        paintFrame();
        EXPECT_EQ(grey[0], 2 * frame) << "the grey rises by 2 a frame";
    }
    EXPECT_EQ(paintShape.end.x, 22);
    EXPECT_EQ(countCanvas(4), 0) << "a preview paints only the mask";
    // Copied before the release, since committing wipes the mask. It holds the shape of the last
    // frame, the one ending at (22, 20).
    std::vector<uint8_t> previewed(paintTexPixels(PAINT_TEX_MASK), paintTexPixels(PAINT_TEX_MASK) + 1024);
    // Released elsewhere: the shape last previewed is the one painted.
    c9PaintCursorAt(28, 28);
    paintShapeRelease();
    paintFrame();
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_SHAPE), 0u);
    EXPECT_EQ(paintDisplay.layers[PAINT_LAYER_MASK].visible, 0);
    int painted = 0, differ = 0;
    for (int k = 0; k < 1024; k++) {
        painted += paintTexPixels(PAINT_TEX_CANVAS)[k] == 4;
        differ += (paintTexPixels(PAINT_TEX_CANVAS)[k] == 4) != (previewed[k] != 0);
        EXPECT_EQ(paintTexPixels(PAINT_TEX_MASK)[k], 0);
    }
    EXPECT_GT(painted, 40);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(grey[0], 0);
    EXPECT_EQ(paintShape.pulse, 0);
}

TEST_F(PaintTools, ThePulseTurnsAtEitherEnd) {
    paintSlotRequest(PAINT_SLOT_SHAPE, 1);
    paintShapeSetKind(PAINT_RECTANGLE);
    c9PaintCursorAt(2, 2);
    paintShapePress();
    const uint8_t* grey = paintTexPalette(PAINT_TEX_MASK) + 8;
    int top = 0, topFrame = -1, blacks = 0;
    // Frame f shows 2 * f up to 254 at frame 127, then 255 at 128. Going down it reaches 1 at
    // frame 255 and 0 at 256, so black is seen twice, at frames 0 and 256. Frame 299 is 43 steps
    // up again, which is 86.
    for (int frame = 0; frame < 300; frame++) {
        paintFrame();
        if (grey[0] > top) top = grey[0], topFrame = frame;
        blacks += grey[0] == 0;
        ASSERT_GE(paintShape.pulse, 0);
        ASSERT_LE(paintShape.pulse, 255);
    }
    // Up by 2 to 254, held at 255, down by 2 to 1, held at 0, up again.
    EXPECT_EQ(top, 255);
    EXPECT_EQ(topFrame, 128);
    EXPECT_EQ(blacks, 2);
    EXPECT_EQ(grey[0], 86);
    EXPECT_EQ(paintShape.pulseStep, 2);
}

// paintShapeBack goes down one stage a call, from dragging to armed to idle, and stays at idle. A
// release counts only while dragging, so it leaves the armed state as it is.
TEST_F(PaintTools, StepsBackFromDraggingToArmedToIdle) {
    paintSlotRequest(PAINT_SLOT_SHAPE, 1);
    paintShapeSetKind(PAINT_RECTANGLE_FILLED);
    c9PaintCursorAt(2, 2);
    paintShapePress();
    c9PaintCursorAt(6, 6);
    paintFrame();
    paintShapeBack();
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_SHAPE), PAINT_SHAPE_ARMED);
    paintFrame();
    int left = 0;
    for (int k = 0; k < 1024; k++) left += paintTexPixels(PAINT_TEX_MASK)[k];
    EXPECT_EQ(left, 0) << "the preview went with the drag";
    paintShapeRelease();  // not dragging: nothing
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_SHAPE), PAINT_SHAPE_ARMED);
    paintShapeBack();
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_SHAPE), PAINT_SHAPE_IDLE);
    paintShapeBack();
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_SHAPE), PAINT_SHAPE_IDLE);
    paintShapeSetKind(7);  // no such shape
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_SHAPE), PAINT_SHAPE_IDLE);
}

// --- the fill ---

TEST_F(PaintTools, TheFillLeaksThroughNoDiagonalGap) {
    // A diagonal of 2 from corner to corner splits the canvas.
    for (int i = 0; i < C9_PAINT_SIDE; i++) c9PaintFill(i, i, i, i, 2);
    // The fill goes to the four side neighbours. (1, 0) and (0, 1) touch only at a corner, so the
    // diagonal of 2s holds and the 32 * 31 / 2 = 496 pixels above it are painted.
    selectColour(5);
    paintSlotRequest(PAINT_SLOT_FILL, 1);
    c9PaintCursorAt(20, 3);
    paintFillStart();
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_FILL), PAINT_FILL_RUN);
    paintFrame();
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_FILL), 0u);
    EXPECT_EQ(countCanvas(5), 32 * 31 / 2) << "the upper triangle only";
    EXPECT_EQ(c9PaintPixel(31, 0), 5);
    EXPECT_EQ(c9PaintPixel(0, 31), 1);
    EXPECT_EQ(c9PaintPixel(1, 0), 5);
    EXPECT_EQ(c9PaintPixel(0, 1), 1);
}

// Pixels are matched by the colour their entry holds, not by index. The region is ten rows of the
// eight columns the clip leaves, 8 * 10 = 80, with the four 9s counted in.
TEST_F(PaintTools, TheFillTakesColoursByValueAndStaysInTheClip) {
    // Entry 9 holds entry 3's red: a 3 region with 9 inside is one colour.
    c9PaintFill(0, 0, 9, 9, 3);
    c9PaintFill(4, 4, 5, 5, 9);
    c9PaintFill(10, 0, 10, 9, 2);
    PaintPoint a{0, 0}, b{7, 31};
    ovlViewSetClip(&a, &b);
    selectColour(6);
    paintSlotRequest(PAINT_SLOT_FILL, 1);
    c9PaintCursorAt(1, 1);
    paintFillStart();
    paintFrame();
    EXPECT_EQ(c9PaintPixel(4, 4), 6) << "the same red under another index";
    EXPECT_EQ(c9PaintPixel(7, 9), 6);
    EXPECT_EQ(c9PaintPixel(8, 0), 3) << "past the clip";
    EXPECT_EQ(c9PaintPixel(1, 10), 1) << "another colour";
    EXPECT_EQ(countCanvas(6), 80);
    EXPECT_EQ(paintTex[PAINT_TEX_CANVAS].dirty, 0) << "marked and uploaded";
    // A fill of the colour already there does nothing; so does one off the canvas.
    c9PaintCursorAt(1, 1);
    paintFillStart();
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_FILL), 0u);
    selectColour(9);
    c9PaintCursorAt(8, 0);  // red 3 under red 9: equal colours
    paintFillStart();
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_FILL), 0u);
    c9PaintCursorAt(40, 0);
    // A marker value: a start that went ahead would put the cursor's pixel, (40, 0), here.
    paintFill.seed = PaintPoint{0, 0};
    paintFillStart();
    EXPECT_EQ(paintFill.seed.x, 0) << "off the canvas: not started";
}

// --- the undo ---

TEST_F(PaintTools, TwoUndosInARowSwapBack) {
    paintSlotRequest(PAINT_SLOT_UNDO, 1);
    // A snapshot of the 6s is saved first, then the live canvas gets 7s and a changed entry 7.
    // Swap exchanges live and snapshot, pixels and palette both, which is why a second swap brings
    // the 7s back.
    c9PaintFill(0, 0, 3, 3, 6);
    paintUndoPost(PAINT_UNDO_SAVE);
    paintFrame();
    c9PaintFill(0, 0, 3, 3, 7);
    setColour(7, 1, 2, 3);
    paintUndoPost(PAINT_UNDO_SWAP);
    paintFrame();
    EXPECT_EQ(c9PaintPixel(2, 2), 6) << "undone";
    EXPECT_EQ(paintTexPalette(PAINT_TEX_CANVAS)[4 * 7], c9PaintColours[7][0]);
    EXPECT_EQ(paintTexPalette(PAINT_TEX_SWATCH)[4 * 7], c9PaintColours[7][0]) << "the swatch follows";
    // Past the editable range the swatch keeps its own colours.
    paintTexPalette(PAINT_TEX_CANVAS)[4 * 20] = 99;
    paintUndoPost(PAINT_UNDO_SWAP);
    paintFrame();
    EXPECT_EQ(c9PaintPixel(2, 2), 7) << "redone";
    EXPECT_EQ(paintTexPalette(PAINT_TEX_SWATCH)[4 * 20], 0);
    EXPECT_EQ(paintTexPalette(PAINT_TEX_SWATCH)[4 * 7], 1);
    // Restore takes the snapshot without keeping the live picture.
    paintUndoPost(PAINT_UNDO_RESTORE);
    paintFrame();
    EXPECT_EQ(c9PaintPixel(2, 2), 6);
    // A second restore gives 6 again, where a second swap would have brought back the other
    // picture: restore copies one way.
    paintUndoPost(PAINT_UNDO_RESTORE);
    paintFrame();
    EXPECT_EQ(c9PaintPixel(2, 2), 6);
    paintUndoPost(PAINT_UNDO_CLEAR);
    paintFrame();
    paintUndoPost(PAINT_UNDO_RESTORE);
    paintFrame();
    EXPECT_EQ(c9PaintPixel(2, 2), 0) << "cleared buffers restore nothing but zeros";
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_UNDO), 0u);
}

// --- rotate, copy, move and flip ---

class PaintSelection : public PaintTools {
protected:
    // The base comes first because it opens the canvas the block is painted into. Background 14
    // prints as 'e', which no block pixel uses, so the ground a lifted block leaves behind stands
    // out from the untouched '.' around it. The block reads 2345 over 6789.
    void SetUp() override {
        PaintTools::SetUp();
        paintSetBackground(14);
        // A 4 x 2 block, every pixel its own index, at (10, 10)-(13, 11).
        for (int r = 0; r < 2; r++)
            for (int c = 0; c < 4; c++) c9PaintFill(10 + c, 10 + r, 10 + c, 10 + r, uint8_t(2 + r * 4 + c));
    }
    // Press and release are passed in so that the rotate and the clip tools share one drag. No
    // frame runs here, so the caller still has to run one to see the block drawn.
    static void dragSelection(void (*press)(), void (*release)(), int x0, int y0, int x1, int y1) {
        c9PaintCursorAt(x0, y0);
        press();
        c9PaintCursorAt(x1, y1);
        release();
    }
};

TEST_F(PaintSelection, AQuarterTurnOfAFourByTwoBlockLandsOnTheTurnedRectangle) {
    paintSlotRequest(PAINT_SLOT_ROTATE, 1);
    // The drag goes from the lower right to the upper left, so the selection has to be put in
    // order. The second press at (12, 10) must not move the start, or the block would lose a
    // column and a row.
    c9PaintCursorAt(13, 11);
    paintRotPress();
    c9PaintCursorAt(12, 10);
    paintRotPress();  // dragging: the start stays
    c9PaintCursorAt(10, 10);
    paintRotRelease();
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_ROTATE), PAINT_SEL_LIFTED);
    const std::vector<std::string> before = canvasRows(8, 8, 15, 13);
    paintFrame();
    EXPECT_EQ(canvasRows(8, 8, 15, 13), before) << "rotation 0 leaves the canvas as it was";
    struct Case {
        uint8_t rotation;
        std::vector<std::string> picture;  // canvas (8, 8)-(15, 13)
        PaintPoint placed0, placed1;
    };
    // Rotation 2 turns the top row 2345 into the left column read upwards, 3 into the right column
    // read downwards, and 1 is half a turn. The block turns about (10 + 4 / 2, 10 + 2 / 2) = (12,
    // 11), so the 2 x 4 result starts at (12 - 1, 11 - 2) = (11, 9). An 'e' marks the old place
    // where the turned block does not cover it.
    const Case cases[] = {
        {2, {"........", "...59...", "..e48e..", "..e37e..", "...26...", "........"}, {11, 9}, {12, 12}},
        {3, {"........", "...62...", "..e73e..", "..e84e..", "...95...", "........"}, {11, 9}, {12, 12}},
        {1, {"........", "........", "..9876..", "..5432..", "........", "........"}, {10, 10}, {13, 11}},
        {0, {"........", "........", "..2345..", "..6789..", "........", "........"}, {10, 10}, {13, 11}},
    };
    // The rotations are absolute and start from the lifted pixels, not from the last picture:
    // going from 2 to 3 still shows a single quarter turn. What an earlier turn covered, such as
    // (11, 9) before rotation 1, returns to the canvas's own colour.
    for (const Case& c : cases) {
        paintRotSet(c.rotation);
        paintFrame();
        EXPECT_EQ(canvasRows(8, 8, 15, 13), c.picture) << "rotation " << int(c.rotation);
        PaintPoint placed[2];
        paintRotGetPlaced(placed);
        EXPECT_EQ(placed[0].x, c.placed0.x) << int(c.rotation);
        EXPECT_EQ(placed[0].y, c.placed0.y) << int(c.rotation);
        EXPECT_EQ(placed[1].x, c.placed1.x) << int(c.rotation);
        EXPECT_EQ(placed[1].y, c.placed1.y) << int(c.rotation);
    }
    paintRotSet(2);
    paintFrame();
    const std::vector<std::string> turned = canvasRows(8, 8, 15, 13);
    paintRotSet(PAINT_ROT_NONE);  // not a rotation: kept as it was
    paintFrame();
    EXPECT_EQ(canvasRows(8, 8, 15, 13), turned);
    paintRotPress();  // lifted: ignored
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_ROTATE), PAINT_SEL_LIFTED);
    paintRotFinish();
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_ROTATE), PAINT_SEL_IDLE);
    // Finishing gives up the lifted pixels, so a later paintRotSet has nothing to turn and the
    // canvas stays as it is.
    EXPECT_EQ(paintRot.buffer, nullptr);
    paintRotSet(0);
    paintFrame();
    EXPECT_EQ(c9PaintPixel(11, 9), 5) << "the canvas keeps the last turn";
}

TEST_F(PaintSelection, ATurnNearTheEdgePaintsOnlyWhatStaysOnTheCanvas) {
    c9PaintFill(0, 0, 31, 31, 1);
    c9PaintFill(0, 0, 5, 0, 3);
    paintSlotRequest(PAINT_SLOT_ROTATE, 1);
    dragSelection(paintRotPress, paintRotRelease, 0, 0, 5, 0);
    paintRotSet(3);
    paintFrame();
    // 6 x 1 turned about (3, 0): x 3, y -3..2, three of them on the canvas.
    EXPECT_EQ(canvasRows(0, 0, 5, 3), (std::vector<std::string>{"eee3ee", "...3..", "...3..", "......"}));
}

TEST_F(PaintSelection, AMoveFollowsTheCursorAndLeavesTheBackgroundBehind) {
    paintSlotRequest(PAINT_SLOT_CLIP, 1);
    paintClipSetMode(PAINT_CLIP_MOVE);
    dragSelection(paintClipPress, paintClipRelease, 10, 10, 13, 11);
    // The cursor is the block's new top left corner. A move leaves background at the first place
    // and brings the canvas back at places passed through, such as (14, 12), so a frame must not
    // simply paint over the one before.
    c9PaintCursorAt(12, 12);
    paintFrame();
    EXPECT_EQ(canvasRows(10, 10, 15, 13), (std::vector<std::string>{"eeee..", "eeee..", "..2345", "..6789"}));
    c9PaintCursorAt(0, 20);
    paintFrame();
    EXPECT_EQ(canvasRows(0, 20, 4, 21), (std::vector<std::string>{"2345.", "6789."})) << "from the first column";
    // Past the edge: only the part on the canvas.
    c9PaintCursorAt(30, 31);
    paintFrame();
    EXPECT_EQ(canvasRows(28, 30, 31, 31), (std::vector<std::string>{"....", "..23"}));
    EXPECT_EQ(c9PaintPixel(14, 12), 1) << "the earlier place is clean again";
    paintClipPress();  // placed: ignored
    EXPECT_EQ(paintSlotGetCommand(PAINT_SLOT_CLIP), PAINT_SEL_LIFTED);
    paintClipFinish();
    c9PaintCursorAt(0, 0);
    paintFrame();
    EXPECT_EQ(c9PaintPixel(31, 31), 3) << "finished where it was last";
}

TEST_F(PaintSelection, ACopyKeepsTheOriginal) {
    paintSlotRequest(PAINT_SLOT_CLIP, 1);
    paintClipSetMode(PAINT_CLIP_COPY);
    c9PaintCursorAt(10, 10);
    paintClipPress();
    c9PaintCursorAt(12, 11);
    paintClipPress();  // dragging: the start stays
    c9PaintCursorAt(13, 11);
    paintClipRelease();
    // Release turns the inclusive corners into an origin and a size: 13 - 10 + 1 = 4. A start
    // moved to 12 by the second press would give 2.
    EXPECT_EQ(paintClip.x0, 10);
    EXPECT_EQ(paintClip.w, 4);
    c9PaintCursorAt(2, 2);
    paintFrame();
    EXPECT_EQ(canvasRows(1, 1, 6, 4), (std::vector<std::string>{"......", ".2345.", ".6789.", "......"}));
    EXPECT_EQ(canvasRows(10, 10, 13, 11), (std::vector<std::string>{"2345", "6789"}));
}

TEST_F(PaintSelection, FlippingMirrorsTheBlockInPlace) {
    paintSlotRequest(PAINT_SLOT_CLIP, 1);
    paintClipSetMode(PAINT_CLIP_FLIP);
    // If this were remembered, the first case, which toggles nothing, would come out with its rows
    // swapped.
    paintClipToggleFlip(PAINT_FLIP_ROWS);  // not placed yet: ignored
    dragSelection(paintClipPress, paintClipRelease, 10, 10, 13, 11);
    struct Case {
        uint8_t toggle;
        std::vector<std::string> picture;
    };
    // Toggles add up and a second one of the same kind takes the first back: rows, then rows and
    // columns, then columns alone, which gives 5432 over 9876.
    const Case cases[] = {
        {0, {"2345", "6789"}},
        {PAINT_FLIP_ROWS, {"6789", "2345"}},
        {PAINT_FLIP_COLUMNS, {"9876", "5432"}},  // both: half a turn
        {PAINT_FLIP_ROWS, {"5432", "9876"}},
    };
    for (const Case& c : cases) {
        paintClipToggleFlip(c.toggle);
        c9PaintCursorAt(0, 0);  // the cursor does not move a flip
        paintFrame();
        EXPECT_EQ(canvasRows(10, 10, 13, 11), c.picture) << "toggle " << int(c.toggle);
    }
    paintClipFinish();
    EXPECT_EQ(paintClip.flip, 0);
    paintClipSetMode(PAINT_CLIP_MOVE);
    paintClipToggleFlip(PAINT_FLIP_ROWS);  // only in the flip mode
    EXPECT_EQ(paintClip.flip, 0);
}

}  // namespace
