// Mode five's match routines: the participation mask, the benches of the
// persons an attempt leaves out, the corner spot of the corner attempts and
// the side counts.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>


#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/angles.h"
#include "match/core/openplay.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/control/queries/matchrules.h"
#include "match/core/ballowner.h"
#include "modes/modefive/attempt.h"
#include "match/teamai/modefiveattempt.h"
#include "match/teamai/predicates.h"
#include "render/bencharea.h"
#include "render/scenedata.h"
#include "support/scenesettings.h"
#include "render/pitchsurface.h"
#include "match/control/padcontrol.h"
#include "match/core/situation.h"
#include "match/teamai/refcalls.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"
#include "match/control/padinput.h"
#include "match/control/padcommand.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/squad.h"
#include "match/teamai/teamroutines.h"
#include "runtime/fade.h"
#include "support/passpitch.h"
#include "support/locked.h"
#include "support/reset.h"
#include "match/camera/records/lastkicks.h"
#include "match/core/dressing.h"
#include "match/core/motionctl.h"
#include "runtime/memory.h"
#include "runtime/object.h"

namespace {

class ModeFiveMatch : public PassPitch {
protected:
    void SetUp() override {
        PassPitch::SetUp();
        mtMode5 = {};
        stadiumBench(0);
        Mode5ParticipationMask[0] = Mode5ParticipationMask[1] = 0;
    }
    void TearDown() override {
        mtMode5 = {};
        fxSceneSetSettings(nullptr, 0);
        // Everybody takes part again: a later match would leave its players on the bench.
        Mode5ParticipationMask[0] = Mode5ParticipationMask[1] = 0xFFFF;
        PassPitch::TearDown();
    }
    // The bound scene's long-side byte: 1 gives the stadium's seated bench.
    static void stadiumBench(uint8_t longSide) { fxTestSettings({{7, longSide}}); }
    static void modeFive(uint32_t subMode, uint32_t subKind) {
        mtGameModeWord = 5;
        mtMode5SetSubMode(subMode);
        mtMode5SetSubKind(subKind);
    }
};

TEST_F(ModeFiveMatch, SlotMaskSetsClearsAndReadsBitsPerTeam) {
    taiMode5SetSlotEnabled(1, 3, 1);
    EXPECT_NE(taiMode5IsSlotEnabled(1, 3), 0u);
    EXPECT_EQ(taiMode5IsSlotEnabled(0, 3), 0u) << "the other team's mask is its own";
    taiMode5SetSlotEnabled(1, 3, 0);
    EXPECT_EQ(taiMode5IsSlotEnabled(1, 3), 0u);
    taiMode5SetAllSlots(0, 1);
    for (int b = 0; b < 11; b++) EXPECT_NE(taiMode5IsSlotEnabled(0, b), 0u) << b;
    taiMode5SetAllSlots(0, 0);
    EXPECT_EQ(Mode5ParticipationMask[0], 0u);
    taiMode5SetSlotMask(1, 0x5);
    EXPECT_NE(taiMode5IsSlotEnabled(1, 2), 0u);
    EXPECT_EQ(taiMode5IsSlotEnabled(1, 1), 0u);
    EXPECT_EQ(taiMode5IsSlotEnabled(1, 40), 0u) << "a bit past the mask names nobody";
    taiMode5SetSlotEnabled(1, 40, 1);
    EXPECT_EQ(Mode5ParticipationMask[1], 0x5u);
    // The masks are 32 bits wide: every bit of a given mask is kept.
    taiMode5SetSlotMask(1, 0x80010005u);
    EXPECT_NE(taiMode5IsSlotEnabled(1, 16), 0u);
    EXPECT_NE(taiMode5IsSlotEnabled(1, 31), 0u);
    taiMode5SetSlotEnabled(1, 20, 1);
    EXPECT_EQ(Mode5ParticipationMask[1], 0x80110005u);
    taiMode5SetAllSlots(0, 1);
    EXPECT_EQ(Mode5ParticipationMask[0], 0xFFFFFFFFu);
}

TEST_F(ModeFiveMatch, BenchPlacesBySideSubModeAndScene) {
    struct Case { int person; uint32_t subMode; uint8_t stadium; float x, z; int seated; } cases[] = {
        {14, 0, 0, 2752.0f + 400.0f, 9600.0f, 0},   // attackFlip set, third of its side
        {12, 0, 1, 2752.0f, 10176.0f, 1},
        {1, 0, 0, -2752.0f, 9600.0f, 0},
        {4, 0, 0, -2752.0f - 600.0f, 9600.0f, 0},
        {4, 1, 1, 1280.0f - 600.0f, 9497.0f, 0},    // sub-mode 1: one bench for both, standing
        {15, 1, 0, 1280.0f + 600.0f, 9497.0f, 0},
    };
    for (const Case& c : cases) {
        modeFive(c.subMode, 0);
        stadiumBench(c.stadium);
        EXPECT_FLOAT_EQ(taiMode5ParkX(c.person), c.x) << c.person << " sub-mode " << c.subMode;
        EXPECT_FLOAT_EQ(taiMode5ParkZ(c.person), c.z) << c.person;
        EXPECT_EQ(taiMode5ParkSeated(c.person), c.seated) << c.person;
    }
}

TEST_F(ModeFiveMatch, PlayersLeftOutOfTheAttemptGoToTheBench) {
    modeFive(0, 1);
    taiMode5SetSlotMask(0, 0x3);  // persons 1 and 2 take part
    taiMode5SetSlotMask(1, 0x1);  // person 12
    taiMode5ParkDisabled();
    for (int i = 1; i <= 22; i++) {
        const bool takesPart = i == 1 || i == 2 || i == 12;
        EXPECT_EQ(mtPersons[i].actionState == ACT_255_INACTIVE, !takesPart) << i;
        if (takesPart) continue;
        EXPECT_FLOAT_EQ(mtPersons[i].pos[0], taiMode5ParkX(i)) << i;
        EXPECT_FLOAT_EQ(mtPersons[i].pos[2], 9600.0f) << i;
        EXPECT_EQ(mtPersons[i].facing, 16384) << i;
        EXPECT_EQ(mtPersons[i].motion->motionId, 447) << i;
    }
    EXPECT_EQ(taiCountSideOnPitch(0), 2);
    EXPECT_EQ(taiCountSideOutfieldOnPitch(0), 1);
    EXPECT_EQ(taiCountSideOnPitch(1), 1);
    EXPECT_EQ(taiCountSideOutfieldOnPitch(1), 0);
    EXPECT_EQ(taiCountSideEnabled(0), 2);
    stadiumBench(1);
    taiMode5SetSlotMask(0, 0x1);
    taiMode5ParkDisabled();
    EXPECT_EQ(mtPersons[2].motion->motionId, 1111) << "seated on a bench with seats";
}

TEST_F(ModeFiveMatch, SideCountsAskMotionStateSlotAndEnabled) {
    for (int i = 1; i <= 11; i++) mtPersons[i].formationPos = uint8_t(i == 1 ? 0 : i);  // slots 2..9 defence
    EXPECT_EQ(taiCountSideOnPitch(0), 11);
    EXPECT_EQ(taiCountSideOutfieldOnPitch(0), 10);
    EXPECT_EQ(taiCountSideDefenders(0), 8);
    EXPECT_EQ(taiCountSideEnabled(0), 11);
    mtPersons[3].actionState = ACT_255_INACTIVE;
    motions[4].active = 0;
    EXPECT_EQ(taiCountSideOnPitch(0), 9);
    EXPECT_EQ(taiCountSideDefenders(0), 6);
    EXPECT_EQ(taiCountSideEnabled(0), 10) << "state 255 still counts as enabled";
    mtPersons[1].actionState = ACT_255_INACTIVE;
    EXPECT_EQ(taiCountSideOutfieldOnPitch(0), 8) << "the keeper is no outfield player";
    modeFive(0, 1);
    taiMode5SetSlotMask(0, 0x7FF & ~0x20u);  // person 6 left out
    EXPECT_EQ(taiCountSideEnabled(0), 9);
}

TEST_F(ModeFiveMatch, CornerAttemptsPutTheSpotOnTheirCornerAndOthersLeaveIt) {
    struct Case { uint32_t kind; float x, z; } cases[] = {
        {3, 13465.0f, -8757.0f}, {4, 13465.0f, 8757.0f}, {2, 100.0f, 200.0f},
    };
    for (const Case& c : cases) {
        modeFive(0, c.kind);
        RestartPoint[0] = 100.0f;
        RestartPoint[1] = -28.0f;
        RestartPoint[2] = 200.0f;
        taiMode5SetCornerSpot();
        EXPECT_EQ(RestartPoint[0], c.x) << c.kind;
        EXPECT_EQ(RestartPoint[2], c.z) << c.kind;
        EXPECT_EQ(RestartPoint[1], -28.0f) << "the height is kept";
    }
}

TEST_F(ModeFiveMatch, BenchLineAndPassCheck) {
    EXPECT_EQ(taiIsBeforeBenchLine(0, 9589.0f), 1);
    EXPECT_EQ(taiIsBeforeBenchLine(1, 9590.0f), 0);
    EXPECT_EQ(taiMode5CheckPass(7), 1);
}

// The attempt clock counts down one step a call, waits in its last second
// while the ball is still being played, and at 0 ends the attempt.
TEST_F(ModeFiveMatch, AttemptClockCountsDownAndWaitsWhileTheBallIsInPlay) {
    struct Case {
        uint32_t subMode, subKind;
        uint16_t clock;
        uint8_t guard, holder, untouched0, situation;
        uint16_t ballKind;
        int result;
        uint16_t after;
    };
    const Case cases[] = {
        {0, 2, 500, 0, 0, 0, 1, 0, 0, 499},
        {0, 2, 2, 0, 0, 0, 1, 0, 0, 1},
        {0, 2, 1, 0, 0, 0, 1, 0, 1, 0},      // runs out: the attempt ends
        {0, 2, 500, 1, 0, 0, 1, 0, 0, 59},   // ball in the air: held at one second
        {0, 2, 60, 1, 0, 0, 1, 0, 0, 59},    // at one second it still runs
        {0, 2, 59, 1, 0, 0, 1, 0, 0, 58},
        {0, 3, 500, 0, 5, 1, 1, 0, 0, 59},   // held by a player while side 0 has not touched it
        {0, 3, 500, 0, 0, 0, 12, 0, 0, 59},  // a foul stoppage
        {0, 3, 500, 0, 0, 0, 6, 0, 0, 59},
        {0, 4, 500, 0, 0, 1, 1, 0, 0, 359},  // side 0 without the ball: at most six seconds
        {0, 4, 400, 0, 0, 1, 1, 0, 0, 359},  // just past six seconds
        {0, 4, 330, 0, 0, 1, 1, 0, 0, 329},  // below six seconds it runs on
        {0, 1, 500, 0, 0, 0, 1, 11, 0, 299}, // the ball kind 11 of sub-kind 1: five seconds
        {0, 1, 500, 0, 0, 1, 1, 0, 0, 499},
        {0, 0, 500, 0, 0, 0, 1, 0, 0, 500},  // no timed attempt
        {0, 5, 500, 0, 0, 0, 1, 0, 0, 500},
        {1, 2, 500, 0, 0, 0, 1, 0, 0, 500},  // another sub-mode
    };
    for (const Case& c : cases) {
        modeFive(c.subMode, c.subKind);
        m5Attempt.marker = 0;
        LossTicks = c.clock;
        ReceptionGuard = c.guard;
        BallHolder = c.holder;
        SideOutOfPossession[0] = c.untouched0;
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        mtBall->touchKind = c.ballKind;
        EXPECT_EQ(taiMode5ClockStep(), c.result) << "clock " << c.clock << " kind " << c.subKind;
        EXPECT_EQ(LossTicks, c.after) << "clock " << c.clock << " kind " << c.subKind;
        EXPECT_EQ(m5Attempt.marker, c.subMode == 0 ? 1 : 0) << "the attempt marker in sub-mode 0";
        if (c.result) {
            EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 4) << "the attempt ends in situation 4";
        }
    }
    ReceptionGuard = 0;
    BallHolder = 0;
    SideOutOfPossession[0] = 0;
    mtGameModeWord = 0;
    EXPECT_EQ(taiMode5ClockStep(), 0) << "outside mode five";
}

