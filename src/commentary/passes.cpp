// Pass dispatch, its follow-up watchers and the pass phrase builders.
#include "commentary/passes.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "commentary/attack.h"
#include "commentary/context.h"
#include "commentary/goalcall.h"
#include "commentary/phrasegroup.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "match/core/match.h"

namespace {

// A person byte with this value must be tested before any lookup, since the match view reads 255
// as person 1. It also fills the empty places of the pass chain by memset, so it has to stay a
// single byte value.
constexpr uint8_t kNoPerson = 255;
constexpr uint32_t kLanguage5 = 5;
constexpr uint32_t kOpenLane = 1;
constexpr uint32_t kFlightPhraseless = 3;  // a height class whose pass is not called
// 6400 units squared, at 256 units a metre. Event lengths are squared as well, so the two compare
// without a root.
constexpr uint32_t kShortPass2 = 40960000;  // squared: 25 m
constexpr int32_t kOutcomePriority = 12, kFollowPriority = 8, kWatchPriority = 7;
constexpr int32_t kPassPhrasePriority = 11, kKick4PhrasePriority = 5, kKick4FollowPriority = 4;
constexpr int32_t kFollowDelay = 2;
constexpr float kReceiverMoved2 = 2359296.0f;  // squared 1536: the receiver ran 6 m off
constexpr float kLineMargin = 512.0f;
constexpr float kWideZ = 5160.0f;
constexpr uint32_t kHoldTicks = 30;
// A long ball from deep: struck behind this x of the own end, over an
// opposing front line pushed up past the same distance into the own half.
constexpr float kDeepX = 7680.0f;
constexpr int kTopAbility = 90;

// What one kick kind starts: a phrase said as the ball is played, and a follow-up that waits for
// what happens next. A null phrase means that the kick itself is not called but its follow-up
// still runs.
struct Row {
    uint32_t phraseId;
    CmtStepFn phrase;
    int32_t phrasePriority;
    uint32_t followId;
    CmtStepFn follow;
    int32_t followPriority;
};

// Node 4's links, which every pass node copies: 0 the log, 1 the match context.
const void* contextOf(const CmtNode* n) { return n->args[1]; }

// Kick kinds without a phrase of their own at the kick. cmtFollowPass tests them again, so that a
// tackle after one starts no foul watch.
bool passOnly(uint32_t d) { return d == 9 || d == 10 || d == 11 || d == 12 || d == 14 || d == 15; }

// The dispatch by kick kind; kinds 7 and 8 start nothing.
Row rowOf(uint32_t detail) {
    // Kinds 7 and 8 would fall through to the plain pass row below. cmtOnPassEvent has to return
    // before calling this for them.
    if (detail == 3)
        return {CMT_NODE_PHRASE_KICK3, cmtPhraseKick3, kPassPhrasePriority, CMT_NODE_FOLLOW_KICK3, cmtFollowKick3,
                kFollowPriority};
    if (detail == 4)
        return {CMT_NODE_PHRASE_KICK4, cmtPhraseKick4, kKick4PhrasePriority, CMT_NODE_FOLLOW_KICK4, cmtFollowKick4,
                kKick4FollowPriority};
    if (passOnly(detail)) return {0, nullptr, 0, CMT_NODE_FOLLOW_PASS, cmtFollowPass, kFollowPriority};
    return {CMT_NODE_PHRASE_PASS, cmtPhrasePass, kPassPhrasePriority, CMT_NODE_FOLLOW_PASS, cmtFollowPass,
            kFollowPriority};
}

bool sameSide(int p, int q) { return cmtSideOf(p) == cmtSideOf(q); }
bool stopped() { return cmtStateGet(CMT_STATE_STOPPED) != 0; }
bool restart56() { return cmtStateGet(CMT_STATE_RESTART5) || cmtStateGet(CMT_STATE_RESTART6); }

// The child gets the parent's links, so it reads the same log and match context. Locals are not
// passed on here: a caller whose child needs them sets or copies them afterwards.
CmtNode* spawn(const CmtNode* from, uint32_t id, CmtStepFn step, int32_t priority) {
    CmtNode* n = cmtNodeCreate(id, step, priority);
    cmtNodeCopyArgs(n, from);
    return n;
}

// The variant set is initialised over this object's own words, so keep a Bits in place, uncopied,
// while its set is in use.
struct Bits {
    uint32_t words[12] = {};
    CmtVariantSet set{};
    explicit Bits(uint32_t n) { cmtVarInit(&set, n, words); }
    void put(uint32_t b, bool v) { cmtVarPut(&set, b, v ? 1 : 0); }
};

// History positions are stored unoriented, while cmtMvPosX and cmtMvPosZ answer in the person's
// own attack direction. An event has to be turned like this before the two can be compared.
float ex(int person, const CmtBallEvent& e) { return cmtMvOriented(person, e.x, 1); }
float ez(int person, const CmtBallEvent& e) { return cmtMvOriented(person, e.z, 1); }

// The x of the opposing last outfield man, in the person's attack direction.
float lastLineX(int person) {
    // The search starts at the far end of the person's own half, so a larger x, nearer the goal he
    // attacks, replaces it.
    float best = -CMT_PITCH_X;
    const int first = cmtMvOtherSideFirst(person);
    // Starting at first + 1 leaves out the goalkeeper, who is person 1 or 12: for side 1 the loop
    // runs over 13..22.
    for (int q = first + 1; q < first + 11; q++) {
        // cmtMvPosX is oriented for q, so his own sign is undone before x is oriented for the
        // person. With q attacking towards negative x at raw x 3000, cmtMvPosX gives -3000, the
        // factor restores 3000, and a person attacking the other way reads 3000.
        const float x = cmtMvOriented(person, cmtMvPosX(q) * (cmtMvAttackDir(q) ? -1.0f : 1.0f), 1);
        if (x > best) best = x;
    }
    return best;
}

}  // namespace

