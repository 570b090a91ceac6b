#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/basic/penalty.h"
#include "match/camera/replay/replay.h"
#include "match/camera/replay/replaydirector.h"

#include <cmath>
#include <vector>

#include "match/control/motionsets.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/behaviours.h"
#include "match/core/later.h"
#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/ballowner.h"
#include "match/core/modefiverules.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/registry.h"
#include "match/setpiece/restart.h"
#include "match/teamai/framesteps.h"
#include "runtime/objmodel.h"
#include "match/setpiece/setpiece.h"
#include "match/setpiece/fktaker.h"
#include "match/teamai/stoppage.h"
#include "net/transport/peerpacket.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/kit.h"
#include "runtime/motion.h"
#include "match/actions/basic/geometry.h"
#include "match/ai/passopt.h"
#include "support/match.h"
#include "support/scripteddraws.h"

namespace {

struct Restarts : ::testing::Test {
    void SetUp() override {
        c9MatchStart(64, 65);
        c9ComputerPersonsInPlay();
        for (int i = 1; i < MT_PERSONS; i++) {
            PersonRecord& p = mtPersons[i];
            p.pos[0] = i < 12 ? -2000.0f - 300.0f * float(i) : 2000.0f + 300.0f * float(i - 11);
            p.pos[2] = float((i % 5) * 900) - 1800.0f;
        }
    }
    // The online cases leave no network match behind for other tests.
    void TearDown() override { netInterimReset(); }
    void enter(uint8_t situation) {
        mtSetSeqState(SEQ_1_SITUATION, situation);
        mtSetSeqState(SEQ_2_STEP, 0);
    }
    // The computer's corner taker 9 at his mark with the set piece in its gauge
    // step and the fade in done.
    void cornerTakerAtHisMark() {
        SetPieceKicker = 9;
        ballPlace(13300.0f, 8600.0f);
        for (uint16_t& k : mtBall->prevTouchKinds) k = 0;  // nothing to replay
        enter(SIT_4_CORNER);
        for (int f = 0; f < 400 && !(mtGetSeqState(SEQ_1_SITUATION) == SIT_4_CORNER && mtGetSeqState(SEQ_2_STEP) == CORNER_14_TAKEN); f++) {
            sysFadeStep();
            mtSituationStep();
        }
        ASSERT_EQ(mtGetSeqState(SEQ_2_STEP), CORNER_14_TAKEN);
        const PersonRecord& t = mtPersons[9];
        ASSERT_EQ(t.actionState, 47);
        ASSERT_EQ(t.actionStep, 1);
        for (int f = 0; f < 40 && !sysFade(0, 16); f++) sysFadeStep();
        ASSERT_TRUE(sysFadeInDone());
    }
    static float distance(const PersonRecord& p, float x, float z) {
        return std::hypot(p.pos[0] - x, p.pos[2] - z);
    }
    // A fresh goal kick of side B with its keeper as the kicker, the ball on
    // its spot at the set-up's ready step.
    PersonRecord& goalKickKeeper() {
        SetUp();
        SetPieceKicker = 12;
        SetPiecePartner = MT_PERSON_NONE;
        ballPlace(12217.0f, 2088.0f);
        enter(SIT_9_GOAL_KICK);
        mtSetSeqState(SEQ_2_STEP, GOAL_KICK_2_TAKEN);
        return mtPersons[12];
    }
};

// Touch kinds before the ball's current one (newest first) and where the ball
// left the pitch; a header after a cross that goes out low near the goal is
// replayed before the corner.
struct CornerCase {
    uint16_t kinds[4];
    float y, z;
    int replays;
};
const CornerCase kCorners[] = {
    {{11, 4, 0, 0}, -28.0f, 0.0f, 1},
    {{13, 0, 0, 4}, -1000.0f, -2800.0f, 1},
    {{11, 0, 0, 0}, -28.0f, 0.0f, 0},   // no cross before the header
    {{4, 11, 0, 0}, -28.0f, 0.0f, 0},   // the cross was the last touch
    {{11, 4, 0, 0}, -1200.0f, 0.0f, 0}, // left the pitch high
    {{13, 4, 0, 0}, -28.0f, 2856.0f, 0},// wide of the goal
};

TEST_F(Restarts, CornerIsReplayedOnceWhenItQualifies) {
    for (const CornerCase& c : kCorners) {
        SetUp();
        SetPieceKicker = 9;
        ballPlace(13300.0f, 8600.0f);
        for (int i = 0; i < 4; i++) mtBall->prevTouchKinds[i] = c.kinds[i];
        mtBall->goalLinePoint[1] = c.y;
        mtBall->goalLinePoint[2] = c.z;
        enter(SIT_4_CORNER);
        int replays = 0;
        uint8_t last = SIT_4_CORNER;
        for (int f = 0; f < 400 && !(mtGetSeqState(SEQ_1_SITUATION) == SIT_4_CORNER && mtGetSeqState(SEQ_2_STEP) == CORNER_14_TAKEN); f++) {
            sysFadeStep();
            mtSituationStep();
            if (mtGetSeqState(SEQ_1_SITUATION) == SIT_11_REPLAY && last != SIT_11_REPLAY) {
                replays++;
                EXPECT_EQ(mtReplayAvailable, 0) << "cleared as the replay starts";
            }
            last = mtGetSeqState(SEQ_1_SITUATION);
        }
        EXPECT_EQ(replays, c.replays) << "kinds " << c.kinds[0] << "," << c.kinds[1] << " y " << c.y << " z " << c.z;
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), CORNER_14_TAKEN) << "the corner is set up and waits for its kick";
        // The taker stands at the corner spot, aiming across the pitch.
        EXPECT_EQ(mtPersons[9].actionState, ACT_47_CORNER_TAKER);
        EXPECT_EQ(mtPersons[9].actionStep, 1);
        EXPECT_EQ(BallOwner, 9);
        EXPECT_GT(std::fabs(mtBall->pos[0]), 13000.0f);
    }
}

// A computer corner taker's long corner comes with its kind, an aimed ball:
// the set-piece routine then goes from its gauge step to the run-up at once.
// Without the kind it went back to its waiting step and, 1.5 s on, chose a
// delivery of its own (a pass or a cross, whatever the corner had chosen).
TEST_F(Restarts, LongCornerGoesToTheRunUpAsAnAimedBall) {
    ASSERT_NO_FATAL_FAILURE(cornerTakerAtHisMark());
    PersonRecord& t = mtPersons[9];
    // The decision frame; a draw of 6 that is not 0 gives the long corner.
    mtSituationTimer = 89;
    const uint32_t seed = seedForDraws({drawNot0(6)});
    ASSERT_NE(seed, 0u);
    mtSetRandomSeed(seed);
    mtCornerTakerState(9);
    ASSERT_EQ(t.actionState, 48);
    EXPECT_EQ(t.actionStep, 55);
    EXPECT_EQ(t.passKind, SP_KIND_CHIP);
    EXPECT_EQ(c9DrawsSince(seed, 50), 1) << "the one draw of the choice";
    // From the gauge on the routine never waits for a choice again.
    spState48(9);
    EXPECT_EQ(t.actionStep, 2);
    spState48(9);
    EXPECT_EQ(t.actionStep, 16) << "the aimed ball's run-up";
}

// While the corner taker aims, the corner variant byte follows his command's
// bit 10 (0x400) each frame, set and cleared again, before any choice.
TEST_F(Restarts, CornerTakerCommandBit10IsTheCornerVariant) {
    ASSERT_NO_FATAL_FAILURE(cornerTakerAtHisMark());
    PersonRecord& t = mtPersons[9];
    struct Case { uint32_t command; uint8_t variant; } cases[] = {
        {0x400, 1}, {0x400 | 0x80, 1}, {0x3ff, 0}, {0, 0}, {0xfffffbffu & 0xffff, 0},
    };
    for (const Case& c : cases) {
        mtSituationTimer = 10;  // long before the decision
        t.commandWord = c.command;
        mtCornerVariantByte = uint8_t(1 - c.variant);
        mtCornerTakerState(9);
        ASSERT_EQ(t.actionState, ACT_47_CORNER_TAKER);
        EXPECT_EQ(int(mtCornerVariantByte), int(c.variant)) << std::hex << c.command;
    }
}

