// The overlay's radar: where the frame and the dots land for each placement,
// which dots show, the alpha of the radar switch and the fade, the overlap
// order that alternates with its colours, and the pad markers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "matchui/menus/kits.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/radar.h"
#include "matchui/overlay/readouts.h"
#include "runtime/list.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "support/reset.h"
#include "ui/sprite.h"
#include "ui/ui.h"

namespace {

// Drives the radar without the rest of the overlay. A test fills the person and pad globals,
// installs the radar, calls hudRadarMain once for each frame it wants, and reads the result back
// from the sprite slots through shown and at. SetUp builds the groups and the list that
// hudRadarInstall is later run against, so the install is left to each test.
class Radar : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        // Taken after the reset, so TearDown puts back the pointers the reset left, not those of
        // an earlier test.
        for (int p = 0; p < MT_PERSONS; p++) saved[p] = mtPersons[p].motion;
        for (int p = 1; p < MT_PERSONS; p++) mtPersons[p].team = p <= 11 ? 0 : 1;  // the two elevens
        for (int g = 0; g < HUD_GROUPS; g++) hudWork.groups[g] = sprGroupCreate();
        hudWork.list = listHeaderAlloc();
        hudWork.flags |= HUD_FLAG_SHOWN;
        hudWork.alpha = 255;
        // 0xFF is no person: with it in every record no pad marker may show until a test assigns
        // one.
        for (auto& r : PadControlRecords) r.person = 0xFF;
        DisplayOptionsWord = DISPLAY_RADAR;
    }
    void TearDown() override {
        // The persons point into ctrl, which dies with the fixture, so the global table must let
        // go of it here.
        for (int p = 0; p < MT_PERSONS; p++) mtPersons[p].motion = saved[p];
        hudReadoutsReset();
        hudRadarEnd();
        for (int g = 0; g < HUD_GROUPS; g++) sprGroupDestroy(hudWork.groups[g]);
        // The groups are destroyed just above; zeroing the slots keeps mmHudSprite from handing
        // out their sprites afterwards.
        std::memset(hudWork.sprites, 0, sizeof hudWork.sprites);
        listHeaderFree(hudWork.list);
        hudWork.list = nullptr;
    }
    // Person n on a side at a pitch point, shown.
    void put(int n, int side, float x, float z) {
        // Overrides the team SetUp gave by number, so a test can move a person to the other side.
        // pos[0] runs from goal to goal and pos[2] across the pitch; pos[1] plays no part here.
        mtPersons[n].team = uint8_t(side);
        mtPersons[n].pos[0] = x;
        mtPersons[n].pos[2] = z;
        ctrl[n].active = 1;
        mtPersons[n].motion = &ctrl[n];
    }
    // A slot with no sprite counts as hidden, so EXPECT_FALSE(shown(...)) also passes for one that
    // was never made.
    static bool shown(int slot) { return mmHudSprite(slot) && mmHudSprite(slot)->visible; }
    // Gives the sprite's top-left corner. Callers add half the sprite's size to get its centre: 5
    // for a dot, 7 for a pad marker, 8 for the ball.
    static void at(int slot, float* x, float* y) {
        float p[4] = {};
        mmHudSpriteGetPosition(slot, p);
        *x = p[0];
        *y = p[1];
    }
    MotionCtrl* saved[MT_PERSONS] = {};
    MotionCtrl ctrl[MT_PERSONS] = {};
};

// A corner's texel (the packed word holds sixteenths).
int uvU(const Sprite2D* s, int corner) { return int(s->uv[corner].packed & 0xFFFFu) / 16; }
// v is the high half of the word and u the low half, so texel 47 is stored as 752 in the upper 16
// bits.
int uvV(const Sprite2D* s, int corner) { return int(s->uv[corner].packed >> 16) / 16; }

// Slot of person n's dot while the draw order is not swapped (sides 11 each, 1..11 then 12..22).
int dotSlot(int n) { return n <= 11 ? RADAR_SLOT_SIDE0 + n - 1 : RADAR_SLOT_SIDE1 + n - 12; }

