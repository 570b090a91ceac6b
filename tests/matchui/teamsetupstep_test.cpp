// The pre-match team set-up step: a mode-five match between two sides of one
// team arranges side 1 from that team's squad with the line-up optimisation.
#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/tactics/teamsettings.h"
#include "match/core/formation.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/lineup.h"
#include "matchui/matchui.h"
#include "support/squadkit.h"

namespace {

struct TeamSetupStep : ::testing::Test {
    void SetUp() override {
        mtSquadReset();
        mtTeamBlockReset();
        recResetTeamSettings();
        mtMatchSetup = MatchSetupRecord{};
        mtGameModeWord = 5;
        mtMatchSetup.teamId[0] = mtMatchSetup.teamId[1] = 17;
        const uint8_t codes[11] = {0, 8, 1, 7, 9, 15, 17, 21, 16, 36, 40};
        std::memcpy(tmActiveStrategySlot(0) + TM_SLOT_CODE, codes, 11);
        for (int s = 0; s < 32; s++) {
            SquadParamRecord& r = *mtSquadRecord(0, uint32_t(s));
            c9MakePlayer(r.abilityBase, s < 11 ? mtSlotToPositionKind(codes[s]) : 7, 40);
            r.usable = 1;
        }
        // The second eleven's only keeper waits at the end of the bench.
        c9MakePlayer(mtSquadRecord(0, 25)->abilityBase, 0, 90);
        for (int p = 0; p < 32; p++) mtTeamBlock[0].roster[p] = mtTeamBlock[1].roster[p] = uint8_t(p);
    }
};

TEST_F(TeamSetupStep, SameTeamInModeFiveArrangesTheSecondEleven) {
    EXPECT_EQ(mmTeamSetupStep(), 1);
    const uint8_t* r0 = mtTeamBlock[0].roster;
    const uint8_t* r1 = mtTeamBlock[1].roster;
    EXPECT_EQ(r1[0], 25) << "the keeper comes off the bench into goal";
    for (int p = 0; p <= 10; p++) {
        EXPECT_EQ(r0[11 + p], r1[p]) << "side 0's rows 11..21 are side 1's eleven";
        EXPECT_EQ(r0[p], p) << "side 0's own eleven is kept";
        EXPECT_GE(r1[p], 11) << "side 0's starters do not play for side 1";
    }
    for (int p = 22; p < 32; p++) EXPECT_EQ(r0[p], r1[p]);
}

TEST_F(TeamSetupStep, OtherMatchesKeepTheirRosters) {
    struct Case {
        uint32_t mode;
        uint16_t teamB;
    } cases[] = {{0, 17}, {4, 17}, {5, 18}};
    for (const Case& k : cases) {
        SetUp();
        mtGameModeWord = k.mode;
        mtMatchSetup.teamId[1] = k.teamB;
        EXPECT_EQ(mmTeamSetupStep(), 1);
        for (int p = 0; p < 32; p++) {
            EXPECT_EQ(mtTeamBlock[0].roster[p], p) << "mode " << k.mode << " team " << k.teamB;
            EXPECT_EQ(mtTeamBlock[1].roster[p], p) << "mode " << k.mode << " team " << k.teamB;
        }
    }
}

}  // namespace
