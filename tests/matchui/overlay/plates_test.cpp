// The controlled players' plates: the edge clamp with its arrow and fade, a
// plate over its pad's player in the pad's colour, hidden without a pad, off
// the screen in the shoot-out, gated by both shown flags, and a blink that
// runs its length; the pad owners' names compared around a screen.
#include <gtest/gtest.h>

#include <cstring>

#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/plates.h"
#include "matchui/overlay/radar.h"
#include "matchui/overlay/readouts.h"
#include "runtime/list.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/view.h"
#include "support/reset.h"
#include "ui/drawlayer.h"
#include "ui/sprite.h"
#include "ui/ui.h"

namespace {

TEST(PlateClamp, AnEdgeKeepsThePlateOnTheScreenWithItsArrowAndFade) {
    const struct {
        const char* what;
        float x, y;
        int arrow;
        float outX, outY;
        int alpha;
    } cases[] = {
        {"on the screen: raised", 10, 20, PLATE_ARROW_BELOW, 10, 4, 255},
        {"600 past the right edge", 256 + 600, 0, PLATE_ARROW_RIGHT, 256, 0, 44},
        {"100 past the right edge", 256 + 100, 0, PLATE_ARROW_RIGHT, 256, 0, 204},
        {"just on the left edge", -256, 0, PLATE_ARROW_LEFT, -256, 0, 255},
        {"below the bottom", 0, 300, PLATE_ARROW_BOTTOM, 0, 224, 216},
        {"above the top", 0, -250, PLATE_ARROW_TOP, 0, -224, 241},
        {"at a side near the bottom", 300, 220, PLATE_ARROW_RIGHT, 256, 208, 232},
        {"past a corner: the larger overshoot", 300, 324, PLATE_ARROW_RIGHT, 256, 224, 204},
        {"far past the top", 0, -2000, PLATE_ARROW_TOP, 0, -224, 44},
    };
    for (const auto& c : cases) {
        float out[2] = {};
        uint8_t alpha = 0;
        EXPECT_EQ(hudPlateClamp(c.x, c.y, out, &alpha), c.arrow) << c.what;
        EXPECT_FLOAT_EQ(out[0], c.outX) << c.what;
        EXPECT_FLOAT_EQ(out[1], c.outY) << c.what;
        EXPECT_EQ(int(alpha), c.alpha) << c.what;
    }
}

class Plates : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        sprScreenInit();
        for (int g = 0; g < HUD_GROUPS; g++) hudWork.groups[g] = sprGroupCreate();
        hudWork.list = listHeaderAlloc();
        hudWork.flags |= HUD_FLAG_ACTIVE | HUD_FLAG_SHOWN;
        for (int p = 0; p < MT_PERSONS; p++) saved[p] = mtPersons[p].motion;
        plPadControlReset();
        PadControlRecords[2].padSlot = 2;
        PadControlRecords[2].person = 5;
        ctrl.object = &object;
        ctrl.active = 1;
        object.visible = 1;
        sysViewSetScreenDist(1000);
        place(40, -30);
        mtPersons[5].motion = &ctrl;
        sysModeSet(0, SYS_MODE_8_OFFLINE_MATCH);
        hudNamePlatesInstall();
        hudNamePlatesEnable(1);
    }
    void TearDown() override {
        hudPlatesEnd();
        for (int p = 0; p < MT_PERSONS; p++) mtPersons[p].motion = saved[p];
        hudReadoutsReset();
        sysModeSet(0, 0);
        for (int g = 0; g < HUD_GROUPS; g++) sprGroupDestroy(hudWork.groups[g]);
        std::memset(hudWork.sprites, 0, sizeof hudWork.sprites);
        listHeaderFree(hudWork.list);
        hudWork.list = nullptr;
    }
    // The object's projected words for a screen point: over the depth (2)
    // times the screen distance, less the plane's centre.
    void place(float x, float y) {
        object.depth = 2;
        object.screenX = (x + 2048) * 2000 - 2048;
        object.screenY = (y + 2048) * 2000 - 2048;
    }
    static void update() {
        hudNamePlatesRequest();
        hudPlatesMain();
    }
    static bool shown(int slot) { return mmHudSprite(slot) && mmHudSprite(slot)->visible; }
    static void at(int slot, float* x, float* y) {
        float p[4] = {};
        mmHudSpriteGetPosition(slot, p);
        *x = p[0];
        *y = p[1];
    }
    MotionCtrl* saved[MT_PERSONS] = {};
    MotionCtrl ctrl{};
    EngineObject object{};
};