// A parked person walks to his bench and sits; once the attempt takes him
// again he leaves for play: an outfield player moves to his position, a
// keeper to his guard state.
TEST_F(ModeFiveMatch, ParkedPersonWalksToTheBenchAndReturnsWhenEnabled) {
    modeFive(0, 0);
    PersonRecord& p = mtPersons[4];
    p.actionState = ACT_255_INACTIVE;
    p.formationPos = 6;
    p.pos[0] = 0.0f;
    p.pos[2] = 0.0f;
    EXPECT_EQ(taiState255(4), 0) << "still left out";
    EXPECT_EQ(p.actionState, ACT_255_INACTIVE);
    EXPECT_EQ(p.ballActionPending, 3);
    EXPECT_FLOAT_EQ(mtBall->meetX, taiMode5ParkX(4)) << "the meet point is the bench";
    EXPECT_FLOAT_EQ(mtBall->meetZ, taiMode5ParkZ(4));
    EXPECT_EQ(p.runDir, mtAngleTo(0.0f, 0.0f, taiMode5ParkX(4), taiMode5ParkZ(4))) << "far from the bench he runs to it";
    EXPECT_NE(p.motion->motionId, 447);
    // Within 32 of the bench: the bench motion, facing the pitch.
    for (uint8_t stadium : {0, 1}) {
        stadiumBench(stadium);
        p.pos[0] = taiMode5ParkX(4) + 31.0f;
        p.pos[2] = taiMode5ParkZ(4);
        p.runSpeed = 2048;
        p.facing = 0;
        taiState255(4);
        EXPECT_EQ(p.motion->motionId, stadium ? 1111 : 447) << "seated only where the bench has seats";
        EXPECT_EQ(p.facing, 16384);
        EXPECT_EQ(p.runSpeed, 1024) << "slows by 1024";
    }
    taiMode5SetSlotMask(0, 1u << 3);  // person 4 takes part again
    EXPECT_EQ(taiState255(4), 6) << "the outfield player's formation slot";
    EXPECT_EQ(p.actionState, ACT_7_MOVE_TO_POSITION);
    p.actionState = ACT_255_INACTIVE;
    p.formationPos = 1;
    EXPECT_EQ(taiState255(4), 1) << "every slot but 0 is an outfield one";
    EXPECT_EQ(p.actionState, ACT_7_MOVE_TO_POSITION);
    // A keeper outside the timed attempts goes to his guard state.
    modeFive(0, 0);
    taiMode5SetSlotMask(1, 1u);
    PersonRecord& k = mtPersons[12];
    k.actionState = ACT_255_INACTIVE;
    k.formationPos = 0;
    EXPECT_EQ(taiState255(12), 0);
    EXPECT_EQ(k.actionState, GK_130_READY);
    // In sub-kind 1 only person 12 is handled.
    modeFive(0, 1);
    p.actionState = ACT_255_INACTIVE;
    EXPECT_EQ(taiState255(4), 1);
    EXPECT_EQ(p.actionState, ACT_255_INACTIVE);
}

