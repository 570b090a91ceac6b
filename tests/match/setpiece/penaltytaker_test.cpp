// The spot kick's taker preparation: the base speed his strike needs.
#include <gtest/gtest.h>

#include "match/actions/basic/penalty.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/penaltytaker.h"
#include "match/setpiece/setpiece.h"
#include "support/match.h"

namespace {

// Only the penalty's taker is given the base speed; the taker of any other
// restart keeps what he has, and the preparation touches nobody but the taker.
TEST(PenaltyTaker, BaseSpeedForTheSpotKicksOnly) {
    c9MatchStart(0, 1);
    struct Case {
        uint8_t sit;
        uint16_t base;
    };
    const Case cases[] = {
        {SIT_24_PENALTY, SP_PENALTY_BASE_SPEED}, {SIT_8_SHOOTOUT, 123},
        {SIT_2_FREE_KICK, 123},                 {SIT_4_CORNER, 123},
        {SIT_9_GOAL_KICK, 123},                 {SIT_1_OPEN_PLAY, 123},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < MT_PERSONS; ++i) penaltyBaseSpeed(&mtPersons[i]) = 123;
        mtSetSeqState(SEQ_1_SITUATION, c.sit);
        spPreparePenaltyKick(9);
        EXPECT_EQ(penaltyBaseSpeed(&mtPersons[9]), c.base) << "situation " << int(c.sit);
        for (int i = 0; i < MT_PERSONS; ++i) {
            if (i == 9) continue;
            EXPECT_EQ(penaltyBaseSpeed(&mtPersons[i]), 123) << "person " << i;
        }
    }
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
}

}  // namespace
