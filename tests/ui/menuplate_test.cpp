// Menu plates, cursors and window frames: the plates' minimum sizes and
// slices, the cursors' kinds, pulses and zoom, the frames' fitting,
// origins and animations.
#include "ui/menuplate.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "runtime/memory.h"
#include "support/reset.h"
#include "ui/cursor.h"
#include "ui/texreg.h"
#include "ui/ui.h"
#include "ui/widget.h"
#include "ui/winframe.h"

namespace {

// Shared ground for the plate, cursor and frame tests. It registers a blank 128x128 image under
// the plate texture's id, so the tests can read slice rectangles and texel words. The image's
// pixels are not compared here.
class Plates : public ::testing::Test {
protected:
    // The order matters: state is reset, memory comes up, then the menu core, and last the
    // texture. The arrays are static, so they outlive this call and start as zeros. The last two
    // values of size are the width and height.
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        static uint8_t pixels[128 * 128];
        static uint8_t palette[256 * 4];
        const int16_t size[4] = {0, 0, 128, 128};
        ASSERT_NE(sprTexCreateFromImage(MN_PLATE_TEXTURE, 2, size, pixels, palette), nullptr);
    }
    // Rebuilds a slice's screen rectangle. Corner positions come four floats to a corner, so c[0],
    // c[1] are the top-left offset and c[12], c[13] the bottom-right one. The sprite's own
    // position is added to the first and the differences give the size.
    static SprRect sliceRect(const MnPlate& p, int n) {
        float pos[4], c[16];
        sprGetPosition(mnPlateSlice(&p, n), pos);
        sprGetCornerPositions(mnPlateSlice(&p, n), c);
        return {pos[0] + c[0], pos[1] + c[1], c[12] - c[0], c[13] - c[1]};
    }
    // Corner 0 is the slice's top-left texel and corner 3 its bottom-right. The words are whole
    // texels, so the tests can compare them with plain integers.
    static void uvCorner(const MnPlate& p, int slice, int corner, uint16_t out[2]) {
        const Sprite2D* s = mnPlateSlice(&p, slice);
        out[0] = sprUvWordU(s->uv[corner].packed);
        out[1] = sprUvWordV(s->uv[corner].packed);
    }
};

// Kind 9 has corners of 14 by 14, so no side may fall below 2 * 14 = 28, and the 10 by 10 asked
// for is raised to that.
TEST_F(Plates, AKind9PlateAsked10By10Is28By28AndItsSlicesTile) {
    MnPlate p{};
    mnPlateCreate(&p, 1, 9);
    ASSERT_EQ(mnPlateKind(&p), 9);
    EXPECT_EQ(p.parts, 9u);
    const SprRect small{5, 6, 10, 10};
    mnPlateSetRect(&p, &small);
    SprRect r;
    ASSERT_NE(mnPlateGetRect(&p, &r), nullptr);
    EXPECT_EQ(r.w, 28.0f);
    EXPECT_EQ(r.h, 28.0f);
    const SprRect big{0, 0, 100, 60};
    mnPlateSetRect(&p, &big);
    struct Case { int slice; SprRect want; };
    // Slices 0 to 3 are the corners (top-left, top-right, bottom-left, bottom-right), 4 and 5 the
    // top and bottom edges, 6 and 7 the left and right edges, 8 the centre. Corners keep 14 by 14
    // and the rest takes what remains: 100 - 28 = 72 wide and 60 - 28 = 32 high.
    const Case cases[] = {{0, {0, 0, 14, 14}},  {1, {86, 0, 14, 14}}, {2, {0, 46, 14, 14}},
                          {3, {86, 46, 14, 14}}, {4, {14, 0, 72, 14}}, {5, {14, 46, 72, 14}},
                          {6, {0, 14, 14, 32}},  {7, {86, 14, 14, 32}}, {8, {14, 14, 72, 32}}};
    for (const Case& c : cases) {
        const SprRect s = sliceRect(p, c.slice);
        EXPECT_EQ(s.x, c.want.x) << c.slice;
        EXPECT_EQ(s.y, c.want.y) << c.slice;
        EXPECT_EQ(s.w, c.want.w) << c.slice;
        EXPECT_EQ(s.h, c.want.h) << c.slice;
    }
    // The one patch is mirrored: the top-right slice starts at the patch's right edge.
    uint16_t uv[2];
    // The patch covers texels 25 to 39 across and 39 to 53 down. Slice 0 begins at its left edge,
    // slice 1 at 39, its right edge, and reads back towards the left.
    uvCorner(p, 0, 0, uv);
    EXPECT_EQ(uv[0], 25);
    EXPECT_EQ(uv[1], 39);
    uvCorner(p, 1, 0, uv);
    EXPECT_EQ(uv[0], 39);
    uvCorner(p, 8, 0, uv);
    EXPECT_EQ(uv[0], 39) << "the centre stretches the patch's last texel";
    EXPECT_EQ(uv[1], 53);
    mnPlateFree(&p);
    EXPECT_EQ(mnPlateKind(&p), 0);
}

