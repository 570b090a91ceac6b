// The side icons: each set flag bit of a pad-played side takes the next of
// the side's four places with its own cell, nothing is drawn for a side the
// computer plays or while the overlay re-lays out, and the display switch
// and the element's show both gate what is seen.
#include <gtest/gtest.h>

#include <cstring>

#include "match/core/teamblock.h"
#include "matchui/menus/padsides.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/modes/playerpanels.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/sideicons.h"
#include "runtime/list.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "support/reset.h"
#include "ui/sprite.h"
#include "ui/ui.h"

namespace {

// Sets up a working overlay with both sides played by people, gives the sides flags and an icon
// set through mtSideIconsInterim, and reads the outcome back from the HUD sprites. New flags are
// drawn by hudSideIconsUpdate, so a test writes them first and updates afterwards, while
// hudSideIconsShow hides or reveals icons already drawn without an update between. The sprites,
// groups, panels and switches are shared global state, which is why setup order and teardown
// matter. The last test works without the fixture, since it needs only the reset.
class SideIcons : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        for (int g = 0; g < HUD_GROUPS; g++) hudWork.groups[g] = sprGroupCreate();
        hudWork.list = listHeaderAlloc();
        hudWork.flags |= HUD_FLAG_ACTIVE | HUD_FLAG_SHOWN;
        keptOptions = DisplayOptionsWord;
        DisplayOptionsWord |= DISPLAY_SIDE_ICONS;
        mtSideIconsInterim = {};
        // 3 leaves neither side to the computer, so both are drawn unless a test changes this or
        // the owners.
        cmpHumanSide = 3;
        mmSideOwner[0] = 0;
        mmSideOwner[1] = 1;
        mmPanels[0].options = mmPanels[1].options = PANEL_OPTION_ENABLED;
        hudSideIconsCreate();
    }
    // The icons end first, while the groups and list they were made with still exist. The sprite
    // table is then zeroed, so no pointer into a destroyed group is left for the next test.
    void TearDown() override {
        hudSideIconsEnd();
        DisplayOptionsWord = keptOptions;
        for (int g = 0; g < HUD_GROUPS; g++) sprGroupDestroy(hudWork.groups[g]);
        std::memset(hudWork.sprites, 0, sizeof hudWork.sprites);
        listHeaderFree(hudWork.list);
        hudWork.list = nullptr;
    }
    // Four consecutive sprites per screen slot: slot 1, place 2 is the base plus 6.
    static int sprite(int slot, int k) { return HUD_SIDE_ICON_SPRITE + 4 * slot + k; }
    // A sprite that does not exist counts as hidden, so tests that care about the difference check
    // the pointer themselves.
    static bool shown(int n) { return mmHudSprite(n) && mmHudSprite(n)->visible; }
    static int shownCount(int slot) {
        int n = 0;
        for (int k = 0; k < 4; k++) n += shown(sprite(slot, k));
        return n;
    }
    static void at(int n, float* x, float* y) {
        float p[4] = {};
        mmHudSpriteGetPosition(n, p);
        *x = p[0];
        *y = p[1];
    }
    // Corner 0 is the top left and corner 3 the bottom right, so r[2] - r[0] is the cell's width
    // and r[3] - r[1] its height.
    static void uv(int n, float out[4]) {
        // u0, v0 of the top-left corner and u1, v1 of the bottom-right, in texels.
        const Sprite2D* s = mmHudSprite(n);
        out[0] = sprUvWordU(s->uv[0].packed);
        out[1] = sprUvWordV(s->uv[0].packed);
        out[2] = sprUvWordU(s->uv[3].packed);
        out[3] = sprUvWordV(s->uv[3].packed);
    }
    uint16_t keptOptions = 0;
};

