// The kick watcher of balls into the box and its phrase.
#include "commentary/holders.h"

#include <cmath>

#include "commentary/attack.h"
#include "commentary/context.h"
#include "commentary/goalcall.h"
#include "commentary/passes.h"
#include "commentary/phrasegroup.h"
#include "commentary/playlog.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "commentary/standing.h"
#include "commentary/timemarks.h"

namespace {
// These values go in local 2 of the phrase node and tell cmtKick78Bits and cmtPhraseKick78 who
// started it. The free-kick value turns off conditions 1 and 11 and adds the request for group 22.
constexpr uint32_t kFromWatcher = 1, kFromFreeKick = 2;
constexpr float kMouthZ = 2344.0f, kFarZ = 5672.0f, kByLineX = 11353.0f;

CmtPlayLog* logAt(const CmtNode* n, uint32_t k) { return cmtLogOf(n, int(k)); }
// The slot number can come from a node's local, so it is checked against the size of the link
// array. A number out of range gives null, as an empty link does, and callers have to test for it.
CmtTimeMarks* marksAt(const CmtNode* n, uint32_t k) {
    return k < CMT_NODE_ARGS ? static_cast<CmtTimeMarks*>(n->args[k]) : nullptr;
}
}  // namespace

CmtNode* cmtCreateKick78Watcher(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_KICK78_WATCH, cmtKick78Watch, CMT_KICK78_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

// Waits for a new log event that is a kick of kind 7 or 8, then does everything that hangs on it
// in one step: the time mark, the phrase node and the attack record. The side's mark is set first
// because the phrase and cmtOwnBoxBits both ask how recent such a kick was. Without marks the
// phrase is still started.
uint32_t cmtKick78Watch(CmtNode* node) {
    const CmtPlayLog* log = cmtLogOf(node, 0);
    if (!cmtLogNewEvent(log) || !cmtEvKick7or8(&cmtLatest(log))) return 0;
    if (CmtTimeMarks* m = marksAt(node, 1))
        cmtTimeMark(m, CMT_MARK_KICK78, cmtSideOf(cmtLatest(log).person), CMT_MARK_TICKS_IN_PLAY);
    CmtNode* p = cmtNodeCreate(CMT_NODE_PHRASE_KICK78, cmtPhraseKick78, CMT_KICK78_PRIORITY);
    cmtNodeCopyArgs(p, node);
    // Locals 0 and 1 hold link slot numbers, not values: the log sits in slot 0 and the marks in
    // slot 1. The phrase looks both up through its locals, so a starter with another link layout
    // can use it by giving other numbers.
    cmtNodeSetLocal(p, 0, 0);
    cmtNodeSetLocal(p, 1, 1);
    cmtNodeSetLocal(p, 2, kFromWatcher);
    cmtStartAttack35(cmtLogOf(node, 0));
    cmtNodeSetNext(node, cmtKick78After);
    return 1;
}

// Stays at this step until something follows the kick. A new ball event is tested first and sends
// the watcher back without a word, even if play also stopped by then. With no new event, a stop or
// a restart starts the group 29 phrase.
uint32_t cmtKick78After(CmtNode* node) {
    if (cmtLogNewEvent(cmtLogOf(node, 0))) {
        cmtNodeSetNext(node, cmtKick78Watch);
        return 0;
    }
    if (!cmtStateGet(CMT_STATE_STOPPED) && !cmtStateGet(CMT_STATE_RESTART6)) return 0;
    CmtNode* p = cmtNodeCreate(CMT_NODE_HOLDER_END, cmtPhraseHolderEnd, node->priority);
    cmtNodeCopyArgs(p, node);
    cmtNodeSetNext(node, cmtKick78Watch);
    return 1;
}

// Group 29: play stopped after the ball into the box, or restarted.
uint32_t cmtPhraseHolderEnd(CmtNode* node) {
    uint32_t w = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_HOLDER_END, &w);
    cmtVarPut(&set, 0, cmtStateGet(CMT_STATE_STOPPED) ? 1 : 0);
    cmtVarPut(&set, 1, cmtStateGet(CMT_STATE_RESTART6) ? 1 : 0);
    cmtRequestGroup(CMT_GROUP_HOLDER_END, &set);
    return cmtNodeFinish(node);
}

