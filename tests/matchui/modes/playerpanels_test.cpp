// The controlled-player panels: their indicator rows and gauge bar, and the
// element in the overlay: each corner's step, number and name, gauge, anchor
// and the flag switches the display options and the pause use.
#include "matchui/modes/playerpanels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "match/control/padcontrol.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "matchui/menus/padsides.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudkit.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/panelentries.h"
#include "matchui/overlay/readouts.h"
#include "net/transport/transport.h"
#include "render/view/view.h"
#include "runtime/memory.h"
#include "support/overlayup.h"
#include "support/reset.h"
#include "ui/layout.h"
#include "ui/menucolour.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

TEST(PlayerPanels, IndicatorRows) {
    uint8_t cond[PANEL_GROUPS][2] = {};
    PanelIndicatorState s = mmPanelIndicators(cond, 1);
    EXPECT_EQ(s.row, 0);
    EXPECT_EQ(s.layoutStep, 7);
    EXPECT_EQ(s.layoutShown, 0) << "all off hides the panel";
    // Only the icon pair: the same row, but the layout stays shown with it.
    cond[PANEL_GROUP_ICONS][0] = cond[PANEL_GROUP_ICONS][1] = 1;
    s = mmPanelIndicators(cond, 1);
    EXPECT_EQ(s.row, 0);
    EXPECT_EQ(s.layoutStep, 7);
    EXPECT_EQ(s.layoutShown, 1);
    EXPECT_EQ(s.iconPairShown, 1);
    // Each group's weight in the row, and A and B both needed.
    struct Case {
        int group, row, step;
    } const kCases[] = {{PANEL_GROUP_NAME, 1, 2}, {PANEL_GROUP_CONTROLLER, 2, 4}, {PANEL_GROUP_GAUGE, 4, 6}};
    for (const Case& c : kCases) {
        uint8_t one[PANEL_GROUPS][2] = {};
        one[c.group][0] = 1;
        EXPECT_EQ(mmPanelIndicators(one, 1).row, 0) << "A alone, group " << c.group;
        one[c.group][1] = 1;
        s = mmPanelIndicators(one, 1);
        EXPECT_EQ(s.row, c.row) << "group " << c.group;
        EXPECT_EQ(s.layoutStep, c.step) << "group " << c.group;
        EXPECT_EQ(s.layoutShown, 1);
    }
    uint8_t all[PANEL_GROUPS][2] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    s = mmPanelIndicators(all, 1);
    EXPECT_EQ(s.row, 7);
    EXPECT_EQ(s.layoutStep, 1);
    EXPECT_EQ(s.nameShown, 1);
    EXPECT_EQ(s.iconCShown, 1);
    s = mmPanelIndicators(all, 0);
    EXPECT_EQ(s.row, 0) << "while the overlay refreshes every group counts as off";
    EXPECT_EQ(s.layoutShown, 0);
}

TEST(PlayerPanels, GaugeLengthAndLowMark) {
    struct Case {
        float value;
        int length, low;
    } const kCases[] = {{0.19f, 23, 1}, {0.2f, 24, 0}, {0.0f, 0, 1}, {1.0f, 124, 0}, {0.5f, 62, 0},
                        {1.5f, 124, 0}, {-0.5f, 0, 1}};
    for (const Case& c : kCases) {
        const PanelGauge g = mmPanelGaugeFor(c.value);
        EXPECT_EQ(g.length, c.length) << c.value;
        EXPECT_EQ(g.low, c.low) << c.value;
    }
    EXPECT_EQ(mmPanelGaugeFor(std::nanf("")).length, 0);
}

}  // namespace

// --- the element in the overlay ---

