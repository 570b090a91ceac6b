// Team set-up's line-up for a formation: the optimisation re-fits the roster
// to the active shape, option a brings in the side's rule settings, and the
// takers are re-picked from the new eleven.
#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/tactics/teamsettings.h"
#include "match/core/formation.h"
#include "match/core/match.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/lineup.h"
#include "modes/teamsetup/teamsetup.h"
#include "support/squadkit.h"

namespace {

const uint8_t kCodes[11] = {0, 8, 1, 7, 9, 15, 17, 21, 16, 36, 40};

struct FormationLineup : ::testing::Test {
    void SetUp() override {
        mtSquadReset();
        mtTeamBlockReset();
        recResetTeamSettings();
        mtGameModeWord = 0;
        uint8_t style[16];
        std::memset(style, 2, sizeof style);
        mtSetSideTacticRecord(0, style);
        std::memcpy(tmActiveStrategySlot(0) + TM_SLOT_CODE, kCodes, 11);
        // Weak all-rounders in slots 0..19, the naturals of the eleven
        // positions in slots 20..30, in position order.
        for (int s = 0; s < 32; s++) {
            SquadParamRecord& r = *mtSquadRecord(0, uint32_t(s));
            c9MakePlayer(r.ability, 7, 10, false);
            r.usable = 1;
        }
        for (int p = 0; p < 11; p++) c9MakePlayer(mtSquadRecord(0, uint32_t(20 + p))->ability, mtSlotToPositionKind(kCodes[p]), 70);
        for (int p = 0; p < 32; p++) mtTeamBlock[0].roster[p] = uint8_t(p);
        std::memset(mtTeamBlock[0].takers, 3, sizeof mtTeamBlock[0].takers);  // a weak starter takes everything
    }
};

TEST_F(FormationLineup, NaturalsTakeTheirPositionsAndTheTakersFollow) {
    tsRebuildLineupForFormation(0, 0, 1);
    const uint8_t* roster = mtTeamBlock[0].roster;
    bool inEleven[32] = {};
    for (int p = 0; p <= 10; p++) {
        const uint8_t slot = roster[p] & 31;
        EXPECT_GE(slot, 20) << "position " << p;
        EXPECT_EQ(int((mtSquadRecord(0, slot)->ability[0] >> 12) & 15u), mtSlotToPositionKind(kCodes[p])) << "position " << p;
        inEleven[roster[p] & 31] = true;
    }
    for (int k = 0; k < 5; k++) EXPECT_TRUE(inEleven[mtTeamBlock[0].takers[k] & 31]) << "taker " << k;
}

// A must-start weak player plays only when option a asks for the side's rules.
TEST_F(FormationLineup, OptionABringsInTheMustStartRule) {
    for (int a = 0; a <= 1; a++) {
        SetUp();
        recSetTeamSlotB(0, 12);
        tsRebuildLineupForFormation(0, a, 1);
        bool starts = false;
        for (int p = 0; p <= 10; p++) starts = starts || mtTeamBlock[0].roster[p] == 12;
        EXPECT_EQ(starts, a == 1) << "option a " << a;
    }
}

}  // namespace