// A computer corner taker rates his team-mates as receivers before he looks
// for one along his line to the ball: the search serves only the side's
// rated holder, so unrated he was refused every time (whoever was rated
// last, in open play) and no corner could be played short.
TEST_F(Restarts, ComputerCornerTakerRatesHisTeamMatesBeforeTheSearch) {
    ASSERT_NO_FATAL_FAILURE(cornerTakerAtHisMark());
    PersonRecord& t = mtPersons[9];
    // Last rated in open play: a team-mate, with stale ratings on the rest.
    PassHolderBySide[0] = 3;
    for (int i = 1; i <= 11; i++) mtPersons[i].passRating = 77;
    mtSituationTimer = 88;
    mtCornerTakerState(9);
    EXPECT_EQ(PassHolderBySide[0], 3) << "no choice before the decision frame";
    EXPECT_EQ(t.actionState, ACT_47_CORNER_TAKER);
    mtSituationTimer = 89;
    mtSetRandomSeed(7);
    mtCornerTakerState(9);
    ASSERT_EQ(t.actionState, 48) << "decided";
    EXPECT_EQ(PassHolderBySide[0], 9) << "the taker is the rated holder";
    int rated = 0;
    for (int i = 1; i <= 11; i++)
        if (i != 9 && mtPersons[i].passRating != 77) rated++;
    EXPECT_GE(rated, 9) << "his team-mates rated afresh";
}

// The short-corner partner holds his run for the pass delay byte: while the
// taker runs up to pass (action state 48 step 32) his wait counter takes the
// byte each frame, so he starts (the two draws of his target) only once the
// counter has run out after the taker's run-up; with the byte 0, as the
// match leaves it, he starts at once.
TEST_F(Restarts, ShortCornerPartnerHoldsHisRunForThePassDelay) {
    ASSERT_NO_FATAL_FAILURE(cornerTakerAtHisMark());
    PersonRecord& t = mtPersons[9];
    struct Case {
        int partner;
        uint8_t delay;
    } cases[] = {{10, 0}, {11, 1}, {8, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.delay));
        mtCornerPassDelayByte = c.delay;
        PersonRecord& p = mtPersons[c.partner];
        p.actionState = ACT_47_CORNER_TAKER;
        p.actionStep = 2;
        t.actionState = ACT_48_SET_PIECE_TAKER;
        t.actionStep = 32;
        const uint32_t seed = 12345u;
        mtSetRandomSeed(seed);
        for (int f = 0; f < 4; f++) mtCornerTakerState(c.partner);
        EXPECT_EQ(c9DrawsSince(seed, 50), c.delay == 0 ? 2 : 0) << "held while the taker runs up";
        t.actionStep = 33;  // the ball played
        mtSetRandomSeed(seed);
        int frames = 0;
        while (frames < 10 && c9DrawsSince(seed, 50) == 0) {
            mtCornerTakerState(c.partner);
            frames++;
        }
        if (c.delay == 0) {
            EXPECT_EQ(c9DrawsSince(seed, 50), 0) << "already on his way";
        } else {
            EXPECT_EQ(frames, int(c.delay)) << "frames after the run-up before he starts";
            EXPECT_EQ(c9DrawsSince(seed, 50), 2) << "the target's x and z";
        }
        EXPECT_EQ(p.actionState, ACT_47_CORNER_TAKER);
    }
    mtCornerPassDelayByte = 0;
}

// The short corner's search looks along the ball's aim, not along the
// taker's run to the ball (the two lie about an eighth of a turn apart at
// the flag): a lone team-mate a sixth of a turn off the aim, on the side
// away from the run, is found and the corner goes short.
TEST_F(Restarts, ComputerShortCornerLooksAlongTheBallsAim) {
    ASSERT_NO_FATAL_FAILURE(cornerTakerAtHisMark());
    PersonRecord& t = mtPersons[9];
    for (int i = 2; i <= 11; i++)
        if (i != 9) mtPersons[i].pos[0] = -12000.0f;  // out of reach
    for (int i = 1; i < MT_PERSONS; i++) plRefreshPersonGeometry(i, 1);
    const uint32_t aim = mtBall->dir;
    const uint32_t run = t.angleToBall;
    uint32_t way = 0;
    for (uint32_t off : {11000u, 65536u - 11000u}) {
        const uint32_t a = (aim + off) & 0xFFFFu;
        if (mtAngleDiff(a, run) > mtAngleDiff(way, run)) way = a;
    }
    ASSERT_LT(mtAngleDiff(way, aim), 16384u);
    ASSERT_GE(mtAngleDiff(way, run), 16384u) << "the mate lies outside the run's window";
    PersonRecord& m = mtPersons[10];
    m.formationPos = 20;  // an outfield place: keepers are never passed to
    for (float r = 3000.0f; r > 1000.0f; r -= 250.0f) {
        const float w = float(way) * 6.2831853f / 65536.0f;  // 0 along +x, a quarter along -z
        m.pos[0] = t.pos[0] + r * std::cos(w);
        m.pos[2] = t.pos[2] - r * std::sin(w);
        if (std::fabs(m.pos[0]) < 13000.0f && std::fabs(m.pos[2]) < 8400.0f) break;
    }
    for (int i = 1; i < MT_PERSONS; i++) plRefreshPersonGeometry(i, 1);
    ASSERT_LT(mtAngleDiff(mtAngleTo(t.pos[0], t.pos[2], m.pos[0], m.pos[2]), aim), 16384u);
    mtSituationTimer = 89;
    const uint32_t seed = seedForDraws({drawIs(6, 0)});
    ASSERT_NE(seed, 0u);
    mtSetRandomSeed(seed);
    mtCornerTakerState(9);
    ASSERT_EQ(t.actionState, 48);
    EXPECT_EQ(t.actionStep, 2) << "the short corner";
}

// The corner waits at its placing step while a player stands near its spot
// or off the pitch over its goal line. "Off the pitch" is taken as the
// restart placement reckons it, 256 beyond the line: a player at rest in his
// place stands within 256 of it (nearer does not start him walking) and
// places lie at least 16 inside the line, so one standing just over it at
// his place is no reason to wait. The first row is a whole match's stall: a
// defender's turn on his place at 13337 carried him 2 over the line, he stood
// there for good and the corner never came.
struct CornerWaitCase {
    float x, z;           // where the one player in question stands
    float placeX, placeZ; // his place
    bool waits;
    const char* what;
};
const CornerWaitCase kCornerWaits[] = {
    {13467.0f, 215.0f, 13337.0f, 223.0f, false, "2 over the line, 130 from his place"},
    {13705.0f, 215.0f, 13449.0f, 215.0f, false, "256 from a place 16 inside the line"},
    {13721.0f, 215.0f, 13449.0f, 215.0f, true, "off the pitch behind the goal"},
    {13900.0f, -4000.0f, 13337.0f, -4000.0f, true, "off the pitch beside the goal"},
    {-13900.0f, 215.0f, -13337.0f, 215.0f, false, "off the pitch at the other end"},
    {12600.0f, 7800.0f, 12600.0f, 7800.0f, true, "within 1280 of the corner spot"},
};

// A corner from the right-hand flag, its ball run on behind the goal, with
// everybody at rest at his place in the middle but one, who stands at
// (x, z) with his place at (placeX, placeZ).
PersonRecord& stageCornerWait(int person, float x, float z, float placeX, float placeZ) {
    SetPieceKicker = 9;
    SetPiecePartner = MT_PERSON_NONE;
    RestartPoint[0] = 13465.0f;
    RestartPoint[2] = 8729.0f;
    ballPlace(19279.0f, 3199.0f);  // where it rolled to, behind the goal
    mtFirstRestartByte = 1;
    for (int i = 1; i < MT_PERSONS; i++) {
        PersonRecord& p = mtPersons[i];
        p.actionState = ACT_7_MOVE_TO_POSITION;
        p.actionStep = 5;
        p.runSpeed = 0;
        p.targetX = p.pos[0];
        p.targetZ = p.pos[2];
        p.placedFlag = 1;
    }
    PersonRecord& d = mtPersons[person];
    d.pos[0] = x;
    d.pos[2] = z;
    d.targetX = placeX;
    d.targetZ = placeZ;
    return d;
}

