// The side gauges' bar lengths and visibility, and the distance read-out's
// text: clamped metres in three characters, re-made on a change, none made
// during a pause, hidden while the overlay re-lays out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "match/core/match.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/gauges.h"
#include "runtime/list.h"
#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/font.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

// Each test follows the same path: install one element, call its setters, run its Main step once,
// then read the sprites, texts and flags back. The tests share the global overlay state, so the
// fixture builds it before each one and takes it down afterwards.
class Gauges : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        for (int g = 0; g < HUD_GROUPS; g++) hudWork.groups[g] = sprGroupCreate();
        hudWork.list = listHeaderAlloc();
        hudWork.flags |= HUD_FLAG_SHOWN;
        hudWork.alpha = 255;
        mtPauseByte = 0;
    }
    void TearDown() override {
        // The elements end first, while the groups and the list still exist. The sprite slots are
        // zeroed once the groups are gone, so no pointer from this test reaches the next one.
        hudGaugesEnd();
        hudDistanceEnd();
        for (int g = 0; g < HUD_GROUPS; g++) sprGroupDestroy(hudWork.groups[g]);
        std::memset(hudWork.sprites, 0, sizeof hudWork.sprites);
        listHeaderFree(hudWork.list);
        hudWork.list = nullptr;
        mtPauseByte = 0;
    }
    // An empty slot counts as hidden, so the null check must come before the read of the flag.
    static bool shown(int slot) { return mmHudSprite(slot) && mmHudSprite(slot)->visible; }
    // The slot must hold a sprite. Each corner takes four floats, so c[0] and c[4] are the x of
    // the first two corners, and the difference keeps its sign.
    static float width(int slot) {
        float c[16] = {};
        sprGetCornerPositions(mmHudSprite(slot), c);
        return c[4] - c[0];  // top-right less top-left
    }
};

TEST_F(Gauges, BarLengthFollowsTheValueAndShowsOnlyWhenShownAndActive) {
    hudGaugeInstall();
    struct Case {
        float value;
        float length;
        bool visible;
    };
    // The full bar is 151 long, so 0.5 gives 75.5. A negative value is not clamped in the length,
    // -0.2 * 151 = -30.2, but the bar is hidden.
    const Case cases[] = {{0.5f, 75.5f, true}, {1.0f, 151.0f, true}, {0.0f, 0.0f, false}, {-0.2f, -30.2f, false}};
    for (int side = 0; side < 2; side++) {
        hudGaugeSetActive(side, 1);
        for (const Case& c : cases) {
            hudGaugeSetValue(side, c.value);
            hudGaugesMain();
            EXPECT_FLOAT_EQ(width(HUD_GAUGE_SPRITE + side), c.length) << "side " << side << " value " << c.value;
            EXPECT_EQ(shown(HUD_GAUGE_SPRITE + side), c.visible) << "side " << side << " value " << c.value;
        }
    }
    float p[4] = {};
    mmHudSpriteGetPosition(HUD_GAUGE_SPRITE + 1, p);
    EXPECT_FLOAT_EQ(p[0], 73);
    EXPECT_FLOAT_EQ(p[1], 155);
    // The table left side 0 at -0.2, which hides the bar by itself; a value above 0 makes the next
    // check depend on hudGaugesShow alone.
    hudGaugeSetValue(0, 0.5f);
    hudGaugesShow(0);
    hudGaugesMain();
    EXPECT_FALSE(shown(HUD_GAUGE_SPRITE)) << "the element hidden";
    // The 0.5 outlasts the hiding, so the bar comes back without a new value.
    hudGaugesShow(1);
    hudGaugesMain();
    EXPECT_TRUE(shown(HUD_GAUGE_SPRITE));
    hudGaugeSetValue(2, 0.7f);  // no such side
    hudGaugeSetActive(0, 0);
    hudGaugesMain();
    EXPECT_EQ(hudGauges.side[0].value, 0.0f) << "an inactive side's value goes back to 0";
    EXPECT_FALSE(shown(HUD_GAUGE_SPRITE));
}

TEST_F(Gauges, PositionsAndTheValueFlagFollowTheirSetters) {
    hudGaugeInstall();
    hudGaugeSetActive(0, 1);
    hudGaugeSetValue(0, 0.25f);
    hudGaugeSetPosition(0, -100, 40);
    hudGaugesMain();
    float p[4] = {};
    mmHudSpriteGetPosition(HUD_GAUGE_SPRITE, p);
    EXPECT_FLOAT_EQ(p[0], -100);
    EXPECT_FLOAT_EQ(p[1], 40);
    EXPECT_EQ(hudGauges.side[0].state & 8u, 8u) << "a value above 0 marks the side as having one";
    EXPECT_TRUE(shown(HUD_GAUGE_SPRITE));
    hudGaugeSetValue(0, 0);
    hudGaugesMain();
    EXPECT_EQ(hudGauges.side[0].state & 8u, 0u);
    // Half of the new full width is 50, where the width after the install would give 75.5.
    hudGaugesSetFullWidth(100);
    hudGaugeSetValue(0, 0.5f);
    hudGaugesMain();
    EXPECT_FLOAT_EQ(width(HUD_GAUGE_SPRITE), 50);
}