// Sets the conditions for group 19 and also names the phrase's person in cmtBank. The log link
// must be present, since it is read without a test; cmtPhraseKick78 checks it beforehand. Missing
// marks merely leave condition 1 off.
void cmtKick78Bits(const CmtNode* node, CmtVariantSet* set) {
    const CmtPlayLog* log = logAt(node, node->locals[0]);
    const CmtTimeMarks* marks = marksAt(node, node->locals[1]);
    const CmtBallEvent& e = cmtLatest(log);
    const int side = cmtSideOf(e.person);
    const float kx = cmtMvKickPointX(), kz = cmtMvKickPointZ();
    const float a = std::fabs(kz);
    const float ez = cmtMvOriented(e.person, e.z, 1);
    // The two arcs mirror each other: 0x10000 - 0x8801 is 0x77FF and 0x10000 - 0xB7FF is 0x4801.
    // At 65536 steps to a turn they run from about 191 to 259 degrees and from 101 to 169. An ez
    // of exactly 0 goes with the first arc.
    const bool band = (ez <= 0 && e.direction >= 0x8801 && e.direction <= 0xB7FF) ||
                      (ez > 0 && e.direction >= 0x4801 && e.direction <= 0x77FF);
    const bool recent = marks && cmtTimeMarkInterval(marks, CMT_MARK_KICK78, side) < cmtMatchLenScaled(7.0f);
    const bool unflagged = !(e.flags & 1);
    const uint32_t caller = node->locals[2];
    cmtBank.phrasePerson = e.code;
    auto put = [&](uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); };
    put(1, recent && unflagged && caller != kFromFreeKick);
    put(3, e.flags & 1);
    put(4, band);
    put(8, band);
    put(5, e.kind == CMT_EV_PASS && e.detail == 8);
    put(7, unflagged && a < kMouthZ);
    put(9, true);
    put(19, true);
    // The product is negative when the kick point and the event lie on opposite sides of the line
    // z = 0; on the line itself the condition is off. For kz = -3000 and e.z = 4000, with kx above
    // 11353 and no flag, this one is on and condition 7 is off, since 3000 is not below 2344. The
    // two cannot both hold.
    put(10, unflagged && kx > kByLineX && kz * e.z < 0 && a >= kMouthZ);
    // Codes 0 and 255 stand for nobody here, so this condition stays off when phrasePerson holds
    // no usable person.
    put(11, caller != kFromFreeKick && a < kMouthZ && e.code != 0 && e.code != 255);
    put(14, e.second == 13);
    put(15, e.second == 12);
    put(17, a > kFarZ);
}

uint32_t cmtPhraseKick78(CmtNode* node) {
    if (!logAt(node, node->locals[0])) return cmtNodeFinish(node);
    uint32_t w = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_KICK78, &w);
    cmtKick78Bits(node, &set);
    // The priority blocks and the free-kick follow-up depend on the group being accepted. After a
    // refusal the node ends and leaves the priorities as they were.
    if (cmtRequestGroup(CMT_GROUP_KICK78, &set)) {
        if (node->locals[2] == kFromFreeKick) cmtRequestGroup22(cmtSpeechTimeLeft() >= 12001 || cmtSpeechStatus() >= 1);
        cmtBlockPriority(11, 4);
        cmtBlockPriority(8, 10);
    }
    return cmtNodeFinish(node);
}

// --- watcher 28: a holder who keeps the ball in the final third -------------