TEST_F(Radar, ATwelfthPersonOfASideHasNoDotAndTakesNoOtherSlot) {
    for (int n = 1; n <= 12; n++) put(n, 0, 100.0f * n, 0);  // person 12 moved to side 0
    // Person 13 is now the first of side 1 and so takes its first slot. dotSlot would give the
    // second, as it assumes eleven a side, hence the plain slot constants below.
    put(13, 1, -500, 0);
    hudRadarInstall();
    hudRadarMain();
    for (int n = 1; n <= 11; n++) EXPECT_TRUE(shown(dotSlot(n))) << n;
    float x = 0, y = 0;
    at(RADAR_SLOT_SIDE1, &x, &y);
    // A dot at pitch x 0 has its corner at -0.5 - 5 = -5.5. Person 13 at -500 lands near -7.7,
    // while person 12 at 1200 would land near -0.3 and fail.
    EXPECT_LT(x, -5.5f) << "side 1's first slot keeps its own person (x -500), not the twelfth";
    EXPECT_TRUE(shown(RADAR_SLOT_SIDE1));
    for (int k = 1; k < 11; k++) EXPECT_FALSE(shown(RADAR_SLOT_SIDE1 + k)) << k;
}

TEST_F(Radar, PlacementsPutTheFrameAndTheDotsWhereThePitchIs) {
    struct Case {
        int cameraClass, variant;
        float frameX, frameY;
        float px, pz;        // a pitch point
        float dotX, dotY;    // the dot's centre on the screen
    };
    // Half the frame's width and the height of one of its two mirrored halves, each drawn in by a
    // margin: h0 is 58.425, v0 41.4, h2 45.125 and v2 63.65. A goal line at 13465 or a side line
    // at 8729 maps to exactly one such span from the frame's centre.
    const float h0 = 0.95f * 61.5f, v0 = 0.9f * 46.0f;  // ordinary: half-width and height spans
    const float h2 = 0.95f * 47.5f, v2 = 0.95f * 67.0f; // wide cameras
    // The centre follows from the frame's corner: -62 + 61.5 = -0.5 and 107 + 46 = 153, or 144 +
    // 47.5 = 191.5 and -94 + 67 = -27. For class 1 the pitch is turned a quarter: its x runs up
    // the screen and its z runs left to right.
    const Case cases[] = {
        {0, 0, -62, 107, 13465, 0, -0.5f + h0, 153},        // the far goal line at the right middle
        {0, 1, -62, -204, -13465, 8729, -0.5f - h0, -158 + v0},
        {1, 0, 144, -94, 13465, 0, 191.5f, -27 - v2},       // the top middle of the tall radar
        {1, 0, 144, -94, 0, -8729, 191.5f - h2, -27},       // its left middle
        {1, 1, -239, -94, 0, 8729, -191.5f + h2, -27},
    };
    put(3, 0, 0, 0);
    hudRadarInstall();
    for (const Case& c : cases) {
        mtPersons[3].pos[0] = c.px;
        mtPersons[3].pos[2] = c.pz;
        hudRadarSetPlacement(c.cameraClass, c.variant);
        hudRadarMain();
        float x = 0, y = 0;
        at(RADAR_SLOT_FRAME, &x, &y);
        EXPECT_FLOAT_EQ(x, c.frameX) << c.cameraClass << "/" << c.variant;
        EXPECT_FLOAT_EQ(y, c.frameY) << c.cameraClass << "/" << c.variant;
        at(RADAR_SLOT_FRAME + 1, &x, &y);
        EXPECT_FLOAT_EQ(y, c.frameY + (c.cameraClass ? 67 : 46)) << "the mirrored half below";
        at(dotSlot(3), &x, &y);
        EXPECT_NEAR(x + 5, c.dotX, 1e-3) << c.cameraClass << "/" << c.variant << " at " << c.px << "," << c.pz;
        EXPECT_NEAR(y + 5, c.dotY, 1e-3) << c.cameraClass << "/" << c.variant << " at " << c.px << "," << c.pz;
        EXPECT_TRUE(shown(dotSlot(3)));
    }
    // The last case left class 1 with variant 1. Going to class 0 must give 1, not 0, because the
    // variant is the low bit of the placement.
    hudRadarSetCameraClass(0);
    EXPECT_EQ(hudRadar.placement, 1u) << "the camera class keeps the variant";
}

