/*
 * Decides who is ahead in a match or a two-leg tie, whether the current period ends it, and what
 * follows the period end. The period-end outcome first asks whether the match is decided, and that
 * asks for the winner by the one-leg or the two-leg count, as the tie rule says. A forced result
 * comes before any score. Nothing is stored here, so each answer is worked out afresh from the
 * records and options.
 */
#include "match/scenes/framework/winner.h"

#include "match/camera/camera.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/records/records.h"
#include "match/core/match.h"
#include "match/core/matchoptions.h"
#include "match/core/sidecfg.h"
#include "match/setpiece/restart.h"
#include "matchui/matchsides.h"

namespace {

// A forced result: the winner byte set means side 0.
int forcedWinner() { return mtForcedWinner ? 0 : 1; }

int compare(int32_t a, int32_t b) { return a > b ? 0 : a < b ? 1 : 2; }

}  // namespace

int mtOneLegWinner() {
    if (mtForcedResultFlag) return forcedWinner();
    const int16_t g0 = int16_t(recGetTeamScore(0, 0)), g1 = int16_t(recGetTeamScore(1, 0));
    if (g0 != g1) return compare(g0, g1);
    return compare(recGetShootoutScore(0), recGetShootoutScore(1));
}

// Totals, away goals, extra time and shootout are taken in that order, each later one only while
// the sides are still level. With 2-1 in this leg and 0-1 in the first, the totals are 2-2 and the
// away rule turns them into 2-3, side 1 ahead.
int mtTwoLegWinner() {
    if (mtForcedResultFlag) return forcedWinner();
    // Sums are kept in 8 bits.
    const uint8_t s0 = uint8_t(recGetPeriodScore(0, 0) + recGetPeriodScore(0, 1));
    const uint8_t s1 = uint8_t(recGetPeriodScore(1, 0) + recGetPeriodScore(1, 1));
    const uint8_t b0 = uint8_t(mtCfgGetSideBonus(0) & 0xFF), b1 = uint8_t(mtCfgGetSideBonus(1) & 0xFF);
    uint8_t t0 = uint8_t(s0 + b0), t1 = uint8_t(s1 + b1);
    if (t0 == t1 && mtCfgGetAwayGoalsRule()) {
        // Away goals count double: side 0's in the first leg, side 1's here.
        t0 = uint8_t(s0 + 2 * b0);
        t1 = uint8_t(b1 + 2 * s1);
    }
    if (t0 == t1) {
        t0 = uint8_t(t0 + recGetPeriodScore(0, 2) + recGetPeriodScore(0, 3));
        t1 = uint8_t(t1 + recGetPeriodScore(1, 2) + recGetPeriodScore(1, 3));
    }
    if (t0 == t1) {
        t0 = uint8_t(recGetShootoutScore(0));
        t1 = uint8_t(recGetShootoutScore(1));
    }
    return compare(t0, t1);
}

int mtMatchWinnerSide() { return mtCfgGetTieRule() ? mtTwoLegWinner() : mtOneLegWinner(); }

int mtMatchIsDecided() {
    if (mtForcedResultFlag) return 1;
    switch (mtPeriod) {
    case 1: return mtMatchWinnerSide() != 2 || (!ExtraPeriodOption && !ShootoutOption);
    case 2: return mtMatchWinnerSide() != 2 && ExtraHalfDecideOption;
    case 3: return mtMatchWinnerSide() != 2 || !ShootoutOption;
    case 4: return 1;
    default: return 0;
    }
}

int mtPeriodEndOutcome() {
    if (mtMatchIsDecided()) {
        // With one controlled side, 0 means it won and 1 that it lost. With none or both, side 0
        // ahead gives 0 and side 1 ahead gives 2.
        switch (mtMatchWinnerSide()) {
        case 0: return MatchControlledSides == 2 ? 1 : 0;
        case 1: return MatchControlledSides == 2 ? 0 : MatchControlledSides == 1 ? 1 : 2;
        default: return 3;
        }
    }
    switch (mtPeriod) {
    case 0:
    case 2: return 5;
    case 1: return ExtraPeriodOption ? 6 : 4;
    default: return 4;
    }
}

int mtControlledSides() { return MatchControlledSides; }