// The defending keeper of a timed attempt takes a random spot near his line:
// two draws, x first.
TEST_F(ModeFiveMatch, AttemptKeeperDrawsHisSpotInOrder) {
    modeFive(0, 2);
    taiMode5SetSlotMask(0, 1u);
    PersonRecord& k = mtPersons[1];
    k.actionState = ACT_255_INACTIVE;
    k.formationPos = 0;
    k.pos[0] = taiMode5ParkX(1);  // at the bench: no run step, which has draws of its own
    k.pos[2] = taiMode5ParkZ(1);
    SetPieceKicker = 3;  // a team-mate takes it: the keeper's spot is drawn
    mtSetRandomSeed(4242);
    const int32_t rx = mtRandom(768);
    const int32_t rz = mtRandom(256);
    const uint32_t seedAfter = mtGetRandomSeed();
    mtSetRandomSeed(4242);
    EXPECT_EQ(taiState255(1), 0);
    EXPECT_EQ(mtGetRandomSeed(), seedAfter) << "exactly two draws";
    EXPECT_FLOAT_EQ(k.targetX, float(rx - 9241));
    EXPECT_FLOAT_EQ(k.targetZ, float(rz));
    EXPECT_EQ(k.gkTargetX, int16_t(rx - 9241));
    EXPECT_EQ(k.actionState, GK_130_READY);
}

