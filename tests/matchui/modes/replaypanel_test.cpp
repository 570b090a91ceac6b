// The replay control panel's rules: the parts each held button lights,
// the progress bar along the 300-frame ring, the blink of a lit part, and a
// panel without its layout definition that is never created or shown; the
// replay's title and its button guide in the overlay.
#include "matchui/modes/replaypanel.h"

#include <gtest/gtest.h>

#include "match/camera/replay/replay.h"
#include "match/core/frame.h"
#include "platform/win32/pad.h"
#include "runtime/memory.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudtask.h"
#include "support/menudata.h"
#include "support/overlayup.h"
#include "support/reset.h"
#include "ui/btnguide.h"
#include "ui/layout.h"
#include "ui/sprite.h"
#include "ui/ui.h"

namespace {

// The mask is worked out from the held bits alone, so no panel is created here. Buttons 0x800 and
// 0x400 light a pair of parts each, and held buttons add up: 0x2000 with 0x800 gives bits 0, 5 and
// 13.
TEST(ReplayPanel, HeldButtonsLightTheirParts) {
    struct Case {
        uint32_t held, lit;
    } const kCases[] = {
        {0, 0},
        {0x2000, 1u << 0},
        {0x1000, 1u << 1},
        {0x800, (1u << 5) | (1u << 13)},
        {0x400, (1u << 4) | (1u << 12)},
        {0x200, 1u << 7},
        {0x100, 1u << 6},
        {0x80, 1u << 8},
        {0x40, 1u << 11},
        {0x20, 1u << 10},
        {0x10, 1u << 9},
        {0x2000 | 0x800, (1u << 0) | (1u << 5) | (1u << 13)},  // two buttons light both
        {0x8 | 0x4000 | 0x1, 0},                                 // buttons without parts
    };
    for (const Case& c : kCases) EXPECT_EQ(mmReplayPanelLitMask(c.held), c.lit) << std::hex << c.held;
    // Letting go of one of two darkens only its parts.
    EXPECT_EQ(mmReplayPanelLitMask(0x400 | 0x10) & ~mmReplayPanelLitMask(0x10), mmReplayPanelLitMask(0x400));
}

// The width is the cursor's distance past the start, wrapped at 300, as a share of the full width.
// For cursor 10 from start 250 the distance is -240, wrapped to 60, so a full width of 300 gives
// 60. The largest distance is 299, which leaves the bar one frame short of full.
TEST(ReplayPanel, BarFollowsTheRing) {
    struct Case {
        int cursor, start;
        float full, width;
    } const kCases[] = {{0, 0, 300, 0},      {150, 0, 300, 150},   {10, 250, 300, 60},  {249, 250, 300, 299},
                        {120, 60, 150, 30},  {0, 1, 600, 598},     {299, 299, 100, 0}};
    for (const Case& c : kCases)
        EXPECT_FLOAT_EQ(mmReplayPanelBarWidth(c.cursor, c.start, c.full), c.width) << c.cursor << " from " << c.start;
}

// A lit part is driven at four points of the cycle: frames 0 and 31 start a phase, and the frame
// after each, 1 and 32, gives step 1. The frames between return -1 in all three fields. Frame 95
// is 64 + 31, so it must match frame 31. An unlit part gives the same answer at 0 and at 31.
TEST(ReplayPanel, LitPartsBlinkEverySixtyFourFrames) {
    struct Case {
        int lit;
        uint16_t frames;
        ReplayPartAnim anim;
    } const kCases[] = {
        {0, 0, {0, 0, -1}},   {0, 31, {0, 0, -1}},   {1, 0, {0, 2, 0}},     {1, 64, {0, 2, 0}},
        {1, 1, {1, 2, -1}},   {1, 32, {1, 2, -1}},   {1, 31, {2, 2, 1}},    {1, 95, {2, 2, 1}},
        {1, 2, {-1, -1, -1}}, {1, 30, {-1, -1, -1}}, {1, 33, {-1, -1, -1}}, {1, 63, {-1, -1, -1}},
    };
    for (const Case& c : kCases) {
        const ReplayPartAnim a = mmReplayPanelPartAnim(c.lit, c.frames);
        EXPECT_EQ(a.step, c.anim.step) << c.lit << " at " << c.frames;
        EXPECT_EQ(a.playState, c.anim.playState) << c.lit << " at " << c.frames;
        EXPECT_EQ(a.endMode, c.anim.endMode) << c.lit << " at " << c.frames;
    }
}

// No layout is registered after the reset, so creation finds nothing to build on. Each later call
// must cope with the panel that was not created, down to destroying it.
TEST(ReplayPanel, WithoutItsLayoutItIsNeverCreated) {
    c9Reset();
    memInit();
    mnCoreInit();
    mmReplayPanelCreate();
    EXPECT_EQ(mmReplayPanel.state & (REPLAY_CREATED | REPLAY_SHOWN), 0);
    mmReplayPanelShow(1);
    EXPECT_EQ(mmReplayPanel.state & (REPLAY_CREATED | REPLAY_SHOWN), 0) << "showing leaves it hidden";
    mmReplayPanelFrame(0);
    EXPECT_EQ(mmReplayPanel.frames, 0) << "no frame step runs";
    mmReplayPanelDestroy();
    EXPECT_EQ(mmReplayPanel.state & REPLAY_CREATED, 0);
}

class ReplayPanelShown : public ::testing::Test {
protected:
    // The layout has to be registered before the panel is created, or creation leaves the panel
    // unmade as in the test above. A failed ASSERT here skips the test body but still runs
    // TearDown, which may then destroy a panel that was never created.
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(c9MenuLayoutsRegister({REPLAY_PANEL_LAYOUT}));
        padRecords[0] = PadRecord{};
        // Showing the panel reads the restart kind to choose its parts, so a foul left by an
        // earlier test would hide some of them.
        mtRestartKind = 0;
        // The cursor starts at the oldest frame, away from the newest, because reaching the newest
        // frame stops the replay.
        rpCursor.frame = 0;
        rpCursor.oldest = 0;
        rpCursor.newest = 299;
        mmReplayPanelCreate();
        ASSERT_EQ(mmReplayPanel.state & REPLAY_CREATED, REPLAY_CREATED);
    }
    void TearDown() override {
        mmReplayPanelDestroy();
        padRecords[0] = PadRecord{};
        mtRestartKind = 0;
    }
    // Only the held word is written. A press is a button that was not held on the call before, so
    // the order of these calls within a test matters.
    static void frame(uint32_t held) {
        padRecords[0].held = held;
        mmReplayPanelFrame(0);
    }
    static Layout2D* part(int i) { return mmReplayPanel.parts[i]; }
};