namespace {
// Marks a watcher that has not yet started on any holder. It must be compared for equality before
// the value is used as a time.
constexpr uint32_t kHolderNever = 0x8FFFFFFF;
constexpr float kStillReach = 2048.0f;  // a holder within this of his mark stands still
constexpr int32_t kCloseOpponent2 = 4194304;  // squared 2048 units
constexpr int kStrongAbility = 90;  // an ability above it is worth a word
// The start time has to keep the highest index: cmtHolderWatchStart clears every local below it
// and relies on the time of the previous start surviving.
constexpr int kLocalStill = 0, kLocalCarry = 2, kLocalStarted = 3;
// This order differs from the kick watcher's, where the log is link 0. The phrase node gets a copy
// of the same links, so cmtOwnBoxBits reads them by these numbers too.
constexpr int kHolderLinkMarks = 0, kHolderLinkContext = 1, kHolderLinkStanding = 2, kHolderLinkLog = 3;

CmtPlayLog* holderLog(const CmtNode* n) { return cmtLogOf(n, kHolderLinkLog); }
const CmtTimeMarks* holderMarks(const CmtNode* n) { return marksAt(n, kHolderLinkMarks); }
uint32_t inPlayOf(const CmtNode* n) { return holderMarks(n) ? holderMarks(n)->ticksInPlay : 0; }
// t is a whole multiple of L(seconds); never while the match has no frame rate.
bool everyL(uint32_t t, float seconds) {
    // With a length of 120 this is true at 120, 240 and so on. A count of 0 would pass as well,
    // but both callers pass counts that have just been raised to at least 1. The test for l > 0
    // also keeps the remainder from dividing by zero.
    const int32_t l = cmtMatchLenScaled(seconds);
    return l > 0 && t % uint32_t(l) == 0;
}
CmtNode* startOwnBox(const CmtNode* from) {
    CmtNode* p = cmtNodeCreate(CMT_NODE_OWN_BOX, cmtPhraseOwnBox, from->priority);
    cmtNodeCopyArgs(p, from);
    return p;
}
}  // namespace

// Decides whether a holder is worth watching; both steps of watcher 28 ask it. Stopped play, no
// holder, or a latest event that is a kick of kind 6 or 16 all give 0. In language 5 the whole
// final zone counts, otherwise just its wings.
int cmtHolderInFinalZone() {
    const int h = cmtMvBallHolder();
    if (cmtStateGet(CMT_STATE_STOPPED) || h == 0) return 0;
    CmtBallEvent e{};
    if (cmtMvNthDistinctEvent(0, &e) && cmtEvKick6or16(&e)) return 0;
    const float x = cmtMvPosX(h), z = cmtMvPosZ(h);
    return cmtPosInFinalZone(x, z) && (cmtLangIs5() || cmtPosOnWing(x, z)) ? 1 : 0;
}

CmtNode* cmtCreateHolderWatcher(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_HOLDER_WATCH, cmtHolderWatchStart, CMT_HOLDER_PRIORITY);
    cmtNodeSetArgs(n, links);
    cmtNodeSetLocal(n, kLocalStarted, kHolderNever);
    return n;
}

// Begins a new spell once a holder is in the zone: clears the counters, records where he is for
// the stillness test and hands over to cmtHolderWatch. A phrase may be started right away.
uint32_t cmtHolderWatchStart(CmtNode* node) {
    if (!cmtHolderInFinalZone()) return 0;
    CmtPlayLog* log = holderLog(node);
    for (int k = 0; k < kLocalStarted; k++) cmtNodeSetLocal(node, k, 0);
    const uint32_t t = inPlayOf(node), started = cmtNodeGetLocal(node, kLocalStarted);
    // The gap is measured from the previous start, whether or not that one spoke, because the
    // start time is stored each time. Starts at 0, 4 and 8 seconds therefore give one phrase, at
    // 0. The signed 64-bit difference keeps a clock that has gone back from looking like a huge
    // gap.
    if (started == kHolderNever || int64_t(t) - int64_t(started) >= cmtMatchLenScaled(5.0f)) startOwnBox(node);
    if (log) {
        const int p = cmtLatest(log).person;
        log->holderX = cmtMvPosX(p);
        log->holderZ = cmtMvPosZ(p);
        cmtStartAttack34(log, cmtMvBallHolder());
    }
    cmtNodeSetLocal(node, kLocalStarted, t);
    cmtNodeSetNext(node, cmtHolderWatch);
    return 1;
}