int cmtEvKick5(const CmtBallEvent* e) { return e->kind == CMT_EV_PASS && e->detail == 5; }
int cmtEvKick4Unflagged(const CmtBallEvent* e) { return e->kind == CMT_EV_PASS && e->detail == 4 && !(e->flags & 1); }
// Both x and z must be oriented for the person. The opposing line is oriented for the opponents,
// so a line of 8000 there lies at -8000 for the kicker, deep in his half. A kick from x -8000
// against that line answers 1; one from exactly -7680 answers 0.
int cmtLongBallFromDeep(int person, float x, float z) {
    return cmtPosInPitch(x, z) && x < -kDeepX && cmtMvSideLineOf(cmtMvOtherSideFirst(person)) > kDeepX ? 1 : 0;
}

int cmtLangIs5() { return cmtSpeechSet == kLanguage5 ? 1 : 0; }
// Persons 1..11 give side 0 and 12..22 side 1. The byte is reduced by cmtMvPerson first, so 255
// reads as person 1 and counts as side 0; callers that can meet an empty person must check for it
// themselves.
int cmtSideOf(int person) {
    const int p = cmtMvPerson(person);
    return p >= 12 ? 1 : 0;
}

// Sorts a direction of 65536 to the turn into six unequal sectors. Sector 0 is forward and wraps
// through zero, about 34 degrees to either side; 3 is backwards, from 135 to 225 degrees. Sectors
// 1 and 2 lead towards negative z, 4 and 5 towards positive z. A direction of 8192, 45 degrees,
// gives 1. The mask folds values beyond a full turn.
int cmtDirectionSector(uint32_t direction) {
    direction &= 0xFFFF;
    if (direction < 6144 || direction >= 59393) return 0;
    if (direction < 12288) return 1;
    if (direction < 24576) return 2;
    if (direction < 40960) return 3;
    if (direction < 53248) return 4;
    return 5;
}

// Seven bands across the pitch, numbered upwards with z, with 4 in the middle: -6000 gives 2, 0
// gives 4 and 6000 gives 6. Given an oriented z, the same number means the same flank for either
// side.
int cmtLateralZone(float z) {
    if (z < -8217.0f) return 1;
    if (z < -5160.0f) return 2;
    if (z < -2344.0f) return 3;
    if (z < 2344.0f) return 4;
    if (z < 5160.0f) return 5;
    if (z <= 8217.0f) return 6;
    return 7;
}

// The margin lets the last outfield opponent stand up to 2 m beyond x and still count as below it.
// With x 8600, a line at 9000 passes, as 9000 < 9112, while one at 9200 does not.
int cmtOppLineBelow(int person, float x) { return lastLineX(person) < x + kLineMargin ? 1 : 0; }
float cmtOppLastLineX(int person) { return lastLineX(person); }
// Taking the margin off first cancels the one cmtOppLineBelow adds, so the line is compared with
// the person's own x.
int cmtOppLineBelowRef(int person) { return cmtOppLineBelow(person, cmtMvPosX(person) - kLineMargin); }

// Keeps the run of open-lane passes by one side, with the four newest passers first. Passes by 5,
// 7 and 5 leave 5, 7, 5, 255 with length 3 and 2 distinct passers. The length goes on growing past
// four, while the distinct count looks at those four places and cannot exceed 4.
int cmtUpdatePassChain(CmtPlayLog* log, const CmtBallEvent* e) {
    // A non-zero distinct count shows that place 0 holds a real passer. Without that test an empty
    // 255 would be read as a person of side 0.
    const bool reset = e->passClass != kOpenLane ||
                       (log->chainDistinct != 0 && !sameSide(e->person, log->chainPassers[0]));
    if (reset) {
        log->chainLength = 0;
        log->chainDistinct = 0;
        std::memset(log->chainPassers, kNoPerson, sizeof log->chainPassers);
        // A pass without an open lane leaves the chain empty. After a change of side the code goes
        // on instead, and this pass becomes the first of the new chain.
        if (e->passClass != kOpenLane) return 1;
    }
    // Source and target overlap, so this has to be memmove; the oldest of the four passers drops
    // out.
    std::memmove(&log->chainPassers[1], &log->chainPassers[0], 3);
    log->chainPassers[0] = e->person;
    log->chainLength++;
    uint8_t distinct = 0;
    for (int i = 0; i < 4; i++) {
        if (log->chainPassers[i] == kNoPerson) continue;
        bool seen = false;
        // A passer counts at his newest place, and any older place holding the same person is
        // skipped.
        for (int j = 0; j < i; j++) seen = seen || log->chainPassers[j] == log->chainPassers[i];
        if (!seen) distinct++;
    }
    log->chainDistinct = distinct;
    return 1;
}