// A plate that was just created already reports its smallest size, so no rectangle is set here. In
// each row the patch is as large as one corner: kind 6 runs from 2 to 14 and from 24 to 36, which
// is 12 by 12.
TEST_F(Plates, EachKindsCornerSizeAndPatch) {
    struct Case { int kind, cw, ch, uL, vT, uR, vB; };
    const Case cases[] = {{1, 1, 7, 71, 24, 72, 31},     {2, 7, 7, 62, 24, 69, 31},   {3, 9, 9, 84, 24, 93, 33},
                          {4, 9, 9, 95, 24, 104, 33},    {5, 8, 8, 74, 24, 82, 32},   {6, 12, 12, 2, 24, 14, 36},
                          {7, 12, 12, 17, 24, 29, 36},   {8, 12, 12, 32, 24, 44, 36}, {9, 14, 14, 25, 39, 39, 53},
                          {10, 6, 6, 116, 24, 122, 30},  {11, 10, 10, 95, 3, 105, 13}, {12, 12, 12, 47, 24, 59, 36},
                          {13, 1, 1, 121, 125, 122, 126}, {14, 11, 11, 41, 39, 52, 50}};
    for (const Case& c : cases) {
        MnPlate p{};
        mnPlateCreate(&p, 1, c.kind);
        SprRect r;
        ASSERT_NE(mnPlateGetRect(&p, &r), nullptr) << c.kind;
        // The smallest plate is two corners wide and two high, so kind 6 gives 24 by 24. This
        // holds for kind 13 too, which has one slice but still reports 2 by 2.
        EXPECT_EQ(r.w, 2.0f * c.cw) << "kind " << c.kind;
        EXPECT_EQ(r.h, 2.0f * c.ch) << "kind " << c.kind;
        uint16_t uv[2];
        uvCorner(p, 0, 0, uv);
        EXPECT_EQ(uv[0], c.uL) << "kind " << c.kind;
        EXPECT_EQ(uv[1], c.vT) << "kind " << c.kind;
        uvCorner(p, 0, 3, uv);
        EXPECT_EQ(uv[0], c.uR) << "kind " << c.kind;
        EXPECT_EQ(uv[1], c.vB) << "kind " << c.kind;
        mnPlateFree(&p);
    }
}

// Kind 1 is cut only across its height: slice 0 is the top, 1 the bottom and 2 the middle, each as
// wide as the plate. Kind 13 is one slice stretched over the whole rectangle.
TEST_F(Plates, ThreeSliceAndOneSliceKinds) {
    MnPlate three{}, one{};
    mnPlateCreate(&three, 1, 1);
    mnPlateCreate(&one, 3, 13);
    EXPECT_EQ(three.parts, 3u);
    EXPECT_EQ(one.parts, 1u);
    EXPECT_EQ(one.groupMode, 3u);
    const SprRect r{0, 0, 40, 30};
    mnPlateSetRect(&three, &r);
    mnPlateSetRect(&one, &r);
    // With corners 7 high in a plate of 30, the bottom slice starts at 30 - 7 = 23 and the middle
    // one is 30 - 14 = 16 high.
    EXPECT_EQ(sliceRect(three, 1).y, 23.0f);
    EXPECT_EQ(sliceRect(three, 2).h, 16.0f);
    EXPECT_EQ(sliceRect(three, 0).w, 40.0f);
    EXPECT_EQ(sliceRect(one, 0).w, 40.0f);
    EXPECT_EQ(sliceRect(one, 0).h, 30.0f);
    MnPlate other{};
    mnPlateCreate(&other, 7, 2);
    EXPECT_EQ(other.groupMode, 1u) << "other modes give 1";
    mnPlateFree(&three);
    mnPlateFree(&one);
    mnPlateFree(&other);
}

