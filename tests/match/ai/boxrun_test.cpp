// The run chances of a match read the players' ratings: the kick-off's
// placing and a stoppage's line-up both leave every player rated from his
// form and his place, so a forward outside the area takes a run into it
// while a team-mate holds the ball out wide in the final third.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>

#include "match/ai/behaviour.h"
#include "match/ai/choosers.h"
#include "match/ai/schedule.h"
#include "match/ai/services.h"
#include "match/ai/strategy.h"
#include "match/camera/tactics/substitutions.h"
#include "match/camera/aireads/teamlines.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/squad.h"
#include "match/teamai/formplace.h"
#include "support/match.h"
#include "support/pitchplace.h"

namespace {

constexpr float kAreaFrontX = 9241.0f, kAreaHalfZ = 5160.0f;

int ratingOf(int i) {
    const PersonRecord& p = mtPersons[i];
    const SquadParamRecord* sq = mtPersonSquad(&p);
    const int form = sq ? int(sq->ability[7] & 127u) : 0;
    const int r = form * int(aiConditionLevel(&p)) / 9;
    return r > 99 ? 99 : r;
}

class BoxRun : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        c9MatchStart(0, 1);
        mtSetRandomSeed(7);
        MatchRun run;
        while (run.frames < 4000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY)) c9MatchFrame(run);
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY) << "the match comes into open play";
    }
    static int ratedOutfield() {
        int n = 0;
        for (int i = 1; i <= 22; i++)
            if (i != 1 && i != 12 && mtPersons[i].currentRating >= 2) n++;
        return n;
    }
};

TEST_F(BoxRun, KickoffAndStoppageRateEveryPlayer) {
    // From the kick-off: each of the 22 as his form and place give.
    for (int i = 1; i <= 22; i++) EXPECT_EQ(int(mtPersons[i].currentRating), ratingOf(i)) << "person " << i;
    EXPECT_GE(ratedOutfield(), 15) << "most outfield players can try their luck";
    // A stoppage's line-up rates them again (a substitute comes on unrated).
    for (int i = 1; i <= 22; i++) mtPersons[i].currentRating = 0;
    subApplyAfterStop();
    for (int i = 1; i <= 22; i++) EXPECT_EQ(int(mtPersons[i].currentRating), ratingOf(i)) << "person " << i;
    EXPECT_GE(ratedOutfield(), 15);
}

// Group 0 attacks toward +x. A wide holder deep in the final third, a
// forward level with the edge of the area and central, the defenders' line
// on the edge of the six-yard box: the forward's run takes his point past
// the line into the area.
TEST_F(BoxRun, ForwardOutsideTheAreaRunsIntoIt) {
    int forward = 0, holder = 0;
    for (int i = 2; i <= 11; i++) {
        if (mtPersons[i].formationPos >= 29 && !forward) forward = i;
        else if (mtPersons[i].formationPos >= 10 && mtPersons[i].formationPos < 29 && !holder) holder = i;
    }
    ASSERT_NE(forward, 0);
    ASSERT_NE(holder, 0);
    ASSERT_GE(mtPersons[forward].currentRating, 2) << "the forward is rated";
    auto stand = [](int i, float x, float z) {
        PersonRecord& p = mtPersons[i];
        p.pos[0] = x;
        p.pos[2] = z;
        p.vel[0] = p.vel[1] = 0.0f;
        p.runSpeed = 0;
        p.targetX = x;
        p.targetZ = z;
    };
    int runs = 0, intoArea = 0;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        // Everybody else far back and free; the defenders in a line.
        for (int i = 2; i <= 11; i++) {
            stand(i, -2000.0f, -6000.0f + 1200.0f * float(i));
            mtPersons[i].behaviour = BEH_8_ATTACK_SHAPE;
            mtPersons[i].behaviourSub = 0;
            mtPersons[i].actionState = ACT_7_MOVE_TO_POSITION;
            mtPersons[i].markTarget = 0;
        }
        stand(12, 13000.0f, 0.0f);
        for (int i = 13; i <= 22; i++) stand(i, i <= 16 ? 10400.0f : -3000.0f, -4000.0f + 2000.0f * float(i % 4));
        stand(holder, 10500.0f, 6500.0f);
        stand(forward, 7600.0f, 300.0f);
        PersonRecord& f = mtPersons[forward];
        f.fieldZone = 4;
        TeamLines[0].midLine = 3000.0f;
        TeamLines[1].rearLine2 = 10400.0f;
        // Group 0 on the ball, nobody picked for a role yet.
        SideOutOfPossession[mtTeamOfGroup(0)] = 0;
        SideOutOfPossession[mtTeamOfGroup(1)] = 1;
        AiWarmupCount = 200;
        aiBehaviourReset();
        taiSideActivePair[0][0] = uint8_t(holder);
        taiSideActivePair[0][1] = 255;
        pitch::ballStill(10500.0f, 6500.0f);
        BallHolder = uint8_t(holder);
        mtSetRandomSeed(seed);
        aiChooseAttackingBehaviour(forward);
        if (f.behaviour != BEH_18_LINE_RUNNER) continue;
        runs++;
        aiBehLineRunner(forward);
        if (aiPointX > kAreaFrontX && std::fabs(aiPointZ) < kAreaHalfZ) intoArea++;
    }
    EXPECT_GT(runs, 0) << "the forward takes the line run";
    EXPECT_EQ(intoArea, runs) << "every run's point lies in the area";
}

}  // namespace