// The free kick of an attempt: the partner stands 3072 off the ball, an
// eighth of a turn off the line to goal on the side the taker's play leans
// from, inside the touch lines; the defending keeper waits on his line and
// the rest go to the benches.
TEST_F(ModeFiveMatch, FreeKickPartnerStandsOffTheBallAndTheRestSit) {
    struct Case {
        float bx, bz;
        uint16_t refDir;
        bool left;  // the partner's angle is G + 8192 (else G - 8192)
    };
    const Case cases[] = {
        {5000.0f, 1000.0f, 0, true},
        {5000.0f, 1000.0f, 20000, false},
        {9241.0f, 1000.0f, 0, false},  // near the goal the side flips
        {5000.0f, 8000.0f, 0, true},   // the touch line limits z
    };
    for (const Case& c : cases) {
        SetUp();
        modeFive(0, 2);
        taiMode5SetSlotMask(1, 1u);  // the defending keeper takes part
        ball(c.bx, c.bz);
        mtPersons[5].refDir = c.refDir;
        taiMode5SetupFreeKickPartner(5);
        const int q = SetPiecePartner;
        ASSERT_TRUE(q >= 1 && q <= 11 && q != 5) << "a team-mate of the taker";
        EXPECT_EQ(m5Attempt.partner, q);
        const uint32_t G = mtAngleTo(c.bx, c.bz, 13465.0f, 0.0f);
        const uint32_t a = (G + (c.left ? 8192u : 57344u)) & 0xFFFFu;
        const float wantZ = std::fmin(8601.0f, c.bz + float(mtNegSinMul(a, 3072)));
        EXPECT_FLOAT_EQ(mtPersons[q].pos[0], c.bx + float(mtCosMul(a, 3072))) << c.bx << " " << c.refDir;
        EXPECT_FLOAT_EQ(mtPersons[q].pos[2], wantZ) << c.bx << " " << c.refDir;
        EXPECT_EQ(mtPersons[q].actionState, ACT_48_SET_PIECE_TAKER);
        EXPECT_EQ(mtPersons[q].actionStep, 49);
        EXPECT_EQ(mtPersons[q].runSpeed, 0);
        EXPECT_FLOAT_EQ(mtPersons[12].pos[0], 13337.0f) << "the keeper on his line";
        EXPECT_EQ(mtPersons[12].motion->motionId, 276);
        for (int i = 1; i < 23; i++) {
            if (i == 5 || i == q || i == 12) continue;
            EXPECT_EQ(mtPersons[i].actionState, ACT_255_INACTIVE) << i;
            EXPECT_FLOAT_EQ(mtPersons[i].pos[0], taiMode5ParkX(i)) << i;
        }
        EXPECT_NE(mtPersons[5].actionState, ACT_255_INACTIVE) << "the taker stays";
    }
}

