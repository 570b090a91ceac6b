// The attacking play watchers and the attack phrase nodes.
#include "commentary/attack.h"

#include <algorithm>
#include <cmath>

#include "commentary/context.h"
#include "commentary/expect.h"
#include "commentary/goalcall.h"
#include "commentary/passes.h"
#include "commentary/phrasegroup.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "commentary/standing.h"
#include "commentary/timemarks.h"
#include "match/actions/attacktests.h"
#include "match/scenes/framework/stoptests.h"

namespace {

constexpr uint8_t kNoPerson = 255;
constexpr uint32_t kEvKeeper = 7, kEvKind2 = 2, kEvCross = 15, kEvKind9 = 9;
constexpr int32_t kIdle = 240000;           // speech idle for this long, in samples x 1000 / rate
constexpr float kLongShotX = -9241.0f;      // a long shot is struck beyond this
constexpr float kMouthZ = 2344.0f;          // the goal mouth's half width, and a little
constexpr float kOneOnOneX = 6937.0f;
constexpr float kLastLineReach = 1280.0f;   // near the last line of defence
constexpr float kChanceReach = 768.0f;      // the final zone, a step early
constexpr uint32_t kNearClear2 = 1638400;   // squared 1280 units
constexpr uint32_t kMatePressed2 = 2359296;  // squared 1536 units
constexpr int kNearMates = 3;               // the nearest team-mates looked at
constexpr uint32_t kOnTheBall = 512;        // the shooter has the ball at his feet
// Angles are held in 16 bits, 65536 to the full turn, so these two bound an arc of 45 degrees
// either side of zero. It straddles the wrap, which is why users join the tests with "or": 60000
// is 5536 short of a full turn, about 30 degrees, and passes.
constexpr uint16_t kAheadArc = 8192, kAheadArcHigh = 57344;
constexpr int32_t kBlockTicks = 3;
constexpr uint16_t kTurnedLow = 24576, kTurnedHigh = 45056;  // facing back towards his own goal
constexpr uint8_t kStateRun = 2;
constexpr uint32_t kMotionTakeOn = 88;
constexpr int kDuelBlocked = 11;
constexpr int kStateRestart = 3, kStateGoal = 9, kStateQuiet = 11;

// The words and the set that is initialised over them live together, so use it in place as a local
// and do not copy it. Two words hold 64 bits; the largest group built here asks for 38 and so
// reaches into the second word.
struct Bits {
    uint32_t words[2] = {};
    CmtVariantSet set{};
    explicit Bits(uint32_t n) { cmtVarInit(&set, n, words); }
};

// Links are untyped pointers, so the index passed to these readers must match the order of links
// given in the header for that node. The wrong index compiles and reads one record as another.
CmtPlayLog* logAt(const CmtNode* n, int k) { return cmtLogOf(n, k); }
CmtTimeMarks* marksAt(const CmtNode* n, int k) { return static_cast<CmtTimeMarks*>(n->args[k]); }
const CmtMatchContext* contextAt(const CmtNode* n, int k) { return static_cast<const CmtMatchContext*>(n->args[k]); }
// Without time marks the clock reads 0. In the pressure watcher that holds back every call after
// the first, since the last call plus the gap is then never below the present tick.
uint32_t nowAt(const CmtNode* n, int k) { return marksAt(n, k) ? marksAt(n, k)->ticksTotal : 0; }

// A team code of the context for a person's side.
bool sideCodeIs(const CmtMatchContext* c, int person, uint32_t code) {
    // A missing context answers false, and the mask keeps the index to the two sides.
    return c && c->teamCode[cmtMvSide(person) & 1] == code;
}
bool isTouch(const CmtBallEvent& e) { return e.kind == CMT_EV_RUN || e.kind == CMT_EV_TOUCH; }

// The phrase node gets the same links at the same indices as its watcher, so both can read them
// with the same calls. Locals are set by the caller afterwards.
CmtNode* spawn(const CmtNode* from, uint32_t id, CmtStepFn step, int32_t priority) {
    CmtNode* p = cmtNodeCreate(id, step, priority);
    cmtNodeCopyArgs(p, from);
    return p;
}

}  // namespace

