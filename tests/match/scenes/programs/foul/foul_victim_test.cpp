// The fouled or injured player: the fall test, the open-play reaction, the
// touch-line treatment time and the walk-off direction at the pitch edges.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/core/teamblock.h"

#include <cstring>

#include "match/control/motion/collisions.h"
#include "match/teamai/teamai.h"

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/foul.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/registry.h"
#include "match/scenes/programs/foul/foul_victim.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/scenes/programs/injuryscene.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/injuryrestart.h"
#include <cstdint>
#include "match/teamai/absence.h"
#include "match/teamai/injury.h"
#include "runtime/motion.h"
#include "support/reset.h"
#include "support/scenepersons.h"

namespace {

constexpr int kVictim = 16, kOffender = 5;

class FouledPlayer : public ::testing::Test {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    void SetUp() override {
        c9StageScenePersons(motions);
        std::memset(mtSquad, 0, sizeof mtSquad);
        std::memset(mtSquadAbsence, 0, sizeof mtSquadAbsence);
        for (int i = 0; i < MT_PERSONS; i++) {
            if (i == 0) continue;
            mtPersons[i].squadSlot = uint8_t(i <= 11 ? i - 1 : i - 12);
            mtPersonSquad(&mtPersons[i])->usable = 1;
        }
        std::memset(&FoulSceneState, 0, sizeof FoulSceneState);
        std::memset(&taiIncidentA, 0, sizeof taiIncidentA);
        std::memset(&InjurySceneWork, 0, sizeof InjurySceneWork);
        SetPieceKicker = kOffender;
        SetPiecePartner = kVictim;
        FouledPerson = kVictim;
        MatchTimeOption = 0;
        ReturningPerson = 255;
        refFoul.delay = REF_NO_FOUL;
        mtFramesPerSecond = 60;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    }
    void TearDown() override {
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = nullptr;
        mtFramesPerSecond = 60;
    }
    PersonRecord& vic() { return mtPersons[kVictim]; }
    // An absence of the given full injury class for the victim, found in the
    // absence tables themselves.
    bool giveInjuryClass(int cls) {
        SquadParamRecord* sq = mtPersonSquad(&vic());
        AbsenceRecord& a = mtAbsenceOf(sq)->absence;
        for (int kind = 0; kind < 18; kind++)
            for (int cat = 0; cat < 6; cat++)
                for (int level = 0; level < 6; level++) {
                    a = AbsenceRecord{kind, cat, level, 0};
                    if (taiGetInjuryClassFull(sq) == cls) return true;
                }
        return false;
    }
    // The victim about to be treated: the clock rate and match time option
    // given, an injury of the class, his side's roster in order. Levels healed
    // before count for nothing then: the whole absence is left.
    bool forTreatment(uint8_t fps, uint8_t option, int cls) {
        mtFramesPerSecond = fps;
        MatchTimeOption = option;
        if (!giveInjuryClass(cls)) return false;
        PersonRecord& p = vic();
        mtAbsenceOf(mtPersonSquad(&p))->absence.healedLevels = 5;
        for (int r = 0; r < 32; r++) mtTeamBlock[p.team & 1].roster[r] = uint8_t(r);
        return true;
    }
};

TEST_F(FouledPlayer, FallTestByMotionAndFrame) {
    struct Case {
        uint16_t motion;
        float frame;
        int down;
    } cases[] = {
        {670, 50, 1}, {901, 0, 1},  {595, 13, 1}, {595, 14, 0}, {388, 21, 1}, {388, 22, 0},
        {596, 29, 1}, {596, 30, 0}, {383, 0, 0},  {447, 0, 0},
    };
    for (const Case& c : cases) {
        motions[kVictim].motionId = c.motion;
        motions[kVictim].frame = c.frame;
        EXPECT_EQ(scrVictimIsDown(&vic()), c.down) << c.motion << " at " << c.frame;
    }
}

// 5 x (o + 1) x (c + 1) seconds: option o of the match time (above 5 counts
// as 1), c the full injury class.
TEST_F(FouledPlayer, TreatmentSecondsByTimeOptionAndInjuryClass) {
    struct Case {
        uint8_t option;
        int cls;
        uint8_t seconds;
    } cases[] = {
        {0, 0, 5}, {0, 1, 10}, {0, 2, 15}, {1, 0, 10}, {2, 1, 30}, {3, 2, 60},
        {5, 0, 30}, {5, 2, 90}, {6, 0, 10}, {200, 2, 30},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(giveInjuryClass(c.cls)) << "class " << c.cls;
        MatchTimeOption = c.option;
        EXPECT_EQ(scrTreatmentSeconds(&vic()), c.seconds) << "option " << int(c.option) << " class " << c.cls;
    }
}

// The seriously injured fouled player is put at his side's bench and counts
// the seconds of open play there; at 50 frames a second the count still
// runs in seconds. Then he comes back (step 8) or, hurt for 21 days or more,
// leaves (step 7).
TEST_F(FouledPlayer, TreatedAtTheTouchLineForTheSecondsOfOpenPlay) {
    struct Case {
        uint8_t fps;
        uint8_t option;
        int cls;
        uint16_t endStep;
    } cases[] = {{60, 0, 0, 8}, {50, 0, 0, 8}, {60, 0, 1, 8}, {50, 1, 2, 7}};
    for (const Case& c : cases) {
        SetUp();
        ASSERT_TRUE(forTreatment(c.fps, c.option, c.cls));
        PersonRecord& p = vic();
        for (int r = 0; r < 11; r++) {
            SquadParamRecord* mate = mtSquadRecord(p.team & 1, uint32_t(r));
            mate->usable = 1;
            mate->ability[9] = 10u << 2;  // a leader enough to be chosen
        }
        mtTeamBlock[p.team & 1].captain = p.squadSlot;
        mtTeamChanged = 0;
        InjurySceneWork.serious = 1;
        scrPlaceInjuredAtTouchline();
        EXPECT_EQ(mtAbsenceOf(mtPersonSquad(&p))->absence.healedLevels, 0);
        EXPECT_EQ(p.actionState, ACT_70_FOULED_PLAYER);
        ASSERT_EQ(p.actionStep, 5);
        EXPECT_EQ(InjurySceneWork.serious, 0) << "the flag is used up";
        EXPECT_FLOAT_EQ(p.pos[2], 9241.0f);
        EXPECT_FLOAT_EQ(p.pos[0], (p.team & 1) == 0 ? -4488.333f : 4488.333f);
        EXPECT_EQ(p.facing, 16384);
        EXPECT_EQ(scrTouchBlock(&p), 255);
        const uint32_t seconds = 5u * (c.option + 1) * (c.cls + 1);
        EXPECT_EQ(scrSceneTimer(&p), seconds);
        // A stoppage does not count.
        mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
        for (int f = 0; f < 300; f++) scrVictimProgram(kVictim);
        EXPECT_EQ(scrSceneTimer(&p), seconds);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        uint32_t frames = 0;
        while (p.actionStep == 5 && frames < 200000) {
            scrVictimProgram(kVictim);
            frames++;
        }
        EXPECT_EQ(frames, seconds * c.fps) << "fps " << int(c.fps) << " class " << c.cls;
        EXPECT_EQ(p.actionStep, c.endStep);
        EXPECT_EQ(ReturningPerson, kVictim);
        const SquadParamRecord* sq = mtPersonSquad(&p);
        EXPECT_EQ(sq->usable, c.endStep == 8 ? 1 : 0);
        EXPECT_EQ(sq->unavailable, 0);
        // A long absence takes him off for good: his side needs a new captain.
        if (c.endStep == 7) {
            EXPECT_NE(mtTeamBlock[p.team & 1].captain, p.squadSlot) << "class " << c.cls;
            EXPECT_EQ(mtTeamChanged, 1) << "class " << c.cls;
        } else {
            EXPECT_EQ(mtTeamBlock[p.team & 1].captain, p.squadSlot) << "class " << c.cls;
        }
    }
    mtTeamChanged = 0;
}

// The same treatment run as the match runs it: the person step calls the
// program and then lowers its own countdowns, which must leave the seconds
// and the contact block alone. He lies there for all his seconds of open
// play, a team-mate standing on him does not push him, and only at the last
// frame is he back.
TEST_F(FouledPlayer, TreatmentThroughThePersonStepLastsItsSeconds) {
    struct Case {
        uint8_t fps;
        uint8_t option;
        int cls;
        uint16_t endStep;
    } cases[] = {{60, 0, 0, 8}, {50, 1, 1, 8}, {60, 0, 2, 7}};
    constexpr int kMate = 15;
    for (const Case& c : cases) {
        SetUp();
        scrRegisterScenes();  // the action switch reaches the program through the hook words
        ASSERT_TRUE(forTreatment(c.fps, c.option, c.cls));
        PersonRecord& p = vic();
        for (int r = 0; r < 11; r++) mtSquadRecord(p.team & 1, uint32_t(r))->usable = 1;
        mtPersonSquad(&p)->usable = 0;  // off the pitch while treated
        InjurySceneWork.serious = 1;
        scrPlaceInjuredAtTouchline();
        ASSERT_EQ(p.actionStep, 5);
        const uint32_t seconds = 5u * (c.option + 1) * (c.cls + 1);
        ASSERT_EQ(scrSceneTimer(&p), seconds);
        PersonRecord& mate = mtPersons[kMate];
        const uint32_t last = seconds * c.fps;
        for (uint32_t f = 1; f <= last; f++) {
            mtFrameCounter++;
            mate.pos[0] = p.pos[0] + 40.0f;
            mate.pos[2] = p.pos[2];
            mate.distTo[kVictim] = p.distTo[kMate] = 1600;
            const float x = p.pos[0], z = p.pos[2];
            taiStepPerson(kVictim);
            plResolveCollisions();
            if (f < last) {
                ASSERT_EQ(p.actionStep, 5) << "back after " << f << " of " << last << " frames, fps " << int(c.fps);
                ASSERT_EQ(scrSceneTimer(&p), seconds - f / c.fps) << "frame " << f;
                ASSERT_EQ(scrTouchBlock(&p), 255) << "frame " << f;
                ASSERT_EQ(mtPersonSquad(&p)->usable, 0) << "frame " << f;
                ASSERT_FLOAT_EQ(p.pos[0], x) << "pushed at frame " << f;
                ASSERT_FLOAT_EQ(p.pos[2], z) << "pushed at frame " << f;
            }
        }
        EXPECT_EQ(p.actionStep, c.endStep) << "fps " << int(c.fps) << " class " << c.cls;
        EXPECT_EQ(scrSceneTimer(&p), 0);
        EXPECT_EQ(ReturningPerson, kVictim);
        EXPECT_EQ(mtPersonSquad(&p)->usable, c.endStep == 8 ? 1 : 0);
    }
    mtTeamChanged = 0;
}

// Without a serious injury only the unavailable players are put beside the
// bench; the fouled player stays where he is.
TEST_F(FouledPlayer, WithoutASeriousInjuryOnlyTheUnavailableGoToTheBench) {
    mtPersonSquad(&mtPersons[3])->unavailable = 1;
    vic().pos[0] = 100.0f;
    vic().actionState = ACT_70_FOULED_PLAYER;
    vic().actionStep = 12;
    scrPlaceInjuredAtTouchline();
    EXPECT_FLOAT_EQ(mtPersons[3].pos[2], 9241.0f);
    EXPECT_EQ(motions[3].motionId, 1334);
    EXPECT_FLOAT_EQ(vic().pos[0], 100.0f);
    EXPECT_EQ(vic().actionStep, 12);
}

// Lying after a fall in open play: a player near the ball gets up at once;
// far from it, outside the half he attacks, he turns to the referee when he
// faces away from him or straight at him.
TEST_F(FouledPlayer, OpenPlayFallReactsToTheRefereeOnlyAwayFromTheBall) {
    struct Case {
        const char* what;
        uint32_t ballDistSq;
        float x;              // the victim (side 1) attacks -x
        uint16_t facing;      // the referee stands 3000 toward -z: direction 16384
        uint8_t state, step;  // where he goes
        uint8_t role;
    } cases[] = {
        // Getting up is the down state's wait end: needed in open play, an
        // outfield player this far from the ball takes the quick get-up by
        // the turn to the ball (672 step 7 for a middle turn, 671 step 9 for
        // a big one).
        {"near the ball", 6553599, 1000.0f, 49152, 17, 7, 0},
        {"far, facing away", 6553600, 1000.0f, 49152, 70, 9, 42},
        {"far, facing the referee", 6553600, 1000.0f, 16384, 70, 9, 43},
        {"far, facing just within 8192 of him", 6553600, 1000.0f, 16384 + 8192, 70, 9, 43},
        {"far, facing just 24576 from him", 6553600, 1000.0f, 16384 + 24576, 70, 9, 42},
        {"far, side on", 6553600, 1000.0f, 0, 17, 9, 0},
        {"far, in the half he attacks", 6553600, -1000.0f, 49152, 17, 7, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = vic();
        p.actionState = ACT_70_FOULED_PLAYER;
        p.actionStep = 0;
        p.formationPos = 7;  // an outfield player
        p.pos[0] = c.x;
        p.pos[2] = 0.0f;
        mtPersons[0].pos[0] = c.x;
        mtPersons[0].pos[2] = -3000.0f;  // mtAngleTo: -z is 16384
        p.facing = c.facing;
        p.distSqToBall = c.ballDistSq;
        motions[kVictim].motionId = 901;
        SceneActors[kVictim].role = 0;
        scrVictimProgram(kVictim);
        EXPECT_EQ(p.actionState, c.state) << c.what;
        EXPECT_EQ(p.actionStep, c.step) << c.what;
        if (c.state == 70) {
            EXPECT_EQ(SceneActors[kVictim].role, c.role) << c.what;
        }
    }
}

// Lying in open play after his fall (motion 901), the player chooses his
// reaction: only the one the injury-pending record names, with an injury
// that happened, stays down, in the lying role his absence kind gives; a
// player whose absence is nothing stays down only while the injury is not
// armed; everybody else gets up through the down state.
TEST_F(FouledPlayer, InOpenPlayOnlyTheHurtPlayerNamedStaysDownInHisInjuryRole) {
    struct Case {
        const char* what;
        bool named;      // the injury-pending record names him
        bool occurred;   // the injury happened
        bool armed;
        AbsenceRecord absence;
        uint8_t treatment;
        bool staysDown;
        uint8_t role;    // when he stays down
    } cases[] = {
        {"one day out, kind 0: lies holding the knee", true, true, true, {0, 0, 3, 0}, 0, true, 62},
        {"kind 1 lies as kind 0", true, true, true, {1, 0, 3, 0}, 0, true, 62},
        {"kind 2", true, true, true, {2, 0, 3, 0}, 0, true, 67},
        {"kind 3", true, true, true, {3, 0, 3, 0}, 0, true, 66},
        {"kind 4, category 5", true, true, true, {4, 5, 3, 0}, 0, true, 63},
        {"kind 4, another category: as kind 3", true, true, true, {4, 2, 3, 0}, 0, true, 66},
        {"kind 5", true, true, true, {5, 0, 3, 0}, 0, true, 64},
        {"healed to nothing, not armed: still down", true, true, false, {0, 0, 3, 3}, 0, true, 62},
        {"no absence, not armed: down", true, true, false, {0, 0, 0, 0}, 0, true, 62},
        {"no absence, armed: gets up", true, true, true, {0, 0, 0, 0}, 0, false, 0},
        {"no absence, already treated: gets up", true, true, false, {0, 0, 0, 0}, 1, false, 0},
        {"injured but not the one named: gets up", false, true, true, {0, 0, 3, 0}, 0, false, 0},
        {"named, no injury happened: gets up", true, false, false, {0, 0, 3, 0}, 0, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = vic();
        p.actionState = ACT_70_FOULED_PLAYER;
        p.actionStep = 2;
        p.formationPos = 7;  // an outfield player
        p.pos[0] = 1000.0f;
        p.pos[2] = 0.0f;
        p.facing = 49152;
        p.distSqToBall = 6553600;
        sysMotionStart(&motions[kVictim], 901, 0);
        FouledPerson = c.named ? kVictim : kOffender;
        taiIncidentA.active = c.occurred;
        taiIncidentA.person = kVictim;
        taiIncidentA.savedActive = c.armed;
        SquadParamRecord* sq = mtPersonSquad(&p);
        mtAbsenceOf(sq)->absence = c.absence;
        *mtSquadTreatmentFlag(sq) = c.treatment;
        SceneActors[kVictim].role = 0;
        mtHudClearAll();
        scrVictimProgram(kVictim);
        if (c.staysDown) {
            EXPECT_EQ(p.actionState, ACT_70_FOULED_PLAYER) << c.what;
            EXPECT_EQ(p.actionStep, 11) << c.what << ": he lies down";
            EXPECT_EQ(SceneActors[kVictim].role, c.role) << c.what;
            EXPECT_EQ(*mtSquadTreatmentFlag(sq), 1) << c.what << ": his treatment starts";
            // The treatment caption (value 6) is posted, with the pending bit.
            EXPECT_EQ(mtHudWord(20), 0b101u) << c.what;
            EXPECT_EQ(mtHudWord(21), 6u) << c.what;
        } else {
            EXPECT_EQ(p.actionState, ACT_17_DOWN_GET_UP) << c.what << ": the down state gets him up";
            EXPECT_EQ(mtHudWord(20), 0u) << c.what << ": no caption";
        }
    }
}

// The get-up rule hands the lying or falling victim to the down state: a
// fall that has run out into the slow roll goes on into 646 (step 36), a
// lying victim takes the down state's wait end (a get-up toward the ball
// when wanted in play, else one of its slow endings), a fall still running
// waits in step 35.
TEST_F(FouledPlayer, GetUpByMotionGoesThroughTheDownState) {
    struct Case {
        const char* what;
        uint16_t motion;
        bool ended;
        int situation;
        uint8_t state, step;
        uint16_t motionAfter;  // 0: any of the down state's slow endings
    } cases[] = {
        {"596: the stumble's own state", 596, false, SIT_1_OPEN_PLAY, 20, 32, 596},
        {"383: the dive's own state", 383, false, SIT_1_OPEN_PLAY, 16, 99, 383},
        {"388 still falling: step 35", 388, false, SIT_1_OPEN_PLAY, 17, 35, 388},
        {"595 run out into the roll, not wanted: 646", 595, true, 3, 17, 36, 646},
        {"lying, wanted in play: the quick middle get-up", 901, false, SIT_1_OPEN_PLAY, 17, 7, 672},
        {"670, wanted in play: the same choice", 670, false, SIT_1_OPEN_PLAY, 17, 7, 672},
        {"lying outside open play: a slow ending", 901, false, 3, 17, 0, 0},
        {"any other motion: step 0", 447, false, SIT_1_OPEN_PLAY, 17, 0, 447},
    };
    MotionHeader roll{};
    roll.followId = 645;
    for (const Case& c : cases) {
        SetUp();
        for (uint16_t m : {383, 388, 595, 596, 645, 646, 670, 672, 673, 676, 677, 901}) sysMotionBankPtr->frameCount[m] = 60;
        sysMotionBankPtr->headers[595] = &roll;
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        PersonRecord& p = vic();
        p.formationPos = 7;  // an outfield player
        p.actionState = ACT_70_FOULED_PLAYER;
        p.actionStep = 0;
        p.pos[0] = 1000.0f;
        p.pos[2] = 0.0f;
        p.facing = 49152;
        p.distSqToBall = 6553600;
        sysMotionStart(&motions[kVictim], c.motion, 0);
        motions[kVictim].frame = 5.0f;
        if (c.ended) motions[kVictim].playCount = MOTION_ENDED;
        scrVictimGetUp(scrGetContext(kVictim));
        EXPECT_EQ(p.actionState, c.state) << c.what;
        if (c.motionAfter != 0) {
            EXPECT_EQ(p.actionStep, c.step) << c.what;
            EXPECT_EQ(motions[kVictim].motionId, c.motionAfter) << c.what;
            continue;
        }
        // The slow endings pair a motion with its step.
        const uint16_t m = motions[kVictim].motionId;
        EXPECT_TRUE((m == 673 && p.actionStep == 2) || (m == 676 && p.actionStep == 11) ||
                    (m == 677 && p.actionStep == 5))
            << c.what << ": motion " << m << " step " << p.actionStep;
    }
    sysMotionBankPtr->headers[595] = nullptr;
}

// The walk-off direction near the pitch edges turns back into the pitch;
// in a corner, a direction still heading out after the edge turns is sent
// along the corner's diagonal.
TEST_F(FouledPlayer, WalkOffDirectionTurnsBackFromTheEdges) {
    struct Case {
        float x, z;
        int32_t d;
        uint16_t want;
    } cases[] = {
        {12185, 0, 0, 32768},      {12185, 0, 16384, 32768},  {12185, 0, 16385, 16385},
        {12185, 0, 49152, 32768},  {12184, 0, 0, 0},          {12185, 0, -100, 32768},
        {-12185, 0, 32768, 0},     {-12185, 0, 49153, 49153}, {-12185, 0, 16383, 16383},
        {0, 7449, 32768, 16384},   {0, 7449, 65536, 16384},   {0, 7449, 32767, 32767},
        {0, -7449, 0, 49152},      {0, -7449, 32768, 49152},  {0, -7449, 32769, 32769},
        {0, -7449, -16384, 49152},  // below 0 the near-line test does not hold
        {12185, 7449, 20000, 20000}, {12185, 7449, 0, 24576},  {12185, -7449, 0, 40960},
        {-12185, 7449, 16384, 0}, {-12185, 7449, 60000, 8192}, {-12185, -7449, 0, 57344}, {-12185, -7449, 60000, 60000},
        {0, 0, 70000, 70000 - 65536},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrVictimEdgeTurn(c.x, c.z, c.d), c.want) << c.x << "," << c.z << " d " << c.d;
}

// The straight walk to the restart place is bent round the line from the
// referee to the offender when it would cross it.
TEST_F(FouledPlayer, CrossingTestOfTheRefereeOffenderLine) {
    struct Case {
        uint16_t facing;
        float refX, refZ, offX, offZ;
        int crosses;  // 0: the line is met inside the widened box
    } cases[] = {
        {0, 1000, -500, 1000, 500, 0},      // facing +x at a line across x = 1000
        {32768, 1000, -500, 1000, 500, 0},  // the line, not the ray: behind counts too
        {0, 1000, 800, 1000, 1500, 1},      // the meeting point lies outside the box
        {0, 1000, 300, 1000, 700, 0},       // within 384 of the box's edge
        {0, 1000, -700, 1000, -300, 0},     // the same beyond its other edge
        {0, 0, 500, 1000, 500, 1},          // parallel
    };
    for (const Case& c : cases) {
        SetUp();
        vic().pos[0] = vic().pos[2] = 0.0f;
        vic().facing = c.facing;
        mtPersons[0].pos[0] = c.refX;
        mtPersons[0].pos[2] = c.refZ;
        mtPersons[kOffender].pos[0] = c.offX;
        mtPersons[kOffender].pos[2] = c.offZ;
        EXPECT_EQ(scrVictimCrossesReferee(scrGetContext(kVictim)), c.crosses) << "facing " << c.facing << " ref z " << c.refZ;
    }
}

}  // namespace
