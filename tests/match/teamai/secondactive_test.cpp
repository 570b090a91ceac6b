// The second active person's support run (state 67) and his press on the
// opposing active person (state 27 with the kick held): one table each over
// the gates, the ways in and the draws they make.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <functional>

#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/level.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/press.h"
#include "match/teamai/cpucommand.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "support/pitchplace.h"
#include "support/locked.h"
#include "../ai/teamfixture.h"

namespace {

// Side 0's lead 5 and second man 6 defend against 16, who holds the ball at
// the centre spot facing back toward 6; 7 is one of side 0's second pair.
class SupportRun : public TeamPitch {
protected:
    // The tests call this again before each case, so whatever a case changes has to be put back
    // here, or it leaks into the next one.
    void SetUp() override {
        TeamPitch::SetUp();
        plPadControlReset();
        // The pad call case leaves a pressed button in slot 0, which would send the second man in
        // later cases too.
        for (PadInputSlot& s : MatchInputBlock) s = PadInputSlot{};
        LevelSetting = 4;  // the chance is then sure: 50 + 10 + 50
        TeamPressSetting[0] = TeamPressSetting[1] = 1;
        // At 255 the computer's wait is over; a case sets 0 to show that the wait refuses the run.
        SupportRunDelay = 255;
        taiSideActivePair[0][0] = 5;
        taiSideActivePair[0][1] = 6;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 16;
        taiSidePairB[0][0] = 7;
        // 255 marks an empty place in the pair.
        taiSidePairB[0][1] = 255;
        stand(5, -1500.0f, -1000.0f);
        stand(6, -1500.0f, 1000.0f);
        stand(7, -6000.0f, 0.0f);
        stand(16, 0.0f, 0.0f);
        pitch::ballStill(0.0f, 0.0f);
        // Distances and angles are stored values, so the refresh has to come after the persons and
        // the ball are placed, and before anything reads them.
        pitch::refresh();
        for (int i : {5, 6, 7}) {
            mtPersons[i].controlByte = 2;
            mtPersons[i].actionState = ACT_1_RUN;
        }
        H().facing = 0;  // turned away from 6
        P().facing = 32768;
        BallHolder = 16;
        LastToucherHistory[0] = 16;
        // Takes off the lock that some cases put on person 6.
        c9LockInMotion(6, false);
        // A fixed seed makes each case draw the same numbers whatever ran before it.
        mtSetRandomSeed(99);
    }
    // These globals would carry over into other tests; the base fixture's own TearDown runs last.
    void TearDown() override {
        BallHolder = 0;
        ReceptionGuard = 0;
        LevelSetting = 0;
        SupportRunDelay = SupportOverlapSetting = 0;
        c9LockInMotion(6, false);
        taiSidePairB[0][0] = taiSidePairB[0][1] = 255;
        plPadControlReset();
        TeamPitch::TearDown();
    }
    static PersonRecord& P() { return mtPersons[6]; }
    static PersonRecord& H() { return mtPersons[16]; }
};

// The draws column shows where a refusal falls. Outside open play, a locked person or a running
// wait stops him before the chance is drawn, while distance, a behaviour with its own target or
// the lack of a reason count only with the draw made. The second pair and a pad's call start the
// run with no draw at all.
TEST_F(SupportRun, GatesAndWaysIn) {
    struct Case {
        const char* what;
        std::function<void()> set;
        int person;
        int want;
        uint8_t state;  // the person's state afterwards
        bool draws;     // the run's chance was drawn
    };
    const Case cases[] = {
        {"the holder's lock takes him along", [] { H().contactFlag = 1; }, 6, 1, 67, true},
        {"no reason to go", [] {}, 6, 0, 1, true},
        {"outside open play", [] { H().contactFlag = 1; mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK); }, 6, 0, 1, false},
        {"the ball in the air", [] { H().contactFlag = 1; ReceptionGuard = 1; }, 6, 0, 1, false},
        {"chasing already", [] { H().contactFlag = 1; P().actionState = ACT_15_CHASE_BALL; }, 6, 0, 15, false},
        {"his side played the ball last", [] { H().contactFlag = 1; LastToucherHistory[0] = 5; }, 6, 0, 1, false},
        {"a loose ball of another kind", [] { H().contactFlag = 1; BallHolder = 0; mtBall->touchKind = 2; }, 6, 0, 1,
         false},
        {"locked in his action", [] { H().contactFlag = 1; c9LockInMotion(6); }, 6, 0, 1, false},
        {"locked, but already on the run", [] { H().contactFlag = 1; c9LockInMotion(6); P().actionState = ACT_67_PRESS_CHASE; },
         6, 1, 67, true},
        {"the computer's wait not over", [] { H().contactFlag = 1; SupportRunDelay = 0; }, 6, 0, 1, false},
        {"held off the chase", [] { H().contactFlag = 1; P().chaseHold = 5; }, 6, 0, 1, false},
        {"the lead nearer the ball in his line",
         [] {
             // The stored angle and distance are set directly, which puts the lead exactly in his
             // line and nearer by a single squared unit.
             H().contactFlag = 1;
             mtPersons[5].angleToBall = P().angleToBall;
             mtPersons[5].distSqToBall = P().distSqToBall - 1;
         },
         6, 0, 1, false},
        {"too far from the holder", [] { H().contactFlag = 1; pitch::place(6, -2000.0f, 3500.0f); pitch::refresh(); },
         6, 0, 1, true},
        {"a run that keeps its own target", [] { H().contactFlag = 1; P().behaviour = BEH_39_MARK; }, 6, 0, 1, true},
        {"the holder and he turned to each other",
         [] {
             // Each facing is copied from the stored angle to the other man, so they look at each
             // other exactly.
             H().facing = H().angleTo[6];
             P().facing = P().angleTo[16];
         },
         6, 1, 67, true},
        {"at the lower levels the holder facing him does not count",
         [] {
             // The same scene as the case before, with level 3 in place of 4.
             LevelSetting = 3;
             H().facing = H().angleTo[6];
             P().facing = P().angleTo[16];
         },
         6, 0, 1, true},
        {"the overlap setting on a wide ball",
         [] {
             SupportOverlapSetting = 1;
             pitch::place(16, 0.0f, 5200.0f);
             pitch::place(6, -1500.0f, 4000.0f);
             pitch::ballStill(0.0f, 5200.0f);
             pitch::refresh();
             // Has to follow the refresh, since the angle from the holder to him changes with the
             // new places.
             P().moveDir = H().angleTo[6];
         },
         6, 1, 67, true},
        {"a wide ball without the overlap setting",
         [] {
             // The same places as in the overlap case, so the setting alone decides between 1 and
             // 0.
             pitch::place(16, 0.0f, 5200.0f);
             pitch::place(6, -1500.0f, 4000.0f);
             pitch::ballStill(0.0f, 5200.0f);
             pitch::refresh();
             P().moveDir = H().angleTo[6];
         },
         6, 0, 1, true},
        {"one of the second pair goes at once", [] {}, 7, 1, 67, false},
        {"nobody else", [] {}, 8, 0, 1, false},
        {"the second pair waits for a holder", [] { BallHolder = 0; mtBall->touchKind = 1; }, 7, 0, 1, false},
        {"a pad's call sends his second man",
         [] {
             // The pad's record and the pressed word meet through slot 0: the record says that
             // this pad plays the lead, 5, for the team of person 6. The next case keeps his
             // control byte at 0 but presses nothing, and he stays.
             P().controlByte = 0;
             PadControlRecords[0].padSlot = 0;
             PadControlRecords[0].team = mtPersons[6].team;
             PadControlRecords[0].person = 5;
             MatchInputBlock[0].pressed = 0x80000u;
         },
         6, 1, 67, false},
        {"a pad's second man without the call", [] { P().controlByte = 0; }, 6, 0, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // SetUp puts only 5, 6 and 7 on the run, yet the case for person 8 expects state 1
        // afterwards.
        mtPersons[8].actionState = ACT_1_RUN;
        c.set();
        // Taken after the case is set up, so a changed seed can come only from the call under
        // test.
        const uint32_t seed = mtGetRandomSeed();
        EXPECT_EQ(taiTrySupportRun(c.person), c.want) << c.what;
        EXPECT_EQ(mtPersons[c.person].actionState, c.state) << c.what;
        EXPECT_EQ(mtGetRandomSeed() != seed, c.draws) << c.what;
    }
}

// On the run he keeps going while he names the holder, and stops once the
// holder faces his way: each frame on it counts.
TEST_F(SupportRun, KeepsGoingWhileHeNamesTheHolder) {
    struct Case {
        const char* what;
        uint8_t named;
        bool holderFacesHisWay;
        int want;
    };
    const Case cases[] = {
        {"names the holder", 16, false, 1},
        {"names nobody", 0, false, 0},
        {"names him, but the holder turned his way", 16, true, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        P().actionState = ACT_67_PRESS_CHASE;
        // A step other than 0 shows a restart: it must still be 3 after the call.
        P().actionStep = 3;
        P().gkHoldOff = 4;
        // In this state the field holds the number of the person he is after, 16 for the holder
        // and 0 for nobody.
        P().kickHoldFrames = c.named;
        H().facing = c.holderFacesHisWay ? 30000 : 0;
        EXPECT_EQ(taiTrySupportRun(6), c.want) << c.what;
        EXPECT_EQ(P().actionStep, 3) << c.what;
        // This field counts the frames on the run: from 4 to 5 when he goes on, and unchanged when
        // he stops.
        EXPECT_EQ(P().gkHoldOff, c.want ? 5 : 4) << c.what;
    }
}

// The press: with no holder, the second man goes at an opponent within 256
// while his lead is more than 1024 off, or with a lead who is kicking or
// chasing near an opponent; a high ball far from his goal holds him back.
TEST_F(SupportRun, SecondManPress) {
    struct Case {
        const char* what;
        std::function<void()> set;
        int want;
        uint8_t state;
    };
    // The cases hold this by reference, so it has to be declared before them and live as long as
    // they do. It refreshes the geometry, so values planted in the records come after it.
    const auto oppAt = [](float x, float z) {
        pitch::place(16, x, z);
        pitch::refresh();
    };
    const Case cases[] = {
        {"an opponent at his side", [&] { oppAt(-1500.0f, 800.0f); }, 1, 27},
        {"the opponent just out of reach", [&] { oppAt(-1500.0f, 744.0f); }, 0, 1},
        {"the lead too close to him", [&] { oppAt(-1500.0f, 800.0f); pitch::place(5, -1500.0f, 100.0f);
                                            pitch::refresh(); }, 0, 1},
        {"someone holds the ball", [&] { oppAt(-1500.0f, 800.0f); BallHolder = 16; }, 0, 1},
        {"held off", [&] { oppAt(-1500.0f, 800.0f); P().chaseHold = 3; }, 0, 1},
        {"locked in his action: the lock answers", [&] { oppAt(-1500.0f, 800.0f); c9LockInMotion(6); }, 1, 1},
        {"selected at the easiest levels", [&] { oppAt(-1500.0f, 800.0f); P().controlByte = 1; LevelSetting = 1; },
         0, 1},
        {"selected from level 2", [&] { oppAt(-1500.0f, 800.0f); P().controlByte = 1; LevelSetting = 2; }, 1, 27},
        {"not the second man", [&] { oppAt(-1500.0f, 800.0f); taiSideActivePair[0][1] = 7; }, 0, 1},
        {"outside open play", [&] { oppAt(-1500.0f, 800.0f); mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK); }, 0, 1},
        {"a high ball far from his goal, no kick point", [&] {
             // Height is negative upward, so -500 is a ball in the air. The squared distance
             // 0x1000000 is 4096 squared and already counts as far from his goal.
             oppAt(-1500.0f, 800.0f);
             mtBall->predY[0] = -500.0f;
             BallTouchTimer = float(FrameStepTable[16]) + 1.0f;
             P().ownGoalDist2 = 0x1000000u;
             KickLandingPoint[0] = BALL_POINT_NONE;
         }, 0, 1},
        {"a high ball near his goal", [&] {
             oppAt(-1500.0f, 800.0f);
             mtBall->predY[0] = -500.0f;
             BallTouchTimer = float(FrameStepTable[16]) + 1.0f;
             // One squared unit less than the case before, and the high ball no longer holds him
             // back.
             P().ownGoalDist2 = 0xffffffu;
             KickLandingPoint[0] = BALL_POINT_NONE;
         }, 1, 27},
        {"a high ball far off, its point near his goal", [&] {
             oppAt(-1500.0f, 800.0f);
             mtBall->predY[0] = -500.0f;
             BallTouchTimer = float(FrameStepTable[16]) + 1.0f;
             P().ownGoalDist2 = 0x1000000u;
             // He is as far from his goal as in the refused case, but this point lies near the
             // goal his side defends, at the -x end, and that is enough to let him go.
             KickLandingPoint[0] = -12000;
             KickLandingPoint[1] = 0;
         }, 1, 27},
        {"a kicking lead near an opponent, at s(16)", [&] {
             // The lead is only 400 from him and the opponent 1000, so the ordinary way in is
             // closed and the kicking lead alone can send him. The opponent is 1400 from the lead.
             pitch::place(5, -1500.0f, 1400.0f);
             oppAt(-1500.0f, 0.0f);
             mtPersons[5].actionState = ACT_10_CLEAR;
             BallTouchTimer = float(FrameStepTable[16]);
         }, 1, 27},
        {"a kicking lead near an opponent, after s(16)", [&] {
             pitch::place(5, -1500.0f, 1400.0f);
             oppAt(-1500.0f, 0.0f);
             mtPersons[5].actionState = ACT_10_CLEAR;
             // One step past s(16) closes this way in; the limit itself still counts.
             BallTouchTimer = float(FrameStepTable[16]) + 1.0f;
         }, 0, 1},
        {"a kicking lead with no opponent near him", [&] {
             pitch::place(5, -1500.0f, 1400.0f);
             // Now 2000 from the lead instead of 1400, which is no longer near him.
             oppAt(-1500.0f, -600.0f);
             mtPersons[5].actionState = ACT_10_CLEAR;
             BallTouchTimer = float(FrameStepTable[16]);
         }, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        // SetUp gives the ball to 16, which would refuse every press. This comes before the case's
        // own changes, so that the case with a holder can put him back.
        BallHolder = 0;
        LastToucherHistory[0] = 255;
        BallTouchTimer = 0.0f;
        // An earlier press may have left the kick held, and the check below expects 0 where none
        // starts.
        P().heldWord = 0;
        c.set();
        EXPECT_EQ(taiTrySecondManPress(6), c.want) << c.what;
        // An answer of 1 does not prove a press: locked in his action he gets 1 but stays in state
        // 1 with nothing held. The state and the held word are therefore checked apart from the
        // answer.
        EXPECT_EQ(P().actionState, c.state) << c.what;
        EXPECT_EQ(P().heldWord, c.state == 27 ? 0x8000u : 0u) << c.what;
    }
}

}  // namespace