int cmtEvKind3Code8(const CmtBallEvent* e) { return e->kind == CMT_EV_KICK && e->code == 8 ? 1 : 0; }
int cmtEvKind7or9Code(const CmtBallEvent* e) {
    return (e->kind == kEvKeeper && (e->code == 2 || e->code == 3)) || (e->kind == kEvKind9 && e->code == 2) ? 1 : 0;
}

float cmtOwnLastLineX(int person) {
    // Starts from the far end of the pitch so that any man further back replaces it. The loop runs
    // from first + 1 to first + 10, leaving out the side's first person; men at -3000, -5200 and
    // 100 give -5200.
    float deepest = CMT_PITCH_X;
    const int first = cmtMvSideFirst(person);
    for (int q = first + 1; q < first + 11; q++) deepest = std::min(deepest, cmtMvPosX(q));
    return deepest;
}

int cmtNodeAlive(uint32_t id) {
    // Before the scheduler is ready its list is not walked at all. Head and tail are sentinels
    // rather than real nodes, and a node that has finished but is still linked does not count as
    // alive.
    if (!cmtSched.ready) return 0;
    for (CmtNode* n = cmtSched.head.next; n && n != &cmtSched.tail; n = n->next)
        if (n->id == id && !n->finished) return 1;
    return 0;
}

int cmtPressureReset(CmtPressureRecord* r) {
    *r = CmtPressureRecord{};
    // Zero would be a real tick and would hold calls back until tick 301, so "no call yet" needs
    // its own mark, written after the record is cleared.
    cmtLastPressureCall(r) = CMT_ATTEMPT_NEVER;
    return 1;
}

// --- the attempt on goal ----------------------------------------------------

CmtNode* cmtCreateAttemptWatch(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_ATTEMPT_WATCH, cmtAttemptWait, CMT_ATTEMPT_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

// First of two steps that hand over to each other: this one waits for an event that is a shot and
// notes the shooter, then cmtAttemptFollow waits for what becomes of it and comes back here.
uint32_t cmtAttemptWait(CmtNode* node) {
    const CmtPlayLog* log = logAt(node, 2);
    if (!cmtLogNewEvent(log)) return 0;
    const CmtBallEvent &e = log->events[0], &e1 = log->events[1], &e2 = log->events[2];
    if (e.kind == kEvKeeper) return 0;
    if (e.kind == CMT_EV_TACKLE && e1.kind == CMT_EV_PASS) return 0;  // the pass was blocked, no shot
    // Straight after a tackle the event counts as an attempt only if the ball was run with or
    // touched before that tackle.
    if (e1.kind == CMT_EV_TACKLE && !isTouch(e2)) return 0;
    // The "no person" value must be ruled out before the shooting test, which takes a person's
    // number.
    if (e.person == kNoPerson || !plIsShooting(e.person)) return 0;
    cmtNodeSetLocal(node, 0, uint32_t(cmtMvPerson(e.person)));
    cmtNodeSetNext(node, cmtAttemptFollow);
    return 1;
}

uint32_t cmtAttemptFollow(CmtNode* node) {
    const CmtPlayLog* log = logAt(node, 2);
    uint32_t detail = 0;
    const int shooter = int(cmtNodeGetLocal(node, 0));
    const int outcome = plShotOutcome(shooter, &detail);
    // The shot came to nothing that can be called, so the watcher goes back to waiting. Any other
    // outcome but 1 or 2 keeps it in this step, to be asked again.
    if (outcome == PL_SHOT_NONE) {
        cmtNodeSetNext(node, cmtAttemptWait);
        return 1;
    }
    if (outcome != 1 && outcome != 2) return 0;
    // The call is dropped, not postponed, while the kick-4 node is at its phrase step or the log
    // is held: the watcher returns to waiting either way. A missing log counts as not held, and
    // the phrase node then finishes by itself.
    if (!cmtNodeIdAtStep(CMT_NODE_FOLLOW_KICK4, cmtPhraseKick4Run) && !(log && log->holdCount)) {
        CmtNode* p = spawn(node, CMT_NODE_PHRASE_ATTEMPT, cmtPhraseAttempt, node->priority);
        // The phrase node keeps the outcome's detail in local 0 and the shooter in local 1,
        // whereas the watcher's own local 0 is the shooter. cmtAttemptBits reads the phrase node's
        // order.
        cmtNodeSetLocal(p, 0, detail);
        cmtNodeSetLocal(p, 1, uint32_t(shooter));
    }
    cmtNodeSetNext(node, cmtAttemptWait);
    return 1;
}

// Group 18: a shot on its way, as the shooter's place and the match see it.
void cmtAttemptBits(const CmtNode* node, CmtVariantSet* set) {
    const CmtKeeperWatch* k = static_cast<const CmtKeeperWatch*>(node->args[0]);
    const CmtPlayLog* log = logAt(node, 2);
    const int shooter = int(cmtNodeGetLocal(node, 1));
    const int side = cmtSideOf(shooter);
    const float x = cmtMvPosX(shooter), z = cmtMvPosZ(shooter);
    const CmtBallEvent& e = log->events[0];
    const uint32_t last = k ? k->lastShotTime[side] : CMT_ATTEMPT_NEVER;
    // The "never" mark is tested first, since subtracting it would give a meaningless age. The
    // window is 3 scaled by match length, and the age runs from the shooter's side's previous
    // attempt.
    const bool recent = last != CMT_ATTEMPT_NEVER && e.time - last < uint32_t(cmtMatchLenScaled(3.0f));
    const bool outcome = cmtNodeGetLocal(node, 0) != 0;
    const bool code2 = sideCodeIs(contextAt(node, 3), shooter, 2);
    const bool longShot = cmtPosDeepNotInArea(x, z) && x > kLongShotX;
    auto put = [&](uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); };
    put(0, !cmtMvPlayHeld() && cmtSpeechIdleFor(kIdle) && !cmtStateGet(kStateRestart) && !cmtStateGet(kStateQuiet));
    put(1, cmtPosInFinalZone(x, z));
    put(2, cmtMvClockStart() == 0);
    put(3, recent);
    put(4, outcome);
    put(6, cmtPosInAttackMid(x, z));
    put(7, code2);
    put(10, longShot);
    put(11, longShot && code2);
    put(12, longShot && recent);
    put(13, longShot && outcome);
    put(14, longShot);
    // Set when the newest event in the log already belongs to someone other than the shooter.
    put(15, cmtMvPerson(e.person) != cmtMvPerson(shooter));
    put(16, x < 0);
    put(17, cmtEvKickNot6to15(&e));
    put(18, !cmtAnyNearBelow(shooter, kNearMates, kMatePressed2) && cmtMvBallDistance(shooter) < kOnTheBall);
}

