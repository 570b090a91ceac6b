// The score standing tracker, updated by the goal call and read by the
// phrase rules.
#include "commentary/standing.h"

#include "commentary/matchview.h"

namespace {
// Turns goal differences into ordered codes, for the match alone and with carried goals added, and
// keeps them per side in a CmtStanding. cmtStandingUpdate must run before cmtStandingProject,
// which works out the code after one more goal from the stored ones. In the same way
// cmtStandingMarkGoal sets the marks that cmtStandingMarkComeback then reads. Live goals and
// carried goals come from the match view.
constexpr int kRuleTwoLegs = 10, kRuleCarried = 11;
int32_t goalsOf(int side) { return int16_t(cmtMvScoreOf(side)); }
int32_t carried(int side) { return cmtMvSideBonus(side); }
}  // namespace

// Deficits of 9 to 1 become 2 to 10, leads of 1 to 9 become 16 to 24, and larger ones are clamped
// to 1 and 26. Codes below 13 therefore mean behind and codes above it ahead, with 11, 12, 14 and
// 15 left free for tie and shoot-out results.
uint32_t cmtStandingCode(int32_t d) {
    if (d <= -10) return 1;
    if (d >= 10) return 26;
    if (d < 0) return uint32_t(d + 11);
    if (d > 0) return uint32_t(d + 15);
    return CMT_STAND_LEVEL;
}

uint32_t cmtTieBreakCode(int32_t margin) {
    return margin > 0 ? CMT_STAND_TIE_WIN : margin == 0 ? CMT_STAND_LEVEL : CMT_STAND_TIE_LOSS;
}

// w names the side favoured when the aggregate is level; 2 favours neither, which gives both sides
// the level code. Without useWinner a level aggregate other than 0-0 favours side 0.
int cmtStandingUpdate(CmtStanding* s, const int16_t goals[2], int useWinner) {
    const int32_t g[2] = {goals[0], goals[1]};
    const int32_t a[2] = {g[0] + carried(0), g[1] + carried(1)};
    int w;
    if (useWinner) w = cmtMvWinnerSide();
    else w = a[0] > a[1] ? 0 : a[0] < a[1] ? 1 : a[0] != 0 ? 0 : 2;
    for (int side = 0; side < 2; side++) {
        const int other = 1 - side;
        s->score[side] = cmtStandingCode(g[side] - g[other]);
        const int32_t d = a[side] - a[other];
        s->aggregate[side] = d != 0 ? cmtStandingCode(d) : w == side ? CMT_STAND_TIE_WIN : w == other ? CMT_STAND_TIE_LOSS : CMT_STAND_LEVEL;
    }
    return 1;
}

int cmtStandingProject(CmtStanding* s, int flagSide, int rule, int mode) {
    for (int side = 0; side < 2; side++) {
        const int o = 1 - side;
        const int32_t gs = goalsOf(side), go = goalsOf(o), cs = carried(side), co = carried(o);
        const uint32_t c = s->score[side];
        uint32_t p;
        if (c == 10) p = CMT_STAND_LEVEL;
        else if (c == CMT_STAND_LEVEL) p = 16;
        else if (c == 26) p = 26;
        else if (c == 1) p = mode == 3 && gs - go == -10 ? 2 : 1;
        else p = c + 1;
        s->projScore[side] = p;
        const uint32_t a = s->aggregate[side];
        // One behind on aggregate: the goal levels it and away goals decide, by counting them
        // double. With flagSide 0, carried goals 1-2 and 0-0 today, e = 2 + 0 + 1 - 0 - 2 = 1, a
        // tie win.
        if (a == 10) {
            int32_t e = 0;
            bool tie = true;
            if (rule == kRuleCarried && mode == 3) e = flagSide == 0 ? 2 * cs + gs + 1 - 2 * go - co : 2 * (gs + 1) + cs - 2 * co - go;
            else if (rule == kRuleTwoLegs && mode == 3) e = flagSide == 0 ? gs + 1 - 2 * go : 2 * (gs + 1) - go;
            else if (rule == kRuleCarried) e = flagSide == 0 ? 2 * cs - co : cs - 2 * co;
            else tie = false;
            s->projAggregate[side] = tie ? cmtTieBreakCode(e) : CMT_STAND_LEVEL;
        } else if (a == CMT_STAND_TIE_LOSS || a == CMT_STAND_LEVEL || a == CMT_STAND_TIE_WIN) {
            s->projAggregate[side] = 16;
        } else if (a == 26) {
            s->projAggregate[side] = 26;
        } else if (a == 1) {
            const int32_t diff = mode == 3 ? (gs + cs) - (go + co) : cs - co;
            s->projAggregate[side] = diff == -10 ? 2 : 1;
        } else {
            s->projAggregate[side] = a + 1;
        }
    }
    return 1;
}

