// A ball holder of side 0 among persons placed by hand, for the tests of the
// plans 8, 10, 11, 12, 17 and 18: everybody else far off on the touch lines.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "match/actions/basic/geometry.h"
#include "match/ai/attackcode.h"
#include "match/ai/behaviour.h"
#include "match/ai/instruct.h"
#include "match/ai/passlane.h"
#include "match/ai/passopt.h"
#include <cstdint>
#include "match/ai/schedule.h"   // AiWarmupCount
#include "match/ai/passsearch.h" // aiTryPassByKind
#include "match/ai/shotrun.h"    // aiTryShotChain, aiTryWingRun, aiTryCutInShot
#include "match/ai/plans/plan.h"
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/control/queries/escape.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/teamai/holdermarks.h"    // taiMarkingTest, taiNearGoalTest
#include "match/teamai/teamwords.h"
#include "match/teamai/release.h"        // aiClearBall, aiSetKickAim
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/secondactive.h"
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/runangle.h"     // aiCutInCheck, aiOppKeeperOffLine
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "match/teamai/plansetters.h"
#include "match/teamai/teamai.h"
#include "match/setpiece/manager/tactics.h"
#include "runtime/motion.h"
#include "support/holderpitch.h"
#include "support/reset.h"

class HolderPlanTest : public ::testing::Test {
protected:
    static constexpr int kHolder = 5;  // side 0, attacks toward +x
    MotionCtrl ctrl[MT_PERSONS]{};
    void SetUp() override {
        holderPitchReset(ctrl, kHolder);
        holderAt(0.0f, 0.0f);
        aiHolderLevel = 3;
        plSetEscapeLists(255);  // the octant lists the dribble direction choice reads
        plSetEscapeLists(0);
        PassHolderBySide[0] = uint8_t(kHolder);  // the lanes are rated for this holder
        PassLockTimer[0] = PassLockTimer[1] = 0;
        PassLockWord[0] = PassLockWord[1] = 0;  // cleared, as after any pick
    }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        aiBehaviourReset();
    }
    PersonRecord& holder() { return mtPersons[kHolder]; }
    // Every kick toward a team-mate (not a lob) raises the side's kick count.
    static uint32_t kicksTowardAMate() { return sidePlanCount[0]; }
    // The holder at (x, z) facing along facing, the ball at his feet.
    void holderAt(float x, float z, uint16_t facing = 0) {
        PersonRecord& h = mtPersons[kHolder];
        h.pos[0] = x;
        h.pos[2] = z;
        h.facing = h.refDir = facing;
        ballAt(x + float(mtCosMul(facing, 60)), z + float(mtNegSinMul(facing, 60)));
        BallHolder = BallOwner = uint8_t(kHolder);
    }
    static void place(int i, float x, float z) {
        mtPersons[i].pos[0] = x;
        mtPersons[i].pos[2] = z;
    }
    static void ballAt(float x, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[1] = -28.0f;
        mtBall->pos[2] = z;
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = x;
            mtBall->predY[i] = -28.0f;
            mtBall->predZ[i] = z;
        }
        KickLandingPoint[0] = BALL_POINT_NONE;
    }
    static void geometry() {
        for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
        plSectorCacheReset();
        plBuildThreatMap(kHolder);
    }
    static void ability(int i, int word, int shift, uint32_t value) {
        SquadParamRecord* r = mtPersonSquad(&mtPersons[i]);
        r->ability[word] = (r->ability[word] & ~(127u << shift)) | (value << shift);
    }
    // The octant bits of a run command toward angle.
    static uint32_t runBits(uint32_t angle, bool dash = false) {
        static const uint32_t bits[8] = {0x20, 0x30, 0x10, 0x90, 0x80, 0xC0, 0x40, 0x60};
        return bits[((angle + 4096) >> 13) & 7] | (dash ? 0x800u : 0u);
    }
};