TEST_F(Restarts, CornerWaitsOnlyForPlayersItsPlacingCanMove) {
    for (const CornerWaitCase& c : kCornerWaits) {
        SetUp();
        stageCornerWait(18, c.x, c.z, c.placeX, c.placeZ);
        enter(SIT_4_CORNER);
        mtSetSeqState(SEQ_2_STEP, CORNER_9_BANK);
        mtCornerKickStep();  // the bank: the taker's style and motions
        ASSERT_EQ(int(mtGetSeqState(SEQ_2_STEP)), CORNER_10_PLACE) << c.what;
        mtCornerKickStep();
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_4_CORNER) << c.what;
        EXPECT_EQ(int(mtGetSeqState(SEQ_2_STEP)), c.waits ? CORNER_10_PLACE : CORNER_13_START) << c.what;
    }
}

// A player the corner waits for, standing off the pitch on its side, is
// walked back on, and the corner then comes. The first row is a whole
// match's stall: a defender came to rest behind the goal line beside the
// post, his place lay in front of the goal, and his straight run to it went
// into the side netting, which held him there for good. The last row is
// another's stall: a marker behind the goal, who left the walk back for his
// marking as soon as he was put in it, every frame, and never moved.
struct OffPitchCase {
    float x, z;           // where he stands, at rest
    float placeX, placeZ; // his place
    uint8_t marks;        // the man he is asked to mark, 0 none
    const char* what;
};
const OffPitchCase kOffPitch[] = {
    {13890.0f, 960.0f, 13369.0f, 803.0f, 0, "beside the post, his place in front of the goal"},
    {13900.0f, -4000.0f, 13337.0f, -4000.0f, 0, "beside the goal, far from it"},
    {14930.0f, 2880.0f, 12762.0f, 233.0f, 7, "a marker behind the goal beside the post"},
};

// Person 13 at rest where the case puts him sets off for his place, watching
// the ball behind the goal, as the corner's bank step hands over to the places.
PersonRecord& cornerWalkerSetsOff(const OffPitchCase& c) {
    PersonRecord& d = stageCornerWait(13, c.x, c.z, c.placeX, c.placeZ);
    d.actionStep = 0;
    d.arriveDist2 = 4096;
    d.facing = uint16_t(mtAngleTo(c.x, c.z, mtBall->pos[0], mtBall->pos[2]));
    d.angleToBall = d.lookDir = d.facing;
    mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
    mtSetSeqState(SEQ_2_STEP, CORNER_9_BANK);
    mtCornerKickStep();
    return d;
}

TEST_F(Restarts, CornerWalksAPlayerOffThePitchOnItsSideBackOn) {
    for (const OffPitchCase& c : kOffPitch) {
        SetUp();
        PersonRecord& d = cornerWalkerSetsOff(c);
        ASSERT_EQ(int(mtGetSeqState(SEQ_2_STEP)), CORNER_10_PLACE) << c.what;
        if (c.marks) {
            d.behaviour = BEH_39_MARK;  // already marking when the corner waits for him
            d.aiTargetPerson = c.marks;
            d.markTarget = c.marks;
        }
        int frames = 0;
        while (frames < 1200 && mtGetSeqState(SEQ_1_SITUATION) == SIT_4_CORNER && mtGetSeqState(SEQ_2_STEP) == CORNER_10_PLACE) {
            mtFrameCounter++;
            if (c.marks) d.markTarget = c.marks;  // his side's marking keeps asking him
            mtCornerKickStep();
            frames++;
        }
        EXPECT_EQ(int(mtGetSeqState(SEQ_2_STEP)), CORNER_13_START) << c.what << ": still waiting after " << frames << " frames at x "
                                             << d.pos[0] << " z " << d.pos[2];
        EXPECT_LT(std::fabs(d.pos[0]), 13721.0f) << c.what;
    }
}

// Once the bank step has taken the picture off, the corner's and the goal
// kick's wait for the places runs the hidden restart's count of placement
// steps a frame (the frame counter moving with all but the first), so the
// black screen lasts a few frames rather than the seconds of the walk: a
// walk back onto the pitch of over a second ends within three frames. A
// wait that never ends (one who stays by the corner flag; one still getting
// up, whom the placement leaves alone) goes on a burst a frame.
TEST_F(Restarts, AHiddenCornerOrGoalKickWalksToItsPlacesInBursts) {
    struct Step { uint8_t situation, bank, wait; void (*handler)(); const char* what; };
    const Step steps[] = {{SIT_4_CORNER, CORNER_9_BANK, CORNER_10_PLACE, mtCornerKickStep, "corner"},
                          {SIT_9_GOAL_KICK, GOAL_KICK_11_BANK, GOAL_KICK_12_READY, mtGoalKickStep, "goal kick"}};
    for (const Step& st : steps) {
        SetUp();
        stageCornerWait(18, 12600.0f, 7800.0f, 12600.0f, 7800.0f);  // by the flag, his place there
        mtSavedKicker = SetPieceKicker;
        PersonRecord& down = mtPersons[15];
        if (st.situation == SIT_9_GOAL_KICK) {
            down.actionState = ACT_17_DOWN_GET_UP;
            down.placedFlag = 0;
        }
        RestartFastSteps = 1;
        mtSetSeqState(SEQ_1_SITUATION, st.situation);
        mtSetSeqState(SEQ_2_STEP, st.bank);
        st.handler();
        ASSERT_EQ(int(mtGetSeqState(SEQ_2_STEP)), st.wait) << st.what;
        EXPECT_EQ(objGetSceneActive(), 0) << st.what << ": the picture is off while the places are taken";
        EXPECT_EQ(RestartFastSteps, TAI_HIDDEN_PLACEMENT_STEPS) << st.what;
        for (int frame = 0; frame < 3; frame++) {
            if (st.situation == SIT_9_GOAL_KICK) down.actionState = ACT_17_DOWN_GET_UP, down.placedFlag = 0;
            const uint32_t before = mtFrameCounter;
            for (int i = 1; i <= 22; i++) mtPersons[i].aiAge = 0;
            st.handler();
            // The AI's age of a person counts the steps he was stepped.
            EXPECT_EQ(mtPersons[3].aiAge, TAI_HIDDEN_PLACEMENT_STEPS) << st.what << ": the placement steps this frame";
            EXPECT_EQ(int(mtGetSeqState(SEQ_2_STEP)), st.wait) << st.what << ": nobody can be placed";
            EXPECT_EQ(mtFrameCounter - before, uint32_t(TAI_HIDDEN_PLACEMENT_STEPS - 1)) << st.what << " frame " << frame;
        }
        // A count never set runs one step a frame, as at the design rate.
        RestartFastSteps = 0;
        if (st.situation == SIT_9_GOAL_KICK) down.actionState = ACT_17_DOWN_GET_UP, down.placedFlag = 0;
        const uint32_t before = mtFrameCounter;
        st.handler();
        EXPECT_EQ(mtFrameCounter, before) << st.what << ": one step, the frame counter left alone";
    }
    // The walk back of a defender beside the post, his place in front of the goal.
    SetUp();
    const OffPitchCase& c = kOffPitch[0];
    PersonRecord& d = cornerWalkerSetsOff(c);
    ASSERT_EQ(int(mtGetSeqState(SEQ_2_STEP)), CORNER_10_PLACE);
    const uint32_t start = mtFrameCounter;
    int frames = 0;
    while (frames < 20 && mtGetSeqState(SEQ_2_STEP) == CORNER_10_PLACE) {
        mtFrameCounter++;
        mtCornerKickStep();
        frames++;
    }
    EXPECT_EQ(int(mtGetSeqState(SEQ_2_STEP)), CORNER_13_START) << "still waiting at x " << d.pos[0];
    // His walk takes some 70 steps: a burst and a few more, then the kick
    // waits a frame for the bank.
    EXPECT_LE(frames, 3) << "frames the picture stayed off";
    EXPECT_GE(mtFrameCounter - start - uint32_t(frames), uint32_t(TAI_HIDDEN_PLACEMENT_STEPS)) << "the steps of his walk";
    EXPECT_LT(std::fabs(d.pos[0]), 13721.0f) << "he is back on the pitch";
    RestartFastSteps = 1;
}