namespace {

constexpr int kPersonA = 3, kPersonB = 15;  // side 0's and side 1's players on the pitch

class PanelElement : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::overlayReady({fixture::kOverlayStyle0Layout, HUD_PANEL_LAYOUT, fixture::kReplayPanelLayout}));
        DisplayOptionsWord = DISPLAY_RADAR | DISPLAY_CLOCK | DISPLAY_SCORE | DISPLAY_SIDE_A | DISPLAY_SIDE_B |
                             DISPLAY_SIDE_INDICATOR;
        // Pad 0 plays side 0 with person 3; side 1 is the computer's.
        cmpHumanSide = 1;
        mmSideOwner[0] = 0;
        mmSideOwner[1] = 0xFF;
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
        PadControlRecords[0].person = kPersonA;
        person(kPersonA, 0, 2, "Alder", 8);
        person(kPersonB, 1, 4, "Brook", 4);
        taiSideActivePair[1][0] = kPersonB;
    }
    void TearDown() override {
        if (hudWork.flags & HUD_FLAG_ACTIVE) hudExit();
        sprLayoutReset();
        sprResPackReset();
        netInterimSetActive(0);
    }
    static void person(int n, uint8_t team, uint8_t slot, const char* name, uint8_t numberLessOne) {
        mtPersons[n].team = team;
        mtPersons[n].squadSlot = slot;
        SquadParamRecord* r = mtSquadRecord(team, slot);
        std::snprintf(r->name, sizeof r->name, "%s", name);
        r->rosterSlotByte = numberLessOne;
        r->maxStamina = 100;
        r->stamina = 100;
    }
    static void frame() { taskRunUpdateList(); }
    // The overlay up and shown, as the restart logic asks for it.
    static void showOverlay() {
        hudTaskStart();
        frame();
        mtHudRequest00SetAll();
        frame();
        frame();
    }
    static Layout2D* layout(int slot) { return mmPanels[slot].box->layout; }
    static Text2D* text(int slot, int n) {
        return sprLayoutPartText(hudPartArrayGet(hudLayoutBoxGetArray(mmPanels[slot].box, 1), n));
    }
    static std::string string(int slot, int n) {
        const char* s = sprTextGetString(text(slot, n));
        return s ? s : "";
    }
    static float gaugeWidth(int slot) {
        const Sprite2D* g = mmPanels[slot].gauge;
        return g->corners[1].x - g->corners[0].x;
    }
};

enum : int { PANEL_TEXT_NUMBER = 0, PANEL_TEXT_NAME = 1, PANEL_TEXT_MARK = 2 };

// Each corner's panel takes the layout step of what it shows: the first side,
// played with a pad, its name plate and emblem; the computer's side also its
// controller mark. Mode five's practice starts with the second panel off.
TEST_F(PanelElement, EachCornerShowsItsSidesIndicators) {
    constexpr uint16_t kAll = DISPLAY_SIDE_A | DISPLAY_SIDE_B | DISPLAY_SIDE_INDICATOR;
    struct Case {
        uint32_t gameMode;
        uint16_t options;
        int step[2], shown[2], mark[2], name[2], emblem[2];
    } const kCases[] = {
        {0, kAll, {2, 0}, {1, 1}, {0, 1}, {1, 1}, {1, 1}},
        {5, kAll, {2, 7}, {1, 0}, {0, 0}, {1, 0}, {1, 0}},
        // The computer's mark alone: its step shows no number or name.
        {0, DISPLAY_SIDE_INDICATOR, {7, 4}, {0, 1}, {0, 1}, {0, 0}, {0, 0}},
        // Only the emblems: the empty step, the panel kept for them.
        {0, DISPLAY_SIDE_B, {7, 7}, {1, 1}, {0, 0}, {0, 0}, {1, 1}},
    };
    for (const Case& c : kCases) {
        mtGameModeWord = c.gameMode;
        DisplayOptionsWord = uint16_t(DISPLAY_RADAR | DISPLAY_CLOCK | DISPLAY_SCORE | c.options);
        showOverlay();
        ASSERT_EQ(mmHudElementRegistered(HUD_SLOT_PANELS), 1);
        for (int s = 0; s < PANEL_SLOTS; s++) {
            ASSERT_NE(PanelSlotPtr[s], nullptr) << "slot " << s;
            EXPECT_EQ(sprLayoutGetStep(layout(s)), c.step[s]) << "mode " << c.gameMode << " slot " << s;
            EXPECT_EQ(sprLayoutIsVisible(layout(s)), c.shown[s]) << "mode " << c.gameMode << " slot " << s;
            EXPECT_EQ(sprTextIsVisible(text(s, PANEL_TEXT_MARK)), c.mark[s]) << "mode " << c.gameMode << " slot " << s;
            EXPECT_EQ(sprTextIsVisible(text(s, PANEL_TEXT_NAME)), c.name[s]) << "mode " << c.gameMode << " slot " << s;
            EXPECT_EQ(sprTextIsVisible(text(s, PANEL_TEXT_NUMBER)), c.name[s]) << "mode " << c.gameMode << " slot " << s;
            ASSERT_NE(mmPanels[s].emblem, nullptr) << "the emblem's place, slot " << s;
            const Sprite2D* emblem = sprGroupGetSprite(static_cast<SpriteGroup*>(mmPanels[s].emblem->object), 0);
            ASSERT_NE(emblem, nullptr);
            EXPECT_EQ(emblem->visible, c.emblem[s]) << "mode " << c.gameMode << " slot " << s;
            // At its place in the panel, its own size: not left at the group's
            // origin once the layout is drawn.
            if (c.emblem[s]) {
                // Drawn, then a frame of the panel (which puts the emblem on
                // afresh), then drawn again.
                sprLayoutUpdateNoQueue(layout(s));
                frame();
                sprLayoutUpdateNoQueue(layout(s));
                float place[4];
                hudPartRectFrom(place, layout(s), 2, nullptr, nullptr);
                EXPECT_EQ(emblem->corners[0].x, place[0]) << "mode " << c.gameMode << " slot " << s;
                EXPECT_EQ(emblem->corners[0].y, place[1]) << "mode " << c.gameMode << " slot " << s;
                EXPECT_NE(emblem->corners[0].x, 0.0f) << "mode " << c.gameMode << " slot " << s;
            }
        }
        EXPECT_EQ(mmPanelGetOption(1), c.gameMode == 5 ? 0 : 1);
        hudExit();
        EXPECT_EQ(PanelSlotPtr[0], nullptr) << "the overlay's end takes the panels with it";
        EXPECT_EQ(PanelSlotPtr[1], nullptr);
        EXPECT_EQ(mmPanelsGetNamePlate(), 0) << "no panel: no switch reads on";
        EXPECT_EQ(mmPanelsGetIconPair(), 0);
        EXPECT_EQ(mmPanelsGetControllerMark(), 0);
    }
}