// The surface moves the rolling factor 2 % a point from a normal pitch, and
// the previous positions start cleared and then follow ball and persons.
TEST_F(ModeFiveMatch, PitchSurfaceSetsTheRollingFactorAndPositionsAreKept) {
    struct Case {
        int surface;
        float factor;
    };
    const Case kCases[] = {{100, 160.0f}, {110, 192.0f}, {75, 80.0f}, {150, 320.0f}};
    for (const Case& c : kCases) {
        fxInterimPitchSurface = c.surface;
        PrevPositions[5][1] = 7.0f;
        taiSetupPitchSurface();
        EXPECT_FLOAT_EQ(mtBall->rollFriction, c.factor) << "surface " << c.surface;
        EXPECT_EQ(PrevPositions[5][1], 0.0f) << "cleared";
    }
    fxInterimPitchSurface = 100;
    mtBall->pos[0] = 1234.0f;
    mtBall->pos[2] = -77.0f;
    mtPerson(0)->pos[0] = 11.0f;
    mtPerson(22)->pos[2] = -4321.0f;
    fxPitchSplashStep();
    EXPECT_EQ(PrevPositions[0][0], 1234.0f);
    EXPECT_EQ(PrevPositions[0][2], -77.0f);
    EXPECT_EQ(PrevPositions[1][0], 11.0f) << "the referee after the ball";
    EXPECT_EQ(PrevPositions[23][2], -4321.0f);
}