namespace {
// A plain pass forward may start the attack nodes that wait for its touch.
void startAttacks(CmtPlayLog* log, const CmtBallEvent& e) {
    const uint32_t d = e.direction;
    // Within a quarter turn of forward, from the opponents' half. The two tests are independent,
    // so one pass can start both attack nodes.
    if ((d < 0x4000 || d > 0xC000) && cmtMvPosX(e.person) > 0) cmtStartAttack37(log);
    if (!cmtPosInFinalZone(cmtMvPosX(e.person), cmtMvPosZ(e.person)) && (d < 0x2800 || d > 0xE800)) cmtStartAttack36(log);
}
}  // namespace

// Brings the log's pass counters up to date, then starts the nodes that talk about the pass. The
// counters must come first, because the phrase builders read the return-pass count. It answers 0
// without a log or for a cross, though a cross has by then been counted, and 1 once the nodes are
// created.
int cmtOnPassEvent(CmtNode* node) {
    CmtPlayLog* log = cmtLogOf(node);
    if (!log) return 0;
    const CmtBallEvent& e = cmtLatest(log);
    log->kicksBySide[cmtSideOf(e.person)]++;
    // A new entry is made when the kicker changes, so a man who plays the ball twice running does
    // not push the man before him out of place 1.
    if (e.person != log->lastKickers[0]) {
        std::memmove(&log->lastKickers[1], &log->lastKickers[0], 3);
        log->lastKickers[0] = e.person;
    }
    // A pass is a return when its receiver is the kicker before this one, so the shift above must
    // already be done. From a fresh log, 7 to 9 gives 0, 9 back to 7 gives 1 and 7 to 9 again
    // gives 2. Any other receiver sets it back to 0.
    log->returnPassCount = e.code == log->lastKickers[1] ? log->returnPassCount + 1 : 0;
    cmtUpdatePassChain(log, &e);
    // A cross is counted with the passes but its own watchers call it.
    if (e.detail == 7 || e.detail == 8) return 0;
    const Row row = rowOf(e.detail);
    CmtNode* outcome = cmtNodeCreate(CMT_NODE_PASS_OUTCOME, cmtPassOutcomeWatch, kWatchPriority);
    // Link 0 is enough: neither the outcome watcher nor the phrase it spawns reads the match
    // context.
    cmtNodeSetArg(outcome, log, 0);
    cmtNodeDelay(outcome, kFollowDelay);
    // This comparison picks the plain pass row, so kick kinds 3 and 4 and those without a phrase
    // start no attack nodes.
    if (row.phrase == cmtPhrasePass) startAttacks(log, e);
    // The height class silences the call of the kick alone. The follow-up below is still spawned,
    // so the pass can be spoken of when it is received.
    if (row.phrase && e.heightClass != kFlightPhraseless) spawn(node, row.phraseId, row.phrase, row.phrasePriority);
    cmtNodeDelay(spawn(node, row.followId, row.follow, row.followPriority), kFollowDelay);
    return 1;
}

// Starts the same outcome watch as a pass, with no phrase or follow-up. The log comes as an
// argument, as there is no parent node to copy links from.
int cmtOnLooseBallEvent(CmtPlayLog* log) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_PASS_OUTCOME, cmtPassOutcomeWatch, kWatchPriority);
    cmtNodeSetArg(n, log, 0);
    cmtNodeDelay(n, kFollowDelay);
    return 1;
}

CmtNode* cmtCreateSubCode16Watcher(CmtPlayLog* log) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_SUBCODE16, cmtSubCode16Watch, kWatchPriority);
    cmtNodeSetArg(n, log, 0);
    return n;
}

// Never finishes itself: it stays in place and spawns a phrase for every new event whose sub-code
// is 16.
uint32_t cmtSubCode16Watch(CmtNode* node) {
    const CmtPlayLog* log = cmtLogOf(node);
    if (!cmtLogNewEvent(log) || cmtLatest(log).second != 16) return 0;
    spawn(node, CMT_NODE_PHRASE_SUBCODE16, cmtPhraseSubCode16, kWatchPriority);
    return 1;
}

