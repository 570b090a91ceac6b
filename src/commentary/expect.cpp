// The expectation record, its watcher node 11 and the expectation phrase.
#include "commentary/expect.h"

#include <cmath>

#include "commentary/goalcall.h"
#include "commentary/passes.h"
#include "commentary/phrasegroup.h"
#include "commentary/standing.h"
#include "commentary/timemarks.h"

namespace {

constexpr float kOwnHalfX = 1280.0f;   // the ball still in the first side's half
constexpr float kDeepX = -6732.5f;     // deep in the own third
constexpr float kForwardX = 3840.0f;   // side 1's possession has left its own half
constexpr float kLaneZ = 2344.0f;
constexpr uint32_t kNoPerson = 255;
// Tried in this order by cmtPhraseExpectation. The index also picks the gate bit and the spoken
// flag, so a group moved here must be moved in all three.
constexpr uint32_t kGroups[CMT_EXPECT_GROUPS] = {20, 115, 116, 117, 118};
constexpr int kGateBits[CMT_EXPECT_GROUPS] = {34, 8, 15, 37, -1};  // -1: no gate

// The links sit in a fixed order: record, play log, time marks, standing. startPhrase copies them
// to the phrase node, so these getters work on both nodes.
CmtExpectation* recOf(const CmtNode* n) { return static_cast<CmtExpectation*>(n->args[0]); }
const CmtPlayLog* logOf(const CmtNode* n) { return static_cast<const CmtPlayLog*>(n->args[1]); }
CmtTimeMarks* marksOf(const CmtNode* n) { return static_cast<CmtTimeMarks*>(n->args[2]); }
const CmtStanding* standingOf(const CmtNode* n) { return static_cast<const CmtStanding*>(n->args[3]); }
// Without time marks the clock reads 0, so limits measured against it do not run out.
uint32_t inPlay(const CmtNode* n) { return marksOf(n) ? marksOf(n)->ticksInPlay : 0; }
int32_t L(float seconds) { return cmtMatchLenScaled(seconds); }
// Compared in 64 bits, since the ticks are unsigned and the scaled length is signed.
bool after(uint32_t t, float seconds) { return int64_t(t) >= int64_t(L(seconds)); }
float ballX() {
    float b[3];
    cmtMvBallPos(b);
    return b[0];
}
int toucher() { return cmtMvLastToucher(0); }
int toucherSide() { return cmtSideOf(toucher()); }
// Tied to a new log event, so that one pass is not judged again on later polls.
bool newPass(const CmtPlayLog* log) { return cmtLogNewEvent(log) && cmtLatest(log).kind == CMT_EV_PASS; }

}  // namespace

// Kind 1 starts the record afresh with the opening polls. Kind 2 forgets which groups were spoken
// and disarms the restart poll, but leaves the opening state alone. Kind 3 arms the restart poll
// with its two steps. Other kinds change nothing.
int cmtExpectReset(CmtExpectation* r, int kind) {
    if (kind == 1) {
        *r = CmtExpectation{};
        r->poll[0] = cmtExpectOpening;
        r->poll[1] = cmtExpectRestartSeen;
        r->poll[4] = cmtExpectChance80;
        r->earlyOwnHalf = r->earlyPossession = 1;
        r->deepStep = cmtExpectDeepStart;
        r->longBallStep = cmtExpectLongBallStart;
        r->oppStep = cmtExpectOppStart;
    } else if (kind == 2) {
        for (uint8_t& s : r->spoken) s = 0;
        r->poll[3] = nullptr;
        r->afterGoal = 0;
        r->afterGoalStep = r->otherSideStep = nullptr;
        r->otherSide = r->afterRestart = 0;
    } else if (kind == 3) {
        r->afterGoal = r->otherSide = 0;
        r->poll[3] = cmtExpectAfterRestart;
        r->otherSideStep = cmtExpectOtherSideStart;
        r->afterGoalStep = cmtExpectAfterGoalStart;
        r->afterRestart = 1;
    }
    return 1;
}

