/*
 * Runs mtPersonIsActive and mtPersonIsAvailable over mixes of the in-play flag, the two squad
 * record flags and the action state; both want a person in play, usable and not unavailable, and
 * they part at action state 255, where he is available but not active.
 */
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/squad.h"

namespace {

TEST(MatchPersonTests, ActiveAndAvailable) {
    mtMatchStateReset();
    PersonRecord& p = mtPersons[14];
    p.motion = mtMotionCtrl(14);
    p.team = 1;
    p.squadSlot = 5;
    SquadParamRecord* r = mtSquadRecord(1, 5);
    struct Case {
        uint8_t inPlay, usable, unavailable, state;
        int active, available;
    };
    const Case cases[] = {
        {1, 1, 0, 0, 1, 1},   {1, 1, 0, 255, 0, 1}, {0, 1, 0, 0, 0, 0},
        {1, 0, 0, 0, 0, 0},   {1, 1, 1, 0, 0, 0},   {1, 1, 0, 130, 1, 1},
    };
    for (const Case& c : cases) {
        mtMotionCtrlSetInPlay(p.motion, c.inPlay);
        r->usable = c.usable;
        r->unavailable = c.unavailable;
        p.actionState = c.state;
        SCOPED_TRACE(::testing::Message() << int(c.inPlay) << int(c.usable) << int(c.unavailable) << " " << int(c.state));
        EXPECT_EQ(mtPersonIsActive(&p), c.active);
        EXPECT_EQ(mtPersonIsAvailable(&p), c.available);
    }
    // The record is the person's own side and slot, not another side's.
    mtSquadRecord(0, 5)->usable = 0;
    // Side 0's slot 5 has just been made unusable, so an answer of 1 with these values shows that
    // the lookup went by the person's own team.
    r->usable = 1;
    r->unavailable = 0;
    p.actionState = ACT_0_STAND;
    EXPECT_EQ(mtPersonIsActive(&p), 1);
    EXPECT_EQ(mtPersonIsActive(nullptr), 0);
}

}  // namespace