TEST_F(SideIcons, MadeHiddenOutsideTheDemonstrationAndRemovedAtTheEnd) {
    for (int n = 0; n < HUD_SIDE_ICONS; n++) {
        ASSERT_NE(mmHudSprite(HUD_SIDE_ICON_SPRITE + n), nullptr) << n;
        EXPECT_FALSE(shown(HUD_SIDE_ICON_SPRITE + n)) << n;
    }
    // A third screen side would reach the gauges' sprites.
    ASSERT_NE(mmHudSpriteCreate(42, 5, 6, 10, 10, mmHudGroupA(), nullptr), nullptr);
    // Side 0 gets all four flags so that the draw for slot 2 has icons to place. Sprite 42 must
    // still be at 5, 6 afterwards.
    mtSideIconsInterim.flags[0] = 0b1111;
    hudSideIconsDraw(2, 0);
    float x = 0, y = 0;
    at(42, &x, &y);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_FLOAT_EQ(y, 6);
    mmHudSpriteRemove(42);
    hudSideIconsEnd();
    for (int n = 0; n < HUD_SIDE_ICONS; n++) EXPECT_EQ(mmHudSprite(HUD_SIDE_ICON_SPRITE + n), nullptr) << n;
    // The setup's create registered the element. It is taken out by hand so that a registration
    // found below could only come from the create made in the demonstration mode.
    mmHudElementUnregister(HUD_SLOT_SIDE_ICONS);
    sysModeSet(0, SYS_MODE_12_DEMO);
    hudSideIconsCreate();
    EXPECT_EQ(mmHudSprite(HUD_SIDE_ICON_SPRITE), nullptr) << "none in the demonstration";
    EXPECT_FALSE(mmHudElementRegistered(HUD_SLOT_SIDE_ICONS));
    sysModeSet(0, 0);
}

// Places fill from y 183 in steps of 16, whichever bits are set. The cell follows the bit: in set
// 0 its v is 33 + 18 x bit, so 0b1010 (bits 1 and 3) gives 51 and 87 in places 0 and 1. Set 1
// starts at u 107 instead of 89, is 21 wide instead of 17, and has its rows turned by one: bit 0
// is at 87, bits 1 to 3 at 33, 51 and 69.
TEST_F(SideIcons, EachSetBitTakesTheNextPlaceWithItsOwnCell) {
    struct Case {
        // The arrays are read only up to count; entries left out are zero and are not compared.
        uint8_t flags, set;
        int slot;
        float x;
        int count;
        float y[4];
        float u0[4], v0[4];  // the k-th icon's cell corner
        float w;
    };
    const Case cases[] = {
        {0b1010, 0, 0, -246, 2, {183, 167}, {89, 89}, {51, 87}, 17},
        {0b0001, 0, 1, 225, 1, {183}, {89}, {33}, 17},
        {0b1111, 1, 0, -246, 4, {183, 167, 151, 135}, {107, 107, 107, 107}, {87, 33, 51, 69}, 21},
        {0b0100, 1, 1, 225, 1, {183}, {107}, {51}, 21},
        {0b1111, 0, 1, 225, 4, {183, 167, 151, 135}, {89, 89, 89, 89}, {33, 51, 69, 87}, 17},
    };
    // The cases run on one fixture without a reset, so a slot also goes from one drawing to the
    // next: slot 0 from two icons to four, slot 1 from one to one to four.
    for (const Case& c : cases) {
        mtSideIconsInterim.flags[c.slot] = c.flags;
        mtSideIconsInterim.set[c.slot] = c.set;
        hudSideIconsUpdate();
        EXPECT_EQ(shownCount(c.slot), c.count) << "flags " << int(c.flags);
        for (int k = 0; k < c.count; k++) {
            float x = 0, y = 0, r[4] = {};
            at(sprite(c.slot, k), &x, &y);
            uv(sprite(c.slot, k), r);
            EXPECT_FLOAT_EQ(x, c.x) << "flags " << int(c.flags) << " icon " << k;
            EXPECT_FLOAT_EQ(y, c.y[k]) << "flags " << int(c.flags) << " icon " << k;
            EXPECT_FLOAT_EQ(r[0], c.u0[k]) << "flags " << int(c.flags) << " icon " << k;
            EXPECT_FLOAT_EQ(r[1], c.v0[k]) << "flags " << int(c.flags) << " icon " << k;
            EXPECT_FLOAT_EQ(r[2] - r[0], c.w) << "flags " << int(c.flags) << " icon " << k;
            EXPECT_FLOAT_EQ(r[3] - r[1], 18) << "flags " << int(c.flags) << " icon " << k;
        }
    }
    // Fewer bits later: the places no longer used are hidden again.
    mtSideIconsInterim.flags[0] = 0b0001;
    // Slot 0 still shows four icons from the third case, so three of them have to go.
    hudSideIconsUpdate();
    EXPECT_EQ(shownCount(0), 1);
}