TEST_F(Plates, APlateStandsOverItsPadsPlayerInThePadsColour) {
    update();
    const int arrow = HUD_PLATE_ARROW_SPRITE + 2, label = HUD_PLATE_LABEL_SPRITE + 2;
    ASSERT_TRUE(shown(arrow));
    ASSERT_TRUE(shown(label));
    for (int n : {0, 1, 3, 7}) EXPECT_FALSE(shown(HUD_PLATE_LABEL_SPRITE + n)) << "no pad person for plate " << n;
    float ax = 0, ay = 0, lx = 0, ly = 0;
    at(arrow, &ax, &ay);
    at(label, &lx, &ly);
    // Raised 16 over (40, -30); the arrow's 8 units end there, the 11 x 12
    // pad icon stands above it, both centred on the player.
    EXPECT_FLOAT_EQ(ax, 40 - 4);
    EXPECT_FLOAT_EQ(ay, -46 - 8);
    EXPECT_FLOAT_EQ(lx, 40 - 5.5f);
    EXPECT_FLOAT_EQ(ly, -46 - 12 - 8);
    uint8_t rgba[4] = {};
    mmHudSpriteGetColour(label, rgba);
    EXPECT_EQ(0, std::memcmp(rgba, hudPadColour(2), 3));
    EXPECT_EQ(rgba[3], 255);
    EXPECT_EQ(hudPlates.plate[2].mode, PLATE_LABEL_ICON);

    place(256 + 100, -30);  // off the right edge
    update();
    at(arrow, &ax, &ay);
    mmHudSpriteGetColour(arrow, rgba);
    EXPECT_EQ(hudPlates.plate[2].arrow, PLATE_ARROW_RIGHT);
    EXPECT_FLOAT_EQ(ax, 256 - 8);
    EXPECT_EQ(rgba[3], 204);

    // At the side edges the arrow points out and the label stands inside it;
    // at the top the label stands under its arrow. Labels stay on the screen.
    const struct {
        const char* what;
        float x, y;
        float arrowX, arrowY, labelX, labelY;
        uint16_t arrowU;
    } edges[] = {
        {"right", 256 + 50, 10, 256 - 8, 10 - 4, 256 - 8 - 11 - 1, 10 - 6, 28},
        {"left", -256 - 50, 10, -256, 10 - 4, -256 + 8 + 1, 10 - 6, 19},
        {"top", 30, -400, 30 - 4, -224, 30 - 5.5f, -224 + 15, 10},
        {"bottom", 30, 400, 30 - 4, 224 - 8, 30 - 5.5f, 224 - 16 - 12, 1},
        {"on the screen near the top", 30, -210, 30 - 4, -226 - 8, 30 - 5.5f, -224 + 15, 1},
        {"on the screen at the right", 253, 0, 253 - 4, -16 - 8, 256 - 11, -16 - 8 - 12, 1},
    };
    for (const auto& e : edges) {
        place(e.x, e.y);
        update();
        at(arrow, &ax, &ay);
        at(label, &lx, &ly);
        EXPECT_FLOAT_EQ(ax, e.arrowX) << e.what;
        EXPECT_FLOAT_EQ(ay, e.arrowY) << e.what;
        EXPECT_FLOAT_EQ(lx, e.labelX) << e.what;
        EXPECT_FLOAT_EQ(ly, e.labelY) << e.what;
        EXPECT_EQ(sprUvWordU(mmHudSprite(arrow)->uv[0].packed), e.arrowU) << e.what;
        EXPECT_EQ(sprUvWordU(mmHudSprite(arrow)->uv[3].packed), e.arrowU + 8) << e.what;
        EXPECT_EQ(sprUvWordV(mmHudSprite(arrow)->uv[3].packed), 23) << e.what;
    }
    // The pad's own icon: pad 2's digit cell.
    EXPECT_EQ(sprUvWordU(mmHudSprite(label)->uv[0].packed), 25);
    EXPECT_EQ(sprUvWordV(mmHudSprite(label)->uv[0].packed), 1);
    EXPECT_EQ(sprUvWordU(mmHudSprite(label)->uv[3].packed), 36);
    EXPECT_EQ(sprUvWordV(mmHudSprite(label)->uv[3].packed), 13);
    place(256 + 100, -30);
    update();

    // No update without the request.
    place(0, -30);
    hudPlatesMain();
    EXPECT_EQ(hudPlates.plate[2].arrow, PLATE_ARROW_RIGHT);

    // Behind the eye: stuck to the bottom edge.
    object.depth = -1;
    update();
    EXPECT_EQ(hudPlates.plate[2].arrow, PLATE_ARROW_BOTTOM);

    PadControlRecords[2].person = 255;
    PadControlRecords[2].padSlot = 255;
    update();
    EXPECT_FALSE(shown(arrow)) << "the pad controls nobody";
    EXPECT_FALSE(shown(label));
}