uint32_t cmtPhraseAttempt(CmtNode* node) {
    CmtKeeperWatch* k = static_cast<CmtKeeperWatch*>(node->args[0]);
    const CmtPlayLog* log = logAt(node, 2);
    // cmtAttemptBits reads the log without a test of its own, so a missing one has to end the node
    // here.
    if (!log) return cmtNodeFinish(node);
    Bits b(CMT_BITS_ATTEMPT);
    cmtAttemptBits(node, &b.set);
    if (cmtRequestGroup(CMT_GROUP_ATTEMPT, &b.set)) {
        cmtNodeKillId(CMT_NODE_FOUL_AFTER_PASS);
        cmtNodeKillId(CMT_NODE_PHRASE_PASS);
    }
    // Written after the bits are built: stored earlier, the age of the last shot would come out as
    // 0 and bit 3 would always be set. It is stored even if the request was refused, so the next
    // attempt still knows of this one.
    if (k) k->lastShotTime[cmtSideOf(int(cmtNodeGetLocal(node, 1)))] = log->events[0].time;
    return cmtNodeFinish(node);
}

// --- pressure ---------------------------------------------------------------

CmtNode* cmtCreatePressureWatch(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_PRESSURE_WATCH, cmtPressureWatch, CMT_PRESSURE_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

uint32_t cmtPressureWatch(CmtNode* node) {
    CmtPressureRecord* r = static_cast<CmtPressureRecord*>(node->args[0]);
    const int toucher = cmtMvLastToucher(0);
    // Both 0 and 255 stand for no toucher, and neither may reach the side lookup below.
    if (!r || !cmtMvInPlay() || toucher == 0 || toucher == kNoPerson) return 0;
    if (!plSideThreat(cmtMvSide(toucher))) return 0;
    const uint32_t last = cmtLastPressureCall(r);
    // The sum is made in 64 bits so it cannot wrap: in 32 bits, 4294967200 + 300 would come to 204
    // and let a call through at once. A call at tick 1000 blocks up to and including 1300; 1301 is
    // the first free tick.
    if (last != CMT_ATTEMPT_NEVER && uint64_t(last) + CMT_PRESSURE_GAP >= nowAt(node, 1)) return 0;
    if (cmtNodeAlive(CMT_NODE_PHRASE_PRESSURE)) return 0;  // one call asked at a time
    spawn(node, CMT_NODE_PHRASE_PRESSURE, cmtPhrasePressure, CMT_PRESSURE_PHRASE_PRIORITY);
    return 1;
}

uint32_t cmtPhrasePressure(CmtNode* node) {
    uint32_t word = 0;
    // This group has a single bit and it is left clear, so the request carries no condition about
    // the play.
    CmtVariantSet set{};
    cmtVarInit(&set, 1, &word);
    if (cmtRequestGroup(CMT_GROUP_PRESSURE, &set)) {
        // The tick is kept only when the request is accepted, so a refused one does not start the
        // gap. The record lies outside the nodes and outlives the watcher killed below; a watcher
        // created later on the same record still keeps the gap.
        if (CmtPressureRecord* r = static_cast<CmtPressureRecord*>(node->args[0])) cmtLastPressureCall(r) = nowAt(node, 1);
        cmtNodeKillId(CMT_NODE_KICK4_FOLLOW);
        cmtNodeKillId(CMT_NODE_PRESSURE_WATCH);
    }
    return cmtNodeFinish(node);
}

// --- the ball cleared (kind-2 events) ---------------------------------------

CmtNode* cmtCreateKind2Watch(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_KIND2_WATCH, cmtKind2Watch, CMT_KIND2_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

uint32_t cmtKind2Watch(CmtNode* node) {
    CmtPlayLog* log = logAt(node, 0);
    if (!cmtLogNewEvent(log) || cmtLatest(log).kind != kEvKind2) return 0;
    // The mark is made before the phrase node is spawned, so this event is already among the marks
    // when cmtKind2Bits asks for the interval.
    if (CmtTimeMarks* m = marksAt(node, 1))
        cmtTimeMark(m, CMT_MARK_KIND2, cmtSideOf(cmtLatest(log).person), CMT_MARK_TICKS_IN_PLAY);
    spawn(node, CMT_NODE_PHRASE_KIND2, cmtPhraseKind2, CMT_KIND2_PRIORITY);
    // The same event also arms node 33, which listens for the cross that may follow. Nothing new
    // is made if that node is still alive.
    cmtStartAttack33(log);
    return 1;
}

void cmtKind2Bits(const CmtNode* node, CmtVariantSet* set) {
    const CmtPlayLog* log = logAt(node, 0);
    const CmtBallEvent& e0 = log->events[0];
    const int p = e0.person, s = cmtSideOf(p);
    const float x = cmtMvPosX(p), z = cmtMvPosZ(p);
    const bool own = cmtPosInOwnPenaltyArea(x, z);
    CmtBallEvent e1{}, e2{};
    // Either earlier event may be absent, leaving the zeroed copy behind. That is why each test on
    // e1 or e2 below is tied to has1 or has2.
    const bool has1 = cmtMvNthDistinctEventIn(log->events, 1, &e1) != 0;
    const bool has2 = cmtMvNthDistinctEventIn(log->events, 2, &e2) != 0;
    // The event's length is compared with a squared distance, so no root is taken; 1638400 is 1280
    // squared.
    const bool near = has1 && e0.length < kNearClear2;
    const uint16_t a = cmtMvRelAngle(p);
    const CmtStanding* st = static_cast<const CmtStanding*>(node->args[3]);
    // Without a standing record the side is treated as level, so the bits below need no separate
    // case.
    const uint32_t code = st ? cmtStandingGet(st, s) : CMT_STAND_LEVEL;
    const bool otherGoalless = cmtMvScoreOf(s ^ 1) == 0;
    const bool cross1 = has1 && cmtEvKick7or8(&e1);
    const bool sub16 = e0.second == 16;
    const CmtTimeMarks* m = marksAt(node, 1);
    const bool quick = m && cmtTimeMarkInterval(m, CMT_MARK_KIND2, s) < cmtMatchLenScaled(15.0f);
    const bool unflagged4 = has1 && cmtEvKick4Unflagged(&e1);
    auto put = [&](uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); };
    // The way the ball lies must be within the arc ahead, or the ball must have travelled only a
    // short way; in both cases speech has to have been idle long enough.
    put(0, (a < kAheadArc || a > kAheadArcHigh || near) && cmtSpeechIdleFor(kIdle));
    put(1, own);
    put(2, sideCodeIs(contextAt(node, 2), p, 2));
    put(3, near);
    put(25, near);
    put(31, near);
    put(4, cross1 && cmtMvSideFlag(p) && sub16);
    put(5, code >= 15 && otherGoalless);
    put(6, cross1 && sub16);
    put(7, cross1);
    put(10, has1 && cmtEvKick8(&e1));
    put(15, !own);
    put(17, quick);
    put(24, sub16);
    put(29, otherGoalless);
    // The event before must be one of the keeper or kind-9 codes, and the one before that must not
    // be a code-8 kick. A missing second event does not stop the bit.
    put(34, !(has2 && cmtEvKind3Code8(&e2)) && has1 && cmtEvKind7or9Code(&e1));
    put(35, has1 && (e0.flags & 1));
    // Bits 36 and 37 never stand together: an unflagged kick takes 37, and 36 is left for the
    // other kicks that pass the wider test.
    put(37, unflagged4);
    put(36, !unflagged4 && has1 && cmtEvKick4(&e1));
}

uint32_t cmtPhraseKind2(CmtNode* node) {
    if (!logAt(node, 0)) return cmtNodeFinish(node);
    Bits b(CMT_BITS_KIND2);
    cmtKind2Bits(node, &b.set);
    cmtRequestGroup(CMT_GROUP_KIND2, &b.set);
    return cmtNodeFinish(node);
}

// --- the duel for the ball --------------------------------------------------

CmtNode* cmtCreateDuelWatch(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_DUEL_WATCH, cmtDuelWatch, CMT_DUEL_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

uint32_t cmtDuelWatch(CmtNode* node) {
    const CmtPlayLog* log = logAt(node, 0);
    if (!cmtLogNewEvent(log) || !isTouch(cmtLatest(log))) return 0;
    // A second touch by the same man is no duel; the ball must have changed persons between the
    // last two events.
    if (cmtMvPerson(cmtLatest(log).person) == cmtMvPerson(cmtPrevious(log).person)) return 0;
    spawn(node, CMT_NODE_PHRASE_DUEL, cmtPhraseDuel, CMT_DUEL_PRIORITY);
    return 1;
}

void cmtDuelBits(const CmtNode* node, CmtVariantSet* set) {
    const CmtPlayLog* log = logAt(node, 0);
    const CmtBallEvent& e = log->events[0];
    const int p = e.person;
    const float x = cmtMvPosX(p), z = cmtMvPosZ(p);
    const bool zone = !cmtPosInFinalZone(x, z) && !(cmtMvLine(p) == 0 && cmtPosInOwnPenaltyArea(x, z));
    CmtBallEvent e1{};
    const bool has1 = cmtMvNthDistinctEventIn(log->events, 1, &e1) != 0;
    // Language 5 has its own test for the kick before the touch. The others take a kick outside 6
    // to 15 whose lowest flag is clear.
    const bool before = has1 && (cmtLangIs5() ? cmtEvKick5(&e1) : cmtEvKickNot6to15(&e1) && !(e1.flags & 1));
    const uint8_t c = e.second;
    auto put = [&](uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); };
    put(0, zone && before);
    // Codes 0 and 6 to 10 set bit 1, codes 2 to 5, 12 and 13 set bit 2, and the rest, such as 1 or
    // 11, set neither. The two bits cannot stand together.
    put(1, c == 0 || (c >= 6 && c <= 10));
    put(2, (c >= 2 && c <= 5) || c == 12 || c == 13);
}

uint32_t cmtPhraseDuel(CmtNode* node) {
    if (!logAt(node, 0)) return cmtNodeFinish(node);
    Bits b(3);
    cmtDuelBits(node, &b.set);
    cmtRequestGroup(CMT_GROUP_DUEL, &b.set);
    // This asks about the latest request, so it must follow directly; another request in between
    // would answer for itself.
    if (cmtLastRequestQueued()) cmtBlockPriority(kDuelBlocked, kBlockTicks);
    return cmtNodeFinish(node);
}

// --- the carrier's move -----------------------------------------------------

CmtNode* cmtCreateCarrierWatch(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_CARRIER_WATCH, cmtCarrierWatch, CMT_CARRIER_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

void cmtCarrierBits(int k, int h, const CmtNode* node, CmtVariantSet* set) {
    const float x = cmtMvPosX(h), z = cmtMvPosZ(h);
    const bool final = cmtPosInFinalZone(x, z);
    auto put = [&](uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); };
    put(1, final || cmtPosInPenaltyArea(x, z) || cmtPosInOwnPenaltyArea(x, z));
    // Move 1 can set bit 2, move 2 bit 3, and move 3 both bit 2 and bit 4. A move-3 carrier at
    // positive x, outside the middle band and the final zone, therefore gets bits 2, 4 and 7
    // together.
    put(2, (k == 1 || k == 3) && !cmtPosInMiddleBand(x, z) && x > 0);
    put(3, k == 2 && !final);
    put(4, k == 3 && !final);
    put(5, !cmtPosOutsideEnds(x, z));
    put(6, sideCodeIs(contextAt(node, 2), h, 3));
    put(7, !final);
}

uint32_t cmtCarrierWatch(CmtNode* node) {
    const int k = plCarrierMove();
    const int h = cmtMvBallHolder();
    if (k < 1 || k > 3 || h == 0) return 0;
    // The holder is remembered before the request and stays remembered even if it is refused.
    cmtBank.rememberedPerson = uint8_t(h);
    Bits b(CMT_BITS_CARRIER);
    cmtCarrierBits(k, h, node, &b.set);
    // Only an accepted request moves on to the pause. After a refusal the node stays in this step
    // and asks again while the move lasts.
    if (cmtRequestGroup(CMT_GROUP_CARRIER, &b.set)) cmtNodeSetNext(node, cmtCarrierPause);
    return 1;
}

uint32_t cmtCarrierPause(CmtNode* node) {
    // The rest is counted from the end of the speech, not from the request, because the delay is
    // not set until nothing is being spoken.
    if (cmtIsSpeaking()) return 0;
    cmtNodeDelay(node, CMT_CARRIER_REST);
    cmtNodeSetNext(node, cmtCarrierWatch);
    return 1;
}

// --- the attack phrase nodes ------------------------------------------------

namespace {

CmtNode* startAttack(CmtPlayLog* log, uint32_t id, CmtStepFn step) {
    // At most one node of each id runs at a time; callers must accept a null result.
    if (!log || cmtNodeAlive(id)) return nullptr;
    CmtNode* n = cmtNodeCreate(id, step, CMT_ATTACK_PRIORITY);
    cmtNodeSetArg(n, log, 0);
    cmtNodeDelay(n, 1);  // the event that started it is not the one it waits for
    return n;
}

// 1 when the node is to go on waiting; a node that stops here is finished.
bool attackWaits(CmtNode* node, bool* ended) {
    *ended = !cmtMvInPlay() || cmtStateGet(kStateRestart) || cmtStateGet(kStateGoal) || cmtStateGet(kStateQuiet) ||
             !logAt(node, 0);
    // False has two meanings, that the node must end or that a new event is there, so callers test
    // the ended flag next. That flag is settled first and covers a missing log, so the event test
    // never sees one.
    return !*ended && !cmtLogNewEvent(logAt(node, 0));
}

void blockAttackFollowers() {
    cmtBlockPriority(5, kBlockTicks);
    cmtBlockPriority(11, kBlockTicks);
    cmtBlockPriority(7, kBlockTicks);
}

// Person p's oriented position.
struct At {
    float x, z;
    explicit At(int p) : x(cmtMvPosX(p)), z(cmtMvPosZ(p)) {}
};

}  // namespace

CmtNode* cmtStartAttack33(CmtPlayLog* log) { return startAttack(log, CMT_NODE_ATTACK_CROSS, cmtPhraseCross); }
CmtNode* cmtStartAttack34(CmtPlayLog* log, int person) {
    CmtNode* n = startAttack(log, CMT_NODE_ATTACK_CHANCE, cmtPhraseShotChance);
    // The person is set only on a node just made. If one is already running, it goes on following
    // the person it was started for.
    if (n) cmtNodeSetLocal(n, 0, uint32_t(person));
    return n;
}
CmtNode* cmtStartAttack35(CmtPlayLog* log) { return startAttack(log, CMT_NODE_ATTACK_THROUGH, cmtPhraseThrough); }
CmtNode* cmtStartAttack36(CmtPlayLog* log) { return startAttack(log, CMT_NODE_ATTACK_ONE_ON_ONE, cmtPhraseOneOnOne); }
CmtNode* cmtStartAttack37(CmtPlayLog* log) { return startAttack(log, CMT_NODE_ATTACK, cmtPhraseAttack); }

// Node 33: the ball crossed in after a clearance.
uint32_t cmtPhraseCross(CmtNode* node) {
    bool ended = false;
    if (attackWaits(node, &ended)) return 0;
    if (ended) return cmtNodeFinish(node);
    const CmtBallEvent& e = cmtLatest(logAt(node, 0));
    const int h = cmtMvBallHolder();
    // The first new event decides, whatever its kind. If it is no cross the request is still made,
    // with bit 0 clear. The holder is tested against 0 before his position is read.
    const bool crossed = (isTouch(e) || e.kind == kEvCross) && e.detail == 2 && h != 0 &&
                         cmtPosInAttackMid(cmtMvPosX(h), cmtMvPosZ(h));
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 1, &word);
    cmtVarPut(&set, 0, crossed);
    if (cmtRequestGroup(CMT_GROUP_CROSS, &set)) blockAttackFollowers();
    return cmtNodeFinish(node);
}

