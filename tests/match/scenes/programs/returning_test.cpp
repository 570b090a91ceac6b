// The returning player scene (situation 15): where the player waits, what
// the others do, how long it lasts and the restart it hands back to.
#include <gtest/gtest.h>

#include <cmath>

#include "match/core/actionstates.h"
#include "match/core/frame.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/programs/returning.h"
#include "match/setpiece/restart.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "support/match.h"

namespace {

// Drives the scene frame by frame through one helper, which writes the leaving person, restart
// kind and sequence state into the match's globals and steps the scene until the situation
// changes. It returns a snapshot of the person taken at the moment step 2 turns into step 3, plus
// frame counts. The tests compare that snapshot, and the globals left after the hand-back, with
// fixed values. Each of them brings a MatchRun into open play before calling the helper.
struct ReturnRun {
    uint32_t frames = 0;
    bool placed = false;
    float x = 0, z = 0;
    uint16_t facing = 0;
    uint8_t stateWhilePlaced = 0;
    uint32_t runFrames = 0;  // frames spent in step 3
};

// Runs situation 15 from its start until it hands back (or 2000 frames).
ReturnRun play(int person, uint8_t kind) {
    ReturnRun r;
    RestartPresentation.leavingPerson = uint16_t(person);
    // 255 means nobody returns, so it must not be used as an index. For a real person the flag is
    // set here so that a later 0 shows the scene cleared it.
    if (person != 255) {
        SquadParamRecord* sq = mtPersonSquad(&mtPersons[person]);
        sq->unavailable = 1;
    }
    mtRestartKind = kind;
    mtSetSeqState(SEQ_1_SITUATION, SIT_15_INJURED_LEAVES_SCENE);
    mtSetSeqState(SEQ_2_STEP, 0);
    // The 2000 frame bound stops a scene that never hands back; frames then equals 2000, which
    // callers can test.
    for (; r.frames < 2000 && mtGetSeqState(SEQ_1_SITUATION) == SIT_15_INJURED_LEAVES_SCENE; r.frames++) {
        c9ServeFiles();
        // Read before the scene runs, so a change from 2 to 3 is caught in the very call that
        // makes it. That frame still counts as step 2, not in runFrames.
        const uint8_t step = mtGetSeqState(SEQ_2_STEP);
        scrReturnScene();
        if (step == 3) r.runFrames++;
        if (step == 2 && mtGetSeqState(SEQ_2_STEP) == 3) {
            PersonRecord& p = mtPersons[person];
            r.placed = true;
            r.x = p.pos[0];
            r.z = p.pos[2];
            r.facing = p.facing;
            r.stateWhilePlaced = p.actionState;
        }
        sysFadeStep();
    }
    return r;
}

TEST(ReturnScene, ThePlayerWaitsOffThePitchByTheHalfwayLine) {
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    for (int person : {4, 17}) {
        const int side = mtPersons[person].side;
        const ReturnRun r = play(person, 1);
        ASSERT_TRUE(r.placed) << "person " << person;
        EXPECT_FLOAT_EQ(r.x, side == 0 ? -4488.33f : 4488.33f) << "person " << person;
        EXPECT_FLOAT_EQ(r.z, 8857.0f);
        EXPECT_EQ(r.facing, 16384);
        EXPECT_EQ(r.stateWhilePlaced, 70) << "the injured player's program walks him back on";
        const SquadParamRecord* sq = mtPersonSquad(&mtPersons[person]);
        EXPECT_EQ(sq->unavailable, 0);
        EXPECT_NE(sq->usable, 0);
        EXPECT_EQ(RestartPresentation.leavingPerson, 255) << "the scene clears the returning person";
        EXPECT_EQ(mtPersons[person].actionState, ACT_253_STOPPAGE_STAND) << "he waits for the restart";
        // Four seconds after the fade in.
        const uint32_t fps = mtFramesPerSecond ? mtFramesPerSecond : 60;
        // At 60 frames a second this accepts 240 to 279 frames; the 40 spare frames leave room for
        // the fade.
        EXPECT_GE(r.runFrames, 4 * fps);
        EXPECT_LT(r.runFrames, 4 * fps + 40);
        for (int i = 1; i <= 22; i++) {
            if (i == person) continue;
            const SquadParamRecord* s = mtPersonSquad(&mtPersons[i]);
            // Persons without a squad record, or not fit to play, are left out.
            if (s && s->usable && !s->unavailable) {
                EXPECT_EQ(mtPersons[i].actionState, ACT_253_STOPPAGE_STAND) << "person " << i;
            }
        }
    }
}

TEST(ReturnScene, HandsBackToTheRestartOfItsKind) {
    struct Case {
        uint8_t kind, situation, step;
    } cases[] = {
        {0, 2, 6}, {1, 3, 6}, {2, 4, 7}, {3, 24, 3}, {5, 9, 9}, {6, 0, 5}, {9, 28, 3},
        // No row of their own: left in the scene the match would never go on.
        {4, 2, 6}, {7, 2, 6}, {8, 2, 6},
    };
    for (const Case& c : cases) {
        // 99 is in no row of the table, so an output left unwritten fails the comparison.
        uint8_t s = 99, st = 99;
        scrReturnHandBack(c.kind, &s, &st);
        EXPECT_EQ(s, c.situation) << "kind " << int(c.kind);
        EXPECT_EQ(st, c.step) << "kind " << int(c.kind);
    }
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    // Two of the kinds without a row also go through the whole scene, which must end in the
    // fallback, situation 2 at step 6.
    for (uint8_t kind : {uint8_t(4), uint8_t(8)}) {
        const ReturnRun r = play(6, kind);
        EXPECT_LT(r.frames, 2000u) << "kind " << int(kind) << " leaves the scene";
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 2) << "kind " << int(kind);
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 6) << "kind " << int(kind);
    }
}

TEST(ReturnScene, WithoutAReturningPlayerItOnlyFadesOut) {
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    // Kind 5 hands back to situation 9 at step 9, as in the table above, even though step 3 is
    // never entered.
    const ReturnRun r = play(255, 5);
    EXPECT_FALSE(r.placed);
    EXPECT_EQ(r.runFrames, 0u);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 9);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 9);
    EXPECT_LT(r.frames, 60u) << "the fade out only";
}

}  // namespace