// Counts, once per run, how long the holder stands still and how long he carries the ball, and
// starts a phrase at regular multiples of either count. Leaving the zone returns the node to
// cmtHolderWatchStart, which clears both counts for the next spell.
uint32_t cmtHolderWatch(CmtNode* node) {
    if (!cmtHolderInFinalZone()) {
        cmtNodeSetNext(node, cmtHolderWatchStart);
        return 0;
    }
    CmtPlayLog* log = holderLog(node);
    const int h = cmtMvBallHolder();
    const float x = cmtMvPosX(h), z = cmtMvPosZ(h);
    // The mark stays put while he counts as still, so a slow drift adds up: at 500 units a run
    // along one axis he is still at 2000, but at 2500 the count drops to 0 and the mark moves to
    // him. Without a log he is never still and the carry count alone can fire.
    const bool still = log && std::fabs(log->holderX - x) < kStillReach && std::fabs(log->holderZ - z) < kStillReach;
    if (still) {
        cmtNodeSetLocal(node, kLocalStill, cmtNodeGetLocal(node, kLocalStill) + 1);
    } else {
        cmtNodeSetLocal(node, kLocalStill, 0);
        if (log) log->holderX = x, log->holderZ = z;
    }
    // A zero carry word ends the run before any phrase can start, even for a holder who has stood
    // long enough. The still count is kept.
    if (cmtMvCarryWord(h) == 0) {
        cmtNodeSetLocal(node, kLocalCarry, 0);
        return 0;
    }
    const uint32_t carry = cmtNodeGetLocal(node, kLocalCarry) + 1;
    cmtNodeSetLocal(node, kLocalCarry, carry);
    const float period = cmtPosInPenaltyArea(x, z) ? 2.0f : 4.0f;
    const uint32_t stillFor = cmtNodeGetLocal(node, kLocalStill);
    // The carry count is not cleared when he enters the penalty area; only the divisor changes. A
    // multiple reached while the ball is out of play is lost, and the next one has to be waited
    // for.
    const bool fire = (still && everyL(stillFor, 6.0f)) || everyL(carry, period);
    if (fire && cmtMvInPlay())
        if (CmtNode* p = startOwnBox(node)) cmtNodeSetLocal(p, 0, stillFor);
    return 0;
}

// Besides counting, this picks one counted team-mate at random into cmtBank.rememberedPerson, or
// 255 if there is none, so a call changes what the phrase can name. One defender is left out of
// the comparison: 2 mates against 2 defenders gives 1, against 3 gives 0. No mates gives 0
// whatever the defence.
int cmtCountInBox(int* n, int h) {
    const int first = cmtMvSideFirst(h), other = cmtMvOtherSideFirst(h);
    int mates[11], count = 0, defenders = 0;
    for (int p = first; p < first + 11; p++)
        if (cmtMvPerson(p) != cmtMvPerson(h) && cmtPosInPenaltyArea(cmtMvPosX(p), cmtMvPosZ(p))) mates[count++] = p;
    for (int p = other; p < other + 11; p++) defenders += cmtPosInOwnPenaltyArea(cmtMvPosX(p), cmtMvPosZ(p));
    if (defenders != 0) defenders--;
    cmtBank.rememberedPerson = count ? uint8_t(mates[cmtRand(uint32_t(count))]) : 255;
    *n = count;
    return count > defenders ? 1 : 0;
}