// Players the attempt does not use leave play, except those the attempt
// still needs; a pad left on one of them moves to a free team-mate.
TEST_F(ModeFiveMatch, DroppedPlayersLeavePlayAndTheirPadsMoveOn) {
    modeFive(0, 1);
    taiMode5SetSlotMask(0, 0x3);  // persons 1 and 2 take part
    taiMode5SetSlotMask(1, 0x1);  // person 12
    m5Attempt.persons[0] = 3;     // named by the attempt
    m5Attempt.persons[1] = 14;
    mtPersons[4].actionState = ACT_5_KICK;  // just given his attempt task
    mtPersons[5].actionState = ACT_253_STOPPAGE_STAND;
    SetPieceKicker = 5;
    SetPiecePartner = 255;
    mtPersons[16].actionState = ACT_253_STOPPAGE_STAND;  // placed, but neither kicker nor partner
    BallOwner = 6;  // carries the ball at his feet
    BallHolder = 7;
    c9LockInMotion(9);                 // locked in his motion
    mtPersons[10].actionState = ACT_16_KNOCKED_DOWN;    // locked in his fall, but in the motion that lets him go
    mtPersons[10].motion->motionId = 302;
    plPadControlReset();
    PadControlRecords[0].padSlot = 0;
    PadControlRecords[0].person = 7;
    PadControlRecords[1].padSlot = 1;
    PadControlRecords[1].person = 2;
    PadControlRecords[2].padSlot = 8;  // computer-run: stays where it is
    PadControlRecords[2].person = 8;
    taiMode5DropDisabled();
    const int kept[] = {1, 2, 3, 4, 5, 6, 9, 12, 14};
    for (int i = 1; i <= 22; i++) {
        bool keep = false;
        for (int k : kept) keep |= k == i;
        EXPECT_EQ(mtPersons[i].actionState == ACT_255_INACTIVE, !keep) << "person " << i;
    }
    EXPECT_EQ(mtPersons[7].actionStep, 0);
    EXPECT_EQ(BallHolder, 0) << "a dropped holder lets the ball go";
    EXPECT_EQ(BallOwner, 6);
    EXPECT_EQ(PadControlRecords[0].person, 3) << "past the team-mate another pad holds";
    EXPECT_EQ(PadControlRecords[1].person, 2);
    EXPECT_EQ(PadControlRecords[2].person, 8);
    c9LockInMotion(9, false);
    plPadControlReset();
}

TEST_F(ModeFiveMatch, NextAttemptPlacesTheBallOrRestartsFromTheCorner) {
    struct Case {
        uint32_t kind;
        uint8_t scored;
        int result;
        uint32_t situation;
    };
    const Case kCases[] = {{1, 0, 1, SIT_13_TEAM_AI}, {2, 1, 1, SIT_13_TEAM_AI}, {3, 1, 0, SIT_4_CORNER}, {4, 0, 0, SIT_4_CORNER}};
    for (const Case& c : kCases) {
        modeFive(0, c.kind);
        m5Attempt = {};
        m5Attempt.scored = c.scored;
        mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
        RestartPoint[0] = RestartPoint[2] = 0.0f;
        EXPECT_EQ(taiMode5NextAttempt(), c.result) << "sub-kind " << c.kind;
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.situation) << "sub-kind " << c.kind;
        EXPECT_EQ(m5Attempt.done, c.scored) << "sub-kind " << c.kind;
        EXPECT_EQ(RestartPoint[0], c.result ? 0.0f : 13465.0f) << "sub-kind " << c.kind;
    }
    m5Attempt = {};
}