// Node 34: a team-mate of the followed person kicks from in front of goal.
uint32_t cmtPhraseShotChance(CmtNode* node) {
    bool ended = false;
    if (attackWaits(node, &ended)) return 0;
    if (ended || plStoppageActive()) return cmtNodeFinish(node);
    CmtPlayLog* log = logAt(node, 0);
    const CmtBallEvent& e = cmtLatest(log);
    const int first = e.person, second = e.code;
    const At p(first);
    // The reach is added to x, so a kick from up to 768 units short of the final zone still
    // counts.
    if (!cmtPosInFinalZone(p.x + kChanceReach, p.z) || !cmtSameSide(cmtMvPerson(first), int(cmtNodeGetLocal(node, 0))) ||
        e.kind != CMT_EV_PASS || (e.detail >= 6 && e.detail <= 15))
        return cmtNodeFinish(node);
    // Node 35 is started before the request and whatever its result, so the follow-up is listened
    // for even if this call is refused.
    cmtStartAttack35(log);
    const uint16_t d = e.direction;
    Bits b(5);
    auto put = [&](uint32_t bit, bool v) { cmtVarPut(&b.set, bit, v ? 1 : 0); };
    // For a pass the event's code is the second person. He may be absent, so that is tested before
    // his position is read; with no such person bit 0 is set, as it is for one outside the area.
    const bool secondIn = second != kNoPerson && cmtPosInPenaltyArea(At(second).x, At(second).z);
    put(0, !secondIn);
    // Directions fall into sectors 12288 wide, 67.5 degrees: either side of zero for bits 1 and 2,
    // and either side of the half turn at 32768 for bit 3. A direction of 60000 from x = 4000 sets
    // bit 1; 30000 sets bit 3.
    put(1, d > 53248 && p.x >= 0);
    put(2, d < 12288 && p.x < 0);
    put(3, d > 20480 && d < 45056);
    put(4, cmtPosInPenaltyArea(p.x, p.z));
    if (cmtRequestGroup(CMT_GROUP_CHANCE, &b.set)) {
        cmtBlockPriority(5, kBlockTicks);
        cmtBlockPriority(5, kBlockTicks);  // two entries of the blocked list
        cmtBlockPriority(11, kBlockTicks);
    }
    return cmtNodeFinish(node);
}