// Works from the last toucher, who need not be the holder the watcher saw. A missing standing
// counts as level for both values, and a missing context turns its conditions off. The call to
// cmtCountInBox also sets the remembered person for this phrase.
void cmtOwnBoxBits(const CmtNode* node, CmtVariantSet* set) {
    const int h = cmtMvLastToucher(0);
    const int s = cmtSideOf(h);
    const float x = cmtMvPosX(h), z = cmtMvPosZ(h);
    const CmtStanding* st = static_cast<const CmtStanding*>(node->args[kHolderLinkStanding]);
    const CmtMatchContext* c = static_cast<const CmtMatchContext*>(node->args[kHolderLinkContext]);
    const uint32_t aggNext = st ? cmtStandingGetAggNext(st, s) : CMT_STAND_LEVEL;
    const uint32_t agg = st ? cmtStandingGetAgg(st, s) : CMT_STAND_LEVEL;
    int n = 0;
    const bool more = cmtCountInBox(&n, h) != 0;
    const uint32_t clock = cmtMvClockStart();
    const int period = cmtMvPeriod();
    const bool goalless = cmtMvScoreOf(0) == 0 && cmtMvScoreOf(1) == 0;
    const uint8_t mark = st ? st->aggregateMark : uint8_t(CMT_STAND_NONE);
    uint32_t kickedIn = 0;
    const CmtTimeMarks* m = holderMarks(node);
    // Uses the mark cmtKick78Watch sets for the same side. A side that has made no such kick is
    // sorted out first, because its time is a marker and not a tick.
    const bool recentKick = m && cmtTimeMarkGet(m, CMT_MARK_KICK78, s, &kickedIn) && kickedIn != CMT_MARK_NEVER &&
                            int64_t(m->ticksInPlay) - int64_t(kickedIn) < cmtMatchLenScaled(7.0f);
    const bool own = cmtPosInOwnPenaltyArea(x, z), wing = cmtPosOnWing(x, z);
    auto put = [&](uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); };
    put(2, c && c->teamCode[s] == 2);
    put(5, c && c->teamCode[s] == 3);
    put(6, recentKick);
    // Local 0 is the still count handed over by cmtHolderWatch. The distance is compared as a
    // square: 4194304 is 2048 times 2048.
    put(7, int32_t(cmtNodeGetLocal(node, 0)) >= cmtMatchLenScaled(6.0f) && cmtMvDistToOppActive(h) < uint32_t(kCloseOpponent2));
    put(8, cmtMvAbility14(h) > kStrongAbility && !own);
    put(10, clock == 0 && period == 1 && (aggNext == 15 || aggNext == 16));
    put(12, c && (c->stage == 5 || c->sideStatus[s] == 1));
    put(13, goalless);
    put(14, mark == s);
    put(15, aggNext == 13);
    put(16, agg >= 15 && goalless);
    put(17, agg < 12 && period == 1 && clock == 0);
    put(18, wing);
    put(19, z > 0);
    put(20, z < 0);
    put(21, mark != CMT_STAND_NONE && mark != s);
    // The number of mates picks one bit: 3 mates set bit 26. Six or more set none of these, and
    // zero is covered by bit 30.
    for (int k = 1; k <= 5; k++) put(23 + uint32_t(k), n == k);
    put(29, more && (n & 1));
    put(30, n == 0);
    put(31, wing && !own);
}

uint32_t cmtPhraseOwnBox(CmtNode* node) {
    const int h = cmtMvLastToucher(0);
    if (h == 0 || h == 255) return cmtNodeFinish(node);
    uint32_t words[1] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_OWN_BOX, words);
    cmtOwnBoxBits(node, &set);
    cmtRequestGroup(CMT_GROUP_OWN_BOX, &set);
    return cmtNodeFinish(node);
}

// --- node 27: the holder's place in front of goal ----------------------------

namespace {
constexpr float kShotZoneX = 6681.0f;                 // the holder this far up the pitch
constexpr float kGoalLineX = 13465.0f, kPostZ = 939.0f;
// 8192 steps are an eighth of a turn, 45 degrees. The first limit lets exactly 45 degrees in;
// 57344 is 45 degrees the other way and is itself left out.
constexpr uint32_t kOpenArc = 8193, kOpenArcHigh = 57344;  // within 45 degrees of straight at the post
constexpr float kAtLastLine = 384.0f, kNearLastLine = 512.0f;
constexpr uint32_t kLocalSaidA = 0, kLocalSaidB = 1, kLocalHolder = 2;
constexpr int kStateRestartHeld = 10;

}  // namespace