TEST_F(Radar, LastPersonAndTheBallFollowThePitchAndTheCellsAreTheRadars) {
    put(22, 1, -13465, 0);
    mtBall->pos[0] = 0;
    mtBall->pos[2] = 8729;
    hudRadarInstall();
    hudRadarMain();
    float x = 0, y = 0;
    at(dotSlot(22), &x, &y);
    EXPECT_NEAR(x + 5, -0.5f - 0.95f * 61.5f, 1e-3) << "person 22 at the near goal line";
    EXPECT_TRUE(shown(dotSlot(22)));
    at(RADAR_SLOT_BALL, &x, &y);
    EXPECT_NEAR(x + 8, -0.5f, 1e-3) << "the ball's 16 x 16 sprite centred on its point";
    EXPECT_NEAR(y + 8, 153 + 0.9f * 46, 1e-3);
    EXPECT_TRUE(shown(RADAR_SLOT_BALL));
    struct Cell {
        int slot;
        uint16_t u0, v0, u1, v1;  // texels of the top-left and bottom-right corners
    };
    const Cell cells[] = {
        {RADAR_SLOT_FRAME, 132, 1, 255, 47},
        {RADAR_SLOT_FRAME + 1, 132, 47, 255, 1},  // mirrored: v runs up
        {RADAR_SLOT_PADS + 4, 18, 110, 26, 118},
        {dotSlot(1), 18, 101, 26, 109},
        {RADAR_SLOT_SIDE1 + 10, 18, 101, 26, 109},
        {RADAR_SLOT_BALL, 1, 101, 17, 117},
    };
    // The frame's cell depends on the placement, so it is set outright before the texels are read.
    hudRadarSetPlacement(0, 0);
    hudRadarMain();
    for (const Cell& c : cells) {
        const Sprite2D* s = mmHudSprite(c.slot);
        ASSERT_NE(s, nullptr) << c.slot;
        EXPECT_EQ(uvU(s, 0), c.u0) << c.slot;
        EXPECT_EQ(uvV(s, 0), c.v0) << c.slot;
        EXPECT_EQ(uvU(s, 3), c.u1) << c.slot;
        EXPECT_EQ(uvV(s, 3), c.v1) << c.slot;
    }
    hudRadarSetPlacement(1, 1);
    hudRadarMain();
    // The tall frame is 95 texels wide, 160 to 255. Its halves meet at v 116: the upper one ends
    // there and the mirrored lower one starts there, so the seam doesn't show a jump.
    EXPECT_EQ(uvU(mmHudSprite(RADAR_SLOT_FRAME), 0), 160);
    EXPECT_EQ(uvV(mmHudSprite(RADAR_SLOT_FRAME), 3), 116);
    EXPECT_EQ(uvV(mmHudSprite(RADAR_SLOT_FRAME + 1), 0), 116);
}

TEST_F(Radar, HiddenWhileTheOverlayReLaysOut) {
    put(6, 0, 500, 500);
    hudRadarInstall();
    hudRadarMain();
    ASSERT_TRUE(shown(RADAR_SLOT_FRAME));
    mmHudRequestRefresh();
    ASSERT_EQ(mmHudIsRefreshing(), 1);
    hudRadarMain();
    EXPECT_FALSE(shown(RADAR_SLOT_FRAME));
    EXPECT_FALSE(shown(dotSlot(6)));
    // The request stays set through hudRadarMain, so the test drops the flag by hand to end the
    // re-layout.
    hudWork.flags &= ~HUD_FLAG_REFRESH;
    hudRadarMain();
    EXPECT_TRUE(shown(RADAR_SLOT_FRAME)) << "back when the re-layout ends";
    EXPECT_TRUE(shown(dotSlot(6)));
}

TEST_F(Radar, OnlyActivePersonsAndTheBallShow) {
    put(2, 0, 1000, 500);
    put(15, 1, -2000, -100);
    // Zeroed, so active is 0: person 7 has a motion and still must not show. Person 1, checked
    // below, covers the case of one the test never placed.
    MotionCtrl off{};
    mtPersons[7].motion = &off;  // on the pitch data, not active
    hudRadarInstall();
    hudRadarMain();
    EXPECT_TRUE(shown(RADAR_SLOT_FRAME));
    EXPECT_TRUE(shown(RADAR_SLOT_FRAME + 1));
    EXPECT_TRUE(shown(dotSlot(2)));
    EXPECT_TRUE(shown(dotSlot(15)));
    EXPECT_FALSE(shown(dotSlot(7))) << "an inactive person's dot stays hidden";
    EXPECT_FALSE(shown(dotSlot(1)));
    for (int pad = 0; pad < HUD_RADAR_PADS; pad++) EXPECT_FALSE(shown(RADAR_SLOT_PADS + pad)) << "no pad controls anyone";

    hudRadarShow(0);
    hudRadarMain();
    for (int s = 0; s < RADAR_SLOTS; s++) EXPECT_FALSE(shown(s)) << "hidden radar, slot " << s;
    hudRadarShow(1);
    hudRadarMain();
    EXPECT_TRUE(shown(dotSlot(2)));
    EXPECT_FALSE(shown(dotSlot(7))) << "made visible again, the inactive dot stays at (0, 0) and hidden";
}