// A corner or goal kick whose places are never all taken (one who stays by
// the corner flag, his place there; one still getting up, whom the placement
// leaves alone) is taken once the restart clock passes its 30 s, as a
// throw-in gives up on its thrower and a free kick on a taker who never
// settles: at a step a frame on the 1802nd frame, in the hidden restart's
// bursts of 60 on the 32nd (1800 steps after 30 is not yet past). The clock
// starts from nothing at each set-up, whatever the last restart left on it.
TEST_F(Restarts, ACornerOrGoalKickNobodyCanPlaceIsTakenOnceTheClockPassesThirtySeconds) {
    struct Case {
        uint8_t situation, bank, wait, taken;
        void (*handler)();
        uint8_t pace;  // placement steps a frame
        int frames;    // the frame the kick is taken on
        const char* what;
    } cases[] = {
        {SIT_4_CORNER, CORNER_9_BANK, CORNER_10_PLACE, CORNER_13_START, mtCornerKickStep, 1, 1802, "corner at a step a frame"},
        {SIT_4_CORNER, CORNER_9_BANK, CORNER_10_PLACE, CORNER_13_START, mtCornerKickStep, TAI_HIDDEN_PLACEMENT_STEPS, 32,
         "hidden corner"},
        {SIT_9_GOAL_KICK, GOAL_KICK_11_BANK, GOAL_KICK_12_READY, GOAL_KICK_1_PLACE, mtGoalKickStep, 1, 1802,
         "goal kick at a step a frame"},
        {SIT_9_GOAL_KICK, GOAL_KICK_11_BANK, GOAL_KICK_12_READY, GOAL_KICK_1_PLACE, mtGoalKickStep,
         TAI_HIDDEN_PLACEMENT_STEPS, 32, "hidden goal kick"},
    };
    for (const Case& c : cases) {
        SetUp();
        RestartWaitFrames = 100000;  // a throw-in before gave up
        SetPieceKicker = c.situation == SIT_4_CORNER ? 9 : 12;
        ballPlace(13300.0f, 8600.0f);
        enter(c.situation);
        c.handler();
        EXPECT_EQ(RestartWaitFrames, 0u) << c.what << ": the set-up starts the clock";

        SetUp();
        stageCornerWait(18, 12600.0f, 7800.0f, 12600.0f, 7800.0f);
        mtSavedKicker = SetPieceKicker;
        PersonRecord& down = mtPersons[15];
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        mtSetSeqState(SEQ_2_STEP, c.bank);
        c.handler();
        ASSERT_EQ(int(mtGetSeqState(SEQ_2_STEP)), c.wait) << c.what;
        RestartFastSteps = c.pace;
        RestartWaitFrames = 0;
        int frames = 0;
        while (frames < 4000 && mtGetSeqState(SEQ_1_SITUATION) == c.situation && mtGetSeqState(SEQ_2_STEP) == c.wait) {
            if (c.situation == SIT_9_GOAL_KICK) down.actionState = ACT_17_DOWN_GET_UP, down.placedFlag = 0;
            mtFrameCounter++;
            c.handler();
            frames++;
        }
        EXPECT_EQ(frames, c.frames) << c.what;
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.situation) << c.what;
        EXPECT_EQ(int(mtGetSeqState(SEQ_2_STEP)), c.taken) << c.what;
    }
    RestartFastSteps = 1;
}

struct PlacedCase {
    bool modeFiveExercise;
    uint32_t kickFrame;
};

TEST_F(Restarts, PlacedRestartTakerKicksByItselfAfterNinetyFrames) {
    for (const PlacedCase& c : {PlacedCase{false, 90}, PlacedCase{true, 1}}) {
        SetUp();
        if (c.modeFiveExercise) {
            mtGameModeWord = 5;
            mtMode5SetSubMode(0);
        }
        ballPlace(1000.0f, 500.0f);
        RestartPoint[0] = 1000.0f;  // the stored spot the referee drops it at
        RestartPoint[2] = 500.0f;
        enter(SIT_28_PLACED_RESTART);
        // The scene checks fade the picture out first (16 frames).
        for (int f = 0; f < 40 && mtGetSeqState(SEQ_2_STEP) != PLACED_9_TAKEN; f++) {
            sysFadeStep();
            mtSituationStep();
        }
        ASSERT_EQ(mtGetSeqState(SEQ_2_STEP), PLACED_9_TAKEN);
        // The restart's half (x > 0) is the second side's: its taker.
        const int kicker = SetPieceKicker;
        ASSERT_GE(kicker, 12);
        ASSERT_LE(kicker, 22);
        const PersonRecord& k = mtPersons[kicker];
        ASSERT_NE(SetPiecePartner, MT_PERSON_NONE);
        const PersonRecord& o = mtPersons[SetPiecePartner];
        EXPECT_LE(SetPiecePartner, 11) << "the opponent comes from the other group";
        EXPECT_EQ(k.actionState, ACT_76_PLACED_RESTART);
        EXPECT_EQ(o.actionState, ACT_76_PLACED_RESTART);
        EXPECT_EQ(o.actionStep, 1);
        EXPECT_NEAR(distance(k, 1000.0f, 500.0f), 256.0f, 2.0f);
        EXPECT_NEAR(distance(o, 1000.0f, 500.0f), 1792.0f, 2.0f);
        uint32_t kicked = 0;
        for (uint32_t f = 1; f <= 200 && !kicked; f++) {
            mtPlacedRestartState(kicker);
            if (mtPersons[kicker].actionStep == 1) kicked = f;
        }
        EXPECT_EQ(kicked, c.kickFrame) << "mode five " << c.modeFiveExercise;
        EXPECT_EQ(mtRestartKind, 8);
        EXPECT_EQ(mtReplayRecording, 1);
        // The opponent waits until open play begins, then plays on.
        const int opp = SetPiecePartner;
        mtPlacedRestartState(opp);
        EXPECT_EQ(mtPersons[opp].actionState, ACT_76_PLACED_RESTART);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        mtPlacedRestartState(opp);
        EXPECT_EQ(mtPersons[opp].actionState, ACT_1_RUN);
    }
    sysFadeReset();  // the faded-out picture is not left to the next test
}

// The goal kick's long kick, drawn in this order: backspin, curve side, curve
// counter, speed and its cut, the kick-ability test, then the lift.
struct GoalKickCase {
    uint32_t seed;
    uint32_t kickAbility;  // word 4 bits 0-6
    uint32_t liftAbility;  // word 3 bits 14-20
};
const GoalKickCase kGoalKicks[] = {{1, 99, 99}, {12345, 10, 20}, {0xdeadbeef, 60, 75}, {777, 127, 0}};

TEST_F(Restarts, GoalKickDrawsItsRandomNumbersInOrder) {
    for (const GoalKickCase& c : kGoalKicks) {
        PersonRecord& k = mtPersons[1];
        k.restartFacing = 1000;
        SquadParamRecord* sq = mtPersonSquad(&k);
        sq->ability[4] = c.kickAbility;
        sq->ability[3] = c.liftAbility << 14;
        mtSetRandomSeed(c.seed);
        const int32_t spin = -5120 - mtRandom(2560);
        const int32_t side = mtRandom(2);
        const int32_t counter = 160 - mtRandom(48);
        int32_t speed = 29184 + mtRandom(2048);
        speed -= mtRandom(speed / 8);
        if (mtRandom(4) == 0 && !mtChance(int16_t(mtRescale(int32_t(c.kickAbility), 30)))) speed = speed * 96 / 100;
        const int32_t r5 = mtRandom(5);
        const int32_t r = mtRandom((99 - mtRescale(int32_t(c.liftAbility), 40)) / 10 + 8);
        const int32_t lift = 56 + r5 + r;
        speed -= r * (188 + mtRandomSpread(64));
        const uint32_t after = mtGetRandomSeed();

        ballPlace(-12217.0f, 2088.0f);
        mtSetRandomSeed(c.seed);
        mtGoalKickLaunch(1);
        EXPECT_EQ(mtBall->spin, spin) << "seed " << c.seed;
        EXPECT_EQ(mtBall->curveSide, side) << "seed " << c.seed;
        EXPECT_EQ(mtBall->curveCounter, counter) << "seed " << c.seed;
        EXPECT_EQ(mtBall->speed, speed) << "seed " << c.seed;
        EXPECT_FLOAT_EQ(mtBall->vertSpeed, float(lift * -188)) << "seed " << c.seed;
        EXPECT_EQ(mtBall->dir, 1000);
        EXPECT_EQ(mtGetRandomSeed(), after) << "no draw more or less, seed " << c.seed;
        EXPECT_LE(spin, -5120);
        EXPECT_GE(lift, 56);
    }
}