// The record starts zeroed, which reads as kind 0, an empty plate. Creation looks at what the
// record already holds, so it must not be handed an uninitialised one.
TEST_F(Plates, EmptyKindsAndTakenRecordsAndTheUnboundedWidth) {
    MnPlate p{};
    const int groups = sprGroupLiveCount();
    // Kinds run from 1 to 14. Anything outside leaves the record empty, and the group count below
    // shows that no sprite group was made for it either.
    for (int kind : {0, 15, -1}) {
        mnPlateCreate(&p, 1, kind);
        EXPECT_EQ(mnPlateKind(&p), 0) << kind;
    }
    EXPECT_EQ(sprGroupLiveCount(), groups);
    // The second call must leave the record alone. If it built a new plate over the first, the
    // first one's group would be lost and the live count would rise by two.
    mnPlateCreate(&p, 1, 3);
    mnPlateCreate(&p, 1, 5);
    EXPECT_EQ(mnPlateKind(&p), 3) << "a plate in use is not made again";
    EXPECT_EQ(sprGroupLiveCount(), groups + 1);
    // The unbounded width passes through unchanged, while the height of 3 is still raised to the
    // kind's least, 2 * 9 = 18. The two axes are handled apart.
    const SprRect wide{0, 0, MN_PLATE_UNBOUNDED, 3};
    mnPlateSetRect(&p, &wide);
    SprRect r;
    mnPlateGetRect(&p, &r);
    EXPECT_EQ(r.w, MN_PLATE_UNBOUNDED);
    EXPECT_EQ(r.h, 18.0f);
    mnPlateSetDepth(&p, 12.0f);
    mnPlateSetDrawLayer(&p, 2);
    // Changing the kind also applies the new least size: the height goes from 18 to 2 * 14 = 28
    // without another call to set the rectangle.
    mnPlateSetKind(&p, 9);
    EXPECT_EQ(mnPlateKind(&p), 9);
    EXPECT_EQ(sprGroupGetZ(p.group), 12.0f) << "a new kind keeps depth and layer";
    EXPECT_EQ(sprGroupGetLayer(p.group), 2);
    mnPlateGetRect(&p, &r);
    EXPECT_EQ(r.h, 28.0f);
    mnPlateFree(&p);
    mnPlateCreate(&p, 1, 5);
    EXPECT_EQ(mnPlateKind(&p), 5) << "freed, it can be made again";
    mnPlateFree(&p);
    // A freed plate has no rectangle to give, so the query returns null and leaves the output
    // alone as a result; callers have to check the returned pointer.
    EXPECT_EQ(mnPlateGetRect(&p, &r), nullptr);
    mnPlateSetRect(&p, &wide);  // empty: nothing
}

// Without a parent widget nothing is made and the record stays empty, so the same record can be
// used for the second call.
TEST_F(Plates, WidgetPlatesLiveInASpriteBox) {
    Widget2D* root = sprWidgetCreateRoot();
    MnPlate p{};
    mnPlateCreateInWidget(&p, 1, 6, nullptr);
    EXPECT_EQ(mnPlateKind(&p), 0);
    mnPlateCreateInWidget(&p, 1, 6, root);
    ASSERT_EQ(mnPlateKind(&p), 6);
    // The widget flag shares the kind field with the kind number. mnPlateKind gives 6 without the
    // flag, so p.kind must not be compared with a kind directly.
    EXPECT_NE(p.kind & MN_PLATE_WIDGET, 0u);
    ASSERT_NE(p.box, nullptr);
    EXPECT_EQ(sprGroupCount(p.box->group), 9);
    // In a widget the position goes to the box's rectangle, and the nine slices follow as sprites
    // of the box's group.
    mnPlateSetPos(&p, 30, 40);
    EXPECT_EQ(p.box->rect[0], 30.0f);
    EXPECT_EQ(p.box->rect[1], 40.0f);
    // The plate goes first, while the root its box hangs from still exists.
    mnPlateFree(&p);
    sprWidgetDestroyRoot(root);
}

// Cursors are built from plates, so they need the plate texture and nothing more. Their animation
// moves on when the draw list runs: one taskRunDrawList call is one frame.
class Cursors : public Plates {};