TEST_F(Radar, AlphaIsTheSwitchTimesTheFade) {
    struct Case {
        uint16_t options;
        int fade;
        uint8_t alpha;
    };
    // With the switch off the full alpha is 64 instead of 255, and the fade scales either: 64 x
    // 128 / 255 gives 32. Fades outside 0 to 255 are clamped, so 300 acts as 255 and -5 as 0.
    const Case cases[] = {{DISPLAY_RADAR, 255, 255}, {DISPLAY_RADAR, 128, 128}, {DISPLAY_RADAR, 300, 255},
                          {0, 255, 64}, {0, 128, 32}, {0, 0, 0}, {0, -5, 0}};
    put(4, 0, 0, 0);
    hudRadarInstall();
    for (const Case& c : cases) {
        DisplayOptionsWord = c.options;
        hudRadarShow(1);
        hudRadarSetFade(c.fade);
        hudRadarMain();
        // Alpha is read from the colour, not from what is drawn, so pad 0's marker can be checked
        // although no pad controls anyone.
        for (int s : {int(RADAR_SLOT_FRAME), int(RADAR_SLOT_PADS), dotSlot(4), int(RADAR_SLOT_BALL)}) {
            uint8_t rgba[4] = {};
            ASSERT_EQ(mmHudSpriteGetColour(s, rgba), 1);
            EXPECT_EQ(rgba[3], c.alpha) << "options " << c.options << " fade " << c.fade << " slot " << s;
        }
        // This holds for fade 0 too: alpha 0 doesn't clear the visible flag.
        EXPECT_TRUE(shown(RADAR_SLOT_FRAME)) << "the switch off leaves the radar faint, not gone";
    }
}

TEST_F(Radar, OverlapOrderAlternatesEvery16FramesAndTheColoursFollow) {
    const uint8_t red[4] = {200, 10, 10, 255}, blue[4] = {10, 10, 200, 255};
    // One person a side, on opposite halves, so the sign of a dot's offset from the centre tells
    // whose dot a slot holds.
    put(1, 0, 100, 100);
    put(12, 1, -100, -100);
    hudRadarInstall();
    hudRadarSetTeamColours(red, blue);
    int swaps = 0;
    for (int f = 1; f <= 40; f++) {
        hudRadarRequestUpdate();
        hudRadarMain();
        // Bit 16 is set for counts 16 to 31 and clear for 0 to 15 and 32 to 47, so the 40 frames
        // hold a single swapped run.
        const bool swapped = (hudRadar.frameCounter & 16) != 0;
        const int side0 = swapped ? RADAR_SLOT_SIDE1 : RADAR_SLOT_SIDE0, side1 = swapped ? RADAR_SLOT_SIDE0 : RADAR_SLOT_SIDE1;
        swaps += swapped;
        ASSERT_TRUE(shown(side0)) << "frame " << f;
        ASSERT_TRUE(shown(side1)) << "frame " << f;
        float x = 0, y = 0;
        at(side0, &x, &y);
        EXPECT_GT(x + 5, -0.5f) << "side 0's person (x 100) in its slot, frame " << f;
        // Only the positions were asked for: the swap itself recolours.
        uint8_t c0[4] = {}, c1[4] = {};
        mmHudSpriteGetColour(side0, c0);
        mmHudSpriteGetColour(side1, c1);
        EXPECT_EQ(c0[0], red[0]) << "side 0 keeps its colour in either slot range, frame " << f;
        EXPECT_EQ(c1[2], blue[2]) << "frame " << f;
    }
    EXPECT_EQ(swaps, 16) << "one run of 16 frames of the 40 in the swapped order";
}

TEST_F(Radar, PalettePairReplacesTheKitsOnlyWhileChosen) {
    const uint8_t kitA[4] = {1, 2, 3, 255}, kitB[4] = {4, 5, 6, 255}, palA[4] = {100, 0, 0, 255}, palB[4] = {0, 100, 0, 255};
    put(1, 0, 0, 0);
    hudRadarInstall();
    hudRadarSetTeamColours(kitA, kitB);
    hudRadarSetPaletteColours(palA, palB);
    EXPECT_EQ(hudRadar.paletteColours[0][0], 0) << "ignored while the kits are used";
    hudRadarUsePalette(1);
    EXPECT_EQ(hudRadarUsesPalette(), 1);
    // A null leaves that side's colour alone, so the pair can be given in two calls, in either
    // order.
    hudRadarSetPaletteColours(palA, nullptr);
    hudRadarSetPaletteColours(nullptr, palB);
    hudRadarMain();
    uint8_t c[4] = {};
    mmHudSpriteGetColour(RADAR_SLOT_SIDE0, c);
    EXPECT_EQ(c[0], 100);
    mmHudSpriteGetColour(RADAR_SLOT_SIDE1, c);
    EXPECT_EQ(c[1], 100) << "null kept the other";
    // The kits' colours were kept while the palette was in use, so they return without being set
    // again: kitB's red is 4.
    hudRadarUsePalette(0);
    hudRadarMain();
    mmHudSpriteGetColour(RADAR_SLOT_SIDE1, c);
    EXPECT_EQ(c[0], 4);
}