// Each restart in a headless match, from its set-up back to open play. The
// loop stands in for the action states not built yet: it runs the takers'
// states of this module, lets the restart camera fade the picture back in,
// and plays the set-piece kick routine (state 48), the penalty kick (54) and
// the goal kick's kick frame and the placed restart's kick by starting open
// play as they would.
struct RestartRun {
    uint8_t situation;
    uint8_t kicker, partner;
    float ballX, ballZ;
    std::vector<uint8_t> path;  // situations passed through, in order
};

TEST_F(Restarts, EachRestartReturnsToOpenPlayInAHeadlessMatch) {
    const RestartRun kRuns[] = {
        {SIT_4_CORNER, 9, MT_PERSON_NONE, 13300.0f, -8600.0f, {SIT_4_CORNER, SIT_1_OPEN_PLAY}},
        {SIT_9_GOAL_KICK, 12, MT_PERSON_NONE, 13500.0f, 1500.0f, {SIT_9_GOAL_KICK, SIT_1_OPEN_PLAY}},
        {SIT_12_FOUL_STOPPAGE, 6, 15, 3000.0f, 0.0f,
         {SIT_12_FOUL_STOPPAGE, SIT_11_REPLAY, SIT_12_FOUL_STOPPAGE, SIT_2_FREE_KICK, SIT_1_OPEN_PLAY}},
        {SIT_24_PENALTY, 2, 8, 10000.0f, 0.0f, {SIT_24_PENALTY, SIT_1_OPEN_PLAY}},
        {SIT_28_PLACED_RESTART, 5, MT_PERSON_NONE, 1000.0f, 500.0f, {SIT_28_PLACED_RESTART, SIT_1_OPEN_PLAY}},
    };
    for (const RestartRun& r : kRuns) {
        SetUp();
        mtMatchSetup = MatchSetupRecord{};
        SetPieceKicker = r.kicker;
        SetPiecePartner = r.partner;
        ballPlace(r.ballX, r.ballZ);
        mtSituationTimer = 30;
        enter(r.situation);
        std::vector<uint8_t> path{r.situation};
        MatchRun run;
        for (int f = 0; f < 3000 && mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY; f++) {
            c9MatchFrame(run);
            const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
            if (s != path.back()) path.push_back(s);
            if (s == SIT_1_OPEN_PLAY) break;
            for (int i = 1; i < MT_PERSONS; i++) {
                PersonRecord& p = mtPersons[i];
                switch (p.actionState) {
                case ACT_45_GOAL_KICK_TAKER:
                    sysFade(0, 16);
                    mtGoalKickTakerState(i);
                    if (p.actionState == ACT_45_GOAL_KICK_TAKER && p.actionStep == 2) {
                        mtGoalKickLaunch(i);
                        taiResetAllPersons();
                    }
                    break;
                case ACT_47_CORNER_TAKER:
                    sysFade(0, 16);
                    mtCornerTakerState(i);
                    break;
                case ACT_48_SET_PIECE_TAKER: taiResetAllPersons(); break;
                case ACT_49_PENALTY_BYSTANDER: mtPenaltyBystanderState(i); break;
                case ACT_54_PENALTY:
                    if (s == SIT_24_PENALTY && i == SetPieceKicker) taiResetAllPersons();
                    break;
                case ACT_76_PLACED_RESTART:
                    mtPlacedRestartState(i);
                    if (i == SetPieceKicker && p.actionStep == 1) taiResetAllPersons();
                    break;
                default: break;
                }
            }
        }
        if (mtGetSeqState(SEQ_1_SITUATION) != path.back()) path.push_back(mtGetSeqState(SEQ_1_SITUATION));
        EXPECT_EQ(path, r.path) << "situation " << int(r.situation) << " step " << int(mtGetSeqState(SEQ_2_STEP));
    }
}

// A goal kick from the hands: once the keeper has dropped the ball on the spot
// he aims and kicks it as a placed ball; the follow-on motion starts once and
// the kick then comes (before, the step restarted that motion for ever).
TEST_F(Restarts, GoalKickFromTheHandsEndsInTheKick) {
    for (uint8_t variant : {uint8_t(1), uint8_t(2)}) {
        PersonRecord& k = goalKickKeeper();
        k.controlByte = 1;
        k.setPieceVariant = variant;
        k.actionState = ACT_45_GOAL_KICK_TAKER;
        k.actionStep = 3;
        k.pos[0] = 12500.0f;
        k.pos[2] = 2088.0f;
        ASSERT_NE(k.motion, nullptr);
        // A motion that plays once stands in for the drop from the hands.
        sysMotionStart(k.motion, 9, 0);
        ASSERT_GT(sysMotionLength(9), 0);
        mtSituationTimer = 200;
        int ends = 0, kicks = 0;
        for (int f = 0; f < 600 && k.actionState == ACT_45_GOAL_KICK_TAKER && kicks == 0; f++) {
            sysFade(0, 16);
            sysFadeStep();
            const bool ended = sysMotionEnded(k.motion) != 0;
            const uint16_t before = k.actionStep;
            mtGoalKickTakerState(int(k.index));
            if (before == 3 && ended) ends++;
            if (k.actionStep == 2 || k.actionState == ACT_48_SET_PIECE_TAKER) kicks++;
            sysMotionStep(k.motion);
        }
        EXPECT_EQ(ends, 1) << "variant " << int(variant) << ": the drop ends once";
        EXPECT_EQ(kicks, 1) << "variant " << int(variant) << ": the kick follows";
    }
}

// A computer goal-kick taker decides once a second and a half has passed
// after the fade-in, whatever his held word holds: the ball plans his
// behaviour runs while he aims can leave a run command with bit 12 in it
// (0x10c0, a run toward the ball), and waiting for that to clear kept the
// goal kick waiting for good.
TEST_F(Restarts, ComputerGoalKickTakerDecidesWhateverHeIsHolding) {
    struct Case {
        const char* what;
        uint32_t held;
    };
    const Case cases[] = {
        {"nothing held", 0u},
        {"a run command with bit 12", 0x10c0u},
        {"bit 15 alone", 0x8000u},
        {"a direction alone", 0x00c0u},
    };
    for (const Case& c : cases) {
        PersonRecord& k = goalKickKeeper();
        ASSERT_NE(k.motion, nullptr);
        sysMotionStart(k.motion, MOTION_STAND, 0);
        k.controlByte = 1;
        k.setPieceVariant = 0;
        k.actionState = ACT_45_GOAL_KICK_TAKER;
        k.actionStep = 1;
        k.pos[0] = 12217.0f - 256.0f;
        k.pos[2] = 2088.0f;
        mtSituationTimer = 0;
        int decidedAt = -1;
        for (int f = 0; f < 600 && decidedAt < 0; f++) {
            sysFade(0, 16);
            sysFadeStep();
            if (k.actionState == ACT_45_GOAL_KICK_TAKER && k.actionStep == 1) k.heldWord = c.held;  // his behaviour's command
            mtGoalKickTakerState(int(k.index));
            if (k.actionStep == 2 || k.actionState == ACT_48_SET_PIECE_TAKER) decidedAt = int(mtSituationTimer);
            sysMotionStep(k.motion);
        }
        EXPECT_EQ(decidedAt, 60 * 3 / 2) << c.what << ": the kick is chosen after 1.5 s of the fade-in";
    }
}