// A long name keeps to the panel's one row, squeezed into its box, rather
// than breaking onto a second line below the panel.
TEST_F(PanelElement, ALongNameStaysOnOneLineInItsBox) {
    person(kPersonA, 0, 2, "Rasmo Pelmann", 11);
    person(kPersonB, 1, 4, "Maximiliano Bartholomew Oberhauser", 4);
    showOverlay();
    for (int s = 0; s < PANEL_SLOTS; s++) {
        Text2D* t = text(s, PANEL_TEXT_NAME);
        ASSERT_NE(t, nullptr);
        sprTextRelayout(t);
        EXPECT_EQ(sprTextLines, 1) << "slot " << s << ": " << string(s, PANEL_TEXT_NAME);
    }
    EXPECT_EQ(string(1, PANEL_TEXT_NAME), "Maximiliano Bartholomew Oberhauser") << "the whole name, not cut";
    EXPECT_EQ(text(1, PANEL_TEXT_NAME)->align & TEXT_ALIGN_NO_WRAP, TEXT_ALIGN_NO_WRAP);
    EXPECT_EQ(text(0, PANEL_TEXT_NUMBER)->align, TEXT_ALIGN_RIGHT) << "a number that fits keeps its alignment";
    // A short name again: the part's own alignment back, on its one line.
    person(kPersonB, 1, 4, "Brook", 4);
    frame();
    EXPECT_EQ(text(1, PANEL_TEXT_NAME)->align, TEXT_ALIGN_LEFT);
}

// The overlay's reset of its display options (word 0 bit 3) takes the
// gauge mark off both panels; applying them (bit 2) leaves it.
TEST_F(PanelElement, DisplayOptionsResetClearsBothGaugeMarks) {
    showOverlay();
    struct Case {
        uint32_t bits;
        uint8_t mark;
    } const kCases[] = {{4u, 1}, {8u, 0}, {4u | 8u, 0}};
    for (const Case& c : kCases) {
        for (int s = 0; s < PANEL_SLOTS; s++) mmPanelSetGauge(s, 1);
        mtHud.w[0] = 1u | 2u | c.bits;
        frame();
        for (int s = 0; s < PANEL_SLOTS; s++)
            EXPECT_EQ(mmPanels[s].ind[PANEL_GROUP_GAUGE][PANEL_COND_B], c.mark) << "bits " << c.bits << " slot " << s;
    }
}

