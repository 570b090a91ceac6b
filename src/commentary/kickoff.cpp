// The kick-off watch and the watcher reset that follows a goal or a period.
#include "commentary/kickoff.h"
#include "commentary/scene.h"

#include "commentary/context.h"
#include "commentary/goalcall.h"
#include "commentary/phrasegroup.h"
#include "commentary/playlog.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "commentary/standing.h"
#include "commentary/lifecycle.h"
#include "commentary/matchview.h"
#include "commentary/services.h"
#include "commentary/timemarks.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"

namespace {
// cmtKickoffWatch tests each of these state bytes, both ends included; one that is set ends the
// watch without a kick-off call.
constexpr int kFirstReportByte = 15, kLastReportByte = 19;  // the period-end reports run
// The inclusive range that cmtKillEventPriorities removes. Its upper end also closes the range
// that cmtPhraseKickoff blocks, so changing it moves both.
constexpr int32_t kFirstEventPriority = 4, kLastEventPriority = 12;
constexpr int32_t kResetDelay = 2;
constexpr uint8_t kNoPerson = 255;
constexpr int kLocalSetUpSeen = 0;  // node 7: the kick-off's set-up has been seen
constexpr int32_t kCallPriority = 4;
constexpr int32_t kFirstBlockedPriority = 7;  // ordinary play phrases wait for the kick-off line
constexpr float kCallQuietSeconds = 4.0f;
constexpr int32_t kCallDoneDelay = 10;
}  // namespace