// Waits until a restart, a stoppage, the next event or a timeout settles the pass. The result goes
// to cmtPhrasePassOutcome through the shared log, not through the node's locals.
uint32_t cmtPassOutcomeWatch(CmtNode* node) {
    CmtPlayLog* log = cmtLogOf(node);
    if (!log) return cmtNodeFinish(node);
    // The timeout counts the steps on which the latest event names no receiver. While a pass has
    // one, the counter stands still and the watch waits for one of the other endings.
    if (cmtLatest(log).code == kNoPerson) node->locals[0]++;
    const bool arrived = log->newEvent != 0;
    const bool s6 = cmtStateGet(CMT_STATE_RESTART6) != 0, s4 = stopped();
    if (!s6 && !s4 && !arrived && int32_t(node->locals[0]) <= cmtMatchLenScaled(3.0f)) return 0;
    log->outcomeResult = 0;
    log->outcomeClass = cmtEvKick5(&cmtLatest(log)) ? 2 : 1;
    // The order decides when several endings meet: restart 6 gives 2, then a stoppage 3, then an
    // arrival 0. A timeout gives 1, except after kick kind 5, whose class 2 gives 0. The class
    // must therefore be set first, and a result of 0 spawns no phrase.
    log->outcomeResult = s6 ? 2 : s4 ? 3 : arrived ? 0 : log->outcomeClass == 1 ? 1 : 0;
    if (log->outcomeResult) spawn(node, CMT_NODE_PHRASE_OUTCOME, cmtPhrasePassOutcome, kOutcomePriority);
    return cmtNodeFinish(node);
}

uint32_t cmtFollowKick3(CmtNode* node) {
    const CmtPlayLog* log = cmtLogOf(node);
    if (!cmtLogNewEvent(log)) return 0;
    const CmtBallEvent &l = cmtLatest(log), &p = cmtPrevious(log);
    CmtNode* made = nullptr;
    // The latest event is now what followed the kick and the previous one is the kick itself. A
    // touch by the kicker's side gets the received phrase; otherwise a tackle hands its person to
    // the foul watch in local 0.
    if (sameSide(l.person, p.person))
        made = spawn(node, CMT_NODE_KICK3_RECEIVED, cmtPhraseKick3Received, cmtLangIs5() ? kPassPhrasePriority : 4);
    if (!made && l.kind == CMT_EV_TACKLE) {
        CmtNode* w = spawn(node, CMT_NODE_FOUL_AFTER_PASS, cmtFoulAfterPassWatch, kPassPhrasePriority);
        cmtNodeSetLocal(w, 0, l.person);
    }
    return cmtNodeFinish(node);
}

uint32_t cmtFollowPass(CmtNode* node) {
    const CmtPlayLog* log = cmtLogOf(node);
    if (!cmtLogNewEvent(log)) return 0;
    const CmtBallEvent &l = cmtLatest(log), &p = cmtPrevious(log);
    if (sameSide(l.person, p.person)) {
        // These three kinds end without a received phrase. Kinds 10, 11 and 15, silent at the kick
        // as well, do get one.
        if (p.detail != 9 && p.detail != 12 && p.detail != 14)
            spawn(node, CMT_NODE_PASS_RECEIVED, cmtPhrasePassReceived, kPassPhrasePriority);
    } else if (l.kind == CMT_EV_TACKLE && !passOnly(p.detail)) {
        CmtNode* w = spawn(node, CMT_NODE_FOUL_AFTER_PASS, cmtFoulAfterPassWatch, kPassPhrasePriority);
        cmtNodeSetLocal(w, 0, l.person);
    }
    return cmtNodeFinish(node);
}

// Wakes on the next event or a stoppage. A touch by the kicker's side in running play gets the
// received phrase; any other ending goes to the result phrase for language 5, or else to
// cmtFollowKick4Run, which watches the person for a while.
uint32_t cmtFollowKick4(CmtNode* node) {
    CmtPlayLog* log = cmtLogOf(node);
    if (!log) return cmtNodeFinish(node);
    const bool s = stopped() || restart56();
    if (!log->newEvent && !s) return 0;
    const CmtBallEvent &l = cmtLatest(log), &p = cmtPrevious(log);
    if (log->newEvent && !s && sameSide(l.person, p.person)) {
        spawn(node, CMT_NODE_KICK4_FOLLOW, cmtPhraseKick4Received, kKick4PhrasePriority);
        return cmtNodeFinish(node);
    }
    if (cmtLangIs5()) {
        spawn(node, CMT_NODE_KICK4_FOLLOW, cmtPhraseKick4Result, kKick4PhrasePriority);
        return cmtNodeFinish(node);
    }
    // Locals for the next step: 0 the starting tick, 1 the person watched, 2 whether the kick was
    // kind 4 with flag bit 0 clear. Local 3 is filled in later with the class.
    node->locals[0] = uint32_t(node->tickCount);
    node->locals[1] = l.person;
    node->locals[2] = uint32_t(cmtEvKick4Unflagged(&p));
    // The starting position is kept on the shared log rather than in the node, so another writer
    // of these fields would move the point the next step measures from.
    log->receiverX = cmtMvPosX(l.person);
    log->receiverZ = cmtMvPosZ(l.person);
    cmtNodeSetNext(node, cmtFollowKick4Run);
    return 1;
}