// Where the user may put the ball: inside the pitch, short of the attacked
// goal line, and not in the strip in front of the goal mouth.
TEST(BallPlacement, AcceptedSpots) {
    struct Case {
        int32_t x, z;
        int accepted;
    } cases[] = {
        {0, 0, 1},         {10649, 0, 1},      {10650, 2000, 0},  {10650, 2343, 0},   {10650, 2344, 1},
        {10650, -2344, 1}, {10650, -2343, 0},  {13369, 3000, 1},  {13370, 3000, 0},   {-12057, 0, 1},
        {-12058, 0, 0},    {0, 8632, 1},       {0, 8633, 0},      {0, -8632, 1},      {0, -8633, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(taiPlacementAccepted(c.x, c.z), c.accepted) << c.x << ", " << c.z;
}

// Play situation 13 from the fade-out to the confirmed spot: the players leave
// the pitch while the ball is moved, a refused move blocks for 2 x fps / 3
// steps, the confirm buttons take the spot.
TEST_F(ModeFiveMatch, BallPlacementMovesRefusesAndConfirms) {
    modeFive(0, 1);
    sysFadeInit();
    mtHudClearAll();
    teamMainPad[0] = 2;
    ViewOrientation = 32768;  // the view's directions are the pitch's
    PlacementPoint = {10000, 0};
    SetPiecePartner = 3;
    SetPieceKicker = 12;
    SideOutOfPossession[mtPersons[3].team] = 1;  // swapped by the placement
    SideOutOfPossession[mtPersons[3].team ^ 1] = 0;
    mtPersonSquad(&mtPersons[7])->usable = 0;  // sent off: stays off the pitch
    mtSetSeqState(SEQ_1_SITUATION, SIT_13_TEAM_AI);
    mtSetSeqState(SEQ_2_STEP, 0);
    auto run = [](int steps) {
        for (int i = 0; i < steps; i++) {
            taiSituationPlaceBall();
            sysFadeStep();
        }
    };
    // Step 0 waits for the fade and the overlay's answer.
    run(40);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 0u) << "the overlay has not answered";
    mtHudRequest11Answer(1);
    run(1);
    ASSERT_EQ(mtGetSeqState(SEQ_2_STEP), 1u);
    EXPECT_EQ(mtBall->pos[0], 10000.0f);
    EXPECT_EQ(mtBall->pos[1], -28.0f);
    EXPECT_EQ(mtBall->prevPos[0], 10000.0f);
    EXPECT_EQ(SideOutOfPossession[mtPersons[3].team], 0);
    EXPECT_EQ(SideOutOfPossession[mtPersons[3].team ^ 1], 1);
    for (int i = 1; i <= 22; i++) EXPECT_EQ(mtPersons[i].motion->active, 0) << "person " << i;
    // Step 1: right moves the ball 64 a step once the fade-in is done.
    MatchInputBlock[2].held = PAD_RIGHT;
    for (int i = 0; i < 200 && !sysFade(0, 16); i++) sysFadeStep();
    run(10);
    EXPECT_EQ(mtBall->pos[0], 10640.0f);
    EXPECT_EQ(PlacementRepeat, 0);
    // 10704 in front of the goal mouth is refused: the ball stays, the block runs 40 steps.
    run(1);
    EXPECT_EQ(mtBall->pos[0], 10640.0f);
    EXPECT_EQ(PlacementRepeat, 2);
    EXPECT_EQ(mtSituationTimer, 40u);
    MatchInputBlock[2].held = 0;
    run(39);
    EXPECT_EQ(PlacementRepeat, 2);
    run(1);
    EXPECT_EQ(PlacementRepeat, 0);
    // Down moves z by +64 in the view's own directions; mirrored otherwise.
    MatchInputBlock[2].held = PAD_DOWN;
    run(1);
    EXPECT_EQ(mtBall->pos[2], 64.0f);
    ViewOrientation = 0;
    run(1);
    EXPECT_EQ(mtBall->pos[2], 0.0f);
    // Confirm: the usable players come back and a free kick follows.
    MatchInputBlock[2].held = 0;
    MatchInputBlock[2].pressed = 0x8;
    run(1);
    ASSERT_EQ(mtGetSeqState(SEQ_2_STEP), 2u);
    MatchInputBlock[2].pressed = 0;
    for (int i = 0; i < 200 && mtGetSeqState(SEQ_1_SITUATION) == SIT_13_TEAM_AI; i++) run(1);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), uint32_t(SIT_2_FREE_KICK));
    EXPECT_EQ(PlacementPoint.x, 10640);
    EXPECT_EQ(RestartPoint[0], 10640.0f);
    EXPECT_EQ(SetPieceKicker, 12);
    EXPECT_EQ(SetPiecePartner, 1);
    for (int i = 1; i <= 22; i++)
        EXPECT_EQ(mtPersons[i].motion->active, i == 7 ? 0 : 1) << "person " << i;
    teamMainPad[0] = 255;
    ViewOrientation = 0;
}

