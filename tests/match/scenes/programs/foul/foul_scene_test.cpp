// The foul situation's tail after each scene step: the referee's countdown
// holds the pending interruptions while play settles; afterwards the first
// due card or injury entry is taken and its scene is captured and reserved.
#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/replay/replay.h"
#include "match/camera/records/pendingstops.h"
#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/highlight.h"
#include "match/core/match.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/programs.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "runtime/memory.h"
#include "support/reset.h"

namespace {

// Thirty frames of play in the ring (the newest absolute, the older ones as
// differences): enough for a capture.
void fillRing() {
    for (ReplayFrame& f : rpRing.frames) {
        f = ReplayFrame{};
        f.ballX = RP_EMPTY_X;
    }
    constexpr int kCount = 30;
    for (int f = 0; f < kCount; f++) {
        ReplayFrame& fr = rpRing.frames[f];
        const bool newest = f == kCount - 1;
        fr.ballX = int16_t(newest ? 1000 : -160);
        fr.ballY = newest ? -28 : 0;
        fr.ballTouch = 2;
        for (int p = 0; p < MT_PERSONS; p++) {
            ReplayPersonEntry& e = fr.persons[p];
            e.x = int16_t(newest ? 100 * p : -16);
            e.z = int16_t(newest ? 10 * p : 0);
            e.motionWord = 447;
        }
    }
    rpCursor.frame = kCount;
    rpCursor.lastWritten = kCount - 1;
}

// The foul situation at a scene step, with highlight buffers and no entries.
void stage(uint8_t situation, uint8_t step) {
    c9Reset();
    memInit();
    hlAllocBuffers();
    fillRing();
    recClearStoppageEntries();
    std::memset(&FoulSceneState, 0, sizeof FoulSceneState);
    refFoul.cls = 1;
    refHeldRestartFlag = 0;
    refFoul.whistleHold = 0;
    mtSetSeqState(SEQ_1_SITUATION, situation);
    mtSetSeqState(SEQ_2_STEP, step);
}

void unstage() {
    mtFreeLoadedBuffers();
    recClearStoppageEntries();
    refHeldRestartFlag = 0;
    refFoul.whistleHold = 0;
    MatchInterruptWait = 0;
}

TEST(FoulSceneTail, RefereeCountdownHoldsThenTheDueEntryIsCaptured) {
    struct Case {
        const char* what;
        uint8_t situation, step;
        uint8_t refCountdown, held;
        uint32_t kind;
        uint8_t countdown;
        // expected
        uint8_t countdownAfter, refCountdownAfter, waitAfter;  // wait 2: left alone
        int capturedKind;  // the reserved scene's kind, -1 nothing captured
    };
    const Case kCases[] = {
        {"a card waiting: due at once, play is stopped", 6, 2, 0, 0, 1, 3, 0, 0, 0, 6},
        {"an injury waiting: due at once", 6, 2, 0, 0, 2, 5, 0, 0, 0, 9},
        {"a held restart: the card counts down", 6, 2, 0, 1, 1, 3, 2, 0, 0, -1},
        {"a held restart, countdown 1: due", 6, 2, 0, 1, 1, 1, 0, 0, 0, 6},
        {"a held restart, an injury counts down", 6, 2, 0, 1, 2, 2, 1, 0, 0, -1},
        {"the referee's countdown in the settle holds the entries", 6, 1, 5, 0, 1, 3, 3, 4, 1, -1},
        {"the referee's countdown of 1 in the settle: the check runs", 6, 1, 1, 0, 1, 3, 0, 0, 0, 6},
        {"the referee's countdown after the settle: the check runs", 6, 2, 5, 0, 1, 3, 0, 4, 0, 6},
        {"a free entry is never due", 6, 2, 0, 0, 0, 3, 3, 0, 0, -1},
        {"an entry already taken stays", 6, 2, 0, 0, 1, 0, 0, 0, 0, -1},
        {"out of the foul situation nothing is checked", SIT_2_FREE_KICK, 2, 5, 0, 1, 3, 3, 5, 2, -1},
    };
    for (const Case& c : kCases) {
        stage(c.situation, c.step);
        refFoul.whistleHold = c.refCountdown;
        refHeldRestartFlag = c.held;
        MatchInterruptWait = 2;
        mtRemainingTicks = 4321;
        StoppageEntry* e = recAllocStoppageEntry();
        ASSERT_NE(e, nullptr);
        e->kind = c.kind;
        e->countdown = c.countdown;
        e->person = 16;
        e->highlightSlot = 255;
        scrFoulScene();
        EXPECT_EQ(e->countdown, c.countdownAfter) << c.what;
        EXPECT_EQ(refFoul.whistleHold, c.refCountdownAfter) << c.what;
        EXPECT_EQ(MatchInterruptWait, c.waitAfter) << c.what;
        if (c.capturedKind < 0) {
            EXPECT_EQ(hlSlotCount(), 0) << c.what;
            EXPECT_EQ(e->highlightSlot, 255) << c.what;
        } else {
            ASSERT_EQ(hlSlotCount(), 1) << c.what;
            EXPECT_EQ(hlDesc[0].kind, c.capturedKind) << c.what;
            EXPECT_EQ(hlDesc[0].priority, REC_RESERVED_IMPORTANCE) << c.what;
            EXPECT_EQ(hlDesc[0].person, 16) << c.what;
            EXPECT_EQ(e->highlightSlot, 0) << c.what;
            EXPECT_EQ(e->clock, 4321u) << c.what;
        }
        unstage();
    }
}

// Entries are visited in order: the first due one is taken, the one after it
// waits for the next frame.
TEST(FoulSceneTail, FirstDueEntryFirst) {
    stage(SIT_6_FOUL_WHISTLE, 2);
    StoppageEntry* injury = recAllocStoppageEntry();
    // Both waiting for their captures, as their makers leave them.
    injury->kind = 2, injury->countdown = 4, injury->person = 9, injury->captureWanted = 1;
    StoppageEntry* card = recAllocStoppageEntry();
    card->kind = 1, card->countdown = 4, card->person = 16, card->captureWanted = 1;
    ASSERT_NE(injury, card);
    scrFoulScene();
    EXPECT_EQ(injury->countdown, 0);
    EXPECT_EQ(card->countdown, 4);
    ASSERT_EQ(hlSlotCount(), 1);
    EXPECT_EQ(hlDesc[0].kind, 9);
    EXPECT_EQ(hlDesc[0].person, 9);
    scrFoulScene();
    EXPECT_EQ(card->countdown, 0);
    ASSERT_EQ(hlSlotCount(), 2);
    EXPECT_EQ(hlDesc[1].kind, 6);
    EXPECT_EQ(hlDesc[1].person, 16);
    unstage();
}

}  // namespace