// Speaks when the person has stayed near his starting point until a new event or the timeout. Play
// stopping, or his running 1536 units off, ends it in silence: a move of 1000 by 1200 gives
// 2440000, which is over the limit.
uint32_t cmtFollowKick4Run(CmtNode* node) {
    CmtPlayLog* log = cmtLogOf(node);
    if (!log || stopped() || restart56()) return cmtNodeFinish(node);
    const int32_t elapsed = node->tickCount - int32_t(node->locals[0]);
    const int r = int(node->locals[1]);
    const float dx = cmtMvPosX(r) - log->receiverX, dz = cmtMvPosZ(r) - log->receiverZ;
    if (dx * dx + dz * dz >= kReceiverMoved2) return cmtNodeFinish(node);
    const bool late = elapsed > cmtMatchLenScaled(2.0f);
    if (!log->newEvent && !late) return 0;
    // Class 2 is a quick kick, class 1 the timeout. A new event that is neither keeps class 0, for
    // which cmtPhraseKick4Run leaves its bits clear.
    uint32_t cls = 0;
    if (cmtEvKickNot6to15(&cmtLatest(log)) && elapsed < cmtMatchLenScaled(0.5f)) cls = 2;
    if (late) cls = 1;
    CmtNode* p = spawn(node, CMT_NODE_KICK4_FOLLOW, cmtPhraseKick4Run, node->priority);
    // Copy first, then set local 3; the other way round the copy would overwrite the class.
    cmtNodeCopyLocals(p, node);
    cmtNodeSetLocal(p, 3, cls);
    return cmtNodeFinish(node);
}

// Waits for the person in local 0 to have the opponents' active man more than 5 m away and some
// opponent within 7 m ahead. The half-width of 32 x 256 is 8192, or 45 degrees to either side of
// his heading. The node then turns into the phrase step, or ends in silence at the timeout.
uint32_t cmtFoulAfterPassWatch(CmtNode* node) {
    const int p = int(node->locals[0]);
    constexpr uint32_t kClear2 = 1638400, kAhead2 = 3211264;  // squared 1280 and 1792 units
    if (cmtMvDistToOppActive(p) > kClear2 && cmtMvOppInSector(p, cmtMvHeading(p), 32, kAhead2)) {
        cmtNodeSetNext(node, cmtPhraseFoulAfterPass);
        return 1;
    }
    if (node->tickCount > cmtMatchLenScaled(1.5f)) return cmtNodeFinish(node);
    return 0;
}

// Keeps the node alive after its phrase while the log's count runs down by one a step. From 30 it
// waits thirty steps and finishes on the next.
uint32_t cmtHoldAfterFoulPhrase(CmtNode* node) {
    CmtPlayLog* log = cmtLogOf(node);
    if (log && log->holdCount) {
        log->holdCount--;
        return 0;
    }
    return cmtNodeFinish(node);
}

// Group 2: the pass as it is played. Every bit but 0 needs the kicker
// outside the final zone, away from a long ball from deep and out of his own
// penalty area (g).
void cmtPassBits(const CmtPlayLog* log, CmtVariantSet* set) {
    const CmtBallEvent& e = cmtLatest(log);
    const int k = e.person, r = e.code;
    const int sector = cmtDirectionSector(e.direction);
    const bool isShort = e.length < kShortPass2;
    // Without a receiver the position is taken as the centre of the pitch; a lookup with 255 would
    // give person 1's place instead.
    const float rx = r == kNoPerson ? 0.0f : cmtMvPosX(r), rz = r == kNoPerson ? 0.0f : cmtMvPosZ(r);
    const float kx = cmtMvPosX(k), kz = cmtMvPosZ(k);
    const bool wing = cmtPosOnWing(rx, rz);
    const bool g = !cmtPosInFinalZone(kx, kz) && !cmtLongBallFromDeep(k, kx, kz) && !cmtPosInOwnPenaltyArea(kx, kz);
    const bool cross = rz >= 4364.5f && ((sector == 4 && kz < -5848.43f) || (sector == 2 && kz > 5848.43f));
    // From one flank to the other: the product is negative when the two z values lie on opposite
    // sides, as with -6000 and 5500.
    const bool wings = kz * rz < 0 && std::fabs(kz) > 5237.4f && std::fabs(rz) > 5237.4f;
    const float line = lastLineX(k) + 2048.0f;
    const bool back = r != kNoPerson && cmtMvLine(r) == 1 && kx > line && rx < line;
    auto put = [&](uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); };
    put(0, e.heightClass != kFlightPhraseless);
    put(1, g && (r == 1 || r == 12));
    // The count is matched exactly, so a third return pass in a row no longer sets this bit.
    put(2, g && log->returnPassCount == 2);
    put(3, g && e.second == 16 && log->returnPassCount == 1);
    put(4, g && log->returnPassCount == 1 && sector == 3);
    put(5, g && cross);
    put(6, g && (e.detail == 1 || e.detail == 2 || e.detail == 4 || e.detail == 5) && e.passClass == kOpenLane &&
               e.second != 16);
    put(8, g && sector == 3);
    put(7, g && sector == 3 && cmtPosCompareX(rx, 3, -10009.0f, rz) && back);
    // Bits 10 to 17 all need a short pass, so they stay clear when bit 18 is set. Within them the
    // narrower bit implies the wider: 12 implies 13, and 14 implies 15.
    const bool b17 = g && isShort;
    put(17, b17);
    put(10, b17 && e.second == 16);
    put(11, b17 && cross);
    put(13, b17 && (sector == 4 || sector == 5));
    put(12, b17 && (sector == 4 || sector == 5) && rz > kWideZ);
    put(15, b17 && (sector == 1 || sector == 2));
    put(14, b17 && (sector == 1 || sector == 2) && rz < -kWideZ);
    put(16, b17 && sector == 0);
    put(18, g && !isShort);
    put(19, g && sector == 0);
    put(20, g && wings);
    put(21, g && wing && (sector == 4 || sector == 5));
    put(22, g && wing && (sector == 1 || sector == 2));
}