// Penalty bystanders: the keeper starts its run-up, the others stand still
// near the penalty goal and idle farther out, all facing the ball.
TEST_F(Restarts, PenaltyBystandersStandStillNearTheGoal) {
    struct Case {
        float x;
        uint16_t motion;
    };
    // The keeper of group 1 defends the +x goal, 5504 in front of it is x = 7961.
    const Case kCases[] = {{13000.0f, 0}, {7961.0f, 0}, {7960.0f, MOTION_STAND}, {-9000.0f, MOTION_STAND}};
    SetPiecePartner = 12;
    SetPieceKicker = 3;
    ballPlace(10649.0f, 0.0f);
    for (const Case& c : kCases) {
        PersonRecord& p = mtPersons[5];
        p.pos[0] = c.x;
        p.pos[2] = 700.0f;
        p.actionState = ACT_49_PENALTY_BYSTANDER;
        p.actionStep = 0;
        mtPenaltyBystanderState(5);
        EXPECT_EQ(p.motion->motionId, c.motion) << "x " << c.x;
        EXPECT_EQ(p.actionState, ACT_7_MOVE_TO_POSITION) << "x " << c.x;
        EXPECT_EQ(p.facing, mtAngleTo(p.pos[0], p.pos[2], 10649.0f, 0.0f)) << "x " << c.x;
    }
    PersonRecord& keeper = mtPersons[12];
    keeper.actionState = ACT_49_PENALTY_BYSTANDER;
    keeper.actionStep = 0;
    mtPenaltyBystanderState(12);
    EXPECT_EQ(keeper.actionStep, 7);
    EXPECT_EQ(keeper.facing, keeper.refDir);
    EXPECT_GE(keeper.motion->motionId, MOTION_EXTRA_FIRST);
    // The kicker is left alone.
    mtPersons[3].actionState = ACT_49_PENALTY_BYSTANDER;
    mtPersons[3].actionStep = 0;
    mtPenaltyBystanderState(3);
    EXPECT_EQ(mtPersons[3].actionState, ACT_49_PENALTY_BYSTANDER);
}

// The keeper's wait on his line is a draw of 5: 1 gives kind 54, 2 kind 56,
// 3 kind 55, 0 and 4 kind 57; it is the only draw his step makes.
TEST_F(Restarts, PenaltyKeepersWaitIsDrawnFromFive) {
    SetPiecePartner = 12;
    SetPieceKicker = 3;
    enter(SIT_24_PENALTY);
    ballPlace(10649.0f, 0.0f);
    // The waits are motions of the taker's set-piece bank.
    taiLoadSetPieceBank(taiGetNeededSetPieceBank(SetPieceKicker));
    for (int i = 0; i < 200 && !taiIsSetPieceBankLoaded(); i++) {
        sndKitServer();
        fileQueueStep();
    }
    ASSERT_TRUE(taiIsSetPieceBankLoaded());
    for (int kind = 54; kind <= 57; kind++) ASSERT_NE(motExtraMotionForKind(kind), MOTION_NONE) << kind;
    const std::pair<int32_t, int> kDraws[] = {{0, 57}, {1, 54}, {2, 56}, {3, 55}, {4, 57}};
    for (const auto& [draw, kind] : kDraws) {
        const uint32_t seed = seedForDraws({drawIs(5, draw)});
        ASSERT_NE(seed, 0u) << "draw " << draw;
        mtSetRandomSeed(seed);
        mtRandom(5);
        const uint32_t afterOneDraw = mtGetRandomSeed();
        PersonRecord& keeper = mtPersons[12];
        keeper.actionState = ACT_49_PENALTY_BYSTANDER;
        keeper.actionStep = 0;
        mtSetRandomSeed(seed);
        mtPenaltyBystanderState(12);
        EXPECT_EQ(motKindOfExtraMotion(keeper.motion->motionId), kind) << "draw " << draw;
        EXPECT_EQ(keeper.actionStep, 7) << "draw " << draw;
        EXPECT_EQ(mtGetRandomSeed(), afterOneDraw) << "draw " << draw << ": one draw";
    }
}

static void shortSceneProbe() {}

// One frame of a foul stoppage with the situation timer at t.
static void stoppageFrameAt(uint32_t t) {
    SetPieceKicker = 6;
    mtStoppageWait = 0;
    mtSituationTimer = t;
    mtSetSeqState(SEQ_1_SITUATION, SIT_12_FOUL_STOPPAGE);
    mtSetSeqState(SEQ_2_STEP, FOUL_STOP_1_WAIT);
    mtFoulStoppageStep();
}

// The short scene after a stoppage can come only on the frame where the
// situation timer is exactly 45, and only when the scene is built: without
// it nothing would ever leave that situation.
TEST_F(Restarts, PostStoppageSceneOnlyAtTimerFortyFive) {
    SceneSituationFn& scene = scrSituationRoutines[SCR_SIT_SHORT_OFFSIDE_FLAG];
    const SceneSituationFn built = scene;
    scene = nullptr;
    for (uint32_t seed = 1; seed <= 400; seed++) {
        mtSetRandomSeed(seed * 2654435761u);
        stoppageFrameAt(46);
        ASSERT_NE(mtGetSeqState(SEQ_1_SITUATION), SIT_27_RANDOM_POST_STOPPAGE) << "seed " << seed << " with no scene built";
    }
    scene = shortSceneProbe;
    for (uint32_t start : {30u, 45u, 46u}) {
        int scenes = 0;
        for (uint32_t seed = 1; seed <= 400; seed++) {
            mtSetRandomSeed(seed * 2654435761u);
            stoppageFrameAt(start);
            if (mtGetSeqState(SEQ_1_SITUATION) == SIT_27_RANDOM_POST_STOPPAGE) scenes++;
        }
        if (start == 46) {
            EXPECT_GT(scenes, 0);
            EXPECT_LT(scenes, 60);  // about one stoppage in twenty
        } else {
            EXPECT_EQ(scenes, 0) << "timer " << start;
        }
    }
    scene = built;
}

// A foul during which the ball went out of play goes to the out-of-play scene
// (situation 23) before the free kick. Online both peers must be in the
// stoppage (or already past it); offline a kicker in action state 71 keeps
// the free kick; in mode five the restart rule decides.
struct OutOfPlayCase {
    int role;          // 0 offline, 1 host, 2 client
    uint8_t peerSituation;
    uint8_t kickerState;
    uint8_t goalLineOut;
    int modeFiveSub;   // -1 a plain match
    uint32_t restartFlag;
    uint8_t expected;
};
const OutOfPlayCase kOutOfPlay[] = {
    {0, 0, 1, 0, -1, 0, 23},
    {0, 0, 71, 0, -1, 0, 12},
    {0, 0, 1, 1, -1, 0, 12},  // out over the goal line: the goal-line restart decides
    {1, 1, 1, 0, -1, 0, 12},  // the peer is still in open play
    {1, 12, 1, 0, -1, 0, 23},
    {2, 23, 1, 0, -1, 0, 23},
    {1, 12, 71, 0, -1, 0, 23},  // online the kicker's state does not hold it
    {0, 0, 1, 0, 3, 1, 12},
    {0, 0, 1, 0, 2, 0, 23},   // sub-mode 2 always takes restarts
    {0, 0, 1, 0, 4, 0, 12},
    {0, 0, 1, 0, 4, 1, 23},
};

TEST_F(Restarts, BallOutDuringTheStoppageGoesToTheOutOfPlayScene) {
    for (const OutOfPlayCase& c : kOutOfPlay) {
        netInterimSetRole(c.role);
        netPeerSeq[1] = c.peerSituation;
        mtGameModeWord = c.modeFiveSub >= 0 ? 5 : 0;
        if (c.modeFiveSub >= 0) mtMode5SetSubMode(uint32_t(c.modeFiveSub));
        mtMode5SetRestartFlag(c.restartFlag);
        SetPieceKicker = 6;
        PersonRecord& k = mtPersons[6];
        k.actionState = c.kickerState;
        // Placed already: the placement keeps a reacting kicker in his
        // reaction (here about to start a gesture) and sends any other to the
        // stoppage stand. A settled kicker not yet placed is sent into the
        // reactions by the foul stoppage's placement itself.
        k.placedFlag = 1;
        if (c.kickerState == 71) {
            k.actionStep = 13;
            SceneActors[6].role = 5;
        }
        mtBallOutByte = 1;
        mtGoalLineOutByte = c.goalLineOut;
        mtStoppageWait = 20;
        mtSituationTimer = 20;
        mtSetSeqState(SEQ_1_SITUATION, SIT_12_FOUL_STOPPAGE);
        mtSetSeqState(SEQ_2_STEP, FOUL_STOP_1_WAIT);
        mtFoulStoppageStep();
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.expected)
            << "role " << c.role << " peer " << int(c.peerSituation) << " kicker " << int(c.kickerState)
            << " goal line " << int(c.goalLineOut) << " sub-mode " << c.modeFiveSub;
    }
}