// The panels stand at the middle of the 3D view's depth range, never nearer
// than 2500 units beyond its near bound.
TEST_F(PanelElement, DepthFollowsTheViewsClipRange) {
    struct Case {
        float nearClip, farClip, z;
    } const kCases[] = {{50, 16000, 8025}, {50, 1000, 2550}, {100, 5100, 2600}, {100, 5300, 2700}};
    for (const Case& c : kCases) {
        grView.nearClip = c.nearClip;
        grView.farClip = c.farClip;
        showOverlay();
        EXPECT_FLOAT_EQ(sprLayoutGetZ(layout(0)), c.z) << c.nearClip << ".." << c.farClip;
        hudExit();
    }
}

// The panel names the side's player by shirt number and name; another player
// taken over changes both. The numbers of the highlight list take colour 1.
TEST_F(PanelElement, NumberAndNameFollowThePlayerOfThePad) {
    showOverlay();
    EXPECT_EQ(string(0, PANEL_TEXT_NUMBER), "9");
    EXPECT_EQ(string(0, PANEL_TEXT_NAME), "Alder");
    EXPECT_EQ(string(1, PANEL_TEXT_NAME), "Brook") << "the computer's side: its selected player";
    uint8_t c[4], want[4];
    sprTextGetColour(text(0, PANEL_TEXT_NUMBER), c);
    mnGetColor(0, want);
    EXPECT_EQ(std::memcmp(c, want, 4), 0) << "9 is no highlight code";
    person(7, 0, 5, "Cedar", 4);
    PadControlRecords[0].person = 7;
    frame();
    frame();
    EXPECT_EQ(string(0, PANEL_TEXT_NUMBER), "5");
    EXPECT_EQ(string(0, PANEL_TEXT_NAME), "Cedar");
    sprTextGetColour(text(0, PANEL_TEXT_NUMBER), c);
    mnGetColor(1, want);
    EXPECT_EQ(std::memcmp(c, want, 4), 0) << "5 is a highlight code";
    // A player whose squad slot lies past the side's 32 records has no number or name.
    mtPersons[7].squadSlot = MT_SQUAD_SLOTS;
    frame();
    EXPECT_EQ(string(0, PANEL_TEXT_NUMBER), "");
    EXPECT_EQ(string(0, PANEL_TEXT_NAME), "");
}

// Once the sides have changed ends each corner shows the side now at its end:
// its player, and the computer's mark with the side it belongs to.
TEST_F(PanelElement, TheCornersChangeSidesWithTheEnds) {
    showOverlay();
    ASSERT_EQ(string(0, PANEL_TEXT_NAME), "Alder");
    ASSERT_EQ(string(1, PANEL_TEXT_NAME), "Brook");
    mtEndSwap = 1;
    frame();
    frame();
    EXPECT_EQ(mmPanelSide(0), 1);
    EXPECT_EQ(mmPanelSide(1), 0);
    EXPECT_EQ(mmPanels[0].side, 1u);
    EXPECT_EQ(mmPanels[0].person, uint32_t(kPersonB));
    EXPECT_EQ(string(0, PANEL_TEXT_NAME), "Brook");
    EXPECT_EQ(string(1, PANEL_TEXT_NAME), "Alder");
    EXPECT_EQ(string(1, PANEL_TEXT_NUMBER), "9");
    mmPanelsSetControllerMark(1);
    EXPECT_EQ(mmPanels[0].ind[PANEL_GROUP_CONTROLLER][PANEL_COND_B], 1) << "the computer's side is now slot 0's";
    EXPECT_EQ(mmPanels[1].ind[PANEL_GROUP_CONTROLLER][PANEL_COND_B], 0);
    mtEndSwap = 0;
    frame();
    frame();
    EXPECT_EQ(string(0, PANEL_TEXT_NAME), "Alder") << "back at the first ends";
}

// While the overlay refreshes every group counts as off; the panel comes back
// once the countdown has run out.
TEST_F(PanelElement, RefreshHidesThePanelUntilItsCountdownEnds) {
    showOverlay();
    ASSERT_EQ(sprLayoutGetStep(layout(0)), 2);
    mmHudRequestRefresh();
    frame();
    EXPECT_EQ(sprLayoutGetStep(layout(0)), 7);
    EXPECT_EQ(sprLayoutIsVisible(layout(0)), 0);
    EXPECT_EQ(sprTextIsVisible(text(0, PANEL_TEXT_NAME)), 0);
    int frames = 0;
    while (mmHudIsRefreshing()) {
        ASSERT_LT(++frames, 10);
        frame();
    }
    frame();
    EXPECT_EQ(sprLayoutGetStep(layout(0)), 2);
    EXPECT_EQ(sprLayoutIsVisible(layout(0)), 1);
    EXPECT_EQ(sprTextIsVisible(text(0, PANEL_TEXT_NAME)), 1);
}