uint32_t cmtPhrasePass(CmtNode* node) {
    const CmtPlayLog* log = cmtLogOf(node);
    if (!log) return cmtNodeFinish(node);
    Bits b(CMT_BITS_PASS);
    cmtPassBits(log, &b.set);
    if (cmtRequestGroup(CMT_GROUP_PASS, &b.set)) cmtBlockPriority(kPassPhrasePriority, 3);
    return cmtNodeFinish(node);
}

// Group 3: the receiver of the pass before.
void cmtPassReceivedBits(const CmtPlayLog* log, CmtVariantSet* set) {
    const CmtBallEvent &l = cmtLatest(log), &p = cmtPrevious(log);
    const int r = l.person;
    const float x = cmtMvPosX(r), z = cmtMvPosZ(r);
    // The kick is oriented for the receiver, so its z can be compared in sign with his own in bit
    // 27, a long ball across from the other flank.
    const float px = ex(r, p), pz = ez(r, p);
    const bool isShort = p.length < kShortPass2;
    const int32_t e = cmtMvPlayerEvents(r, 0), e6 = cmtMvPlayerEvents(r, 6);
    auto put = [&](uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); };
    put(0, !cmtPosInFinalZone(x, z));
    put(1, cmtLangIs5() || cmtMvSlot(r) != 0);
    put(2, p.detail == 10);
    put(3, log->returnPassCount == 1);
    put(4, cmtDirectionSector(p.direction) == 3);
    put(5, isShort || cmtMvBallCodeWord() == 1);
    put(6, cmtMvSquadWordSet(r));
    // The receiver's place in the formation by his slot code.
    const int slot = cmtMvSlotCode(r);
    auto slotIn = [slot](std::initializer_list<int> codes) {
        for (int c : codes)
            if (slot == c) return true;
        return false;
    };
    put(9, slot == 38);
    put(10, slot == 30);
    put(11, slot == 29);
    put(12, slotIn({38, 30, 29}));
    put(14, slot == 26);
    put(15, slot == 12);
    put(16, slotIn({19, 12}));
    put(18, slotIn({1, 2, 3, 6, 7}));
    put(19, slot == 9);
    put(20, slot == 8);
    put(21, slotIn({9, 3}));
    put(22, slot == 5);
    put(23, slot == 3);
    put(24, slot == 4);
    put(27, cmtPosOnWing(px, pz) && !isShort && pz * z < 0);
    put(28, z > kWideZ);
    put(29, z < -kWideZ);
    put(30, z > kWideZ || z < -kWideZ);
    // At most one of bits 34..38 and 40..42 is set. Three events of kind 0 set 36, five or more
    // set 38; with none, the events of kind 6 decide, so two of those set 41.
    for (int32_t n = 1; n <= 4; n++) put(uint32_t(33 + n), e == n);
    put(38, e >= 5);
    for (int32_t n = 1; n <= 3; n++) put(uint32_t(39 + n), e == 0 && e6 == n);
    put(44, cmtMvAbility7(r) >= kTopAbility);
    put(45, cmtMvAbility14b(r) >= kTopAbility);
    put(46, cmtMvSquadBit29(r));
    put(47, cmtPosInAttackMid(x, z));
}

uint32_t cmtPhrasePassReceived(CmtNode* node) {
    const CmtPlayLog* log = cmtLogOf(node);
    // With speech already queued the phrase is dropped, not put off, since the node finishes
    // either way.
    if (log && cmtSpeechQueueCount() == 0) {
        Bits b(CMT_BITS_PASS_RECEIVED);
        cmtPassReceivedBits(log, &b.set);
        cmtRequestGroup(CMT_GROUP_PASS_RECEIVED, &b.set);
    }
    return cmtNodeFinish(node);
}

uint32_t cmtPhraseKick3(CmtNode* node) {
    const CmtPlayLog* log = cmtLogOf(node);
    if (!log) return cmtNodeFinish(node);
    const int k = cmtLatest(log).person;
    const bool fin = cmtPosInFinalZone(cmtMvPosX(k), cmtMvPosZ(k));
    Bits b(CMT_BITS_KICK3);
    b.put(1, !fin);
    b.put(2, fin);
    cmtRequestGroup(CMT_GROUP_KICK3, &b.set);
    return cmtNodeFinish(node);
}