// The asked kind is clamped to 0 to 8, so 12 becomes 8 and -3 becomes 0. Only kinds 0 and 1 carry
// a second plate; for the others plateB stays empty, kind 0.
TEST_F(Cursors, KindsAreClampedAndCarryTheirPlates) {
    struct Case { int asked; uint32_t kind; int plateA, plateB; };
    for (const Case c : {Case{12, 8, 14, 0}, Case{-3, 0, 1, 2}, Case{1, 1, 3, 4}, Case{7, 7, 13, 0}, Case{2, 2, 5, 0},
                         Case{3, 3, 6, 0}, Case{4, 4, 7, 0}, Case{5, 5, 9, 0}, Case{6, 6, 10, 0}}) {
        MnCursor* k = mnCmncsrCreate(c.asked);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->kind, c.kind) << c.asked;
        EXPECT_EQ(mnPlateKind(&k->plateA), c.plateA) << c.asked;
        EXPECT_EQ(mnPlateKind(&k->plateB), c.plateB) << c.asked;
        EXPECT_EQ(k->visible, 1);
        mnCmncsrFree(k);
    }
    EXPECT_EQ(mnCmncsrCreateDefault()->kind, 5u);
    EXPECT_EQ(mnCmncsrCreateInWidget(1, nullptr), nullptr);
}

// The alpha of the first slice is recorded over two whole periods. The extremes must be hit
// exactly, so a pulse that only comes near its ends fails as well.
TEST_F(Cursors, Kind1PulsesBetween106And174Over70Frames) {
    struct Case { int kind, low, high, period; };
    for (const Case k : {Case{1, 106, 174, 70}, Case{0, 106, 174, 70}, Case{6, 102, 178, 70}, Case{8, 128, 254, 60}}) {
        MnCursor* c = mnCmncsrCreate(k.kind);
        // Each bound starts at the opposite end of the alpha range, so the first frame replaces
        // both.
        int low = 255, high = 0;
        std::vector<int> seen;
        for (int i = 0; i < 2 * k.period; i++) {
            taskRunDrawList();
            const int a = sprGetAlpha(mnPlateSlice(&c->plateA, 0));
            low = std::min(low, a), high = std::max(high, a);
            seen.push_back(a);
        }
        EXPECT_EQ(low, k.low) << "kind " << k.kind;
        EXPECT_EQ(high, k.high) << "kind " << k.kind;
        // Frame i is compared with frame i + period, for kind 1 frame 0 with frame 70. Constant
        // alpha would pass this too, which is why the check after the loop compares frame 0 with
        // the middle of the period.
        for (int i = 0; i < k.period; i++)
            EXPECT_EQ(seen[size_t(i)], seen[size_t(i + k.period)]) << "kind " << k.kind << " repeats after its period, frame " << i;
        EXPECT_NE(seen[0], seen[size_t(k.period / 2)]) << "kind " << k.kind << " pulses";
        mnCmncsrSetAlpha(c, 0);
        taskRunDrawList();
        EXPECT_EQ(sprGetAlpha(mnPlateSlice(&c->plateA, 0)), 0) << "the animation's alpha is scaled";
        mnCmncsrFree(c);
    }
}