// Node 35: the ball taken on after a ball through or into the box.
uint32_t cmtPhraseThrough(CmtNode* node) {
    bool ended = false;
    if (attackWaits(node, &ended)) return 0;
    if (ended) return cmtNodeFinish(node);
    const CmtBallEvent& e = cmtLatest(logAt(node, 0));
    // Other events are let pass and the node keeps waiting, unlike nodes 33 and 34, which settle
    // on the first event they see.
    if (!isTouch(e)) return 0;
    const At p(e.person);
    Bits b(6);
    auto put = [&](uint32_t bit, bool v) { cmtVarPut(&b.set, bit, v ? 1 : 0); };
    const bool area = cmtPosInPenaltyArea(p.x, p.z);
    put(0, cmtPosInFinalZone(p.x, p.z));
    put(1, area);
    put(3, std::fabs(p.z) < kMouthZ);
    put(5, !area && logAt(node, 0)->lineFlag);
    cmtRequestGroup(CMT_GROUP_THROUGH, &b.set);
    return cmtNodeFinish(node);
}

// Node 36: a man through on his own after a ball played straight on.
uint32_t cmtPhraseOneOnOne(CmtNode* node) {
    bool ended = false;
    if (attackWaits(node, &ended)) return 0;
    if (ended) return cmtNodeFinish(node);
    const CmtPlayLog* log = logAt(node, 0);
    const CmtBallEvent& e = cmtLatest(log);
    if (!isTouch(e)) return 0;
    // cmtPhraseAttack sets this flag when its own call is accepted; the move has then been called
    // already and this node gives way.
    if (log->attackCalled) return cmtNodeFinish(node);
    const At p(e.person);
    Bits b(3);
    auto put = [&](uint32_t bit, bool v) { cmtVarPut(&b.set, bit, v ? 1 : 0); };
    // How far he has to go to the last man ahead, and how far he has left
    // his own last man behind.
    const float ahead = cmtOppLastLineX(e.person) - p.x, behind = p.x - cmtOwnLastLineX(e.person);
    const uint16_t heading = cmtMvHeading(e.person), a = cmtMvRelAngle(e.person);
    const bool turned = heading > kTurnedLow && heading < kTurnedHigh;
    const bool takenOn = cmtMvActionState(e.person) == kStateRun && cmtMvMotionIs(e.person, kMotionTakeOn) &&
                         (a < kAheadArc || a > kAheadArcHigh);
    put(0, p.x > kOneOnOneX);
    put(1, std::fabs(ahead) < std::fabs(behind));
    // Both distances must be positive, so he stands between the two last men, and he must also be
    // turned back or taking the ball on.
    put(2, ahead > 0 && behind > 0 && (turned || takenOn));
    if (cmtRequestGroup(CMT_GROUP_ONE_ON_ONE, &b.set)) blockAttackFollowers();
    return cmtNodeFinish(node);
}

