// The replay control panel's rules: the parts each held button lights,
// the progress bar along the 300-frame ring, the blink of a lit part, and a
// panel without its layout definition that is never created or shown.
#include "matchui/modes/replaypanel.h"

#include <gtest/gtest.h>

#include "match/camera/replay/replay.h"
#include "platform/win32/pad.h"
#include "runtime/memory.h"
#include "support/reset.h"
#include "ui/ui.h"

namespace {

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

TEST(ReplayPanel, BarFollowsTheRing) {
    struct Case {
        int cursor, start;
        float full, width;
    } const kCases[] = {{0, 0, 300, 0},      {150, 0, 300, 150},   {10, 250, 300, 60},  {249, 250, 300, 299},
                        {120, 60, 150, 30},  {0, 1, 600, 598},     {299, 299, 100, 0}};
    for (const Case& c : kCases)
        EXPECT_FLOAT_EQ(mmReplayPanelBarWidth(c.cursor, c.start, c.full), c.width) << c.cursor << " from " << c.start;
}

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

}  // namespace