int cmtStandingReset(CmtStanding* s, int mode, int rule) {
    if (mode != 1) return 1;
    for (int side = 0; side < 2; side++) {
        s->score[side] = s->aggregate[side] = s->projScore[side] = s->projAggregate[side] = CMT_STAND_LEVEL;
        s->noGoal[side] = 1;
        s->comebackCount[side] = 0;
    }
    s->equaliser = s->aggregateMark = s->comeback = s->aggregateComeback = CMT_STAND_NONE;
    s->levelCount = 0;
    const int16_t none[2] = {0, 0};
    // Updating with 0-0 brings the carried goals into the aggregate codes; the projection needs
    // those codes, so it comes second.
    cmtStandingUpdate(s, none, 0);
    cmtStandingProject(s, 0, rule, 1);
    return 1;
}

int cmtStandingNoGoalFlags(CmtStanding* s) {
    for (int side = 0; side < 2; side++) s->noGoal[side] = goalsOf(side) == 0 ? 1 : 0;
    return 1;
}

int cmtStandingCountLevel(CmtStanding* s) {
    // Level holds for both sides at once, so side 0 is enough.
    if (s->score[0] == CMT_STAND_LEVEL) s->levelCount++;
    return 1;
}

// Adds the goal for side itself, then doubles side 0's carried goals and side 1's goals of today.
uint8_t cmtStandingAwayLead(int rule, int side) {
    if (rule != kRuleTwoLegs && rule != kRuleCarried) return CMT_STAND_NONE;
    int32_t g[2] = {goalsOf(0), goalsOf(1)};
    g[side]++;
    const int32_t w[2] = {g[0] + 2 * carried(0), carried(1) + 2 * g[1]};
    return w[side] > w[1 - side] ? uint8_t(side) : CMT_STAND_NONE;
}

// Judges by the codes stored at the call; for code 10, cmtStandingAwayLead counts the extra goal.
int cmtStandingMarkGoal(CmtStanding* s, int side, int rule) {
    s->equaliser = s->score[side] == CMT_STAND_LEVEL ? uint8_t(side) : CMT_STAND_NONE;
    const uint32_t a = s->aggregate[side];
    if (a == CMT_STAND_TIE_LOSS || a == CMT_STAND_LEVEL) s->aggregateMark = uint8_t(side);
    else if (a == 10) s->aggregateMark = cmtStandingAwayLead(rule, side);
    else s->aggregateMark = CMT_STAND_NONE;
    return 1;
}

// A mark stays with its side until the other side is found level. CMT_STAND_NONE is 255 and so
// never matches side 0 or 1.
int cmtStandingMarkComeback(CmtStanding* s, int side) {
    const uint8_t other = uint8_t(1 - side);
    if (s->comeback == CMT_STAND_NONE && s->equaliser == side) {
        s->comeback = uint8_t(side);
        s->comebackCount[side]++;
    } else if (s->comeback == other && s->score[side] == CMT_STAND_LEVEL) {
        s->comeback = CMT_STAND_NONE;
    }
    if (s->aggregateComeback == CMT_STAND_NONE && s->aggregateMark == side) {
        s->aggregateComeback = uint8_t(side);
    } else if (s->aggregateComeback == other &&
               (s->aggregate[side] == CMT_STAND_TIE_LOSS || s->aggregate[side] == CMT_STAND_LEVEL)) {
        s->aggregateComeback = CMT_STAND_NONE;
    }
    return 1;
}

uint32_t cmtStandingGet(const CmtStanding* s, int side) { return side == 255 ? CMT_STAND_LEVEL : s->score[side & 1]; }
uint32_t cmtStandingGetAgg(const CmtStanding* s, int side) { return side == 255 ? CMT_STAND_LEVEL : s->aggregate[side & 1]; }
// No special case for 255 here or in cmtStandingGetAggNext: the mask turns it into side 1.
uint32_t cmtStandingGetNoGoal(const CmtStanding* s, int side) { return s->noGoal[side & 1]; }
uint32_t cmtStandingGetAggNext(const CmtStanding* s, int side) { return s->projAggregate[side & 1]; }