TEST_F(Radar, EachSideStartsInTheDisplayColourItsKitsGaveIt) {
    // Two sides whose kits are both mostly blue get told apart by the kit
    // choice; the radar must show that choice, not both kits' first colour.
    struct Case {
        // Packed with red in the low byte and alpha in the high one: 0xff0000ff is opaque red,
        // 0xffff0000 opaque blue.
        uint32_t display[2];
        uint8_t side0[3], side1[3];
    };
    const Case cases[] = {
        {{0xff0000ffu, 0xffff0000u}, {255, 0, 0}, {0, 0, 255}},
        {{0xff00ff00u, 0xff808080u}, {0, 255, 0}, {128, 128, 128}},
    };
    put(1, 0, 100, 100);
    put(12, 1, -100, -100);
    for (const Case& c : cases) {
        sideDisplayColour[0] = c.display[0];
        sideDisplayColour[1] = c.display[1];
        // Installed anew for each case, after the display colours are set, since the install is
        // where the radar takes its starting colours.
        hudRadarInstall();
        hudRadarRequestUpdate();
        hudRadarMain();
        uint8_t a[4] = {}, b[4] = {};
        mmHudSpriteGetColour(RADAR_SLOT_SIDE0, a);
        mmHudSpriteGetColour(RADAR_SLOT_SIDE1, b);
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(a[i], c.side0[i]) << "side 0 channel " << i;
            EXPECT_EQ(b[i], c.side1[i]) << "side 1 channel " << i;
        }
        EXPECT_EQ(a[3], 255);
        hudRadarEnd();
    }
    // TearDown doesn't touch these globals, so the test clears them itself.
    sideDisplayColour[0] = sideDisplayColour[1] = 0;
}

TEST_F(Radar, PadMarkerSitsOnItsPersonsDot) {
    put(5, 0, 3000, -2000);
    PadControlRecords[0].person = 5;
    // The marker's slot follows padSlot, not the record's index: record 0 lights marker 3, and
    // marker 0 must stay hidden.
    PadControlRecords[0].padSlot = 3;  // pad 3 controls person 5
    PadControlRecords[1].person = 9;   // a person not on the pitch
    PadControlRecords[1].padSlot = 1;
    hudRadarInstall();
    hudRadarMain();
    float dx = 0, dy = 0, mx = 0, my = 0;
    at(dotSlot(5), &dx, &dy);
    at(RADAR_SLOT_PADS + 3, &mx, &my);
    EXPECT_TRUE(shown(RADAR_SLOT_PADS + 3));
    EXPECT_FLOAT_EQ(mx + 7, dx + 5) << "centred on the dot";
    EXPECT_FLOAT_EQ(my + 7, dy + 5);
    uint8_t c[4] = {};
    mmHudSpriteGetColour(RADAR_SLOT_PADS + 3, c);
    EXPECT_EQ(c[0], hudPadColour(3)[0]);
    EXPECT_EQ(c[1], hudPadColour(3)[1]);
    EXPECT_FALSE(shown(RADAR_SLOT_PADS + 1)) << "its person is not active";
    EXPECT_FALSE(shown(RADAR_SLOT_PADS + 0));
}

TEST_F(Radar, ExtraMarkersShowByTheirAlphaAndNeverPassThePool) {
    hudRadarInstall();
    hudRadarExtraCreate(1000);
    EXPECT_LE(hudRadar.extraCount, 64) << "a fixed pool";
    hudRadarExtraCreate(2);
    const HudRadarMarker m[2] = {{13465, 0, {9, 9, 9, 255}}, {0, 0, {9, 9, 9, 0}}};
    // The array holds two markers although five are asked for, so the count has to be held to the
    // two made just above or the read would run past its end.
    hudRadarExtraSet(5, m);  // more than made: only the two
    hudRadarExtraEnable(1);
    hudRadarMain();
    EXPECT_FLOAT_EQ(hudRadar.extras[0].x, 13465);
    // TearDown ends the radar again, so hudRadarEnd has to bear a second call with nothing
    // installed.
    hudRadarEnd();
    EXPECT_EQ(hudRadar.extraCount, 0);
}

}  // namespace