// The gauge bar: 124 units at full fitness, low below a fifth; shown only
// with its group on.
TEST_F(PanelElement, GaugeBarFollowsThePlayersFitness) {
    showOverlay();
    EXPECT_EQ(mmPanels[0].gauge->visible, 0) << "its group is off";
    mmPanelSetGauge(0, 1);
    struct Case {
        uint32_t stamina;
        float width;
        uint8_t low;
    } const kCases[] = {{19, 23, 1}, {20, 24, 0}, {100, 124, 0}, {50, 62, 0}};
    for (const Case& c : kCases) {
        mtSquadRecord(0, 2)->stamina = c.stamina;
        frame();
        EXPECT_EQ(sprLayoutGetStep(layout(0)), 3) << "name and gauge";
        EXPECT_FLOAT_EQ(gaugeWidth(0), c.width) << c.stamina;
        EXPECT_EQ(mmPanels[0].low, c.low) << c.stamina;
        EXPECT_EQ(mmPanels[0].gauge->visible, 1) << c.stamina;
        uint8_t colour[4], other[4];
        sprGetColour(mmPanels[0].gauge, colour);
        mtSquadRecord(0, 2)->stamina = c.low ? 100 : 10;
        frame();
        sprGetColour(mmPanels[0].gauge, other);
        EXPECT_NE(std::memcmp(colour, other, 3), 0) << "low and full enough draw in different colours, " << c.stamina;
    }
    EXPECT_EQ(hudFocusPerson().index, -1) << "the overlay's focus person is left as it was";
}

// The panel's place goes to its overlay panel entry: the anchor just above
// the panel, its width; each corner its own.
TEST_F(PanelElement, AnchorOfEachCornerGoesToItsEntry) {
    showOverlay();
    float r[4];
    for (int s = 0; s < PANEL_SLOTS; s++) {
        ASSERT_NE(sprLayoutGetPartRect(layout(s), 0, r), nullptr);
        const HudPanelEntry* e = hudPanelEntry(s);
        EXPECT_FLOAT_EQ(e->anchorX, r[0]) << "slot " << s;
        EXPECT_FLOAT_EQ(e->anchorY, r[1] - 3.0f) << "slot " << s;
        EXPECT_FLOAT_EQ(e->width, r[2]) << "slot " << s;
    }
    EXPECT_NE(hudPanelEntry(0)->anchorX, hudPanelEntry(1)->anchorX);
    EXPECT_EQ(hudPanelEntry(2), nullptr);
    EXPECT_EQ(hudPanelEntry(-1), nullptr);
}

