// The time calls of node 39 and the line said over the clock notice.
#include "commentary/timecalls.h"

#include <cmath>

#include "commentary/context.h"
#include "commentary/matchview.h"
#include "commentary/passes.h"
#include "commentary/phrasegroup.h"
#include "commentary/speechq.h"

// Runs the time call as a scheduler node that alternates between two steps: cmtTimeCall tries to
// speak at a marked minute, and cmtTimeCallRest then holds it back until a rest end or a held
// clock. At an unmarked minute with the clock notice up, the first step instead creates a second
// node, which speaks its line and then waits for the notice and the speech to end.
// cmtGroupCallPending links the two nodes: it is set when the second is created and cleared on
// both of its ways out, so one such line exists at a time.
uint8_t cmtGroupCallPending;

namespace {

constexpr int32_t kHalfMinutes = 45;
constexpr int32_t kMarks[] = {15, 28, 30, 40};       // minutes of a half the call names
// A call at 15 rests until 19. One at 28 rests until 32, so the mark at 30 is spoken only if the
// one at 28 was missed.
constexpr int32_t kRestEnds[] = {19, 32, 34, 43};    // the call rests until one of these
constexpr int kStatePeriodFirst = 15, kStatePeriodLast = 18;  // a period's report runs
constexpr int kStateClockHeld = 2;
constexpr uint32_t kSequenceBits[] = {1, 2, 3, 4, 7, 8};  // sequence words 0..5
constexpr uint32_t kStageBits = 13;  // 13, 14, 15: stage phrase codes 3, 4, 5
constexpr uint32_t kKindCup = 11, kKindCupOther = 12, kStageFinal = 5;

const CmtMatchContext* contextOf(const CmtNode* n) { return static_cast<const CmtMatchContext*>(n->args[0]); }

bool isOneOf(int32_t v, const int32_t (&set)[4]) {
    for (int32_t s : set)
        if (v == s) return true;
    return false;
}

// The second modulo brings negative minutes into 0..44: 60 gives 15, and -1 gives 44.
int32_t halfMinute(int32_t m) { return ((m % kHalfMinutes) + kHalfMinutes) % kHalfMinutes; }

// The call is made only in the halves' open play, the ball about midfield.
bool callMayRun() {
    for (int b = kStatePeriodFirst; b <= kStatePeriodLast; b++)
        if (cmtStateGet(b)) return false;
    if (!cmtMvInPlay() || !cmtMvPauseAllowed()) return false;
    const int period = cmtMvPeriod();
    if (period != 0 && period != 1) return false;
    float ball[3] = {};
    cmtMvBallPos(ball);
    return std::fabs(ball[0]) <= CMT_TIME_CALL_X;
}

}  // namespace

int cmtTimeCallMinute(int32_t m) { return isOneOf(halfMinute(m), kMarks) ? 1 : 0; }

CmtNode* cmtCreateTimeCall(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_TIME_CALL, cmtTimeCall, CMT_TIME_CALL_PRIORITY);
    cmtNodeSetArgs(n, links);
    cmtNodeSetPeriod(n, CMT_TIME_CALL_PERIOD);
    return n;
}

