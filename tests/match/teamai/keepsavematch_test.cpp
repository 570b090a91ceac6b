// The headless match: a low shot struck at the goal from 12 m, just wide of
// the keeper, brings him into one of his save states before it reaches the line.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <set>

#include "match/actions/keeper/family.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "support/match.h"

namespace {

TEST(GkSaveMatch, ShotOnGoalLeadsTheKeeperIntoASave) {
    c9MatchStart(64, 65);
    taiRefreshControlBytes();
    MatchRun run;
    for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play";
    c9KeepersInGoal();
    c9OutfieldToTouchlines({20});
    PersonRecord& k = mtPersons[1];
    k.actionState = GK_130_READY;
    k.actionStep = 0;
    k.facing = k.moveDir = 0;
    PersonRecord& s = mtPersons[20];
    s.pos[0] = -9800.0f;
    s.pos[2] = 400.0f;
    s.runSpeed = 0;
    s.actionState = ACT_0_STAND;
    s.actionStep = 0;
    ballPlace(-9900.0f, 400.0f);
    LastToucherHistory[0] = 20;
    const uint16_t dir = uint16_t(mtAngleTo(-9900.0f, 400.0f, -13465.0f, 500.0f));
    ballKickWithCurve(20, dir, 20000, 0);
    // The dive at the feet and the body saves count: his first reaction to a
    // low ball near him is to go down at it.
    const std::set<int> saves = {GK_135_CATCH_OR_PARRY, GK_138_DIVE_SAVE, GK_141_DIVE_MID,  GK_142_DIVE_HIGH,      GK_143_DIVE_LOW,
                                 GK_150_WATCH_BALL,     GK_145_FEET_DIVE, GK_137_BODY_SAVE, GK_147_STEP_ACROSS, GK_159_CATCH_REACTION};
    bool saved = false;
    for (int f = 0; f < 90 && !saved && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY; f++) {
        c9MatchFrame(run);
        saved = saves.count(k.actionState) != ACT_0_STAND;
    }
    EXPECT_TRUE(saved) << "keeper state " << int(k.actionState) << " ball x " << mtBall->pos[0];
}

}  // namespace