// The direction from (x, z) to the near post, 0 straight up the pitch, in
// the game's 65536 steps to a turn.
uint32_t cmtNearPostDirection(float x, float z) {
    // The near post is the one on the player's own side of z = 0; from z = 0 itself the positive
    // one is taken.
    const float post = z < 0 ? -kPostZ : kPostZ;
    const double a = std::atan2(double(post - z), double(kGoalLineX - x));
    const double turn = 65536.0 / (2.0 * 3.14159265358979323846);
    // The mask folds negative angles into the upper half of the turn. From x = 12465, z = 1939 the
    // post is 1000 ahead and 1000 to the side, which gives -8192 and so 57344.
    return uint32_t(int64_t(std::lround(a * turn)) & 0xFFFF);
}

namespace {
bool openAtPost(float x, float z) {
    const uint32_t d = cmtNearPostDirection(x, z);
    // The open arc lies across direction 0, where the numbers wrap, so it is made of two ends
    // joined by "or".
    return d < kOpenArc || d > kOpenArcHigh;
}
}  // namespace

// Up at the last line with the near post in sight: looking for an opening.
int cmtShotAngleA(int person, float x, float z) {
    if (x <= kShotZoneX || !openAtPost(x, z)) return 0;
    // The distance counts both ways, so he may be a little short of the last line or just past it.
    // cmtShotAngleB has a wider reach but needs the opposite answer from openAtPost, so the two
    // never hold for the same place.
    return std::fabs(cmtOppLastLineX(person) - x) < kAtLastLine ? 1 : 0;
}

// Near the last line with no sight of the post: holding the ball up.
int cmtShotAngleB(int person, float x, float z) {
    if (x <= kShotZoneX || openAtPost(x, z)) return 0;
    return std::fabs(cmtOppLastLineX(person) - x) < kNearLastLine ? 1 : 0;
}

CmtNode* cmtCreateHolderStart(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_HOLDER_START, cmtHolderStart, CMT_HOLDER_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

// Clears every local for a new holder, which gives him both phrases afresh, and remembers who he
// is so that cmtHolderZoneCalls can notice a change.
uint32_t cmtHolderStart(CmtNode* node) {
    const int h = cmtMvBallHolder();
    if (h == 0) return 0;
    for (int k = 0; k < CMT_NODE_LOCALS; k++) cmtNodeSetLocal(node, k, 0);
    cmtNodeSetLocal(node, kLocalHolder, uint32_t(h));
    cmtNodeSetNext(node, cmtHolderZoneCalls);
    return 1;
}

uint32_t cmtHolderZoneCalls(CmtNode* node) {
    const int h = cmtMvBallHolder();
    // A direct change from one holder to another also goes back through cmtHolderStart, so the new
    // one does not inherit the said flags.
    if (h == 0 || uint32_t(h) != cmtNodeGetLocal(node, kLocalHolder) || cmtStateGet(kStateRestartHeld)) {
        cmtNodeSetNext(node, cmtHolderStart);
        return 0;
    }
    const float x = cmtMvPosX(h), z = cmtMvPosZ(h);
    uint32_t none = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 0, &none);
    if (!cmtNodeGetLocal(node, kLocalSaidA) && cmtShotAngleA(h, x, z)) {
        // The flag goes up only when the group is accepted. A refused call is tried again on later
        // runs while he is still in the place. The set is empty because these groups are asked for
        // without conditions.
        if (cmtRequestGroup(CMT_GROUP_HOLDER_OPENING, &set)) cmtNodeSetLocal(node, kLocalSaidA, 1);
    } else if (!cmtNodeGetLocal(node, kLocalSaidB) && cmtShotAngleB(h, x, z)) {
        if (cmtRequestGroup(CMT_GROUP_HOLDER_UP, &set)) cmtNodeSetLocal(node, kLocalSaidB, 1);
    }
    return 0;
}