// The marks are compared with the full match minute here, so each half has its own bits: minute 15
// sets bit 1 and minute 60 sets bit 6. A null context counts as no stage and no cup final.
void cmtTimeCallBits(const CmtNode* node, int32_t minute, CmtVariantSet* set) {
    const CmtMatchContext* c = contextOf(node);
    const int period = cmtMvPeriod();
    const uint32_t clock = cmtMvClockStart();
    const int word = cmtMvSequenceWord();
    auto put = [&](uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); };
    put(0, period == 0);
    put(5, period == 1);
    for (uint32_t k = 0; k < 4; k++) {
        put(1 + k, minute == kMarks[k]);
        put(6 + k, minute == kHalfMinutes + kMarks[k]);
    }
    bool stage = false;
    for (uint32_t k = 0; k < 3; k++) {
        const bool on = c && c->stagePhrase == 3 + k;
        put(kStageBits + k, on);
        stage = stage || on;
    }
    const bool cupFinal = c && (c->kind == kKindCup || c->kind == kKindCupOther) && c->stage == kStageFinal;
    put(16, cupFinal);
    put(11, stage || cupFinal);
    put(18, clock == 0 && period == 1);
    put(25, cmtMvScoreOf(0) == 0 && cmtMvScoreOf(1) == 0);
    put(28, cmtLangIs5() && clock == 0);
    for (int w = 0; w <= 5; w++) put(30 + uint32_t(w), word == w);
    // A word outside 0..5 sets none of bits 30 to 35 but still sets this one.
    put(36, word != 0);
    put(37, word == 4 || word == 5);
}

uint32_t cmtTimeCall(CmtNode* node) {
    if (!callMayRun()) return 0;
    const int32_t m = cmtMvMatchMinute();
    if (!cmtTimeCallMinute(m)) {
        if (!cmtMvClockRunning() || !cmtMvNoticeBUp() || cmtGroupCallPending) return 0;
        // Set before the node exists, so later runs of this step add no second line while the
        // first is waiting.
        cmtGroupCallPending = 1;
        CmtNode* p = cmtNodeCreate(CMT_NODE_SEQUENCE_CALL, cmtPhraseSequence, node->priority);
        cmtNodeCopyArgs(p, node);
        return 1;
    }
    uint32_t words[2] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_TIME_CALL, words);
    cmtTimeCallBits(node, m, &set);
    // A refused request changes neither step nor period, so the call is tried again while the
    // minute lasts.
    if (!cmtRequestGroup(CMT_GROUP_TIME_CALL, &set)) return 0;
    // Without the rest the same minute would match again on the next run and the call would be
    // repeated.
    cmtNodeSetNext(node, cmtTimeCallRest);
    cmtNodeSetPeriod(node, 1);
    return 1;
}

uint32_t cmtTimeCallRest(CmtNode* node) {
    const bool restOver = isOneOf(halfMinute(cmtMvMatchMinute()), kRestEnds);
    const bool clockStopped = !cmtMvClockRunning() && cmtStateGet(kStateClockHeld) && cmtMvPauseAllowed();
    if (!restOver && !clockStopped) return 0;
    cmtNodeSetNext(node, cmtTimeCall);
    cmtNodeSetPeriod(node, CMT_TIME_CALL_PERIOD);
    return 1;
}

void cmtSequenceCallBits(CmtVariantSet* set) {
    const int word = cmtMvSequenceWord();
    cmtVarPut(set, 0, cmtLangIs5() ? 0 : 1);
    for (int w = 0; w <= 5; w++) cmtVarPut(set, kSequenceBits[w], word == w ? 1 : 0);
}

// Said over the clock notice: it goes unsaid when the notice is gone first.
uint32_t cmtPhraseSequence(CmtNode* node) {
    if (!cmtMvNoticeBUp()) {
        cmtGroupCallPending = 0;
        return cmtNodeFinish(node);
    }
    if (cmtSpeechBusy()) return 0;
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_SEQUENCE_CALL, &word);
    cmtSequenceCallBits(&set);
    // The result is not looked at: the node goes on to wait for the notice either way.
    cmtRequestGroup(CMT_GROUP_SEQUENCE_CALL, &set);
    cmtNodeSetNext(node, cmtWaitSpeechEnd);
    return 1;
}

uint32_t cmtWaitSpeechEnd(CmtNode* node) {
    // Waiting for the notice as well as the speech keeps it to one line per showing; clearing the
    // flag earlier would let cmtTimeCall start another under the same notice.
    if (cmtMvNoticeBUp() || cmtSpeechBusy()) return 0;
    cmtGroupCallPending = 0;
    return cmtNodeFinish(node);
}
