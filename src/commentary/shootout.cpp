// The penalty shoot-out's commentary: one node walks a fixed cycle per kick.
#include "commentary/shootout.h"

#include "commentary/context.h"
#include "commentary/matchview.h"
#include "commentary/phrasegroup.h"
#include "commentary/playlog.h"
#include "commentary/services.h"
#include "commentary/speechq.h"
#include "match/core/hud.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "runtime/fade.h"
#include "ui/nowloading.h"

// A single node walks the shoot-out: it waits for the scene, speaks the opening, waits for the
// first kick and then loops through before-kick, run-up, result, score and next-kick until the
// result step finds the shoot-out decided. Each speaking step reads the match afresh, fills a
// variant set and requests one phrase group. The node's locals carry judgements from one step or
// kick to a later one, and the two globals here carry the outcome from the result step to the
// score step.
uint8_t cmtShootoutLastOutcome = 255, cmtShootoutLastToucher = 255;

namespace {
constexpr int32_t kStartDelay = 30;
constexpr uint8_t kPending = 255;
constexpr int kKickOrderWord = 49;  // the kicker-order screen's request word: bit 1 open wanted, 2 running
constexpr uint8_t kFirstKickStep = 4;
constexpr uint32_t kCodeOut1 = 1, kCodeOut2 = 2;  // the ball-out event's codes the result tells apart
enum : uint32_t { kClassSaved = 1, kClassMissed = 2, kClassScored = 3 };

void put(CmtVariantSet* set, uint32_t bit, bool on) { cmtVarPut(set, bit, on ? 1 : 0); }

// One reading of the kick in progress: t is the side taking it, o the other side, i the kick's
// index from 0, r its round from 1 and S both scores. Index 9 gives side 1 in round 5.
struct Kick {
    CmtShootoutView v;
    int t, o, i, r;
    int32_t S[2];
    int zone, match;
};
Kick readKick() {
    Kick k{};
    cmtMvShootout(&k.v);
    k.i = k.v.kickIndex;
    k.t = k.i & 1;
    k.o = k.t ^ 1;
    k.r = k.i / 2 + 1;
    k.S[0] = cmtMvShootoutScore(0);
    k.S[1] = cmtMvShootoutScore(1);
    k.zone = cmtKickZone(k.v.direction);
    k.match = cmtKickZoneMatch(k.v.result, k.zone);
    return k;
}
// The newest ball event out of play (kind 11) with the code given.
bool outWithCode(uint32_t code) {
    CmtBallEvent e{};
    // The event is only looked at when one was found, so an empty history answers false.
    return cmtMvNthDistinctEvent(0, &e) && e.kind == CMT_EV_OUT && e.code == code;
}
// The newest ball event's person is the keeper facing the kick.
bool keeperHasBall(uint8_t keeper) {
    CmtBallEvent e{};
    return cmtMvNthDistinctEvent(0, &e) && e.person != 255 && cmtMvPerson(e.person) == cmtMvPerson(keeper);
}
bool speakingLocal() { return cmtIsSpeaking() != 0; }
}  // namespace

CmtNode* cmtShootoutStart(void* context) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_SHOOTOUT, cmtShootoutWaitStart, CMT_SHOOTOUT_PRIORITY);
    // The context goes into argument 0, where the before-kick step looks for it. If the creation
    // was refused, both setters do nothing and null is returned.
    cmtNodeSetArg(n, context, 0);
    cmtNodeDelay(n, kStartDelay);
    return n;
}

int cmtKickZone(uint8_t direction) {
    struct Row {
        uint8_t direction, zone;
    };
    static const Row kZones[] = {{16, 1}, {32, 2}, {64, 4}, {96, 5}, {128, 0}, {192, 3}};
    for (const Row& r : kZones)
        if (r.direction == direction) return r.zone;
    // A direction missing from the table counts as zone 1.
    return 1;
}

int cmtKickZoneMatch(uint8_t R, int Z) {
    // Results 0 and 3 pair with zones 2 and 5, results 2 and 5 with zones 0 and 3; results 1 and 4
    // match nothing. Direction 32 is zone 2, so it matches result 3 but not result 5.
    return ((R == 0 || R == 3) && (Z == 2 || Z == 5)) || ((R == 2 || R == 5) && (Z == 0 || Z == 3)) ? 1 : 0;
}

uint32_t cmtShootoutWaitStart(CmtNode* node) {
    // Polled on each turn until the situation, the loading state, the fade and the ready byte all
    // agree. The 0 only ends this turn, as the scheduler ignores what a step returns.
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_8_SHOOTOUT || mnNowloadingGetState() != 1 || !sysFadeIsIdle() ||
        !cmtMvReadyByte())
        return 0;
    uint32_t word = 0;
    CmtVariantSet set{};
    // No bit is put, so of this group only phrases without a condition can pass cmtVarGet.
    cmtVarInit(&set, 1, &word);
    cmtRequestGroup(CMT_GROUP_SHOOTOUT_OPEN, &set);
    cmtNodeSetNext(node, cmtShootoutWaitKick);
    return 1;
}