uint32_t cmtPhraseKick3Received(CmtNode* node) {
    const CmtPlayLog* log = cmtLogOf(node);
    if (!log) return cmtNodeFinish(node);
    const int r = cmtLatest(log).person;
    const float x = cmtMvPosX(r), z = cmtMvPosZ(r);
    Bits b(CMT_BITS_KICK3_RECEIVED);
    b.put(0, cmtPosInFinalZone(x, z) || cmtLangIs5());
    // At exactly 7449 neither this bit nor the next is set.
    b.put(2, x > 7449.0f);
    b.put(3, x < 7449.0f);
    b.put(4, true);
    if (cmtRequestGroup(CMT_GROUP_KICK3_RECEIVED, &b.set)) cmtNodeKillId(CMT_NODE_HOLDER_RUN);
    return cmtNodeFinish(node);
}

uint32_t cmtPhraseSubCode16(CmtNode* node) {
    const CmtPlayLog* log = cmtLogOf(node);
    if (!log) return cmtNodeFinish(node);
    const CmtBallEvent &l = cmtLatest(log), &p = cmtPrevious(log);
    const float x = cmtMvPosX(l.person), z = cmtMvPosZ(l.person);
    const uint32_t code = cmtMvPositionCode(cmtMvOppActive(l.person));
    Bits b(CMT_BITS_SUBCODE16);
    b.put(0, !cmtPosInFinalZone(x, z) && !cmtLongBallFromDeep(l.person, x, z));
    b.put(1, p.second == 16 && sameSide(p.person, l.person));
    b.put(2, code == 5 || code == 9 || code == 10);
    cmtRequestGroup(CMT_GROUP_SUBCODE16, &b.set);
    // The same pass may also have a plain pass phrase waiting. Once this one is queued that node
    // is removed, so the pass is not called twice.
    if (cmtLastRequestQueued()) {
        cmtNodeKillId(CMT_NODE_PHRASE_PASS);
        cmtBlockPriority(kPassPhrasePriority, 3);
    }
    return cmtNodeFinish(node);
}

uint32_t cmtPhraseKick4(CmtNode* node) {
    CmtPlayLog* log = cmtLogOf(node);
    if (!log) return cmtNodeFinish(node);
    const CmtBallEvent& e = cmtLatest(log);
    const int sector = cmtDirectionSector(e.direction);
    // Taken at the moment of the kick and kept on the log, because cmtKick4ResultBits needs it
    // later, when the players have moved on.
    log->lineFlag = uint8_t(cmtOppLineBelowRef(e.person));
    const int zone = cmtLateralZone(cmtMvPosZ(e.person));
    Bits b(CMT_BITS_KICK4);
    b.put(0, e.heightClass != kFlightPhraseless);
    b.put(1, e.flags & 1);
    b.put(2, log->lineFlag);
    b.put(4, sector == 0);
    // A diagonal ball forward that leads outwards: sector 5 from the middle or the positive z
    // flank, sector 1 in the next line from the middle or the negative one. Zone 4, the middle,
    // suits both.
    b.put(5, sector == 5 && zone >= 4);
    b.put(6, sector == 1 && zone < 5);
    b.put(9, !(e.flags & 1));
    cmtRequestGroup(CMT_GROUP_KICK4, &b.set);
    if (cmtLastRequestQueued()) {
        cmtBlockPriority(7, 2);
        cmtBlockPriority(7, 2);
    }
    return cmtNodeFinish(node);
}

uint32_t cmtPhraseKick4Received(CmtNode* node) {
    const CmtPlayLog* log = cmtLogOf(node);
    if (!log) return cmtNodeFinish(node);
    const CmtBallEvent& l = cmtLatest(log);
    const int r = l.person;
    const float x = cmtMvPosX(r), z = cmtMvPosZ(r);
    const int zone = cmtLateralZone(z);
    const bool behind = cmtOppLineBelow(r, x);
    Bits b(CMT_BITS_KICK4_RECEIVED);
    b.put(0, !cmtEvKick7or8(&l));
    b.put(1, cmtMvLine(r) == 1);
    b.put(6, behind);
    b.put(7, zone == 4);
    b.put(9, zone >= 6);
    b.put(10, zone == 7);
    b.put(16, zone < 3);
    b.put(17, zone == 1);
    b.put(23, zone != 4);
    b.put(8, zone < 3 || zone >= 6);
    b.put(25, !behind);
    b.put(26, zone == 4);
    b.put(28, zone >= 6);
    b.put(29, zone < 3);
    b.put(30, cmtEvKick4Unflagged(&cmtPrevious(log)));
    if (cmtRequestGroup(CMT_GROUP_KICK4_RECEIVED, &b.set)) {
        cmtBlockPriority(7, 2);
        cmtBlockPriority(7, 2);
        cmtBlockPriority(5, 2);
        cmtBlockPriority(6, 2);
        if (!cmtLangIs5()) cmtNodeKillId(CMT_NODE_HOLDER_RUN);
    } else if (!behind && !cmtPosInFinalZone(x, z)) {
        spawn(node, CMT_NODE_IN_FINAL_ZONE, cmtPhraseInFinalZone, node->priority);
    }
    return cmtNodeFinish(node);
}

