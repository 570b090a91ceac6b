// The team graphics descriptor's reset: nothing of the last team is left.
#include "ui/teamgfx.h"

#include <gtest/gtest.h>

#include <cstring>

#include "match/core/matchassets.h"

TEST(TeamGfxReset, EmptiesEveryByteAndNamesNoTeam) {
    mtTeamGfxDescSet(5);  // a club: flag word 1
    TeamGfxDesc* d = mtGetTeamGfxDesc();
    std::memset(d->rest, 0x5A, sizeof d->rest);
    ASSERT_EQ(d->flags, 1u);
    mtResetTeamGfxDesc();
    EXPECT_EQ(d->flags, 0u);
    EXPECT_EQ(d->teamId, 0xFFFF);
    for (size_t i = 0; i < sizeof d->rest; i++) EXPECT_EQ(d->rest[i], 0) << "byte " << i;
}
