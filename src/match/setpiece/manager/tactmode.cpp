/*
 * Turns the score, the competition's settings and the match minute into the number of goals a side
 * needs, and that number into a tactical mode from 0 to 4. The mode choice calls the goal count
 * first and then weighs it against the minutes left and the attack and defence style levels.
 * Nothing is stored here, so equal inputs give equal answers.
 */
#include "match/setpiece/manager/tactmode.h"

#include "match/camera/records/records.h"
#include "match/core/sidecfg.h"
#include "match/setpiece/manager/posrating.h"

namespace {

constexpr int kUnreachable = 32767;  // what a missing objective part gives

int styleLevel(const uint8_t* style, int byte) { return style ? style[byte] : 2; }

// Goals needed against an objective's two scores (A, B).
int targetComparison(int own, int opp, int A, int B, bool secondPart, int base) {
    // Compares the wanted margin with the present one. For a target of 2-1, a score of 1-0 has the
    // margin but lacks the goals, giving 0 + 1 = 1; 3-1 gives 1 - 2 = -1.
    const int dR = A - B, dC = own - opp;
    if (own >= A && dC >= dR) return dR - dC;
    if (dC > dR) return dR - dC + 1;
    if (A == kUnreachable) return secondPart ? kUnreachable : base;
    return dR - dC + (own < A ? 1 : 0);
}

}  // namespace

int tmCpuGoalsNeeded(const uint8_t*, int side) {
    side &= 1;
    const int own = recGetTeamScore(side, 0), opp = recGetTeamScore(side ^ 1, 0);
    const int base = opp - own + 1;
    int G = base;
    const int mode = mtCfgGetMode();
    if (mode == 2) {
        if (mtCfgGetTieRule()) {
            G = opp + mtCfgGetSideBonus(side ^ 1) - own - mtCfgGetSideBonus(side) + 1;
            // G is 1 when the totals are level, the only case in which away goals decide.
            if (G == 1 && mtCfgGetAwayGoalsRule()) {
                const int carried0 = mtCfgGetSideBonus(0), goals1 = recGetTeamScore(1, 0);
                if ((side == 0 && carried0 > goals1) || (side == 1 && goals1 > carried0)) G = 0;
            }
        }
    } else if (mode == 1) {
        const int i = mtCfgGetSideRecordCount(side);
        if (mtCfgGetSideRecByte1(side, i))
            G = targetComparison(own, opp, mtCfgGetSideRecLimitA(side, i, 0), mtCfgGetSideRecLimitA(side, i, 1), false,
                                 base);
        if (mtCfgGetSideRecByte12(side, i))
            G = targetComparison(own, opp, mtCfgGetSideRecLimitB(side, i, 0), mtCfgGetSideRecLimitB(side, i, 1), true,
                                 base);
    }
    // While the side is not ahead, a need that would at best draw is raised to a win: at 0-1 a G
    // of 1 becomes 2.
    if (own <= opp && mtCfgSide0TopSet() && G <= opp - own) G = base;
    return G;
}

int tmCpuChooseMode(int side, const uint8_t* style) {
    side &= 1;
    const int G = tmCpuGoalsNeeded(style, side);
    const int R = 90 - recGetMatchMinute();
    const int a = styleLevel(style, TM_STYLE_ATTACK), d = styleLevel(style, TM_STYLE_DEFENCE);
    const int mode = mtCfgGetMode();
    bool F = mtCfgGetSideRecByte12(side, mtCfgGetSideRecordCount(side)) != 0;
    if (mode == 2 && (!mtCfgGetTwoLegFlag() || mtCfgGetTieRule())) F = true;
    const bool T = mtCfgSide0TopSet() != 0;

    // Must come before the test for 5 or more, which 32767 would also pass.
    if (G == kUnreachable) return R < 15 ? 3 : 1;
    if (G >= 5) {
        if (d > 2 && a < 2 && !F && !T) return 2;
        return R < 60 ? 3 : 1;
    }
    if (G == 3 || G == 4) {
        if (F || a >= 4 || T) return R < (G == 3 ? 35 : 45) ? 3 : 1;
        return R < 15 && a >= 2 && mode != 0 ? 3 : 1;
    }
    if (G == 2) {
        if (R >= 20) return R <= 37 ? 1 : 0;
        if (a < 2 && !F && !T) return 1;
        return mode != 0 ? 3 : 1;
    }
    if (G == 1) {
        if (R > 30) return 0;
        if (R >= 15) return 1;
        if (!F && !T) return 1;
        return a < 2 ? 1 : 3;
    }
    if (G == 0) {
        if (a > 2 && R >= 10 && R <= 45) return 1;
        if (d >= 4) return R < 10 ? 4 : 2;
        if (R >= 10) return 0;
        return d > 2 ? 4 : 2;
    }
    if (G >= -3) return 0;
    return a < 4 ? 0 : 1;
}