void cmtKick4ResultBits(const CmtNode* node, CmtVariantSet* set) {
    const CmtPlayLog* log = cmtLogOf(node);
    const bool s = stopped() || restart56();
    const CmtBallEvent &l = cmtLatest(log), &p = cmtPrevious(log);
    float ball[3];
    cmtMvBallPos(ball);
    // Whether the ball is farther from the halfway line than the man it was meant for, so that it
    // ran past him. Absolute values make the test independent of the direction of attack.
    const bool far = l.person == kNoPerson || std::fabs(ball[0]) > std::fabs(cmtMvPosX(p.code));
    auto put = [&](uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); };
    put(1, log->lineFlag);
    // A stoppage sets bits 3 and 9 whatever the distance, so they can stand together with bit 10.
    put(3, s || far);
    put(4, !s);
    put(6, cmtRecWordIs2(contextOf(node), cmtMvAttackDir(p.person)));
    put(9, s || far);
    put(10, !far);
}

uint32_t cmtPhraseKick4Result(CmtNode* node) {
    const CmtPlayLog* log = cmtLogOf(node);
    if (!log) return cmtNodeFinish(node);
    Bits b(CMT_BITS_KICK4_RESULT);
    cmtKick4ResultBits(node, &b.set);
    if (cmtRequestGroup(CMT_GROUP_KICK4_RESULT, &b.set) && (stopped() || restart56())) cmtNodeKillId(0x8000001F);
    return cmtNodeFinish(node);
}

// Works from the locals that cmtFollowKick4Run copied over and does not read the log.
uint32_t cmtPhraseKick4Run(CmtNode* node) {
    const uint32_t cls = node->locals[3];
    const bool flagged = node->locals[2] != 0;
    Bits b(CMT_BITS_KICK4_RUN);
    b.put(2, cls == 2);
    b.put(5, cls == 2);
    b.put(3, cls == 1);
    b.put(6, cls == 1);
    b.put(1, (cls == 1 || cls == 2) && !flagged);
    b.put(4, (cls == 1 || cls == 2) && flagged);
    cmtRequestGroup(CMT_GROUP_KICK4_RESULT, &b.set);
    return cmtNodeFinish(node);
}

uint32_t cmtPhraseFoulAfterPass(CmtNode* node) {
    CmtPlayLog* log = cmtLogOf(node);
    if (!log) return cmtNodeFinish(node);
    const CmtBallEvent& l = cmtLatest(log);
    const float x = cmtMvPosX(l.person), z = cmtMvPosZ(l.person);
    Bits b(CMT_BITS_FOUL_AFTER_PASS);
    b.put(0, l.second != 16);
    b.put(1, cmtPosInPenaltyArea(x, z));
    b.put(2, cmtPosInFinalZone(x, z));
    b.put(3, cmtPosInOwnHalf(x, z) && !cmtPosInOwnPenaltyArea(x, z));
    // An accepted phrase keeps the node alive through the hold step; a refused one ends it at
    // once.
    if (cmtRequestGroup(CMT_GROUP_FOUL_AFTER_PASS, &b.set)) {
        log->holdCount = kHoldTicks;
        cmtNodeSetNext(node, cmtHoldAfterFoulPhrase);
        return 1;
    }
    return cmtNodeFinish(node);
}

// Reads the result and class that cmtPassOutcomeWatch left on the log, so nothing may overwrite
// them between the two steps.
uint32_t cmtPhrasePassOutcome(CmtNode* node) {
    const CmtPlayLog* log = cmtLogOf(node);
    if (!log) return cmtNodeFinish(node);
    Bits b(CMT_BITS_PASS_OUTCOME);
    b.put(0, log->outcomeResult == 1);
    b.put(1, cmtPrevious(log).second == 16);
    b.put(2, log->outcomeClass == 2);
    b.put(3, log->outcomeResult == 2);
    b.put(4, log->outcomeResult == 3);
    if (cmtRequestGroup(CMT_GROUP_PASS_OUTCOME, &b.set)) {
        if (cmtStateGet(CMT_STATE_RESTART6)) cmtNodeKillId(0x8000001F);
        if (!cmtLangIs5()) {
            cmtNodeKillId(0x8000001E);
            cmtBlockPriority(21, 50);
        }
    }
    return cmtNodeFinish(node);
}

uint32_t cmtPhraseInFinalZone(CmtNode* node) {
    // The holder is read afresh on each step. The node waits while he is outside the final zone
    // and ends in silence as soon as nobody holds the ball.
    const int h = cmtMvBallHolder();
    if (h == 0) return cmtNodeFinish(node);
    const float x = cmtMvPosX(h), z = cmtMvPosZ(h);
    if (!cmtPosInFinalZone(x, z)) return 0;
    Bits b(CMT_BITS_IN_FINAL_ZONE);
    b.put(0, true);
    // The three strict tests split the zone into two flanks and a middle; a z of exactly 5160
    // either way sets none of them.
    b.put(1, z > kWideZ);
    b.put(2, z < -kWideZ);
    b.put(3, std::fabs(z) < kWideZ);
    if (cmtRequestGroup(CMT_GROUP_IN_FINAL_ZONE, &b.set)) cmtNodeKillId(CMT_NODE_HOLDER_RUN);
    return cmtNodeFinish(node);
}