// Node 37: the move goes on after a forward pass.
uint32_t cmtPhraseAttack(CmtNode* node) {
    bool ended = false;
    CmtPlayLog* log = logAt(node, 0);
    if (attackWaits(node, &ended)) return 0;
    if (ended) {
        // The flag lives in the log and outlasts this node, so it is cleared when play ends;
        // otherwise the next move would count as already called.
        if (log) log->attackCalled = 0;
        return cmtNodeFinish(node);
    }
    const CmtBallEvent& e = cmtLatest(log);
    if (!isTouch(e)) return 0;
    const At p(e.person);
    const int before = cmtMvLastToucher(1);
    // With no earlier toucher this stays 0, which the test below takes as "unknown" and not as a
    // side of the pitch.
    const float bz = before != 0 && before != kNoPerson ? cmtMvPosZ(before) : 0.0f;
    // The ball has changed flanks when the signs of z differ outside his own half. From -800 to
    // 2500 sets bits 2 and 3, as 2500 is past the mouth's 2344; from -800 to 1000 sets bits 1 and
    // 2.
    const bool across = (p.z > 0) != (bz > 0) && bz != 0.0f && !cmtPosInOwnHalf(p.x, p.z);
    Bits b(5);
    auto put = [&](uint32_t bit, bool v) { cmtVarPut(&b.set, bit, v ? 1 : 0); };
    put(0, std::fabs(cmtOppLastLineX(e.person) - p.x) < kLastLineReach || cmtPosInPenaltyArea(p.x, p.z));
    put(1, std::fabs(p.z) < kMouthZ);
    put(2, across);
    put(3, across && p.z >= kMouthZ);
    put(4, across && p.z <= -kMouthZ);
    if (cmtRequestGroup(CMT_GROUP_ATTACK, &b.set)) {
        // Tells node 36, through the shared log, that this move has had its call. A refused
        // request clears the flag, leaving node 36 free to speak.
        log->attackCalled = 1;
        blockAttackFollowers();
    } else {
        log->attackCalled = 0;
    }
    return cmtNodeFinish(node);
}