// For the rectangle {10, 20, 100, 30}, kind 0 grows plate A by 1 on each side to {9, 19, 102, 32},
// and plate B by 9 at the sides and 4 above and below to {1, 16, 118, 38}. Kind 6 grows by 4 all
// round and kind 7 not at all.
TEST_F(Cursors, RectanglesGrowThePlatesAndTheSameRectangleKeepsTheZoom) {
    struct Grow { int kind; SprRect a, b; };
    const Grow grows[] = {{0, {10, 20, 100, 30}, {9, 19, 102, 32}},
                          {1, {1, 16, 118, 38}, {1, 16, 118, 38}},
                          {2, {9, 19, 102, 32}, {}},
                          {6, {6, 16, 108, 38}, {}},
                          {7, {10, 20, 100, 30}, {}}};
    for (const Grow& g : grows) {
        MnCursor* c = mnCmncsrCreate(g.kind);
        const SprRect r{10, 20, 100, 30};
        mnCmncsrSetRect(c, &r);
        SprRect a{}, b{};
        mnPlateGetRect(&c->plateA, &a);
        EXPECT_EQ(a.x, g.a.x) << "kind " << g.kind;
        EXPECT_EQ(a.y, g.a.y) << "kind " << g.kind;
        EXPECT_EQ(a.w, g.a.w) << "kind " << g.kind;
        EXPECT_EQ(a.h, g.a.h) << "kind " << g.kind;
        // A cursor without a second plate returns null here and the comparison is skipped, so the
        // empty rectangles in the table are never looked at.
        if (mnPlateGetRect(&c->plateB, &b)) {
            EXPECT_EQ(b.x, g.b.x) << "kind " << g.kind;
            EXPECT_EQ(b.y, g.b.y) << "kind " << g.kind;
            EXPECT_EQ(b.w, g.b.w) << "kind " << g.kind;
            EXPECT_EQ(b.h, g.b.h) << "kind " << g.kind;
        }
        mnCmncsrFree(c);
    }
    MnCursor* c = mnCmncsrCreate(0);
    struct Neg { SprRect asked; float w, h; };
    // A negative size becomes 0 and an unbounded one is kept, each axis by itself.
    for (const Neg n : {Neg{{0, 0, -5, MN_PLATE_UNBOUNDED}, 0.0f, MN_PLATE_UNBOUNDED},
                        Neg{{0, 0, MN_PLATE_UNBOUNDED, -2}, MN_PLATE_UNBOUNDED, 0.0f}}) {
        mnCmncsrSetRect(c, &n.asked);
        SprRect got;
        mnCmncsrGetRect(c, &got);
        EXPECT_EQ(got.w, n.w);
        EXPECT_EQ(got.h, n.h);
    }
    EXPECT_EQ(mnCmncsrGetRect(c, nullptr), nullptr);
    mnCmncsrFree(c);
    MnCursor* z = mnCmncsrCreate(5);
    const SprRect item{0, 0, 80, 20};
    mnCmncsrSetRect(z, &item);
    // A few frames move the animation on before the counter is noted, so that a restart to 0 could
    // be told from no restart.
    for (int i = 0; i < 4; i++) taskRunDrawList();
    const uint8_t counter = z->counter;
    mnCmncsrSetRect(z, &item);
    EXPECT_EQ(z->counter, counter) << "the same rectangle does not restart the zoom";
    // A move alone is enough to make the rectangle a new one. Setting item again afterwards is a
    // change once more, and so starts the zoom from its beginning for the checks that follow.
    mnCmncsrSetPos(z, 1, 0);
    EXPECT_EQ(z->counter, 0) << "a new one does";
    // The zoom: from 40 larger to the rectangle within 6 frames, then 0 to 5 larger.
    mnCmncsrSetRect(z, &item);
    taskRunDrawList();
    SprRect p;
    mnPlateGetRect(&z->plateA, &p);
    // The growth counts for each side. From 40 a side the plate starts near 80 + 2 * 40 = 160
    // wide, so after one frame it must still be over 120.
    EXPECT_GT(p.w, 80.0f + 40.0f);
    for (int i = 0; i < 6; i++) taskRunDrawList();
    EXPECT_EQ(z->phase, 1);
    // Once phase 1 is reached the plate only breathes: 5 a side gives at most 80 + 2 * 5 = 90, and
    // it never gets smaller than the item. The small margin is for float rounding.
    for (int i = 0; i < 40; i++) {
        taskRunDrawList();
        mnPlateGetRect(&z->plateA, &p);
        EXPECT_GE(p.w, 80.0f);
        EXPECT_LE(p.w, 90.0f + 0.001f);
    }
    mnCmncsrFree(z);
}

// The kinds their animation grows stand on the rectangle until it first
// runs: shown at once, they are not left where they were made.
TEST_F(Cursors, AnimatedKindsStandOnTheirRectangleBeforeTheirFirstFrame) {
    // No frame is run here, on purpose. The size may already include some growth, so only the
    // centre is fixed: -228 + 16 = -212 and -188 + 16 = -172.
    for (int kind : {3, 4, 5, 8}) {
        MnCursor* c = mnCmncsrCreate(kind);
        const SprRect r{-228, -188, 32, 32};
        mnCmncsrSetRect(c, &r);
        mnCmncsrShow(c, 1);
        SprRect a{};
        ASSERT_NE(mnPlateGetRect(&c->plateA, &a), nullptr) << "kind " << kind;
        EXPECT_NEAR(a.x + a.w / 2, -212.0f, 0.01f) << "kind " << kind;
        EXPECT_NEAR(a.y + a.h / 2, -172.0f, 0.01f) << "kind " << kind;
        EXPECT_GE(a.w, 32.0f) << "kind " << kind;
        mnCmncsrFree(c);
    }
}

// An alpha of -1 in the table means the slice keeps what it had: those kinds only store the scale
// until their animation next writes the alpha. Kind 7 has its own alpha of 76, so 128 gives 76 *
// 128 / 255, cut to 38.
TEST_F(Cursors, SetAlphaScalesTheKindsThatHoldTheirOwnAlpha) {
    struct Case { int kind, alpha; };
    for (const Case c : {Case{0, 128}, Case{1, 128}, Case{2, 128}, Case{5, 128}, Case{7, 38}, Case{3, -1}, Case{8, -1}}) {
        MnCursor* k = mnCmncsrCreate(c.kind);
        const int before = sprGetAlpha(mnPlateSlice(&k->plateA, 0));
        mnCmncsrSetAlpha(k, 128);
        EXPECT_EQ(sprGetAlpha(mnPlateSlice(&k->plateA, 0)), c.alpha < 0 ? before : c.alpha) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(k->alphaScale, 128.0f / 255.0f);
        mnCmncsrFree(k);
    }
}