TEST_F(ReplayPanelShown, ShowingSetsThePartsAndTheSlowPartsByTheRestart) {
    // This refers to the one global panel, so each check reads its state as the last call left it.
    const ReplayPanel& p = mmReplayPanel;
    EXPECT_EQ(p.state & REPLAY_PLAYING, REPLAY_PLAYING) << "a new panel plays";
    // From -200 with a full width of 400 the bar spans -200 to 200, centred on x = 0.
    EXPECT_FLOAT_EQ(p.barX, -200);
    EXPECT_FLOAT_EQ(p.barY, 198);
    EXPECT_FLOAT_EQ(p.barFullWidth, 400);
    for (int i = 0; i < REPLAY_PANEL_PARTS; i++) EXPECT_EQ(sprLayoutIsVisible(part(i)), 0) << "hidden until shown, part " << i;
    // The second pass shows the same panel again under a foul, so the choice of parts must be made
    // at each showing and not kept from the first.
    for (uint8_t kind : {uint8_t(0), REPLAY_KIND_FOUL}) {
        mtRestartKind = kind;
        mmReplayPanelShow(1);
        EXPECT_EQ(p.state & REPLAY_SHOWN, REPLAY_SHOWN);
        for (int i = 0; i < REPLAY_PANEL_PARTS; i++) {
            // These are parts of the buttons 0x400 (4 and 12), 0x800 (5 and 13), 0x10 (9) and 0x40
            // (11) in the lit mask.
            const bool slow = i == 4 || i == 5 || i == 9 || i == 11 || i == 12 || i == 13;
            // Two parts stay hidden whatever the restart, the slow parts show unless it is a foul,
            // and the rest show in both passes.
            const int shown = i == REPLAY_PART_RUN_ONLY || i == REPLAY_PART_TOGGLE ? 0 : slow ? kind != REPLAY_KIND_FOUL : 1;
            EXPECT_EQ(sprLayoutIsVisible(part(i)), shown) << "part " << i << " restart kind " << int(kind);
        }
        EXPECT_EQ(sprGetAlpha(p.barSprite) > 0 && p.bar->visible, true);
        mmReplayPanelShow(0);
        EXPECT_EQ(p.state & REPLAY_SHOWN, 0);
        for (int i = 0; i < REPLAY_PANEL_PARTS; i++) EXPECT_EQ(sprLayoutIsVisible(part(i)), 0) << "part " << i;
        EXPECT_EQ(p.bar->visible, 0);
    }
}