// Online the stoppage hands over to the sync when its wait is over (the pad
// exchange stops, sync mode 1) and never plays the short offline scene.
TEST_F(Restarts, OnlineStoppageEndsInTheSyncWithoutTheShortScene) {
    netInterimSetRole(1);
    netPeerSeq[1] = SIT_1_OPEN_PLAY;
    int scenes = 0;
    for (uint32_t seed = 1; seed <= 200; seed++) {
        mtSetRandomSeed(seed * 2654435761u);
        netSetPadExchange(1);
        mtBallOutByte = 0;
        stoppageFrameAt(46);
        if (mtGetSeqState(SEQ_1_SITUATION) == SIT_27_RANDOM_POST_STOPPAGE) scenes++;
        ASSERT_EQ(netPadExchangeOn, 0) << "seed " << seed;
        ASSERT_EQ(netSyncModeByte, 1) << "seed " << seed;
    }
    EXPECT_EQ(scenes, 0);
}

// The referee's card step of each restart: a yellow card still owed from an
// advantage stops the ready restart for the card (situation 6), holding it at
// its set-up step; back from the card the restart goes on and owes nothing.
struct CardStepCase {
    uint8_t situation;
    void (*handler)();
    uint8_t cardStep, setupStep;
};
const CardStepCase kCardSteps[] = {
    {SIT_4_CORNER, mtCornerKickStep, CORNER_14_TAKEN, CORNER_13_START},
    {SIT_9_GOAL_KICK, mtGoalKickStep, GOAL_KICK_2_TAKEN, GOAL_KICK_1_PLACE},
    {SIT_24_PENALTY, mtPenaltyKickStep, PENALTY_8_TAKEN, PENALTY_7_PLACE},
    {SIT_28_PLACED_RESTART, mtPlacedRestartStep, PLACED_9_TAKEN, PLACED_6_SETUP},
};

TEST_F(Restarts, CardOwedFromAnAdvantageIsShownBeforeTheRestart) {
    for (const CardStepCase& c : kCardSteps) {
        refReset();
        SquadParamRecord* sq = mtPersonSquad(&mtPersons[5]);
        sq->yellowCards = 0;
        sq->usable = 1;
        SetPieceKicker = 3;
        SetPiecePartner = 14;
        auto atCardStep = [&] {
            mtSetSeqState(SEQ_1_SITUATION, c.situation);
            mtSetSeqState(SEQ_2_STEP, c.cardStep);
            // A placed penalty's taker stands in his penalty state: out of
            // it the penalty would hand over to open play.
            if (c.situation == SIT_24_PENALTY) mtPersons[3].actionState = ACT_54_PENALTY;
        };
        // Nothing owed: the restart stays ready.
        atCardStep();
        c.handler();
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.situation);
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), c.cardStep);

        refAdvantage.advantageKind = 4;
        refAdvantage.cls = 3;
        refAdvantage.offender = 5;
        refAdvantage.victim = 15;
        refCardPending = 1;
        atCardStep();
        c.handler();
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_6_FOUL_WHISTLE) << "situation " << int(c.situation);
        EXPECT_EQ(refHeldRestartFlag, 1);
        EXPECT_EQ(refSavedSeq.level[SEQ_1_SITUATION], c.situation);
        EXPECT_EQ(refSavedSeq.level[SEQ_2_STEP], c.setupStep);
        EXPECT_EQ(sq->yellowCards, 1);
        // The foul scene brings the held restart back.
        refRestoreHeldRestart();
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.situation);
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), c.setupStep);
        EXPECT_EQ(SetPieceKicker, 3);
        EXPECT_EQ(SetPiecePartner, 14);
        atCardStep();
        c.handler();
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.situation) << "situation " << int(c.situation);
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), c.cardStep);
        EXPECT_EQ(refHeldRestartFlag, 0);
        EXPECT_EQ(refCardPending, 0);
        EXPECT_EQ(sq->yellowCards, 1) << "the card is shown once";
    }
}

// The restart's set-up gives the ball to the kicking team in the possession
// bytes (0 the kicking team, 1 the defending team), whoever touched it last,
// and each later call of the corner, goal-kick and penalty handlers puts them
// back over any touch in between: the placement and the restart behaviours
// read them to tell attackers from defenders.
struct PossessionCase {
    const char* name;
    uint8_t situation;
    void (*handler)();
    uint8_t kicker, partner;
    int kickingGroup;  // the corner and the goal kick: the kicker's; the penalty: the fouled player's
};
const PossessionCase kPossessions[] = {
    {"corner", SIT_4_CORNER, mtCornerKickStep, 16, MT_PERSON_NONE, 1},
    {"goal kick", SIT_9_GOAL_KICK, mtGoalKickStep, 1, MT_PERSON_NONE, 0},
    {"penalty", SIT_24_PENALTY, mtPenaltyKickStep, 3, 15, 1},
};

TEST_F(Restarts, RestartGivesTheKickingTeamTheBallOverEveryTouch) {
    for (const PossessionCase& c : kPossessions) {
        SetUp();
        const int kicking = mtTeamOfGroup(c.kickingGroup), defending = kicking ^ 1;
        // The defending team played the ball last and holds the bytes.
        LastToucherHistory[0] = uint8_t(c.kickingGroup ? 5 : 16);
        SideOutOfPossession[kicking] = 1;
        SideOutOfPossession[defending] = 0;
        SetPieceKicker = c.kicker;
        SetPiecePartner = c.partner;
        enter(c.situation);
        // The penalty's set-up waits for its fade-out.
        for (int call = 0; call < 40 && mtGetSeqState(SEQ_2_STEP) == 0; call++) {
            c.handler();
            sysFadeStep();
        }
        ASSERT_NE(mtGetSeqState(SEQ_2_STEP), 0) << c.name << ": the set-up never ran";
        EXPECT_EQ(SideOutOfPossession[kicking], 0) << c.name;
        EXPECT_EQ(SideOutOfPossession[defending], 1) << c.name;
        // A touch by a defender while the restart waits: the next call undoes it.
        SideOutOfPossession[kicking] = 1;
        SideOutOfPossession[defending] = 0;
        c.handler();
        EXPECT_EQ(SideOutOfPossession[kicking], 0) << c.name << " after a touch";
        EXPECT_EQ(SideOutOfPossession[defending], 1) << c.name << " after a touch";
    }
}

// How the stoppage ends by mode five's exercise: a match replays the incident
// first (and comes back to step 2), mode five goes straight on; the free kick
// follows, except in a sub-mode 0 drill without its special task, which takes
// a corner instead.
struct StoppageEndCase {
    int subMode;  // -1 a plain match
    uint32_t specialTask;
    uint8_t afterWait;  // situation when the wait is over: 11 replay, 12 on to step 2
    uint8_t restart;
};
const StoppageEndCase kStoppageEnds[] = {
    {-1, 0, SIT_11_REPLAY, SIT_2_FREE_KICK},
    {0, 0, SIT_12_FOUL_STOPPAGE, SIT_4_CORNER},
    {0, 1, SIT_12_FOUL_STOPPAGE, SIT_2_FREE_KICK},
    {1, 0, SIT_12_FOUL_STOPPAGE, SIT_2_FREE_KICK},
    {4, 0, SIT_11_REPLAY, SIT_2_FREE_KICK},
};