// A penalty-kick attempt placed inside the area sends everybody to the bench
// and goes to the penalty; a free-kick attempt there stays a free kick.
TEST_F(ModeFiveMatch, PlacementInTheAreaGoesToThePenaltyInSubKindTwo) {
    struct Case {
        uint32_t kind;
        int16_t x;
        uint32_t situation;
    } cases[] = {{2, 11000, SIT_24_PENALTY}, {1, 11000, SIT_2_FREE_KICK}, {2, 8000, SIT_2_FREE_KICK}};
    for (const Case& c : cases) {
        SetUp();
        modeFive(0, c.kind);
        sysFadeInit();
        mtBall->pos[0] = c.x;
        mtBall->pos[2] = 0.0f;
        mtRestartKind = 0;
        mtSetSeqState(SEQ_1_SITUATION, SIT_13_TEAM_AI);
        mtSetSeqState(SEQ_2_STEP, 2);
        for (int i = 0; i < 200 && mtGetSeqState(SEQ_1_SITUATION) == SIT_13_TEAM_AI; i++) {
            taiSituationPlaceBall();
            sysFadeStep();
        }
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.situation) << c.kind << " " << c.x;
        const bool penalty = c.situation == SIT_24_PENALTY;
        EXPECT_EQ(mtRestartKind, penalty ? 3 : 0) << c.kind << " " << c.x;
        EXPECT_EQ(mtPersons[5].actionState, penalty ? 255 : 1) << c.kind << " " << c.x;
    }
}

// The attempts' last-kick bytes go back to 255 only in the set-piece
// attempts, sub-kinds 1 to 4 of sub-mode 0.
TEST_F(ModeFiveMatch, LastKicksClearOnlyInTheSetPieceAttempts) {
    struct Case {
        uint32_t gameMode, subMode, subKind;
        bool cleared;
    };
    const Case cases[] = {
        {5, 0, 0, false}, {5, 0, 1, true}, {5, 0, 2, true}, {5, 0, 3, true},
        {5, 0, 4, true},  {5, 1, 2, false}, {5, 2, 2, false}, {1, 0, 2, false},
    };
    for (const Case& c : cases) {
        modeFive(c.subMode, c.subKind);
        mtGameModeWord = c.gameMode;
        for (int b = 0; b < REC_LAST_KICK_BYTES; b++) LastKickBytes[b] = uint8_t(7 + b);
        taiMode5ClearLastKicks();
        for (int b = 0; b < REC_LAST_KICK_BYTES; b++)
            EXPECT_EQ(LastKickBytes[b], c.cleared ? 255 : 7 + b)
                << "mode " << c.gameMode << " sub-mode " << c.subMode << " sub-kind " << c.subKind << " byte " << b;
        mtMode5 = {};
    }
    recClearLastKicks();
}

// Without a referee: every person's model type is set as at any match
// start, and the referee's object, which that set-up leaves created, is torn
// down for good.
TEST(ModeFiveReferee, ModelTypesSetThenTheRefereesObjectGoes) {
    c9Reset();
    memInit();
    mtBindPersonObjects();
    auto obj = [](int i) { return mtMotionCtrlObject(mtPersons[i].motion); };
    for (int i = 0; i < MT_PERSONS; i++) {
        ASSERT_NE(obj(i), nullptr);
        mtMotionCtrlSetInPlay(mtPersons[i].motion, 1);
        obj(i)->type = 7;  // whatever an earlier screen left
    }
    taiSetAllModelTypes();
    ASSERT_EQ(obj(0)->state, OBJ_CREATED) << "the plain set-up brings the referee back";
    for (int i = 0; i < MT_PERSONS; i++) obj(i)->type = 7;
    taiMode5RemoveReferee();
    EXPECT_EQ(obj(0)->state, OBJ_IDLE);
    EXPECT_EQ(obj(0)->model, nullptr);
    EXPECT_EQ(obj(0)->type, MT_MODEL_REFEREE);
    for (int i : {1, 12}) EXPECT_EQ(obj(i)->type, MT_MODEL_KEEPER) << i;
    for (int i : {2, 11, 13, 22}) EXPECT_EQ(obj(i)->type, MT_MODEL_OUTFIELD) << i;
    for (int i = 1; i < MT_PERSONS; i++) EXPECT_EQ(obj(i)->state, OBJ_CREATED) << "player " << i << " keeps his object";
    c9Reset();
}

}  // namespace