// The state byte goes up together with the node and comes down in cmtKickoffWatch once the
// kick-off has been found.
CmtNode* cmtKickoffWatchStart(void* const links[CMT_NODE_ARGS]) {
    cmtStateSet(CMT_STATE_KICKOFF, 1);
    CmtNode* n = cmtNodeCreate(CMT_NODE_KICKOFF_WATCH, cmtKickoffWatch, CMT_KICKOFF_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

// Works as a two-step detector. While the stage is in play and the situation is still the
// kick-off, it only notes that in local 0 and answers 0. On a later step, when that pair no longer
// holds, it answers 1 if the note is there and play is running. Without the note, play that is
// merely running does not count as a kick-off.
int cmtKickoffSeen(CmtNode* node) {
    const uint8_t situation = mtGetSeqState(SEQ_1_SITUATION);
    if (mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && situation == SIT_0_KICKOFF) {
        cmtNodeSetLocal(node, kLocalSetUpSeen, 1);
        return 0;
    }
    return cmtNodeGetLocal(node, kLocalSetUpSeen) && cmtMvInPlay() ? 1 : 0;
}

// Stepped until a kick-off is found. It then records the side that took it, renews the in-play
// watchers and hands over to one of two call nodes before finishing. The goal, play log and marks
// links may each be null; the work that needs them is then left out.
uint32_t cmtKickoffWatch(CmtNode* node) {
    auto* goal = static_cast<CmtGoalRecord*>(node->args[CMT_KICKOFF_LINK_GOAL]);
    cmtScenePickCreate(node);
    for (int b = kFirstReportByte; b <= kLastReportByte; b++)
        if (cmtStateGet(b)) {
            // Cleared here too, so that a later kick-off is not announced as the one following
            // this goal.
            if (goal) goal->called = 0;
            return cmtNodeFinish(node);
        }
    // The log's kick-off event, or, where the match logs none, play resuming
    // from the kick-off's set-up.
    const auto* log = static_cast<const CmtPlayLog*>(node->args[CMT_KICKOFF_LINK_PLAYLOG]);
    // The log counts only while its newest event is both new and a kick-off; an older kick-off
    // still standing as newest does not end the wait.
    const bool logged = log && log->newEvent && log->newestKind == CMT_EV_KICKOFF;
    if (!cmtKickoffSeen(node) && !logged) return 1;
    cmtStateSet(CMT_STATE_KICKOFF, 0);
    const int taker = cmtMvLastToucher(0);
    // With no known toucher the side falls back to 0. That fallback still goes into the play log,
    // but the time mark below is skipped, so no period mark is made for a guessed side.
    const int side = taker != kNoPerson ? cmtMvSide(taker) : 0;
    if (auto* log = static_cast<CmtPlayLog*>(node->args[CMT_KICKOFF_LINK_PLAYLOG])) log->kickoffSide = uint8_t(side);
    auto* marks = static_cast<CmtTimeMarks*>(node->args[CMT_KICKOFF_LINK_MARKS]);
    if (marks && taker != kNoPerson) cmtTimeMarkPeriod(marks, side);
    // Finishes the in-play watchers left from before and creates a fresh set, so repeated
    // kick-offs do not stack duplicates.
    cmtCreatePlayWatchers();
    node->locals[3] = 0;
    // Has to be read before the flag is cleared below. It chooses group 50 after a called goal and
    // group 49 otherwise; the call node cannot work this out later, as the flag is gone by the
    // time it runs.
    const bool afterGoal = goal && goal->called;
    CmtNode* call = afterGoal ? cmtNodeCreate(CMT_NODE_KICKOFF_AFTER_GOAL, cmtPhraseKickoffAfterGoal, kCallPriority)
                              : cmtNodeCreate(CMT_NODE_KICKOFF_CALL, cmtPhraseKickoff, kCallPriority);
    cmtNodeCopyArgs(call, node);
    if (goal) goal->called = 0;
    return cmtNodeFinish(node);
}

namespace {
const CmtMatchContext* contextOf(const CmtNode* n) {
    return static_cast<const CmtMatchContext*>(n->args[CMT_KICKOFF_LINK_CONTEXT]);
}
const CmtStanding* standingOf(const CmtNode* n) {
    return static_cast<const CmtStanding*>(n->args[CMT_KICKOFF_LINK_STANDING]);
}
const CmtGoalRecord* goalOf(const CmtNode* n) {
    return static_cast<const CmtGoalRecord*>(n->args[CMT_KICKOFF_LINK_GOAL]);
}
// Without a standing record both sides read as level, so the condition bits can be worked out with
// no null test at each use.
uint32_t standOf(const CmtNode* n, int side) {
    return standingOf(n) ? cmtStandingGet(standingOf(n), side) : CMT_STAND_LEVEL;
}
uint32_t aggOf(const CmtNode* n, int side) {
    return standingOf(n) ? cmtStandingGetAgg(standingOf(n), side) : CMT_STAND_LEVEL;
}
// Answers false without a standing record, which means that bits written as its negation, such as
// 83, come out set in that case.
bool noGoalOf(const CmtNode* n, int side) { return standingOf(n) && cmtStandingGetNoGoal(standingOf(n), side); }
const CmtTimeMarks* marksOf(const CmtNode* n) {
    return static_cast<const CmtTimeMarks*>(n->args[CMT_KICKOFF_LINK_MARKS]);
}
uint32_t inPlayTicks(const CmtNode* n) { return marksOf(n) ? marksOf(n)->ticksInPlay : 0; }

// Side 0 has outfield persons 2..11 and side 1 has 13..22. The person just before each range
// completes the side's eleven, which is why cmtSideHasThreeForwards starts one lower.
constexpr int kOutfieldFirst[2] = {2, 13}, kOutfield = 10, kSidePersons = 11;
constexpr int kLineDefence = 1, kLineMidfield = 2, kLineAttack = 3;
constexpr uint32_t kThreeForwardsTeam = 53, kThreeForwardsPlayer = 1222;
// (defence, midfield) counts to a formation code: rows by defenders, the
// midfield count of each row's first code and the row's codes.
struct FormationRow {
    // A row covers midfield counts from firstMidfield up to firstMidfield + codes - 1, and the
    // formation codes rise by one with each extra midfielder.
    int defence, firstMidfield, codes;
    uint32_t firstCode;
};
// Three defenders with 3..6 midfielders give codes 1..4, four with 2..5 give 5..8, and five with
// 2..4 give 9..11. A new row must not reuse these codes, since the condition bits are chosen by
// them.
constexpr FormationRow kFormations[] = {{3, 3, 4, 1}, {4, 2, 4, 5}, {5, 2, 3, 9}};
// The same code that three defenders and three midfielders give, so a caller cannot tell the two
// shapes apart by code alone.
constexpr uint32_t kTwoAtTheBack = 1;
// Bits 58..66 (and again 67..75) by formation code.
constexpr uint32_t kFormationBitCodes[] = {2, 3, 4, 6, 7, 8, 11, 10, 9};
// A code's place in the table above is its offset from both bases: code 2 gives bits 58 and 67,
// code 9 gives 66 and 75. Codes 1 and 5 are not in the table and set neither range.
constexpr uint32_t kFormationBits = 58, kFormationBitsAgain = 67;
const CmtPlayLog* logOf(const CmtNode* n) { return static_cast<const CmtPlayLog*>(n->args[CMT_KICKOFF_LINK_PLAYLOG]); }
constexpr uint32_t kEarlyClockWord = 361;
constexpr float kRecentSeconds = 60.0f;
constexpr int kNoRecord = 255, kCameOnMinutes = 10;
// Bits 182.. and again 218.. by the picked side's aggregate code.
constexpr uint32_t kPickAggs[] = {15, 13, 11, 16, 17, 18, 19, 10, 9, 8, 7};
// Runs parallel to kPickAggs and kPickAggBitsAgain, so the three lists must keep the same length
// and order. Aggregate code 15 gives bits 182 and 218, code 7 gives 214 and 250; codes 12 and 14
// have no entry.
constexpr uint32_t kPickAggBits[] = {182, 185, 188, 192, 195, 198, 201, 205, 208, 211, 214};
constexpr uint32_t kPickAggBitsAgain[] = {218, 221, 224, 228, 231, 234, 237, 241, 244, 247, 250};
// No record of the commentary keeps a side's earlier formation, so none is noted.
constexpr uint32_t kNotedFormation = 0;
}  // namespace

// Counts the side's ten outfield persons by line, then looks up a code from defence and midfield
// alone. Four defenders and four midfielders give 5 + (4 - 2) = 7, however the other two are
// placed. The counts are filled in even when no code fits and 0 is returned; counts may be null.
uint32_t cmtLineCount(int side, int counts[4]) {
    int n[4] = {};
    for (int i = 0; i < kOutfield; i++) {
        const int line = cmtMvLine(kOutfieldFirst[side & 1] + i);
        // A person whose line is outside 0..3 is left out, which keeps the index inside n and lets
        // the total fall below ten.
        if (line >= 0 && line <= kLineAttack) n[line]++;
    }
    if (counts)
        for (int i = 0; i < 4; i++) counts[i] = n[i];
    const int d = n[kLineDefence], m = n[kLineMidfield];
    if (d == 2) return kTwoAtTheBack;
    for (const FormationRow& r : kFormations)
        if (d == r.defence && m >= r.firstMidfield && m < r.firstMidfield + r.codes)
            return r.firstCode + uint32_t(m - r.firstMidfield);
    return 0;
}

// Looks at the whole eleven, persons 1..11 or 12..22. Exactly three forwards are needed, so four
// do not qualify, but the one listed player is enough whatever the count.
int cmtSideHasThreeForwards(int side) {
    if (cmtMvTeamId(side) != kThreeForwardsTeam) return 0;
    int forwards = 0;
    bool star = false;
    for (int i = 0; i < kSidePersons; i++) {
        const int p = kOutfieldFirst[side & 1] - 1 + i;
        forwards += cmtMvLine(p) == kLineAttack;
        star = star || cmtMvPersonStat(p) == kThreeForwardsPlayer;
    }
    return forwards == 3 || star ? 1 : 0;
}

// Describes the kick-off from the viewpoint of one picked side, which is also left in the speech
// bank as the subject. The caller must have initialised the set for CMT_BITS_KICKOFF bits. Bits
// inside the context and goal blocks are not written when that record is missing and keep their
// initial value.
void cmtKickoffBits(const CmtNode* node, CmtVariantSet* set) {
    const int period = cmtMvPeriod();
    int pick = 0;
    cmtPickSide(&pick, 2);
    cmtBank.subjectSide = pick;
    const CmtMatchContext* c = contextOf(node);
    const CmtGoalRecord* g = goalOf(node);
    const uint32_t code = c ? c->sideStatus[pick & 1] : 14;
    const uint32_t kind = c ? c->kind : 0;
    auto put = [&](uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); };
    put(2, period == 0);
    put(22, period == 1);
    put(25, period == 2);
    put(29, period == 3);
    put(3, kind == 6);
    put(12, kind == 12 || kind == 10);
    put(4, code == 12);
    put(5, code == 3);
    put(10, code == 13);
    put(23, code == 6);
    put(6, c && c->leg > 30 && code == 5);
    put(7, code == 1 || code == 2);
    put(8, code == 1);
    put(9, code == 2);
    if (c) {
        put(13, c->stage == 3);
        put(14, c->stage == 4);
        put(15, c->stage == 5);
        put(17, c->compId == 40 && code == 12);
        put(18, c->compId == 41 && code == 12);
        put(26, c->extraRule == 1);
        put(27, c->extraRule == 2);
        put(139, c->kind1Count == 20);
        put(32, code == 5 || code == 3);
        const uint32_t o = c->sideStatus[(pick ^ 1) & 1];
        put(34, (code == 5 || code == 3) && (o == 5 || o == 3));
        put(36, c->lastLeg[pick & 1] == 1);
        put(37, c->lastLeg[pick & 1] == 2);
        put(35, c->lastLeg[pick & 1] == 1 || c->lastLeg[pick & 1] == 2);
    }
    put(16, cmtMvIsMode14());
    // The random draw is made only when the option byte is set, so that byte also affects how many
    // random numbers are used up.
    put(20, cmtMvSpeechOptionByte() && cmtRand(2) != 0);
    put(31, period == 0);
    put(33, code == 5 || code == 3);
    // One draw feeds both bits, so exactly one of 40 and 44 is set. Two separate draws could set
    // both or neither.
    const uint32_t draw = cmtRand(2);
    put(40, draw == 0);
    put(44, draw == 1);
    int lines[4] = {};
    const uint32_t formation = cmtLineCount(pick, lines);
    put(41, lines[3] == 1);
    put(42, lines[3] == 2);
    put(43, lines[3] == 3);
    put(45, lines[1] == 3);
    put(48, lines[1] == 4);
    put(49, lines[1] == 5);
    put(46, cmtSideHasThreeForwards(pick));
    put(51, draw == 1 && kNotedFormation >= 2 && kNotedFormation <= 4 && formation >= 9 && formation <= 11);
    // With kNotedFormation at 0, bit 54 is set for each shape that has a code and bit 55 for a
    // shape without one.
    put(54, kNotedFormation != formation);
    put(55, kNotedFormation == formation);
    for (uint32_t i = 0; i < sizeof kFormationBitCodes / sizeof kFormationBitCodes[0]; i++) {
        put(kFormationBits + i, formation == kFormationBitCodes[i]);
        put(kFormationBitsAgain + i, formation == kFormationBitCodes[i]);
    }
    put(53, true);
    put(56, true);
    put(78, true);
    put(80, period == 1);
    put(81, standOf(node, pick) == CMT_STAND_LEVEL);
    put(82, noGoalOf(node, pick));
    put(83, !noGoalOf(node, pick));
    put(84, cmtMvIsMode14());
    int share[2] = {};
    cmtMvPlayerEventPair(&share[0], &share[1]);
    // Strictly greater, so equal shares leave the bit clear.
    put(93, share[pick & 1] > share[(pick ^ 1) & 1]);
    if (g) {
        put(85, g->side == pick);
        put(86, g->side != pick);
        put(123, period == 2 && g->ownGoal == 0);
        // 0xFF stands for no usable minute, and a side outside 0..1 is given it instead of being
        // used as an index. Minute 70 sets bit 124; 69 and 0xFF both set 148.
        const uint8_t minute = g->side < 2 ? g->minutes[g->side][0] : 0xFF;
        put(124, minute != 0xFF && minute >= 70);
        put(148, !(minute != 0xFF && minute >= 70));
        // These two are not opposites. When just one side has an own goal, bits 87 and 88 both
        // stay clear while 138 is set.
        const bool noOwn = g->ownGoalScored[0] == 0 && g->ownGoalScored[1] == 0;
        const bool bothOwn = g->ownGoalScored[0] != 0 && g->ownGoalScored[1] != 0;
        put(87, noOwn);
        put(88, bothOwn);
        put(137, noOwn);
        put(138, !noOwn);
        const bool none = noGoalOf(node, 0) && noGoalOf(node, 1);
        put(135, none);
        put(136, !none);
        put(146, noOwn && !none);
        put(147, !noOwn && !none);
    }
    put(134, period == 3);
}

// Requests the line and then stays alive instead of finishing, because cmtKickoffCallDone has work
// to do once the speech is over. The five 32-bit words give 160 bits, enough for the 149 in use.
uint32_t cmtPhraseKickoff(CmtNode* node) {
    uint32_t words[5] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_KICKOFF, words);
    cmtKickoffBits(node, &set);
    cmtRequestGroup(CMT_GROUP_KICKOFF, &set);
    cmtNodeSetNext(node, cmtKickoffCallDone);
    cmtNodeDelay(node, kCallDoneDelay);
    // The blocked range starts above this node's own priority of 4. The four seconds are passed
    // through cmtMatchLenScaled, so they are not a fixed real time.
    for (int32_t p = kFirstBlockedPriority; p <= kLastEventPriority; p++)
        cmtBlockPriority(p, cmtMatchLenScaled(kCallQuietSeconds));
    return 1;
}