TEST_F(ReplayPanelShown, ButtonsLightPlayAndPause) {
    mmReplayPanelShow(1);
    const ReplayPanel& p = mmReplayPanel;
    frame(0x2000 | 0x800);
    EXPECT_EQ(p.lit, (1u << 0) | (1u << 5) | (1u << 13) | (1u << REPLAY_PART_PLAYING));
    // With the counter at 0 the newly lit parts are at the start of their blink, which is why they
    // play at once in the checks below.
    EXPECT_EQ(p.frames, 0) << "a press restarts the counter";
    EXPECT_EQ(sprLayoutGetPlayState(part(5)), 2) << "a lit part plays";
    EXPECT_EQ(sprLayoutGetPlayState(part(0)), 2) << "the first part too";
    EXPECT_EQ(sprLayoutGetPlayState(part(6)), 0) << "an unlit one stands";
    frame(0x2000 | 0x800);
    EXPECT_EQ(p.frames, 1) << "holding is no new press";
    // Button 0x800 stays down, so its two parts must remain lit while bit 0 goes out.
    frame(0x800);
    EXPECT_EQ(p.lit, (1u << 5) | (1u << 13) | (1u << REPLAY_PART_PLAYING)) << "letting go darkens only its part";
    frame(0x800 | 0x1000);
    EXPECT_EQ(p.state & REPLAY_PLAYING, 0) << "the pause button stops the replay";
    EXPECT_EQ(p.lit & (1u << REPLAY_PART_PAUSED), 1u << REPLAY_PART_PAUSED);
    EXPECT_EQ(p.lit & (1u << REPLAY_PART_PLAYING), 0u);
    frame(0x2000);
    EXPECT_EQ(p.state & REPLAY_PLAYING, REPLAY_PLAYING);
    frame(0x80);
    EXPECT_EQ(p.state & REPLAY_PLAYING, 0) << "button 0x80 stops it too";
    // While button 0x8 is held the frame stops before the play mark.
    frame(0x8 | 0x2000);
    // The replay was stopped by 0x80 just before, so 0x2000 is seen to start it even with 0x8
    // held. The lit word holds bit 0 alone, without the playing part's bit.
    EXPECT_EQ(p.state & REPLAY_PLAYING, REPLAY_PLAYING);
    EXPECT_EQ(p.lit, 1u << 0);
}

TEST_F(ReplayPanelShown, TheBarFollowsTheCursorAndTheRingsEndStopsIt) {
    mmReplayPanelShow(1);
    const ReplayPanel& p = mmReplayPanel;
    // With the oldest frame at 100, cursor 250 is 150 frames along: 150 / 300 x 400 = 200. The
    // left edge stays at -200 and only the right one moves.
    rpCursor.oldest = 100;
    rpCursor.frame = 250;
    frame(0);
    EXPECT_FLOAT_EQ(p.barSprite->corners[1].x - p.barSprite->corners[0].x, 200);
    EXPECT_FLOAT_EQ(p.barSprite->corners[0].x, -200);
    EXPECT_EQ(p.state & REPLAY_PLAYING, REPLAY_PLAYING);
    // The stop depends on reaching the newest frame, not on a full bar: 299 is 199 frames past
    // 100, which draws about 265 of 400.
    rpCursor.frame = rpCursor.newest;
    frame(0);
    EXPECT_EQ(p.state & REPLAY_PLAYING, 0) << "the end of the ring";
    EXPECT_EQ(p.lit, 1u << REPLAY_PART_PAUSED);
    const float atEnd = p.barSprite->corners[1].x - p.barSprite->corners[0].x;
    EXPECT_FLOAT_EQ(atEnd, 199.0f / 300.0f * 400.0f);
    mmReplayPanelShow(0);
    // Cursor 150 would draw a width of about 67, so a bar still updated while hidden would show up
    // here. The held buttons are still turned into lit parts, but no play mark is added.
    rpCursor.frame = 150;
    frame(0x2000);
    EXPECT_FLOAT_EQ(p.barSprite->corners[1].x - p.barSprite->corners[0].x, atEnd) << "a hidden panel draws no bar";
    EXPECT_EQ(p.lit, 1u << 0);
}

// --- the title and the button guide, in the overlay ---

class ReplayOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        // The overlay's own layouts and the panel's are all made ready before the HUD task starts.
        ASSERT_TRUE(fixture::overlayReady({fixture::kOverlayStyle0Layout, fixture::kOverlayCommonLayout, fixture::kOverlayPanelLayout, REPLAY_PANEL_LAYOUT}));
        mnBtnGuideInit();  // as the game's start does
        hudTaskStart();
        // One pass of the update list runs before the test body, since the title test checks its
        // registration without running a frame first.
        frame();
    }
    void TearDown() override {
        // The title test exits the overlay itself, so the exit is made here only while the overlay
        // is still active.
        if (hudWork.flags & HUD_FLAG_ACTIVE) hudExit();
        mnBtnGuideClose();
        sprLayoutReset();
        sprResPackReset();
    }
    // Requests are checked after a pass of the update list, so a test calls this between making a
    // request and looking at its result.
    static void frame() { taskRunUpdateList(); }
    static Text2D* title() { return mmHudText(REPLAY_TITLE_TEXT_SLOT); }
};