TEST_F(SideIcons, NothingForAComputerSideARelayoutOrASideWithoutItsPanel) {
    mtSideIconsInterim.flags[0] = mtSideIconsInterim.flags[1] = 0b0011;
    cmpHumanSide = 1;  // only the first side is a human's, and no pad holds side 1
    // Both settings are needed: a side that a pad owns is not the computer's, even when the
    // human-side value leaves it out.
    mmSideOwner[1] = 0xFF;
    hudSideIconsUpdate();
    EXPECT_EQ(shownCount(0), 2);
    EXPECT_EQ(shownCount(1), 0) << "a computer side";
    mmHudRequestRefresh();
    hudSideIconsUpdate();
    EXPECT_EQ(shownCount(0), 0) << "while the overlay re-lays out";
    mmHudElementsUpdate();
    mmHudElementsUpdate();
    mmHudElementsUpdate();
    // The relayout hides icons too, so it must be over before the panel switch is tried, or a
    // count of 0 would not show which of them caused it.
    ASSERT_FALSE(mmHudIsRefreshing());
    mmPanels[0].options = 0;
    hudSideIconsUpdate();
    EXPECT_EQ(shownCount(0), 0) << "the side's panel switched off";
    mmPanels[0].options = PANEL_OPTION_ENABLED;
    hudSideIconsUpdate();
    EXPECT_EQ(shownCount(0), 2);
}

TEST_F(SideIcons, TheDisplaySwitchAndTheElementShowBothGate) {
    mtSideIconsInterim.flags[0] = 0b0110;
    hudSideIconsUpdate();
    ASSERT_EQ(shownCount(0), 2);
    hudSideIconsShow(0);
    EXPECT_EQ(shownCount(0), 0) << "hidden by the element's show";
    // An update while hidden must not bring the icons back; only the next show with 1 does.
    hudSideIconsUpdate();
    EXPECT_EQ(shownCount(0), 0) << "redrawn but still not allowed";
    hudSideIconsShow(1);
    EXPECT_EQ(shownCount(0), 2);
    // The show draws both sides again at the next update.
    for (int slot = 0; slot < 2; slot++) mmHudSpriteSetPosition(sprite(slot, 0), 0, 0);
    mtSideIconsInterim.flags[1] = 0;
    hudSideIconsShow(1);
    // Slot 0's flags have not changed since it was drawn and its first sprite was moved to 0, so
    // finding it at -246 again takes a redraw caused by the show.
    hudSideIconsUpdate();
    float x = 0, y = 0;
    at(sprite(0, 0), &x, &y);
    EXPECT_FLOAT_EQ(x, -246) << "slot 0 redrawn";
    mtSideIconsInterim.flags[1] = 0b0001;
    // This update uses up the change of flags. The show and the move to 0 come after it, so the
    // redraw checked below can only be due to the show.
    hudSideIconsUpdate();
    hudSideIconsShow(1);
    mmHudSpriteSetPosition(sprite(1, 0), 0, 0);
    hudSideIconsUpdate();
    at(sprite(1, 0), &x, &y);
    EXPECT_FLOAT_EQ(x, 225) << "slot 1 redrawn";
    DisplayOptionsWord &= uint16_t(~DISPLAY_SIDE_ICONS);
    // A show with 1 does not override the display switch, and the icons go at once, without an
    // update.
    hudSideIconsShow(1);
    EXPECT_EQ(shownCount(0), 0) << "the display switch off";
    DisplayOptionsWord |= DISPLAY_SIDE_ICONS;
    hudSideIconsShow(1);
    hudSideIconsUpdate();
    EXPECT_EQ(shownCount(0), 2);
    // The fade answers with the element's own slot, and its value arrives unchanged as the
    // sprite's alpha, the fourth colour byte.
    EXPECT_EQ(hudSideIconsFade(100), HUD_SLOT_SIDE_ICONS);
    uint8_t rgba[4] = {};
    mmHudSpriteGetColour(sprite(0, 0), rgba);
    EXPECT_EQ(rgba[3], 100);
}

// The flags and icon set a test gives the sides go with the reset every test
// starts from: a fresh match sets none, so none are drawn over it.
TEST(SideIconFlags, TheResetForgetsWhatATestGaveThem) {
    c9Reset();
    mtSideIconsInterim.flags[0] = 0b1111;
    mtSideIconsInterim.flags[1] = 0b0101;
    // Both sides get non-zero flags and a non-zero set, so a reset that missed one side or one of
    // the two fields would show.
    mtSideIconsInterim.set[0] = mtSideIconsInterim.set[1] = 1;
    c9Reset();
    for (int side = 0; side < 2; side++) {
        EXPECT_EQ(mtSideIconFlags(side), 0) << "side " << side;
        EXPECT_EQ(mtSideIconSet(side), 0) << "side " << side;
    }
}

}  // namespace