// Keeps waiting while anything is being spoken, so the expectation record is marked pending only
// after the kick-off line has ended.
uint32_t cmtKickoffCallDone(CmtNode* node) {
    if (cmtIsSpeaking()) return 0;
    if (auto* expect = static_cast<CmtExpectation*>(node->args[CMT_KICKOFF_LINK_EXPECT])) expect->pending = 1;
    return cmtNodeFinish(node);
}

// Tells the score situation from several viewpoints: the scorer, the sides cmtPickSide returns for
// 0 and 1, and the side it returns for 2. Several bits share one condition on purpose of their
// position, so a changed rule has to be changed at each of its bits.
void cmtKickoffAfterGoalBits(const CmtNode* node, CmtVariantSet* set) {
    const CmtGoalRecord* g = goalOf(node);
    const CmtMatchContext* c = contextOf(node);
    const CmtStanding* st = standingOf(node);
    const int conceded = cmtMvSide(cmtMvLastToucher(0)) ^ 1;
    cmtVarSetSide(set, conceded, cmtMvFavourMode());
    // A missing goal record, or a side outside 0..1, is treated as side 0, so scorer can be used
    // as an index.
    const int scorer = g && g->side < 2 ? g->side : 0;
    const uint32_t agg = aggOf(node, scorer);
    const int32_t total = cmtMvScoreOf(0) + cmtMvScoreOf(1);
    const int period = cmtMvPeriod();
    const int32_t minute = cmtMvMatchMinute();
    int leader = 0, trailer = 0, pick = 0;
    cmtPickSide(&leader, 0);
    cmtPickSide(&trailer, 1);
    cmtPickSide(&pick, 2);
    const uint32_t leaderAgg = aggOf(node, leader), pickAgg = aggOf(node, pick);
    const uint8_t comeback = st ? st->aggregateComeback : CMT_STAND_NONE;
    const uint32_t kind = c ? c->kind : 0;
    const uint32_t extraRule = c ? c->extraRule : 0;
    const uint8_t lastMinute = g && g->side < 2 ? g->minutes[g->side][0] : 0xFF;
    auto put = [&](uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); };
    // Scorer: the carried goals and the aggregate.
    const int32_t bonus0 = cmtMvSideBonus(0), bonus1 = cmtMvSideBonus(1);
    const int32_t own = scorer ? bonus1 : bonus0, other = scorer ? bonus0 : bonus1;
    // 1 means the scorer's side carries more, 2 less, 3 the same. With bonuses of 2 and 1 and side
    // 1 scoring, own is 1 and other is 2, so carried is 2 and bits 6 and 10 are set.
    const int carried = own > other ? 1 : other > own ? 2 : 3;
    put(2, bonus0 > bonus1 && kind == CMT_CTX_TIE_CARRIED &&
               ((agg > 13 && bonus0 == bonus1) || agg == 15 || agg == 11));
    put(4, scorer == 1);
    put(8, scorer == 0);
    for (int r = 1; r <= 3; r++) {
        put(uint32_t(4 + r), carried == r);
        put(uint32_t(8 + r), carried == r);
    }
    put(13, agg == 15 || agg == 11);
    put(16, agg == 15 || agg == 11);
    put(21, agg == 15 || agg == 11);
    put(18, agg > 13);
    put(22, agg > 13);
    put(19, agg < 13);
    put(23, agg < 13);
    put(20, agg == 13);
    // Timing.
    const bool stopped = cmtMvClockStart() == 0;
    put(24, g && g->ownGoal == 0 &&
                ((aggOf(node, trailer) == 10 && trailer == scorer) || (leaderAgg == 16 && leader == scorer)));
    // Splits the stopped case in two: a clock word of 360 sets bit 25 and 361 sets bit 28. With
    // the clock start nonzero neither is set.
    const bool early = stopped && cmtMvClockWord() < kEarlyClockWord;
    put(25, early);
    put(28, stopped && !early);
    // Own goals, the goal's context and the standing.
    if (g) {
        put(31, g->ownGoal);
        put(32, g->ownGoalRun[0] != 0 && g->ownGoalRun[1] != 0);
        put(33, g->ownGoalRun[scorer ^ 1] > 1);
        put(109, g->extraLeadGoals == 1);
        put(112, g->extraLeadGoals >= 2);
        const int kickoffSide = logOf(node) ? logOf(node)->kickoffSide : 0;
        // kickoffSide is what cmtKickoffWatch stored just before it created this node. Without
        // time marks the goal is never called quick.
        const bool quick = marksOf(node) && cmtTimeMarkInterval(marksOf(node), CMT_MARK_KICKOFF, kickoffSide) <
                                                cmtMatchLenScaled(kRecentSeconds);
        put(170, quick && !(g->assist >= 1 && g->assist <= 3) && g->finish != 8 && g->finish != 10 && g->ownGoal == 0);
    }
    put(39, total == 1 && agg >= 15 && cmtRecKind11or12Code5(c));
    put(41, period == 0 && total == 1);
    const uint32_t inPlay = inPlayTicks(node);
    put(100, int64_t(inPlay) < cmtMatchLenScaled(kRecentSeconds));
    // Minutes 0, 45 and 90 all pass the remainder test, and the 0xFF marker is ruled out first.
    put(172, lastMinute != 0xFF && lastMinute % 45 == 0 && cmtMvClockRunning());
    put(101, total == 1);
    put(48, standOf(node, trailer) < 12);
    put(49, total == 2 && standOf(node, scorer) == 17);
    // Sides.
    put(63, stopped);
    put(64, total == 1);
    // This trio and the next are opposites, so exactly one of them is set, with 14 falling in this
    // one.
    for (uint32_t b : {65u, 66u, 73u}) put(b, leaderAgg >= 14);
    for (uint32_t b : {67u, 68u, 74u}) put(b, leaderAgg < 14);
    put(69, agg == 13);
    put(72, agg == 17);
    // Period.
    put(75, period == 1);
    const uint32_t periodStart = marksOf(node) ? cmtTimeMarkPeriodStart(marksOf(node), period) : 0;
    // Both tick counts are widened to signed 64 bits first; an unsigned difference would wrap to a
    // huge value if the start were later than now.
    put(76, int64_t(inPlay) - int64_t(periodStart) < cmtMatchLenScaled(kRecentSeconds));
    put(77, total == 1);
    const bool comebackOnAgg = (agg == 16 || agg == 15) && comeback == scorer;
    put(82, comebackOnAgg);
    put(85, agg == 17);
    // The winner.
    put(88, minute >= 80);
    put(89, comebackOnAgg);
    put(92, total == 1);
    put(98, scorer == leader);
    put(99, scorer != leader);
    put(95, agg == 13);
    put(104, agg == 17);
    // Extra time.
    put(107, period >= 2 && extraRule == 2);
    put(108, agg == 16);
    put(115, agg == 13);
    // Early in the match, a scorer who came on, and after the goal.
    put(56, minute >= 35);
    put(58, cmtMvTeamEvents(conceded, 0) == 0);
    if (g) {
        const int p = g->scorer;
        const int on = cmtMvPersonCount1(p);
        // 0 and 255 both mean there is no minute to compare. Someone on since minute 60 still
        // counts at 69 but not at 70.
        const bool cameOn = on != 0 && on != kNoRecord && minute - on < kCameOnMinutes;
        const bool repeat = cameOn && g->scorerCodes[0] == cmtMvPersonStat(p);
        put(116, repeat);
        // Names the person for the phrase only when bit 116 is set; otherwise the bank keeps what
        // it had.
        if (repeat) cmtBank.phrasePerson = uint8_t(p);
    }
    put(120, total == 1);
    put(130, agg == 13);
    // The aggregate.
    put(137, agg > 14);
    put(138, agg == 16);
    put(139, agg == 16);
    put(140, agg == 16 && comeback == scorer);
    put(141, agg == 17 && total == 2);
    put(147, agg == 17);
    put(148, agg == 18);
    put(154, agg == 19);
    put(160, agg > 19);
    put(165, agg < 12);
    put(167, agg == 10);
    put(168, agg < 8);
    put(169, true);
    // The minute, by the picked side.
    put(173, minute >= 45 && minute < 81);
    put(174, minute >= 45 && minute < 81);
    put(175, total == 1);
    put(180, kind == CMT_CTX_TIE_CARRIED);
    for (uint32_t b : {181u, 191u, 204u, 271u, 279u}) put(b, scorer == pick);
    for (uint32_t b : {217u, 227u, 240u, 275u, 283u}) put(b, scorer != pick);
    // Both ranges are filled alike whoever scored; the two groups of bits above tell whether the
    // picked side was the scorer.
    for (uint32_t i = 0; i < sizeof kPickAggBits / sizeof kPickAggBits[0]; i++) {
        put(kPickAggBits[i], pickAgg == kPickAggs[i]);
        put(kPickAggBitsAgain[i], pickAgg == kPickAggs[i]);
    }
    put(253, extraRule == 2 && period > 1 && pickAgg == 17);
    put(256, extraRule == 2 && period > 1 && pickAgg == 16);
    put(262, comeback == pick && (pickAgg == 16 || pickAgg == 15));
    // The none marker also differs from pick, so it has to be excluded explicitly or a match
    // without a comeback would pass.
    put(266, comeback != CMT_STAND_NONE && comeback != pick && (pickAgg == 10 || pickAgg == 11));
    put(270, pickAgg == 17);
    put(278, pickAgg == 18);
}

