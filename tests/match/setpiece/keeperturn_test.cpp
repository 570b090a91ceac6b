// A goal kick's placement of the far keeper on a posed body: walking back to
// his goal with his facing off his way (a backward step, a turn), he is sent
// to the turn state, which hands a keeper straight back to his walk; the
// placement would take that walk's first frame again, so he settles only
// because a person standing upright in the turn state counts as in place.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <string>

#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/restart.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/match.h"
#include "support/reset.h"

namespace {

class KeeperTurn : public ::testing::Test {
protected:
    void SetUp() override {
        MatchRun run;
        ASSERT_TRUE(c9StillOpenPlay(run));
        c9OutfieldToTouchlines();
    }
    void TearDown() override { c9Reset(); }

    // Keeper 1 short of his goal, standing in his walk to it, facing the
    // ball at the other end with his way off that facing by the offset.
    static PersonRecord& stage(uint16_t offset) {
        mtSetSeqState(SEQ_1_SITUATION, SIT_9_GOAL_KICK);
        SetPieceKicker = 12;
        ballPlace(12217.0f, 2088.0f);
        PersonRecord& k = mtPersons[1];
        k.pos[0] = -9656.0f;
        k.pos[2] = 163.0f;
        k.targetX = -13209.0f;
        k.targetZ = 0.0f;
        k.facing = 816;
        k.moveDir = uint16_t(816 + offset);
        k.runSpeed = k.motionSpeed = 0;
        k.vel[0] = k.vel[1] = 0.0f;
        k.specialMove = 0;
        k.subStep = 0;
        sysMotionStart(k.motion, MOTION_STAND, 0);
        k.motion->blendFrames = 0;
        k.actionState = ACT_253_STOPPAGE_STAND;
        k.actionStep = 0;
        k.placedFlag = 0;
        return k;
    }
};

TEST_F(KeeperTurn, KeeperTurnedOffHisWayIsPlacedFromTheTurnState) {
    struct Case {
        const char* what;
        uint16_t offset;
        bool turned;
    } cases[] = {
        {"straight back, as a backward step leaves him", 32768, true},
        {"a quarter off, turning on the spot", 16384, true},
        {"just past the turn limit", 32 * 256, true},
        {"along his way: he walks on", 31 * 256, false},
    };
    for (const Case& c : cases) {
        PersonRecord& k = stage(c.offset);
        taiPlaceForRestart(1);
        if (!c.turned) {
            EXPECT_EQ(k.actionState, ACT_253_STOPPAGE_STAND) << c.what;
            EXPECT_EQ(k.placedFlag, 0) << c.what;
            continue;
        }
        EXPECT_EQ(k.actionState, ACT_24_MOVING) << c.what;
        EXPECT_EQ(k.placedFlag, 0) << c.what;
        // A frame: his own step, then the placement's.
        std::string states;
        int frames = 0;
        for (; frames < 30 && !k.placedFlag; frames++) {
            taiStepPerson(1);
            states += " " + std::to_string(k.actionState);
            taiPlaceForRestart(1);
        }
        EXPECT_EQ(k.placedFlag, 1) << c.what << ": round the turn and his walk for good:" << states;
        EXPECT_LE(frames, 2) << c.what << ":" << states;
    }
}

}  // namespace
