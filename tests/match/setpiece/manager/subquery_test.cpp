// Whether a side can and must substitute, and whether it can go on.
#include <gtest/gtest.h>

#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/subquery.h"
#include "net/transport/transport.h"
#include "support/subneed.h"

namespace {

// Checks how many substitutions a side has left and whether it can play on. Each test starts from
// reset squads, settings and network state, marks slots as dismissed, injured or used, and reads
// the answer back. The need is 0 when nothing is required, 2 when a substitution is forced and 1
// when the side cannot go on. Network state is reset again afterwards so that an online case does
// not reach later tests.
struct SubQuery : ::testing::Test {
    void SetUp() override {
        mtSquadReset();
        mtCfgReset();
        c9SetSubstitutionNeed(0);
        netInterimReset();
    }
    void TearDown() override { netInterimReset(); }
    static SquadParamRecord& sq(int side, int slot) { return *mtSquadRecord(uint32_t(side), uint32_t(slot)); }
};

// The result is the lower of the fit bench and the allowance less the substitutions made. It is
// not held at zero: with no bench and five made, 3 - 5 gives -2.
TEST_F(SubQuery, AvailableSubstitutionsCountTheFitBench) {
    EXPECT_EQ(tmSubsAvailable(0), 3) << "a fit bench of 12, three allowed";
    mtSubsDone[0] = 2;
    EXPECT_EQ(tmSubsAvailable(0), 1);
    mtSubsDone[0] = 0;
    mtCfgSetByte3(13);  // a bench of two
    EXPECT_EQ(tmSubsAvailable(0), 2);
    sq(0, 11).benchLocked = 1;
    EXPECT_EQ(tmSubsAvailable(0), 1);
    sq(0, 12).substituted = 1;
    EXPECT_EQ(tmSubsAvailable(0), 0);
    mtCfgSetByte3(11);
    mtSubsDone[0] = 5;
    EXPECT_EQ(tmSubsAvailable(0), -2) << "a squad of 11 is never above 0";
    mtSubsDone[0] = 0;
    EXPECT_EQ(tmSubsAvailable(0), 0);
}

// Seven usable players are enough. Below that, an injured player with a substitution left gives 2,
// but only offline.
TEST_F(SubQuery, NeedByPlayersLeft) {
    struct Case {
        const char* what;
        int dismissed, unavailable, subsDone, network;
        int want;
    } cases[] = {
        {"eleven fit", 0, 0, 0, 0, 0},
        {"seven fit whatever the absences", 3, 1, 0, 0, 0},
        {"six fit, one out injured, a substitution left", 4, 1, 0, 0, 2},
        {"the same online", 4, 1, 0, 1, 1},
        {"the same with every substitution made", 4, 1, 3, 0, 1},
        {"six fit, the others dismissed", 5, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // Run again for each row, since players marked by the previous row would otherwise still
        // be missing.
        SetUp();
        int slot = 10;
        for (int i = 0; i < c.dismissed; i++, slot--) sq(1, slot).usable = 0, sq(1, slot).redCard = 1;
        // The slot counter carries on from the dismissals, so no player is marked twice: four
        // dismissed take slots 10 to 7 and the injured one is slot 6.
        for (int i = 0; i < c.unavailable; i++, slot--) sq(1, slot).usable = 0, sq(1, slot).unavailable = 1;
        mtSubsDone[1] = uint8_t(c.subsDone);
        netInterimSetActive(c.network);
        EXPECT_EQ(tmSubstitutionNeedSide(1), c.want) << c.what;
        EXPECT_EQ(tmSubstitutionNeedSide(0), 0) << c.what;
        EXPECT_EQ(tmSubstitutionNeedBoth(), c.want) << c.what;
    }
}

TEST_F(SubQuery, AnOpenReplacementCountsAsAPlayer) {
    // Five fit: four dismissed and two out injured.
    for (int slot = 5; slot <= 8; slot++) sq(1, slot).usable = 0, sq(1, slot).redCard = 1;
    for (int slot = 9; slot <= 10; slot++) sq(1, slot).usable = 0, sq(1, slot).unavailable = 1;
    EXPECT_EQ(tmSubstitutionNeedSide(1), 2);
    mtTeamBlock[1].subs[0].in = 11;
    mtTeamBlock[1].subs[0].out = 10;
    mtSubsPending[1] = 1;
    EXPECT_EQ(tmSubstitutionNeedSide(1), 2) << "one replacement on its way: six";
    mtTeamBlock[1].subs[1].in = 12;
    mtTeamBlock[1].subs[1].out = 5;
    mtSubsPending[1] = 2;
    EXPECT_EQ(tmSubstitutionNeedSide(1), 2) << "a dismissed player's entry does not count";
    // Pointing the second entry at an injured player makes it count: five fit plus two
    // replacements reach seven.
    mtTeamBlock[1].subs[1].out = 9;
    EXPECT_EQ(tmSubstitutionNeedSide(1), 0) << "both injured replaced: seven";
    EXPECT_EQ(tmSubstitutionNeedBoth(), 0);
}

TEST_F(SubQuery, OneSideUnableToGoOnOutweighsAForcedSubstitution) {
    // Side 1 keeps all its players, so its 2 below comes from this setting alone.
    c9SetSubstitutionNeed(2);
    for (int slot = 6; slot <= 10; slot++) sq(0, slot).usable = 0, sq(0, slot).redCard = 1;
    EXPECT_EQ(tmSubstitutionNeedSide(0), 1);
    EXPECT_EQ(tmSubstitutionNeedSide(1), 2);
    // The combined answer is not the larger number: 1 wins over 2.
    EXPECT_EQ(tmSubstitutionNeedBoth(), 1);
}

}  // namespace
