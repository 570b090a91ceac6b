// The offender at a foul: his first reaction by speed, score and call, the
// stop at the pitch edge, and the walking roles that alternate in pairs.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>

#include "match/camera/records/records.h"
#include "match/core/foul.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/programs/foul/foul_offender.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/teamai/personstate.h"
#include "runtime/motion.h"
#include "support/reset.h"
#include "support/scenepersons.h"
#include "support/stadiumbounds.h"

namespace {

constexpr int kOffender = 5, kVictim = 16;

class FoulOffender : public ::testing::Test {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    void SetUp() override {
        c9StageScenePersons(motions);
        for (int i = 0; i < MT_PERSONS; i++) {
            SceneActors[i].role = 0;
        }
        std::memset(&FoulSceneState, 0, sizeof FoulSceneState);
        FoulSceneState.foulClass = 1;
        SetPieceKicker = kOffender;
        SetPiecePartner = kVictim;
        RestartPoint[0] = 2000.0f;
        RestartPoint[2] = 0.0f;
        refHeldRestartFlag = 0;
        refGivenAfterAdvantage = 0;
        refFoul.kind = 0;
        ModeFiveMatchFlag = 0;
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        mtPeriod = 0;
        mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
        mtSetSeqState(SEQ_2_STEP, FOUL_SCENE_1_SETTLE);
        // The offender at the centre facing +x, the referee ahead of him.
        off().pos[0] = off().pos[2] = 0.0f;
        off().facing = off().moveDir = 0;
        mtPersons[0].pos[0] = 3000.0f;
        mtPersons[0].pos[2] = 0.0f;
        mtPersons[kVictim].pos[0] = -3000.0f;
        off().actionState = ACT_50_FOUL_OFFENDER;
        off().actionStep = 0;
    }
    void TearDown() override {
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].motion = nullptr;
        }
        refGivenAfterAdvantage = 0;
    }
    PersonRecord& off() { return mtPersons[kOffender]; }
};

// Running in at the whistle he faces the referee; with the referee ahead
// (within a positive quarter turn of his facing) the roles below.
TEST_F(FoulOffender, RunningInReactionByCallScoreAndHalf) {
    struct Case {
        const char* what;
        bool late;
        bool modeFive;
        uint8_t kind;
        uint8_t period;
        int lead;  // goals of his side less the other's
        float refZ;  // the referee's z: 0 ahead, -3000 a quarter turn to the left (beyond)
        uint8_t role;  // 255: one of a drawn set
    } cases[] = {
        {"late call, referee ahead", true, false, 0, 0, 0, -1.0f, 17},
        {"mode five", false, true, 0, 0, 0, 0.0f, 74},
        {"mode five, handball", false, true, 1, 0, 0, 0.0f, 79},
        {"trails, referee ahead", false, false, 0, 0, -1, -1.0f, 73},
        {"second half level, referee ahead", false, false, 0, 1, 0, -1.0f, 73},
    };
    for (const Case& c : cases) {
        SetUp();
        refGivenAfterAdvantage = c.late ? 1 : 0;
        ModeFiveMatchFlag = c.modeFive ? 1 : 0;
        refFoul.kind = c.kind;
        mtPeriod = c.period;
        recGetTeamRecord(0)->goals = uint8_t(c.lead > 0 ? c.lead : 0);
        recGetTeamRecord(1)->goals = uint8_t(c.lead < 0 ? -c.lead : 0);
        mtPersons[0].pos[2] = c.refZ;
        off().runSpeed = 3000;
        motions[kOffender].motionId = 1166;
        scrOffenderState(kOffender);
        EXPECT_EQ(SceneActors[kOffender].role, c.role) << c.what;
        EXPECT_EQ(off().actionStep, c.role == 17 ? 20 : 15) << c.what;
        if (c.role == 73) {
            EXPECT_EQ(off().wantDir, 8192) << c.what << ": a turn past the referee";
        }
    }
    ModeFiveMatchFlag = 0;
}