TEST_F(Plates, BothShownFlagsAndTheShootOutGate) {
    const int label = HUD_PLATE_LABEL_SPRITE + 2;
    hudNamePlatesEnable(0);
    update();
    EXPECT_FALSE(shown(label)) << "plates switched off";
    hudNamePlatesEnable(1);
    update();
    EXPECT_TRUE(shown(label));

    // The shoot-out: a plate off the screen disappears.
    mtSetSeqState(SEQ_1_SITUATION, 8);
    place(400, -30);
    update();
    EXPECT_FALSE(shown(label)) << "off the screen in the shoot-out";
    place(40, -30);
    update();
    EXPECT_TRUE(shown(label)) << "on the screen in the shoot-out";
    object.visible = 0;  // not drawn: the special modes show only plates on the screen's players
    update();
    EXPECT_FALSE(shown(label));
    mtSetSeqState(SEQ_1_SITUATION, 0);

    // The request counts only in a match's top-level modes.
    object.visible = 1;
    sysModeSet(0, SYS_MODE_12_DEMO);
    hudNamePlatesRequest();
    EXPECT_EQ(hudPlates.requested, 0);
}

TEST_F(Plates, ABlinkRunsItsLengthAndIsStoppedWhilePaused) {
    const struct {
        uint8_t level;
        int frames;
    } cases[] = {{1, 12}, {2, 8}, {3, 4}};
    for (const auto& c : cases) {
        mtPersons[5].requestLevel = c.level;
        int seen = 0;
        update();
        ASSERT_EQ(hudPlates.plate[2].blinking, 1) << int(c.level);
        while (hudPlates.plate[2].blinking && seen < 100) {
            update();
            seen++;
        }
        EXPECT_EQ(seen + 1, c.frames) << "level " << int(c.level);
        mtPersons[5].requestLevel = 0;
        update();
    }
    mtPersons[5].requestLevel = 2;
    mtPauseByte = 1;
    update();
    EXPECT_EQ(hudPlates.plate[2].blinking, 0) << "no blink while paused";
    mtPauseByte = 0;
    mtPersons[5].requestLevel = 0;
}

TEST(PadNames, AChangeIsSeenAgainstTheCopyTaken) {
    std::memset(hudPadOwnerNames, 0, sizeof hudPadOwnerNames);
    std::strcpy(hudPadOwnerNames[3], "ANNA");
    EXPECT_EQ(hudPadNamesChanged(), 0) << "nothing taken yet";
    hudPadNamesTake();
    EXPECT_EQ(hudPadNamesChanged(), 0);
    std::strcpy(hudPadOwnerNames[7], "B");
    EXPECT_EQ(hudPadNamesChanged(), 1);
    hudPadNamesTake();
    // Only the first 45 bytes of a name are compared.
    std::memset(hudPadOwnerNames[0], 'x', 51);
    hudPadNamesTake();
    hudPadOwnerNames[0][50] = 'y';
    EXPECT_EQ(hudPadNamesChanged(), 0);
    hudPadOwnerNames[0][44] = 'y';
    EXPECT_EQ(hudPadNamesChanged(), 1);
    std::memset(hudPadOwnerNames, 0, sizeof hudPadOwnerNames);
}

}  // namespace