uint32_t cmtPhraseKickoffAfterGoal(CmtNode* node) {
    // Nine 32-bit words hold exactly the 288 bits of this group, so a further bit needs a tenth
    // word.
    uint32_t words[9] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_KICKOFF_AFTER_GOAL, words);
    cmtKickoffAfterGoalBits(node, &set);
    cmtRequestGroup(CMT_GROUP_KICKOFF_AFTER_GOAL, &set);
    return cmtNodeFinish(node);
}

// The kind travels in local 0, where cmtWatcherResetStep picks it up after the delay.
CmtNode* cmtQueueWatcherReset(int32_t priority, void* record, uint32_t kind) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_WATCH_RESET, cmtWatcherResetStep, priority);
    cmtNodeSetArg(n, record, 0);
    cmtNodeDelay(n, kResetDelay);
    cmtNodeSetLocal(n, 0, kind);
    return n;
}

// Waits as long as play is running. The blocks and pending event nodes go before the records are
// reset, so those nodes do not step again on records that have just been emptied.
uint32_t cmtWatcherResetStep(CmtNode* node) {
    if (cmtMvInPlay()) return 1;
    cmtBlockClear();
    cmtKillEventPriorities();
    cmtWatchersReset(cmtNodeGetLocal(node, 0));
    return cmtNodeFinish(node);
}

// A node meant to survive a reset needs a priority outside 4..12, as the watchers at priority 3
// have.
int cmtKillEventPriorities() {
    for (int32_t p = kFirstEventPriority; p <= kLastEventPriority; p++) cmtNodeKillPriority(p);
    return 1;
}

// Resets just the play log, time marks, expectation and shot records; the goal, standing and
// context records keep their contents.
int cmtWatchersReset(uint32_t kind) {
    cmtPlayLogReset(&CmtWork.playLog, kind);
    cmtTimeMarksReset(&CmtWork.marks, int(kind));
    cmtExpectReset(&CmtWork.expect, int(kind));
    cmtShotRecordReset(&CmtWork.shot, int(kind));
    return 1;
}