CmtNode* cmtCreateExpectWatcher(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_EXPECT_WATCH, cmtExpectWatch, CMT_EXPECT_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

namespace {
// The phrase gets a node of its own with the same links, so the watcher can carry on.
CmtNode* startPhrase(CmtNode* node) {
    CmtNode* p = cmtNodeCreate(CMT_NODE_PHRASE_EXPECT, cmtPhraseExpectation, CMT_EXPECT_PRIORITY);
    cmtNodeCopyArgs(p, node);
    return p;
}
}  // namespace

// Runs the polls, then looks for a moment to speak: a new pass of detail 1 or 5, or a run or touch
// straight after one. If the record is pending the phrase starts at once, otherwise cmtExpectWait
// takes over.
uint32_t cmtExpectWatch(CmtNode* node) {
    CmtExpectation* r = recOf(node);
    const CmtPlayLog* log = logOf(node);
    if (!r || !log) return 0;
    int any = 0;
    // Each installed poll must be called even after one has answered 1, because the polls also
    // keep the flags and time limits up to date. The pointer is copied first, so a poll may clear
    // its own entry while it runs.
    for (CmtExpectPoll p : r->poll)
        if (p) any |= p(node);
    if (!any || !cmtLogNewEvent(log)) return 0;
    const CmtBallEvent &e = cmtLatest(log), &prev = cmtPrevious(log);
    uint32_t d = 0;
    if (e.kind == CMT_EV_PASS) d = e.detail;
    else if ((e.kind == CMT_EV_RUN || e.kind == CMT_EV_TOUCH) && prev.kind == CMT_EV_PASS) d = prev.detail;
    else return 0;
    if (d != 1 && d != 5) return 0;
    if (r->pending) {
        startPhrase(node);
        return 1;
    }
    cmtNodeSetNext(node, cmtExpectWait);
    return 1;
}

// Holds the chosen moment until the record is pending, starts the phrase and goes back to
// watching. The polls are not called from here.
uint32_t cmtExpectWait(CmtNode* node) {
    const CmtExpectation* r = recOf(node);
    if (!r || !r->pending) return 0;
    startPhrase(node);
    cmtNodeSetNext(node, cmtExpectWatch);
    return 1;
}

int cmtExpectOpening(CmtNode* node) {
    CmtExpectation* r = recOf(node);
    const uint32_t t = inPlay(node);
    const int u = toucher();
    // The flag starts at 1 and can only be lost: by the ball passing kOwnHalfX or by a toucher
    // numbered 12 or higher. 255, nobody, does not end it.
    if (!(ballX() <= kOwnHalfX && (u < 12 || u == int(kNoPerson)))) r->earlyOwnHalf = 0;
    // Each step pointer is a small state machine: the step makes its test and may store its
    // successor, or null when it is done. The return values are not used here.
    if (r->deepStep) r->deepStep(r, node);
    if (r->longBallStep) r->longBallStep(r, node);
    if (r->oppStep) r->oppStep(r, node);
    if (after(t, 25.0f)) r->earlyOwnHalf = 0;
    // Lost for good once side 1 touches the ball, ten scaled seconds have gone or the ball is out
    // of play.
    if (!(toucherSide() != 1 && !after(t, 10.0f) && cmtMvInPlay())) r->earlyPossession = 0;
    if (after(t, 30.0f)) {
        r->poll[0] = nullptr;
        return 0;
    }
    return 1;
}

int cmtExpectRestartSeen(CmtNode* node) {
    CmtExpectation* r = recOf(node);
    if (!cmtStateGet(CMT_STATE_RESTART)) return 0;
    // Removes itself, so it answers 1 just once; restartFlag stays set until a reset of kind 1.
    r->poll[1] = nullptr;
    r->restartFlag = 1;
    return 1;
}

// Stays installed after the other polls have ended, so the watcher still gets past its first test
// about four times in five.
int cmtExpectChance80(CmtNode*) { return cmtRandPercent(80); }

int cmtExpectToucherInAttackMid(CmtExpectation* r) {
    const int u = toucher();
    r->inAttackMid = u != int(kNoPerson) && cmtPosInAttackMid(cmtMvPosX(u), cmtMvPosZ(u)) ? 1 : 0;
    return int(r->inAttackMid);
}

int cmtExpectAfterRestart(CmtNode* node) {
    CmtExpectation* r = recOf(node);
    cmtExpectToucherInAttackMid(r);
    if (r->afterGoalStep) r->afterGoalStep(r, node);
    if (r->otherSideStep) r->otherSideStep(r, node);
    const CmtTimeMarks* m = marksOf(node);
    const CmtPlayLog* log = logOf(node);
    uint32_t kickoff = CMT_MARK_NEVER;
    if (m && log) cmtTimeMarkGet(m, CMT_MARK_KICKOFF, log->kickoffSide, &kickoff);
    // Runs until 20 scaled seconds after the kick-off mark of the side that kicked off. As long as
    // that mark is not set there is no limit. The sum is made in 64 bits so it cannot wrap.
    if (kickoff != CMT_MARK_NEVER && int64_t(inPlay(node)) > int64_t(L(20.0f)) + kickoff) {
        r->otherSideStep = r->afterGoalStep = nullptr;
        r->afterRestart = r->afterGoal = 0;
        r->poll[3] = nullptr;
        return 0;
    }
    return 1;
}

int cmtExpectDeepStart(CmtExpectation* r, CmtNode* node) {
    const int u = toucher();
    if (after(inPlay(node), 5.0f) || cmtSideOf(u) == 1 || ballX() >= kOwnHalfX) {
        r->deepHold = 0;
        r->deepStep = nullptr;
        return 0;
    }
    const int line = cmtMvLine(u);
    // Only the step changes here; deepHold is set by cmtExpectDeepHold on the next poll, if the
    // ball is deep enough by then.
    if (line == 0 || line == 1) r->deepStep = cmtExpectDeepHold;
    return 1;
}

int cmtExpectDeepHold(CmtExpectation* r, CmtNode* node) {
    const int u = toucher();
    const int line = cmtMvLine(u);
    // The first poll that fails any of these tests ends the sequence, and a later return to deep
    // play does not restart it.
    if (!after(inPlay(node), 25.0f) && cmtSideOf(u) != 1 && ballX() < kDeepX && (line == 0 || line == 1)) {
        r->deepHold = 1;
        return 1;
    }
    r->deepHold = 0;
    r->deepStep = nullptr;
    return 0;
}

int cmtExpectLongBallStart(CmtExpectation* r, CmtNode* node) {
    const CmtPlayLog* log = logOf(node);
    if (after(inPlay(node), 5.0f) || ballX() >= kOwnHalfX) {
        r->longBallStep = cmtExpectLongBallEnd;
        return 0;
    }
    if (newPass(log) && cmtLatest(log).detail == 5) {
        const int sector = cmtDirectionSector(cmtLatest(log).direction);
        // Only the first new pass of detail 5 is judged. If it qualifies, the flag lasts until the
        // next poll, when cmtExpectLongBallEnd clears it.
        if ((sector == 0 || sector == 1 || sector == 5) && cmtMvKickPointX() > kDeepX) r->earlyLongBall = 1;
        r->longBallStep = cmtExpectLongBallEnd;
    }
    return 1;
}

int cmtExpectLongBallEnd(CmtExpectation* r, CmtNode*) {
    r->earlyLongBall = 0;
    r->longBallStep = nullptr;
    return 0;
}

int cmtExpectOppStart(CmtExpectation* r, CmtNode* node) {
    if (toucherSide() != 1) return 0;
    CmtBallEvent e;
    if (!cmtMvNthDistinctEvent(1, &e)) return 0;
    const float x = cmtMvPosX(e.person);
    // Already too far forward, so the sequence is given up instead of waiting for another chance.
    if (x > kForwardX) {
        r->oppStep = cmtExpectOppClear;
        return 0;
    }
    // For a pass that has a receiver, the lane is taken from where the receiver stands, otherwise
    // from the person of the event. A z of -3000 gives lane 4, 0 gives 7 and 2344 gives 3.
    const float w = e.kind == CMT_EV_PASS && e.code != kNoPerson ? cmtMvPosZ(e.code) : cmtMvPosZ(e.person);
    r->oppLane = w < -kLaneZ ? 4 : w < kLaneZ ? 7 : 3;
    r->oppOwnHalf = 1;
    r->oppSince = inPlay(node);
    r->oppStep = cmtExpectOppTimeout;
    return 1;
}

int cmtExpectOppTimeout(CmtExpectation* r, CmtNode* node) {
    // Only switches the step: the flag and the lane stay up for this poll and are cleared on the
    // next.
    if (int64_t(inPlay(node)) > int64_t(r->oppSince) + L(10.0f)) r->oppStep = cmtExpectOppClear;
    return r->oppOwnHalf ? 1 : 0;
}

int cmtExpectOppClear(CmtExpectation* r, CmtNode*) {
    r->oppOwnHalf = r->oppLane = 0;
    r->oppStep = nullptr;
    return 0;
}

int cmtExpectAfterGoalStart(CmtExpectation* r, CmtNode* node) {
    if (!cmtStateGet(CMT_STATE_GOAL_SCENE)) return 0;
    r->afterGoal = 1;
    r->afterGoalStep = cmtExpectAfterGoalEnd;
    // This mark is the start of the five scaled seconds that cmtExpectAfterGoalEnd measures.
    // Without time marks that step finds no mark and ends on its first call.
    if (CmtTimeMarks* m = marksOf(node)) cmtTimeMark(m, CMT_MARK_GOAL_SCENE, 0, CMT_MARK_TICKS_IN_PLAY);
    return 1;
}

int cmtExpectAfterGoalEnd(CmtExpectation* r, CmtNode* node) {
    uint32_t mark = CMT_MARK_NEVER;
    if (const CmtTimeMarks* m = marksOf(node)) cmtTimeMarkGet(m, CMT_MARK_GOAL_SCENE, 0, &mark);
    if (mark == CMT_MARK_NEVER || int64_t(inPlay(node)) >= int64_t(L(5.0f)) + mark) {
        r->afterGoal = 0;
        r->afterGoalStep = nullptr;
        return 0;
    }
    return 1;
}

int cmtExpectOtherSideStart(CmtExpectation* r, CmtNode* node) {
    const CmtPlayLog* log = logOf(node);
    // Waits for a touch by anyone but the side that kicked off; cmtExpectOtherSideEnd drops the
    // flag when that side has the ball again.
    if (!log || toucherSide() == log->kickoffSide) return 0;
    r->otherSide = 1;
    r->otherSideStep = cmtExpectOtherSideEnd;
    return 1;
}

int cmtExpectOtherSideEnd(CmtExpectation* r, CmtNode* node) {
    const CmtPlayLog* log = logOf(node);
    if (log && toucherSide() == log->kickoffSide) {
        r->otherSide = 0;
        r->otherSideStep = nullptr;
        return 0;
    }
    return 1;
}

// Fills the variant bits that choose and gate the phrases, reading the record without changing it.
// The log must not be null, which the caller has checked; marks and standing may be missing and
// then count as no zone and a level standing.
void cmtExpectBits(const CmtNode* node, CmtVariantSet* set) {
    const CmtExpectation* r = recOf(node);
    const CmtPlayLog* log = logOf(node);
    const CmtTimeMarks* m = marksOf(node);
    const uint32_t t = inPlay(node);
    const int team = toucherSide();
    const int32_t minute = cmtMvMatchMinute();
    const uint32_t code = standingOf(node) ? cmtStandingGet(standingOf(node), team) : CMT_STAND_LEVEL;
    int pick = 0;
    cmtPickSide(&pick, 2);
    uint32_t zoneTicks = 0, zone = 0;
    if (m) cmtTerritoryGet(m, &zoneTicks, &zone);
    const CmtBallEvent& e = cmtLatest(log);
    const float x = cmtMvPosX(e.person), z = cmtMvPosZ(e.person);
    const uint32_t zr = e.code != kNoPerson && e.code != 0 ? cmtTerritoryZone(cmtMvPosX(e.code)) : 0;
    const bool mid = cmtPosOutsideEnds(x, z);
    const int sector = cmtDirectionSector(e.direction);
    const uint32_t id = cmtMvTeamId(team);
    auto put = [&](uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); };
    // Bits 34 and 37 look at the spoken flags, so groups 20 and 117 are requested successfully
    // only once until those flags are reset.
    put(34, r->poll[0] != nullptr && r->spoken[0] == 0);
    // cmtExpectOpening drops the flag from 25 scaled seconds on, which leaves a window of about
    // five for this bit.
    put(0, int64_t(t) > L(20.0f) && r->earlyOwnHalf);
    put(1, r->deepHold);
    put(2, r->earlyLongBall);
    put(35, r->oppOwnHalf);
    put(3, r->oppLane == 3);
    put(4, r->oppLane == 4);
    put(5, r->oppLane == 7);
    put(7, e.kind == CMT_EV_PASS && (sector == 0 || sector == 1 || sector == 5) && r->earlyPossession);
    put(8, r->afterRestart);
    put(9, r->inAttackMid);
    put(10, r->afterGoal);
    put(12, r->otherSide && team == 0);
    put(13, r->otherSide && team == 1);
    put(14, r->otherSide);
    put(15, log->chainDistinct > 2 && log->chainLength > 3 && mid);
    put(37, r->restartFlag && r->spoken[3] == 0 && mid);
    static const uint32_t kTeams[18] = {42, 39, 27, 38, 47, 19, 9, 26, 1, 49, 6, 36, 18, 43, 32, 35, 55, 51};
    // The position in the list gives the bit, 16 to 33: team id 27 is at index 2 and sets bit 18.
    for (uint32_t i = 0; i < 18; i++) put(16 + i, id == kTeams[i]);
    put(39, code != CMT_STAND_LEVEL);
    put(40, code > 14);
    put(6, minute == 89 && code == 16 && mid);
    put(41, int64_t(zoneTicks) >= L(6.0f));
    put(42, zone == 2 && cmtMvTeamEvents(team, 0) > 1);
    put(43, team == pick);
    put(44, team != pick);
    put(45, zone == 3);
    put(46, code > 17);
    put(47, cmtMvIsMode14());
    int stat[2] = {};
    cmtMvPlayerEventPair(&stat[0], &stat[1]);
    // The masks keep both indexes at 0 or 1 whatever side the toucher gave. On equal values
    // neither bit 48 nor bit 61 is set.
    const int own = stat[team & 1], other = stat[(team ^ 1) & 1];
    put(48, other < own && mid);
    put(49, own > 69);
    put(50, own > 54);
    put(61, own < other && mid);
    put(51, code < 12);
    put(52, minute > 75 && code == 11 && mid);
    put(53, code < 9 && mid);
    put(55, int64_t(zoneTicks) >= L(6.0f));
    put(56, zone == 2);
    put(57, zone == 3);
    put(58, m && m->previousZone == 4);
    put(60, zone == 4);
    put(62, int64_t(zoneTicks) >= L(7.0f) && minute > 20);
    put(63, zr == 2 && zone == 2);
    put(64, zr == 3 && zone == 3);
    put(65, zr == 4 && zone == 4);
}

// Tries the groups in order and stops at the first request that is accepted, so an earlier group
// wins over a later one. The node finishes either way, and a fresh one is needed for the next
// phrase.
uint32_t cmtPhraseExpectation(CmtNode* node) {
    CmtExpectation* r = recOf(node);
    if (!r || !logOf(node)) return cmtNodeFinish(node);
    uint32_t words[3] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_EXPECT, words);
    cmtExpectBits(node, &set);
    for (uint32_t i = 0; i < CMT_EXPECT_GROUPS; i++) {
        if (kGateBits[i] >= 0 && !cmtVarGet(&set, uint32_t(kGateBits[i]))) continue;
        if (!cmtRequestGroup(kGroups[i], &set)) continue;
        // Marked only after the request was accepted. The pass phrase is then removed, so it does
        // not compete with this one.
        r->spoken[i] = 1;
        cmtNodeKillId(CMT_NODE_PHRASE_PASS);
        cmtBlockPriority(11, 4);
        break;
    }
    return cmtNodeFinish(node);
}