// In mode 2 the pulse stops: plate B is hidden, plate A stays at alpha 70 and the counter does not
// move. Going back to mode 0 shows plate B again.
TEST_F(Cursors, StillModeShowsKind0PlateAAloneAt70) {
    MnCursor* c = mnCmncsrCreate(0);
    mnCmncsrSetMode(c, 2);
    EXPECT_EQ(c->plateB.group->visible, 0);
    for (int i = 0; i < 30; i++) {
        taskRunDrawList();
        EXPECT_EQ(sprGetAlpha(mnPlateSlice(&c->plateA, 0)), 70);
    }
    EXPECT_EQ(c->counter, 0) << "no pulse";
    mnCmncsrSetMode(c, 9);
    EXPECT_EQ(c->motion, 2u) << "modes clamp to 2";
    mnCmncsrSetMode(c, 0);
    EXPECT_EQ(c->plateB.group->visible, 1);
    mnCmncsrFree(c);
    MnCursor* k3 = mnCmncsrCreate(3);
    // Kind 3 marks the still mode by changing its plate from kind 6 to kind 8, and mode 0 has to
    // put the first plate back.
    mnCmncsrSetMode(k3, 2);
    EXPECT_EQ(mnPlateKind(&k3->plateA), 8);
    mnCmncsrSetMode(k3, 0);
    EXPECT_EQ(mnPlateKind(&k3->plateA), 6);
    mnCmncsrFree(k3);
    MnCursor* k8 = mnCmncsrCreate(8);
    // Mode 1 sets the counter of kind 8 to 12 and holds it there, so the pulse is frozen at one
    // point of its period.
    mnCmncsrSetMode(k8, 1);
    EXPECT_EQ(k8->counter, 12);
    taskRunDrawList();
    EXPECT_EQ(k8->counter, 12) << "held";
    mnCmncsrFree(k8);
    MnCursor* k7 = mnCmncsrCreate(7);
    mnCmncsrSetAlpha(k7, 255);
    EXPECT_EQ(sprGetAlpha(mnPlateSlice(&k7->plateA, 0)), 76);
    uint8_t colour[4];
    sprGetColour(mnPlateSlice(&k7->plateA, 0), colour);
    EXPECT_EQ(colour[0], 0);
    EXPECT_EQ(colour[1], 49);
    EXPECT_EQ(colour[2], 82);
    mnCmncsrFree(k7);
}

// The base set-up has to run before mnFrameInit, since the frame is made with the memory and the
// texture prepared there. The frame is freed after each test, whatever state the test left it in.
class Frames : public Plates {
protected:
    MnWindowFrame f{};
    void SetUp() override {
        Plates::SetUp();
        mnFrameInit(&f);
    }
    void TearDown() override { mnFrameFree(&f); }
};

// The default frame is 354 by 368 around the origin, with a border of 17 at the sides and 20 above
// and below. Content of 100 by 50 therefore gives 100 + 34 = 134 by 50 + 40 = 90.
TEST_F(Frames, Align1ShrinksTheFrameToItsContentAroundTheOldCentre) {
    const float wanted[2] = {100, 50};
    mnFrameSetContentSize(&f, wanted);
    mnFrameLayout(&f);
    EXPECT_EQ(f.fullRect.w, 134.0f);
    EXPECT_EQ(f.fullRect.h, 90.0f);
    EXPECT_EQ(f.fullRect.x + f.fullRect.w / 2, 0.0f) << "the old centre";
    EXPECT_EQ(f.fullRect.y + f.fullRect.h / 2, 0.0f);
    struct Case { int align; float x, y, w, h; };
    // The area: x -160, y -164, 320 x 328.
    const Case cases[] = {{0, -160, -164, 320, 328}, {2, -50, -164, 100, 50}, {3, -50, 114, 100, 50},
                          {4, -160, -25, 100, 50},   {5, 60, -25, 100, 50},   {6, -160, -164, 100, 50},
                          {7, -160, 114, 100, 50},   {8, -160, -25, 320, 50}, {9, -160, -164, 320, 50},
                          {10, -160, 114, 320, 50}};
    for (const Case& c : cases) {
        mnFrameSetAlign(&f, c.align);
        mnFrameLayout(&f);
        SprRect r;
        mnFrameGetContentRect(&f, 0, &r);
        EXPECT_EQ(r.x, c.x) << c.align;
        EXPECT_EQ(r.y, c.y) << c.align;
        EXPECT_EQ(r.w, c.w) << c.align;
        EXPECT_EQ(r.h, c.h) << c.align;
    }
    mnFrameSetAlign(&f, 99);
    EXPECT_EQ(f.align, 10);
    const float all[2] = {WIDGET_UNBOUNDED, WIDGET_UNBOUNDED};
    mnFrameSetContentSize(&f, all);
    mnFrameSetAlign(&f, 1);
    mnFrameLayout(&f);
    EXPECT_EQ(f.fullRect.w, 354.0f) << "wanted sizes of the largest float take the whole frame";
    EXPECT_EQ(f.fullRect.h, 368.0f);
    EXPECT_EQ(mnFrameIsOverflowing(&f), 1);
}

