// The dribbler's steering: no steering at the lowest levels, how long a
// committed run lasts as the plan dispatch counts its frames, and the fresh
// decision that a keeper close by forbids.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <vector>

#include "match/ai/plans/plan.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/frame.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/dribblesteer.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/oneperson.h"

namespace {

constexpr int kHolder = 5, kCover = 16, kKeeper = 12;

class DribbleSteer : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        mtClearSeqState();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].index = uint8_t(i);
            mtPersons[i].side = mtPersons[i].team = i >= 12 ? 1 : 0;
        }
        aiPlanGlobalsReset();
        for (int i : {kHolder, kCover})
            for (uint32_t& w : mtPersonSquad(&mtPersons[i])->ability) w = 0;
        attachPerson();
        p->motion->active = 1;
        p->behaviour = BEH_12_BALL_PLANS;
        p->actionState = ACT_2_FIRST_TOUCH;
        p->pos[0] = 0.0f;
        p->pos[2] = 3000.0f;  // off the middle, inside the touch lines
        p->facing = p->refDir = 0;
        p->oppGoalDir = 0;
        p->ownGoalDir = 32768;
        p->runSpeed = 3000;
        p->distTo[kCover] = 6000u * 6000u;
        p->distTo[kKeeper] = 3000u * 3000u;  // the keeper close: no fresh decision
        taiSideActivePair[1][0] = kCover;
        BallHolder = kHolder;
        aiHolderLevel = 3;
        mtSetRandomSeed(3);
    }
    void TearDown() override {
        taiSideActivePair[1][0] = 255;
        OnePersonTest::TearDown();
    }
    // The plan frames of a committed run from its start value: the steering
    // runs, then the dispatch counts the frame. The values it steered at.
    std::vector<int> runFrom(uint8_t start) {
        std::vector<int> steered;
        aiMoveMemory[0] = start;
        for (int frame = 0; frame < 20 && aiMoveMemory[0]; frame++) {
            if ((aiMoveMemory[0] & 15) != 15) aiMoveMemory[0]++;
            const int at = aiMoveMemory[0];
            if (aiDribbleSteer(kHolder)) steered.push_back(at);
            mtFrameCounter++;
        }
        return steered;
    }
};

TEST_F(DribbleSteer, CommittedRunsLastTheirFrames) {
    struct Case { const char* what; uint8_t start; std::vector<int> steered; uint16_t lastDir; };
    const Case kCases[] = {
        {"cut toward the touch line", 17, {18, 19, 20}, 57344},  // the heading turned toward +z
        {"turn back", 65, {66, 67, 68, 69}, 32768},
        {"toward goal", 49, {50, 51, 52}, 0},
        {"attack the space ends at 5", 1, {2, 3, 4, 5}, 0},
    };
    for (const Case& c : kCases) {
        const std::vector<int> got = runFrom(c.start);
        EXPECT_EQ(got, c.steered) << c.what;
        EXPECT_EQ(aiMoveMemory[0], 0) << c.what << ": the run is over";
        EXPECT_EQ(aiRunOctantDir[0], c.lastDir) << c.what;
    }
}

// At levels 0 and 1, or with nobody on the ball, nothing steers, not even a
// committed run.
TEST_F(DribbleSteer, NoSteeringAtLowLevels) {
    for (uint8_t level : {0, 1}) {
        aiHolderLevel = level;
        aiMoveMemory[0] = 18;
        p->heldWord = 0;
        EXPECT_EQ(aiDribbleSteer(kHolder), 0) << "level " << int(level);
        EXPECT_EQ(p->heldWord, 0u);
        EXPECT_EQ(aiMoveMemory[0], 18) << "the count is left alone";
    }
    aiHolderLevel = 3;
    BallHolder = 0;
    EXPECT_EQ(aiDribbleSteer(kHolder), 0);
}

// With the keeper within 3584 standing (4096 running) no fresh decision is
// taken; beyond it, open space ahead is attacked along the heading.
TEST_F(DribbleSteer, KeeperCloseAllowsOnlyCommittedRuns) {
    MotionCtrl keeperMotion{};
    mtPersons[kKeeper].motion = &keeperMotion;
    struct Case { uint32_t dist; int32_t keeperSpeed; int steers; };
    const Case kCases[] = {{3584, 0, 0}, {3585, 0, 1}, {4096, 100, 0}, {4097, 100, 1}};
    for (const Case& c : kCases) {
        mtFrameCounter++;
        aiMoveMemory[0] = 0;
        p->distTo[kKeeper] = c.dist * c.dist;
        mtPersons[kKeeper].runSpeed = c.keeperSpeed;
        EXPECT_EQ(aiDribbleSteer(kHolder), c.steers) << c.dist << " " << c.keeperSpeed;
        EXPECT_EQ(aiMoveMemory[0] != 0, c.steers != 0) << c.dist;
    }
    mtPersons[kKeeper].motion = nullptr;
}

// The width limit: inside 7193 - 3F of the long axis, never with a flag.
TEST(DribbleWidth, InsideWidthLimit) {
    mtPersonsReset();
    PersonRecord& q = mtPersons[5];
    q.index = 5;
    for (uint32_t& w : mtPersonSquad(&q)->ability) w = 0;
    for (float z : {0.0f, -6000.0f, 7193.0f, 7194.0f, -7300.0f}) {
        q.pos[2] = z;
        EXPECT_EQ(aiInsideWidthLimit(0, 5), std::fabs(z) <= 7193.0f ? 1 : 0) << z;  // F 0 without a squad
        EXPECT_EQ(aiInsideWidthLimit(1, 5), 0) << z;
    }
}

// F is the dribbling speed (word 2 bits 21-27, rescaled from 40): a faster
// dribbler's limit lies nearer the middle. The other fields of word 2 and
// the fields either side leave it alone.
TEST(DribbleWidth, LimitNarrowsWithTheDribblingSpeed) {
    mtPersonsReset();
    PersonRecord& q = mtPersons[5];
    q.index = 5;
    struct Case {
        const char* name;
        uint32_t word, value;  // one field: word 2 bits 21-27 unless said
        float z;
        int inside;
    };
    // rescale: (v - 40) x 100 / 60; 100 gives 100, 70 gives 50
    const Case kCases[] = {
        {"speed 100: limit 6893, at it", 2, 100u << 21, 6893.0f, 1},
        {"speed 100: just past 6893", 2, 100u << 21, 6894.0f, 0},
        {"speed 70: limit 7043", 2, 70u << 21, 7043.0f, 1},
        {"speed 70: past 7043", 2, 70u << 21, -7044.0f, 0},
        {"speed 40 rescales to 0: limit 7193", 2, 40u << 21, 7193.0f, 1},
        {"ball control 100 (bits 14-20) is not F", 2, 100u << 14, 7193.0f, 1},
        {"word 1 bits 21-27 is not F", 1, 100u << 21, 7193.0f, 1},
        {"word 6 is not F", 6, 0x7F7F7F7Fu, 7193.0f, 1},
    };
    for (const Case& c : kCases) {
        for (uint32_t& w : mtPersonSquad(&q)->ability) w = 0;
        mtPersonSquad(&q)->ability[c.word] = c.value;
        q.pos[2] = c.z;
        EXPECT_EQ(aiInsideWidthLimit(0, 5), c.inside) << c.name;
    }
    for (uint32_t& w : mtPersonSquad(&q)->ability) w = 0;
}

}  // namespace