uint32_t cmtShootoutWaitKick(CmtNode* node) {
    const bool kickOrderBusy = mtHudGetBit(kKickOrderWord, 1) || mtHudGetBit(kKickOrderWord, 2);
    // Passed once per shoot-out, since later kicks re-enter the cycle at cmtShootoutBeforeKick.
    if (kickOrderBusy || mtGetSeqState(SEQ_2_STEP) < kFirstKickStep) return 0;
    cmtNodeSetNext(node, cmtShootoutBeforeKick);
    return 1;
}

uint32_t cmtShootoutBeforeKick(CmtNode* node) {
    if (speakingLocal()) return 0;
    const Kick k = readKick();
    const auto* c = static_cast<const CmtMatchContext*>(node->args[0]);
    const uint32_t kind = c ? c->kind : 0;
    const bool later = k.i != 0;
    // The first kick is either opening or plain and sets bit 1 in both cases; later kicks set only
    // bit 4 of these four. A missing context reads as kind 0 and therefore as plain.
    const bool opening = !later && (kind == 11 || kind == 12) && c && c->stage == 5;
    const bool plain = !later && !opening;
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 5, &word);
    put(&set, 0, k.v.flag == 1);
    put(&set, 1, plain || opening);
    put(&set, 2, plain);
    put(&set, 3, opening);
    put(&set, 4, later);
    cmtRequestGroup(CMT_GROUP_SHOOTOUT_BEFORE, &set);
    cmtNodeSetNext(node, cmtShootoutRunUp);
    return 1;
}

void cmtShootoutRunUpBits(CmtNode* node, CmtVariantSet* set) {
    const Kick k = readKick();
    int32_t after[2] = {k.S[0], k.S[1]};
    // Adds a goal for the kicking side to a copy of the score, to ask whether scoring now would
    // settle the shoot-out.
    after[k.t]++;
    // Both locals are written before the bits that read them back, and they outlive this step: the
    // result step reads the second, the score step the first.
    cmtNodeSetLocal(node, CMT_SO_LOCAL_GOAL_DECIDES, cmtMvShootoutDecided(after[0], after[1]) ? 1 : 0);
    cmtNodeSetLocal(node, CMT_SO_LOCAL_DECIDED, cmtMvShootoutDecided(k.S[0], k.S[1]) & 0xFF);
    int p = 0;
    // Role 2 is a coin toss unless a side is favoured, so exactly one of bits 3 and 4 is set.
    cmtPickSide(&p, 2);
    const int32_t lead = k.S[k.t] - k.S[k.o];
    put(set, 1, k.i == 0);
    put(set, 2, cmtNodeGetLocal(node, CMT_SO_LOCAL_GOAL_DECIDES) != 0);
    put(set, 3, k.t == (p & 1));
    put(set, 4, k.t != (p & 1));
    put(set, 5, cmtNodeGetLocal(node, CMT_SO_LOCAL_DECIDED) != 0);
    put(set, 6, lead == 1);
    put(set, 7, lead == -2);
    // Persons 1 and 12 are the first of each side's eleven.
    put(set, 9, cmtMvPerson(k.v.taker) == 1 || cmtMvPerson(k.v.taker) == 12);
    put(set, 11, k.r < 12);
    // One bit per round from 2 to 11: kick index 4 is round 3 and sets bit 13. Later rounds set
    // none of these, nor bit 11.
    for (int r = 2; r <= 11; r++) put(set, uint32_t(10 + r), k.r == r);
}

uint32_t cmtShootoutRunUp(CmtNode* node) {
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 23, &word);
    cmtShootoutRunUpBits(node, &set);
    cmtRequestGroup(CMT_GROUP_SHOOTOUT_RUN_UP, &set);
    cmtNodeSetNext(node, cmtShootoutResult);
    return 1;
}

void cmtShootoutResultBits(const CmtNode* node, CmtVariantSet* set) {
    const Kick k = readKick();
    const uint8_t R = k.v.result;
    const int Z = k.zone;
    const bool out2 = outWithCode(kCodeOut2), out1 = outWithCode(kCodeOut1);
    const bool keeperTouched = keeperHasBall(k.v.keeper);
    put(set, 1, k.v.outcome == 1);
    // Judged on the score as it stands now, whereas bit 6 repeats what the run-up found before the
    // kick.
    put(set, 2, (cmtMvShootoutDecided(k.S[0], k.S[1]) & 0xFF) != 0);
    put(set, 3, k.i == 0 || k.i == 1);
    put(set, 4, k.i == 0);
    // Side 1's first kick after side 0 failed to score with its own.
    put(set, 5, k.S[0] == 0 && k.i == 1);
    put(set, 6, cmtNodeGetLocal(node, CMT_SO_LOCAL_DECIDED) != 0);
    put(set, 8, R == 5 || R == 2);
    put(set, 9, R == 5 || R == 2);
    put(set, 10, R == 5);
    put(set, 11, R == 2);
    put(set, 12, Z == 5 || Z == 2);
    put(set, 14, R == 3 || R == 0);
    put(set, 15, R == 3 || R == 0);
    put(set, 16, R == 3);
    put(set, 17, R == 0);
    put(set, 18, Z == 3 || Z == 0);
    put(set, 20, R == 4 || R == 1);
    put(set, 21, R == 1);
    put(set, 22, Z == 4);
    put(set, 23, k.match != 0);
    put(set, 24, R == 1);
    put(set, 26, k.v.outcome == 0);
    put(set, 27, keeperTouched);
    // The score step stores the class only after this one has run, so the local still describes
    // the same side's previous kick, or is 0 before its first.
    put(set, 28, cmtNodeGetLocal(node, CMT_SO_LOCAL_CLASS0 + (k.i & 1)) == kClassSaved);
    put(set, 29, Z == 1 || Z == 4);
    put(set, 31, !keeperTouched && !out2 && !out1);
    put(set, 32, k.i == 0 || k.i == 1);
    put(set, 33, k.i == 0);
    put(set, 35, R == 1);
    put(set, 37, out1);
    put(set, 38, out2);
}