TEST_F(Gauges, ReLayoutResetsBothValues) {
    hudGaugeInstall();
    for (int side = 0; side < 2; side++) {
        hudGaugeSetActive(side, 1);
        hudGaugeSetValue(side, 0.8f);
    }
    hudGaugesMain();
    ASSERT_TRUE(shown(HUD_GAUGE_SPRITE) && shown(HUD_GAUGE_SPRITE + 1));
    mmHudRequestRefresh();
    hudGaugesMain();
    for (int side = 0; side < 2; side++) {
        EXPECT_EQ(hudGauges.side[side].value, 0.0f) << side;
        EXPECT_FALSE(shown(HUD_GAUGE_SPRITE + side)) << side;
    }
}

TEST_F(Gauges, DistanceIsClampedToThreeCharactersOfMetres) {
    hudDistanceInstall();
    struct Case {
        int value;
        const char* text;
    };
    // The number is held within 0 to 999 and padded on the left with spaces, so 42 becomes " 42M"
    // and the text stays four characters long with its unit.
    const Case cases[] = {{1234, "999M"}, {999, "999M"}, {42, " 42M"}, {0, "  0M"}, {-7, "  0M"}};
    for (const Case& c : cases) {
        hudDistanceSetValue(c.value);
        hudDistanceMain();
        EXPECT_EQ(std::string(hudDistanceText()), c.text) << c.value;
        // Only the text is clamped: after 1234 the getter still returns 1234 while the text reads
        // 999M.
        EXPECT_EQ(hudDistanceValue(), c.value);
        ASSERT_NE(mmHudText(2), nullptr);
        EXPECT_EQ(hudDistance.flags & 4u, 4u) << "shown at once, " << c.value;
    }
}

TEST_F(Gauges, DistanceIsCentredNearTheTop) {
    hudDistanceInstall();
    // The empty state is -1 because 0 is a real distance, drawn as "  0M".
    EXPECT_EQ(hudDistanceValue(), -1) << "nothing shown after the install";
    EXPECT_EQ(hudDistanceWanted(), 0);
    hudDistanceSetValue(100);
    hudDistanceMain();
    ASSERT_NE(mmHudText(2), nullptr);
    float r[4] = {};
    sprTextGetRect(mmHudText(2), r);
    const float w = mmHudTextWidth(2);
    // A zero width would let the centring check pass with the text at 0.
    ASSERT_GT(w, 0);
    EXPECT_FLOAT_EQ(r[0], -w / 2) << "centred on the screen's middle";
    // The vertical origin is the middle of the screen and the top is -224, so the text sits at
    // -196.
    EXPECT_FLOAT_EQ(r[1], 28 - 224) << "28 units below the top";
}

TEST_F(Gauges, DistanceWaitsOutAPauseAndTheReLayout) {
    hudDistanceInstall();
    hudDistanceSetValue(10);
    hudDistanceMain();
    ASSERT_EQ(std::string(hudDistanceText()), " 10M");
    mtPauseByte = 1;
    hudDistanceMain();
    EXPECT_EQ(std::string(hudDistanceText()), " 10M") << "an existing text stays during a pause";
    // A changed value drops the old text even in a pause, so the read-out is empty until the first
    // step after it, which makes the text from the stored 20.
    hudDistanceSetValue(20);
    hudDistanceMain();
    EXPECT_EQ(std::string(hudDistanceText()), "") << "no new text during a pause";
    mtPauseByte = 0;
    hudDistanceMain();
    EXPECT_EQ(std::string(hudDistanceText()), " 20M");
    EXPECT_EQ(hudDistance.flags & 4u, 4u);

    mmHudRequestRefresh();
    // The shown bit is still set from the check above, so switching off and on with the refresh
    // pending has to end with it clear.
    hudDistanceShow(0);
    hudDistanceShow(1);
    hudDistanceMain();
    EXPECT_EQ(hudDistance.flags & 4u, 0u) << "hidden while the overlay re-lays out";
    // The overlay's own step does not run here, so the test clears the refresh flag by hand; the
    // same off and on then sets the bit.
    hudWork.flags &= ~HUD_FLAG_REFRESH;
    hudDistanceShow(0);
    hudDistanceShow(1);
    hudDistanceMain();
    EXPECT_EQ(hudDistance.flags & 4u, 4u);
    hudDistanceShow(0);
    hudDistanceMain();
    EXPECT_EQ(hudDistance.flags & 4u, 0u);
    EXPECT_EQ(hudDistanceWanted(), 0);
}

}  // namespace