// Origin 0 grows from the centre. The smallest frame is its borders alone, 34 by 40, so it starts
// at -17, -20.
TEST_F(Frames, AnOpeningGrowsFromA34By40RectangleInTenFrames) {
    mnFrameLayout(&f);
    EXPECT_EQ(f.originRect.w, 34.0f);
    EXPECT_EQ(f.originRect.h, 40.0f);
    EXPECT_EQ(f.originRect.x, -17.0f);
    EXPECT_EQ(f.originRect.y, -20.0f);
    int frames = 0;
    // A step returns 0 while the animation runs and 1 on the step that ends it. That last call is
    // not counted in the loop, hence frames + 1 below; the limit of 20 ends the loop if the
    // animation never does.
    while (!mnFrameOpenGrow(&f) && frames < 20) {
        frames++;
        EXPECT_EQ(f.state, MN_FRAME_OPENING);
    }
    EXPECT_EQ(frames + 1, 10);
    EXPECT_EQ(f.state, MN_FRAME_OPEN);
    EXPECT_EQ(f.shownRect.w, 354.0f);
    EXPECT_EQ(sprGetAlpha(f.backdrop), 102);
    EXPECT_EQ(f.frameWidget->visible, 1);
    frames = 0;
    while (!mnFrameCloseShrink(&f) && frames < 20) frames++;
    EXPECT_EQ(frames + 1, 10);
    EXPECT_EQ(f.state, MN_FRAME_CLOSED);
    EXPECT_EQ(f.frameWidget->visible, 0);
    EXPECT_EQ(sprGetAlpha(f.backdrop), 0);
    // A null frame counts as finished, so a caller that waits for the animation does not wait
    // forever.
    EXPECT_EQ(mnFrameOpenGrow(nullptr), 1);
}

TEST_F(Frames, InstantAnimationsEndAtTheirFirstStepAndFadesMoveAlpha) {
    mnFrameLayout(&f);
    mnFrameSetInstant(&f, 1);
    EXPECT_EQ(mnFrameOpenFade(&f), 1);
    EXPECT_EQ(f.fillAlpha, 255);
    EXPECT_EQ(mnFrameCloseFade(&f), 1);
    EXPECT_EQ(f.fillAlpha, 0);
    EXPECT_EQ(mnFrameCloseShrink(&f), 1);
    mnFrameSetInstant(&f, 0);
    mnFrameOpenFade(&f);
    // One of ten steps: 255 / 10 is cut to 25, and the slide has covered 0.5 of its 5, which
    // leaves x at -177 - 5 + 0.5.
    EXPECT_EQ(f.fillAlpha, 25);
    EXPECT_EQ(f.shownRect.x, -177.0f - 5.0f + 0.5f) << "style 0 slides in from 5 to the left";
    EXPECT_EQ(mnFrameGetFillAlpha(&f), 25);
    for (int corner = 0; corner < 4; corner++)
        EXPECT_EQ(f.fill->colours[corner][3], corner < 2 ? 25 : 0) << "the fill fades out towards the bottom, corner " << corner;
    EXPECT_EQ(sprUvWordU(f.backdrop->uv[0].packed), 125) << "the backdrop's texel";
    EXPECT_EQ(sprUvWordV(f.backdrop->uv[0].packed), 125);
}