TEST_F(Restarts, StoppageEndsByTheModeFiveExercise) {
    for (const StoppageEndCase& c : kStoppageEnds) {
        mtGameModeWord = c.subMode >= 0 ? 5 : 0;
        if (c.subMode >= 0) mtMode5SetSubMode(uint32_t(c.subMode));
        mtMode5SetSpecialTask(c.specialTask);
        SetPieceKicker = 6;
        mtBallOutByte = 0;
        mtStoppageWait = 0;
        mtSituationTimer = 0;
        mtSetSeqState(SEQ_1_SITUATION, SIT_12_FOUL_STOPPAGE);
        mtSetSeqState(SEQ_2_STEP, FOUL_STOP_1_WAIT);
        for (int f = 0; f < 60 && mtGetSeqState(SEQ_1_SITUATION) == SIT_12_FOUL_STOPPAGE && mtGetSeqState(SEQ_2_STEP) == FOUL_STOP_1_WAIT; f++) {
            sysFadeStep();
            mtFoulStoppageStep();
        }
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.afterWait) << "sub-mode " << c.subMode;
        if (c.afterWait == SIT_11_REPLAY) {
            EXPECT_EQ(mtReplayReturn[0], SIT_12_FOUL_STOPPAGE);
            EXPECT_EQ(mtReplayReturn[1], FOUL_STOP_2_CARD_CHECK);
        }
        mtSetSeqState(SEQ_1_SITUATION, SIT_12_FOUL_STOPPAGE);
        mtSetSeqState(SEQ_2_STEP, FOUL_STOP_2_CARD_CHECK);
        mtFoulStoppageStep();
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), FOUL_STOP_3_TO_FREE_KICK) << "no card owed: the stoppage goes on";
        mtFoulStoppageStep();
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.restart) << "sub-mode " << c.subMode << " special " << c.specialTask;
        EXPECT_EQ(mtRestartKind, 4);
    }
}

// The offside stoppage's replay is the offside's own, whatever replay an
// earlier restart left its kind for (the goal kick's shot, the corner's near
// miss, the throw-in's restored one): played through the director, it hands
// play back to the stoppage's card check, never to that restart, where the
// players, still held for the stoppage, would stand for good.
TEST_F(Restarts, OffsideReplayHandsBackToTheStoppageWhateverReplayCameBefore) {
    const uint8_t leftKinds[] = {RP_KIND_0_GOAL, RP_KIND_2_SHOT, RP_KIND_3_NEAR_MISS, RP_KIND_4_SET_PIECE,
                                 RP_KIND_6_RESTORED};
    for (uint8_t left : leftKinds) {
        mtReplayKind = left;
        mtReplayReturn[0] = mtReplayReturn[1] = 0;
        SetPieceKicker = 6;
        mtBallOutByte = 0;
        mtStoppageWait = 0;
        mtSituationTimer = 0;
        mtSetSeqState(SEQ_1_SITUATION, SIT_12_FOUL_STOPPAGE);
        mtSetSeqState(SEQ_2_STEP, FOUL_STOP_1_WAIT);
        for (int f = 0; f < 60 && mtGetSeqState(SEQ_1_SITUATION) == SIT_12_FOUL_STOPPAGE; f++) {
            sysFadeStep();
            mtFoulStoppageStep();
        }
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_11_REPLAY) << "kind left " << int(left);
        EXPECT_EQ(mtReplayKind, RP_KIND_1_OFFSIDE) << "kind left " << int(left);
        for (int i = 1; i < MT_PERSONS; i++) EXPECT_EQ(mtPersons[i].behaviour, BEH_55_SCENE_HELD) << "person " << i;
        rpResetRing();  // nothing recorded: the replay ends as it starts
        for (int f = 0; f < 600 && mtGetSeqState(SEQ_1_SITUATION) == SIT_11_REPLAY; f++) {
            sysFadeStep();
            rpSituationStep();
        }
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_12_FOUL_STOPPAGE) << "kind left " << int(left);
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), FOUL_STOP_2_CARD_CHECK) << "kind left " << int(left);
    }
}

// Before the first restart is taken, the corner's and the goal kick's bank
// steps wait a step while players still stand in a set-piece waiting pose:
// the poses are stopped first (stand, placement state), then the step goes
// on. Once a restart has been taken the steps go on at once.
TEST_F(Restarts, BankStepsWaitWhileWaitingPosesStop) {
    struct Step { uint8_t situation, step, next; void (*handler)(); };
    const Step banks[] = {{SIT_4_CORNER, CORNER_9_BANK, CORNER_10_PLACE, mtCornerKickStep},
                          {SIT_9_GOAL_KICK, GOAL_KICK_11_BANK, GOAL_KICK_12_READY, mtGoalKickStep}};
    for (const Step& b : banks) {
        for (int taken : {0, 1}) {
            SetPieceKicker = 6;
            mtSavedKicker = 6;
            mtFirstRestartByte = uint8_t(taken);
            PersonRecord& w = mtPersons[15];
            ASSERT_NE(w.motion, nullptr);
            w.motion->motionId = MOTION_EXTRA_FIRST + 3;  // a waiting pose of the bank
            w.motion->active = 0;  // no action step of his own moves him on meanwhile
            w.actionState = ACT_7_MOVE_TO_POSITION;
            w.actionStep = 0;
            w.placedFlag = 1;
            mtSetSeqState(SEQ_1_SITUATION, b.situation);
            mtSetSeqState(SEQ_2_STEP, b.step);
            b.handler();
            const char* what = taken ? "taken" : "first";
            EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), taken ? b.next : b.step) << int(b.situation) << " " << what;
            if (taken) continue;
            EXPECT_EQ(w.motion->motionId, 447) << "the pose is stopped";
            EXPECT_EQ(w.actionState, ACT_253_STOPPAGE_STAND);
            b.handler();
            EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), b.next) << int(b.situation) << " once the poses are stopped";
        }
    }
    mtPersons[15].motion->active = 1;
}

// Online the restarts hand the play to the sync: the pad exchange stops when
// the wait before the fade is over, the motion-bank steps set sync mode 1,
// and the taker's aim is shared with no kick decided yet; offline none of it.
TEST_F(Restarts, OnlineRestartsHandThePlayToTheSync) {
    struct Step { uint8_t situation, step, next; void (*handler)(); };
    const Step waits[] = {{SIT_4_CORNER, CORNER_1_WAIT, CORNER_2_FADE, mtCornerKickStep},
                          {SIT_9_GOAL_KICK, GOAL_KICK_3_WAIT, GOAL_KICK_4_FADE, mtGoalKickStep}};
    const Step banks[] = {{SIT_4_CORNER, CORNER_9_BANK, CORNER_10_PLACE, mtCornerKickStep},
                          {SIT_9_GOAL_KICK, GOAL_KICK_11_BANK, GOAL_KICK_12_READY, mtGoalKickStep}};
    for (int role : {0, 1, 2}) {
        netInterimSetRole(role);
        SetPieceKicker = 6;
        mtSavedKicker = 6;
        mtFirstRestartByte = 1;
        for (const Step& w : waits) {
            netSetPadExchange(1);
            mtStoppageWait = 0;
            mtSituationTimer = 0;
            mtSetSeqState(SEQ_1_SITUATION, w.situation);
            mtSetSeqState(SEQ_2_STEP, w.step);
            w.handler();
            EXPECT_EQ(netPadExchangeOn, role ? 0 : 1) << "role " << role << " situation " << int(w.situation);
            EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), w.next) << "role " << role << " situation " << int(w.situation);
        }
        for (const Step& b : banks) {
            netSyncModeByte = 0;
            mtSetSeqState(SEQ_1_SITUATION, b.situation);
            mtSetSeqState(SEQ_2_STEP, b.step);
            b.handler();
            EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), b.next) << "role " << role << " situation " << int(b.situation);
            EXPECT_EQ(netSyncModeByte, role ? 1 : 0) << "role " << role << " situation " << int(b.situation);
        }
        netKickDirWord = 0x1234;
        netKickValue = 99;
        mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
        mtSetSeqState(SEQ_2_STEP, CORNER_13_START);
        mtCornerKickStep();
        EXPECT_EQ(netKickDirWord, role ? mtBall->dir : 0x1234) << "the corner's aim, role " << role;
        EXPECT_EQ(netKickValue, role ? 0u : 99u) << "role " << role;
    }
}

}  // namespace

namespace {

// Each open-play frame counts the downed-player stoppage on by one frame
// (its rules for disarming and for the kick-out read that count).
TEST_F(Restarts, OpenPlayCountsTheDownedPlayerStoppage) {
    enter(SIT_1_OPEN_PLAY);
    taiStoppageReset();
    for (uint32_t f = 1; f <= 3; f++) {
        mtOpenPlayStep();
        EXPECT_EQ(stoppageTimer, f);
    }
}

}  // namespace