// The title sits hidden over the top left until its request shows it; hiding
// the overlay hides it, showing the overlay leaves it hidden.
TEST_F(ReplayOverlay, TitleFollowsItsRequestAndHidesWithTheOverlay) {
    ASSERT_EQ(mmHudElementRegistered(HUD_SLOT_REPLAY_TITLE), 1);
    // The title must have a text of its own, distinct from the one in slot 0.
    ASSERT_NE(title(), mmHudText(0));
    EXPECT_STREQ(sprTextGetString(title()), "REPLAY");
    float r[4];
    sprTextGetRect(title(), r);
    EXPECT_FLOAT_EQ(r[0], -242.0f);
    EXPECT_FLOAT_EQ(r[1], -207.0f);
    EXPECT_EQ(sprTextIsVisible(title()), 0) << "built hidden";
    mtHudRequest00SetAll();
    frame();
    EXPECT_EQ(sprTextIsVisible(title()), 0) << "showing the overlay shows no title";
    mtHudReplayTitle(1);
    frame();
    EXPECT_EQ(sprTextIsVisible(title()), 1);
    EXPECT_EQ(mmReplayTitleShown(), 1);
    // The title is on at this point, so hiding the overlay has to drop the title as well as cover
    // it; otherwise it would return with the overlay below.
    mtHudRequest00Set(0);
    frame();
    EXPECT_EQ(sprTextIsVisible(title()), 0) << "hidden with the overlay";
    mtHudRequest00Set(1);
    frame();
    EXPECT_EQ(sprTextIsVisible(title()), 0) << "and not brought back with it";
    // A new request is what brings the title back after the overlay was hidden and shown.
    mtHudReplayTitleAll();
    frame();
    EXPECT_EQ(sprTextIsVisible(title()), 1);
    mtHudReplayTitle(0);
    frame();
    EXPECT_EQ(sprTextIsVisible(title()), 0);
    EXPECT_EQ(mmReplayTitleShown(), 0);
    hudExit();
    EXPECT_EQ(mmHudElementRegistered(HUD_SLOT_REPLAY_TITLE), 0);
}

// The guide of the replay's buttons: save (not where a replay cannot be
// kept), camera, end; part 18 marks the overlay toggle. Its request shut
// closes the guide.
TEST_F(ReplayOverlay, ButtonGuideFollowsItsRequest) {
    struct Case {
        uint32_t gameMode;
        // Null means the guide must have no save label, as in modes 10 and 5.
        const char* save;
    } const kCases[] = {{0, "Save Replay"}, {10, nullptr}, {5, nullptr}, {1, "Save Replay"}};
    for (const Case& c : kCases) {
        // The mode is set before the guide is requested, and each case ends with the guide closed,
        // so the next one opens it afresh under its own mode.
        mtGameModeWord = c.gameMode;
        mtHudReplayBar(1);
        frame();
        // A missing label comes back as null. Both sides turn null into the same text, so an
        // absent label matches an expected absence and a failure prints readably.
        const char* save = mnBtnGuideGetLabel(11);
        EXPECT_STREQ(save ? save : "(none)", c.save ? c.save : "(none)") << "mode " << c.gameMode;
        EXPECT_STREQ(mnBtnGuideGetLabel(12), "Camera") << "mode " << c.gameMode;
        EXPECT_STREQ(mnBtnGuideGetLabel(6), "End Replay") << "mode " << c.gameMode;
        // The flag goes on and then off, which tests both directions and leaves it off for the
        // next mode.
        for (int flag : {1, 0}) {
            mmHudSetUserFlag(flag);
            frame();
            EXPECT_EQ(sprLayoutIsVisible(mmReplayPanel.parts[REPLAY_PART_TOGGLE]), flag) << "toggle " << flag;
        }
        mtHudReplayBar(0);
        frame();
        EXPECT_EQ(mnBtnGuideGetLabel(12), nullptr) << "closed, mode " << c.gameMode;
        // A second pass is needed because a guide wrongly opened again would not show in the frame
        // that closed it.
        frame();
        EXPECT_EQ(mnBtnGuideGetLabel(12), nullptr) << "and not opened again while the request is off";
    }
}

}  // namespace