// The flag switches: the display options, the controller mark only for a
// side without a pad (nor the far peer's), suppress and unsuppress.
TEST_F(PanelElement, SwitchesFollowTheDisplayOptionsAndThePads) {
    showOverlay();
    EXPECT_EQ(mmPanelsGetNamePlate(), 1);
    EXPECT_EQ(mmPanelsGetIconPair(), 1);
    EXPECT_EQ(mmPanelsGetControllerMark(), 0) << "slot 0's side has a pad";
    EXPECT_EQ(mmPanels[1].ind[PANEL_GROUP_CONTROLLER][PANEL_COND_B], 1);
    struct Case {
        uint16_t word;
        int name, icons, mark1;
    } const kCases[] = {
        {DISPLAY_SIDE_A, 1, 0, 0},
        {DISPLAY_SIDE_B, 0, 1, 0},
        {DISPLAY_SIDE_INDICATOR, 0, 0, 1},
        {0, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        DisplayOptionsWord = c.word;
        mmPanelsApplyDisplayOptions(1);
        EXPECT_EQ(mmPanelsGetNamePlate(), c.name) << std::hex << c.word;
        EXPECT_EQ(mmPanelsGetIconPair(), c.icons) << std::hex << c.word;
        EXPECT_EQ(mmPanels[1].ind[PANEL_GROUP_CONTROLLER][PANEL_COND_B], c.mark1) << std::hex << c.word;
        mmPanelsApplyDisplayOptions(0);
        EXPECT_EQ(mmPanelsGetNamePlate() | mmPanelsGetIconPair() | mmPanelsGetControllerMark(), 0) << "off";
    }
    // A side with its pad, and the far peer's side of a network match, carry no mark.
    DisplayOptionsWord = DISPLAY_SIDE_INDICATOR;
    mmSideOwner[1] = 1;
    mmPanelsSetControllerMark(1);
    EXPECT_EQ(mmPanels[1].ind[PANEL_GROUP_CONTROLLER][PANEL_COND_B], 0) << "side 1 has a pad";
    mmSideOwner[1] = 0xFF;
    netInterimSetActive(1);
    mmPanelsSetControllerMark(1);
    EXPECT_EQ(mmPanels[1].ind[PANEL_GROUP_CONTROLLER][PANEL_COND_B], 0) << "the far peer's side";
    netInterimSetActive(0);
    // Suppressed: icon pair and mark off, the name hidden; unsuppressed they
    // follow the icon-pair option.
    DisplayOptionsWord = DISPLAY_SIDE_A | DISPLAY_SIDE_B;
    mmPanelsApplyDisplayOptions(1);
    frame();
    ASSERT_EQ(sprTextIsVisible(text(0, PANEL_TEXT_NAME)), 1);
    mmPanelsSuppress();
    frame();
    EXPECT_EQ(mmPanelsGetIconPair(), 0);
    EXPECT_EQ(mmPanels[1].ind[PANEL_GROUP_CONTROLLER][PANEL_COND_B], 0);
    EXPECT_EQ(sprTextIsVisible(text(0, PANEL_TEXT_NAME)), 0) << "the name stays hidden while suppressed";
    EXPECT_EQ(sprTextIsVisible(text(0, PANEL_TEXT_NUMBER)), 1);
    mmPanelsUnsuppress();
    frame();
    EXPECT_EQ(mmPanelsGetIconPair(), 1);
    EXPECT_EQ(mmPanels[1].ind[PANEL_GROUP_CONTROLLER][PANEL_COND_B], 1);
    EXPECT_EQ(sprTextIsVisible(text(0, PANEL_TEXT_NAME)), 1);
    // The overlay's side-bar request applies them too.
    DisplayOptionsWord = DISPLAY_SIDE_A;
    mtHudRequest18Set(0);
    frame();
    EXPECT_EQ(mmPanelsGetNamePlate(), 0);
    mtHudRequest18Set(1);
    frame();
    EXPECT_EQ(mmPanelsGetNamePlate(), 1);
}

// Hiding the overlay hides the panels; its fade scales their alpha.
TEST_F(PanelElement, OverlayShownAndAlphaReachThePanels) {
    showOverlay();
    ASSERT_EQ(sprLayoutIsVisible(layout(0)), 1);
    mtHudRequest00Set(0);
    frame();
    EXPECT_EQ(mmPanels[0].ind[PANEL_GROUP_NAME][PANEL_COND_A], 0);
    EXPECT_EQ(sprLayoutIsVisible(layout(0)), 0);
    EXPECT_EQ(sprLayoutIsVisible(layout(1)), 0);
    mtHudRequest00Set(1);
    frame();
    EXPECT_EQ(sprLayoutIsVisible(layout(0)), 1);
    // The overlay's fade hands its alpha to the panels as their scale.
    for (int i = 0; i < 20; i++) frame();
    ASSERT_EQ(mmPanels[0].alpha, 255u);
    mmHudElementsAlpha(128);
    EXPECT_EQ(mmPanels[1].alphaScale, 128u);
    mmPanelAlphaStep(&mmPanels[0]);
    EXPECT_EQ(mmPanels[0].alpha, 128u) << "the full fade at half scale";
    uint8_t c[4];
    sprTextGetColour(text(0, PANEL_TEXT_NAME), c);
    EXPECT_EQ(c[3], 128) << "the panel's texts too";
    struct Case {
        int value;
        uint32_t scale;
    } const kScales[] = {{300, 255}, {-5, 0}, {255, 255}, {0, 0}, {17, 17}};
    for (const Case& c : kScales) {
        mmPanelsSetAlphaScale(c.value);
        EXPECT_EQ(mmPanels[0].alphaScale, c.scale) << c.value;
        EXPECT_EQ(mmPanels[1].alphaScale, c.scale) << c.value;
    }
}

}  // namespace