uint32_t cmtShootoutResult(CmtNode* node) {
    CmtShootoutView v{};
    cmtMvShootout(&v);
    // Nothing is stored or said until the kick has an outcome.
    if (v.outcome == kPending) return 0;
    // Kept here because the score step may wait for speech to end and judges the kick from these
    // copies.
    cmtShootoutLastOutcome = v.outcome;
    cmtShootoutLastToucher = uint8_t(cmtMvLastToucher(0));
    uint32_t words[2] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, 39, words);
    cmtShootoutResultBits(node, &set);
    cmtRequestGroup(CMT_GROUP_SHOOTOUT_RESULT, &set);
    // Bit 2 means the score has settled the shoot-out, so the node ends without a score phrase or
    // another round of the cycle.
    if (cmtVarGet(&set, 2)) return cmtNodeFinish(node);
    cmtNodeSetNext(node, cmtShootoutScore);
    return 1;
}

uint32_t cmtShootoutClass() {
    // Any outcome but 0 counts as scored, even the pending 255, so the class has to be taken while
    // the stored outcome is still that of the kick.
    if (cmtShootoutLastOutcome != 0) return kClassScored;
    CmtShootoutView v{};
    cmtMvShootout(&v);
    // 255 is ruled out first, because cmtMvPerson would turn it into person 1 and a kick nobody
    // touched could pass for a save.
    const bool keeper = cmtShootoutLastToucher != 255 && cmtMvPerson(cmtShootoutLastToucher) == cmtMvPerson(v.keeper);
    return keeper ? kClassSaved : kClassMissed;
}

void cmtShootoutScoreBits(const CmtNode* node, CmtVariantSet* set) {
    const Kick k = readKick();
    const uint32_t c = cmtShootoutClass();
    const uint8_t R = k.v.result;
    const int Z = k.zone;
    const bool out1 = outWithCode(kCodeOut1), out2 = outWithCode(kCodeOut2);
    put(set, 1, k.i == 9);
    put(set, 3, c == kClassScored);
    put(set, 5, c == kClassScored);
    put(set, 4, c == kClassSaved);
    put(set, 16, c == kClassSaved);
    put(set, 6, k.match != 0);
    put(set, 7, k.S[k.t] - k.S[k.o] == 2 && k.t == 1);
    // Side 1 kicks second, so an equal score here means level after a complete round.
    put(set, 10, k.S[0] == k.S[1] && k.t == 1);
    put(set, 11, k.S[0] == 3);
    put(set, 14, k.S[1] == 1);
    put(set, 17, Z == 1 || Z == 4);
    put(set, 23, c == kClassMissed);
    put(set, 24, cmtNodeGetLocal(node, CMT_SO_LOCAL_GOAL_DECIDES) != 0);
    put(set, 25, R != 1 && R != 4);
    put(set, 27, R == 2 || R == 5);
    put(set, 28, R == 0 || R == 3);
    put(set, 30, R == 1);
    put(set, 33, out1 || out2);
    put(set, 34, out1);
}

uint32_t cmtShootoutScore(CmtNode* node) {
    if (speakingLocal()) return 0;
    const uint32_t c = cmtShootoutClass();
    uint32_t words[2] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, 35, words);
    cmtShootoutScoreBits(node, &set);
    cmtRequestGroup(CMT_GROUP_SHOOTOUT_SCORE, &set);
    // Reset only after cmtShootoutScoreBits, which works out the class again from this value.
    cmtShootoutLastOutcome = kPending;
    CmtShootoutView v{};
    cmtMvShootout(&v);
    // Filed under the kicking side, for the result step of that side's next kick.
    cmtNodeSetLocal(node, CMT_SO_LOCAL_CLASS0 + (v.kickIndex & 1), c);
    cmtNodeSetNext(node, cmtShootoutNextKick);
    return 1;
}

uint32_t cmtShootoutNextKick(CmtNode* node) {
    CmtShootoutView v{};
    cmtMvShootout(&v);
    // Waits for the outcome to return to pending; going on sooner would let the cycle speak about
    // the finished kick again.
    if (v.outcome != kPending) return 0;
    cmtNodeSetNext(node, cmtShootoutBeforeKick);
    return 1;
}