// First half, his side level or ahead, the referee ahead: 73 or 74 on a
// draw of 2; the referee behind: 78, 79 or 75 on a draw of 3.
TEST_F(FoulOffender, LeadingSideDrawsItsReaction) {
    for (uint32_t seed = 1; seed <= 20; seed++) {
        for (int behind = 0; behind < 2; behind++) {
            SetUp();
            if (behind) mtPersons[0].pos[0] = -3000.0f;
            off().runSpeed = 3000;
            motions[kOffender].motionId = 1166;
            mtSetRandomSeed(seed);
            const int32_t d = behind ? mtRandom(3) : mtRandom(2);
            mtSetRandomSeed(seed);
            scrOffenderState(kOffender);
            static constexpr uint8_t kBehind[3] = {78, 79, 75}, kAhead[2] = {73, 74};
            EXPECT_EQ(SceneActors[kOffender].role, behind ? kBehind[d] : kAhead[d]) << "seed " << seed;
        }
    }
}

// The pitch edge: running straight out at speed he turns back (role 26);
// slower, he stops with the stand and turns to the centre (step 14).
TEST_F(FoulOffender, StopsAtThePitchEdge) {
    struct Case {
        int32_t speed;
        uint16_t moveDir;
        uint16_t motion;
        uint16_t step;
        uint8_t role;
    } cases[] = {
        {3000, 0, 1166, 15, 26},
        {2303, 0, 1166, 14, 0},
        {3000, 8192, 1166, 15, 26},  // 32 of 128 apart: still along his facing
        {3000, 8704, 1166, 14, 0},   // 34 of 128: not
        {3000, 0, 1019, 4, 0},       // already turning back: only stopped
    };
    for (const Case& c : cases) {
        SetUp();
        PitchLineStadium stands;  // after the reset, which takes any stadium away; 13300 is 165 short of the goal line
        off().actionStep = 4;  // walking to his place
        off().pos[0] = 13300.0f;
        off().targetX = 14000.0f;
        off().runSpeed = c.speed;
        off().moveDir = c.moveDir;
        motions[kOffender].motionId = c.motion;
        SceneActors[kOffender].role = 0;
        scrOffenderGuard(scrGetContext(kOffender));
        EXPECT_EQ(off().actionStep, c.step) << "speed " << c.speed << " motion " << c.motion;
        EXPECT_EQ(SceneActors[kOffender].role, c.role) << "speed " << c.speed;
        if (c.step != 4) {
            EXPECT_EQ(off().wantDir, 32768) << "toward the centre spot";
        }
        if (c.step != 15) {
            EXPECT_EQ(off().runSpeed, 0);
        }
    }
}

// Walking on in the cut-scene of a booking, his walking role changes along
// the pairs 6/25, 25/23, 23/24, 24/48, 48/6.
TEST_F(FoulOffender, WalkingRolesAlternateAlongTheirPairs) {
    static constexpr uint8_t kPairs[5][2] = {{6, 25}, {25, 23}, {23, 24}, {24, 48}, {48, 6}};
    for (uint32_t seed = 1; seed <= 20; seed++) {
        for (uint8_t start : {6, 25, 99}) {
            SetUp();
            FoulSceneState.kind = 1;
            mtSetSeqState(SEQ_2_STEP, FOUL_SCENE_4_PLAY);
            motions[kOffender].motionId = 1166;
            SceneActors[kOffender].role = start;
            mtSetRandomSeed(seed);
            const uint8_t* pair = kPairs[mtRandom(5)];
            mtSetRandomSeed(seed);
            scrOffenderAfterMotion(scrGetContext(kOffender));
            EXPECT_EQ(SceneActors[kOffender].role, start == pair[0] ? pair[1] : pair[0]) << "seed " << seed;
            EXPECT_EQ(off().actionStep, 4);
            EXPECT_NEAR(off().targetX, 2048.0f, 1.0f);
        }
    }
}

}  // namespace