TEST_F(Frames, OriginsAndQueries) {
    struct Case { int origin; float x, y, w, h; };
    // Origins 2 to 5 are the corners, 6 to 8 strips over the full width at the top, middle and
    // bottom, 9 to 11 columns over the full height from left to right. Origin 5 starts at -177 +
    // 354 - 34 = 143 and -184 + 368 - 40 = 144.
    const Case cases[] = {{2, -177, -184, 34, 40}, {3, -177, 144, 34, 40}, {4, 143, -184, 34, 40},
                          {5, 143, 144, 34, 40},   {6, -177, -184, 354, 40}, {7, -177, -20, 354, 40},
                          {8, -177, 144, 354, 40}, {9, -177, -184, 34, 368}, {10, -17, -184, 34, 368},
                          {11, 143, -184, 34, 368}};
    for (const Case& c : cases) {
        mnFrameSetOrigin(&f, c.origin);
        mnFrameLayout(&f);
        EXPECT_EQ(f.originRect.x, c.x) << c.origin;
        EXPECT_EQ(f.originRect.y, c.y) << c.origin;
        EXPECT_EQ(f.originRect.w, c.w) << c.origin;
        EXPECT_EQ(f.originRect.h, c.h) << c.origin;
    }
    mnFrameSetOrigin(&f, 99);
    EXPECT_EQ(f.origin, 11);
    mnFrameSetOrigin(&f, -4);
    EXPECT_EQ(f.origin, 0);
    mnFrameSetOriginRect(&f, nullptr);
    mnFrameSetRect(&f, nullptr);
    mnFrameSetContentSize(&f, nullptr);
    EXPECT_EQ(sprUvWordU(f.fill->uv[1].packed) - sprUvWordU(f.fill->uv[0].packed), 1) << "one texel stretched";
    // Both sizes are below the borders and are raised to 34 by 40. The origin rectangle keeps its
    // x of 1, so it grows from its left edge and not around its centre.
    const SprRect tiny{1, 2, 3, 4};
    mnFrameSetOriginRect(&f, &tiny);
    EXPECT_EQ(f.origin, 0);
    mnFrameLayout(&f);
    EXPECT_EQ(f.originRect.w, 34.0f) << "never below twice the border";
    EXPECT_EQ(f.originRect.x, 1.0f);
    mnFrameSetRect(&f, &tiny);
    SprRect r;
    mnDlgFrameGetRect(&f, &r);
    EXPECT_EQ(r.w, 34.0f);
    EXPECT_EQ(r.h, 40.0f);
    // The default rectangle is put back because the width of 354 is needed for the numbers below.
    mnFrameSetRect(&f, &MN_FRAME_DEFAULT_RECT);
    mnFrameSetStyle(&f, 7);
    EXPECT_EQ(mnFrameGetStyle(&f), 2);
    EXPECT_EQ(mnFrameGetStyle(nullptr), -1);
    mnFrameLayout(&f);
    EXPECT_EQ(f.fillBox->visible, 0) << "style 2 has no fill";
    float m[2];
    mnFrameGetMaxContent(&f, m);
    // Style 2 has a border of 8 at each side, so 354 - 16 = 338 is left for content.
    EXPECT_EQ(m[0], 354.0f - 16.0f);
    // The bar follows the rectangle shown at the moment, not the full one. Its x is 200 - 17 = 183
    // and its height 100 - 2 * 9 = 82. With 1 the result is relative to the frame; with 0 the
    // shown position is added, 183 + 10 = 193 and 9 + 20 = 29.
    f.shownRect = {10, 20, 200, 100};
    mnFrameGetBarRect(&f, 1, &r);
    EXPECT_EQ(r.x, 183.0f);
    EXPECT_EQ(r.y, 9.0f);
    EXPECT_EQ(r.w, 8.0f);
    EXPECT_EQ(r.h, 82.0f);
    mnFrameGetBarRect(&f, 0, &r);
    EXPECT_EQ(r.x, 193.0f);
    EXPECT_EQ(r.y, 29.0f);
    mnFrameGetContentRect(&f, 1, &r);
    EXPECT_EQ(r.x, 8.0f);
    mnFrameShow(&f, 0);
    EXPECT_EQ(mnFrameIsShown(&f), 0);
    mnFrameShow(&f, 1);
    EXPECT_EQ(mnFrameIsShown(&f), 1);
    mnFrameSetDepth(&f, 40.0f);
    EXPECT_EQ(mnFrameGetDepth(&f), 40.0f);
    EXPECT_EQ(mnFrameGetDepth(nullptr), 0.0f);
    EXPECT_EQ(mnFrameIsShown(nullptr), 0);
    EXPECT_EQ(mnFrameGetWantedHeight(nullptr), 0.0f);
}

}  // namespace
