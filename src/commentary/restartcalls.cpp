// The restart calls of nodes 29 and 30 and the throw-in tracker they share.
#include "commentary/restartcalls.h"

#include "commentary/attack.h"
#include "commentary/goalcall.h"
#include "commentary/passes.h"
#include "commentary/phrasegroup.h"
#include "commentary/playlog.h"
#include "commentary/shots.h"
#include "commentary/speechq.h"
#include "commentary/standing.h"

namespace {

// Two watcher nodes turn new play-log events into restart speech. One drives the throw-in tracker
// in the shared record and speaks on an event that arrives while play is held; the other speaks on
// a touch right after a kind-3 event or a kick, then looks out for a corner. Each swaps between
// two steps, so the event after a call re-arms the watcher instead of speaking. The phrase nodes
// work on copies of the watcher's links, fill a variant set, request their group and finish.
enum : int { kLinkShot = 0, kLinkLog = 1, kLinkStanding = 3, kLinkRestart = 5 };
constexpr uint32_t kEvThrow = 3, kEvKeeper = 7, kEvContact = 9;
constexpr int kStateCorner = 5, kStateGoalKick = 6, kStateRestartHeld = 10;
constexpr int32_t kIdle = 240000;          // speech idle for this long, in samples x 1000 / rate
constexpr uint32_t kShortRestart = 10000;  // a restart played short: its squared length
constexpr uint32_t kCloseTo2 = 65536;      // squared 256 units
constexpr int kStrongAbility = 90;
constexpr uint32_t kLevelCode = 15;        // the standing's code of a level match
constexpr uint32_t kNamedPlayers[] = {300, 599, 208, 990};  // bits 7..10: players the lines name
constexpr uint8_t kNoPerson = 255;

CmtPlayLog* logOf(const CmtNode* n) { return cmtLogOf(n, kLinkLog); }
CmtRestartWatch* watchOf(const CmtNode* n) { return static_cast<CmtRestartWatch*>(n->args[kLinkRestart]); }
const CmtStanding* standingOf(const CmtNode* n) { return static_cast<const CmtStanding*>(n->args[kLinkStanding]); }

CmtNode* spawn(const CmtNode* from, uint32_t id, CmtStepFn step) {
    CmtNode* p = cmtNodeCreate(id, step, from->priority);
    cmtNodeCopyArgs(p, from);
    return p;
}
bool isKind3(const CmtBallEvent& e) { return e.kind == kEvThrow; }
bool restartsQuiet() {
    return cmtStateGet(kStateCorner) || cmtStateGet(kStateGoalKick) || cmtStateGet(kStateRestartHeld);
}

}  // namespace

int cmtRestartWatchReset(CmtRestartWatch* w) {
    *w = CmtRestartWatch{};
    w->restartStep = cmtThrowInWait;
    return 1;
}

void cmtThrowInWait(CmtRestartWatch* w, const CmtPlayLog* log) {
    if (!log || !isKind3(cmtLatest(log))) return;
    w->throwInSeen = 1;
    w->throwInFresh = 0;
    w->restartStep = cmtThrowInHeld;
}

// Leaves the held step in one of two ways. A ball Y below the limit clears throwInSeen; a new
// event before that leaves it set, because the phrase that this same event may start still reads
// it for bit 35.
void cmtThrowInHeld(CmtRestartWatch* w, const CmtPlayLog* log) {
    float ball[3] = {};
    cmtMvBallPos(ball);
    if (ball[1] < CMT_THROW_IN_DROP_Y) {
        w->throwInSeen = 0;
        w->restartStep = cmtThrowInWait;
    } else if (cmtLogNewEvent(log)) {
        w->restartStep = cmtThrowInWait;
    }
}

int cmtCreateRestartCalls(void* const links[CMT_NODE_ARGS]) {
    CmtNode* a = cmtNodeCreate(CMT_NODE_RESTART_CALL, cmtRestartWatch, CMT_RESTART_CALL_PRIORITY);
    cmtNodeSetArgs(a, links);
    CmtNode* b = cmtNodeCreate(CMT_NODE_THROW_IN_CALL, cmtThrowInWatch, CMT_RESTART_CALL_PRIORITY);
    cmtNodeSetArgs(b, links);
    // Only a record without a step is reset, so creating the nodes again keeps the tracker's step
    // and flags.
    if (auto* w = static_cast<CmtRestartWatch*>(links[kLinkRestart]); w && !w->restartStep) cmtRestartWatchReset(w);
    return a && b ? 1 : 0;
}

uint32_t cmtRestartWatch(CmtNode* node) {
    CmtRestartWatch* w = watchOf(node);
    const CmtPlayLog* log = logOf(node);
    if (!w || !log) return 0;
    w->restartFlagB = 0;
    // The tracker moves ahead of the event test, so it also runs in ticks without an event, and
    // throwInSeen is settled before a phrase is spawned.
    if (w->restartStep) w->restartStep(w, log);
    if (!cmtLogNewEvent(log) || !cmtMvPlayHeld() || restartsQuiet()) return 0;
    // In this language a restart right after a kind-3 event runs the shot-end phrase under the
    // same node id, in place of cmtPhraseRestart.
    if (cmtLangIs5() && isKind3(cmtPrevious(log))) {
        CmtNode* p = spawn(node, CMT_NODE_PHRASE_RESTART, cmtPhraseShotEnd);
        cmtNodeSetLocal(p, 3, 0);
    } else {
        spawn(node, CMT_NODE_PHRASE_RESTART, cmtPhraseRestart);
    }
    cmtNodeSetNext(node, cmtRestartNext);
    return 1;
}

// Uses up one new event just to re-arm the watcher. The throw-in tracker stands still meanwhile,
// since cmtRestartWatch is what drives it.
uint32_t cmtRestartNext(CmtNode* node) {
    if (!cmtLogNewEvent(logOf(node))) return 0;
    cmtNodeSetNext(node, cmtRestartWatch);
    return 0;
}

void cmtRestartCallBits(const CmtNode* node, CmtVariantSet* set) {
    const CmtPlayLog* log = logOf(node);
    CmtRestartWatch* w = watchOf(node);
    const CmtBallEvent& e0 = cmtLatest(log);
    const CmtBallEvent& before = cmtPrevious(log);
    const int p = e0.person, s = cmtSideOf(p);
    CmtBallEvent e1{}, e2{};
    const bool has1 = cmtMvNthDistinctEvent(1, &e1) != 0;
    const bool has2 = cmtMvNthDistinctEvent(2, &e2) != 0;
    const bool k1 = has1 && isKind3(e1);
    // This looks at the previous entry of the play log, while k1 and the e1 tests use the
    // distinct-event lookup, so the two can refer to different events.
    const bool fresh = before.kind == kEvContact && before.person != kNoPerson && cmtMvLine(before.person) == 1;
    if (w) w->throwInFresh = fresh ? 1 : 0;
    const uint32_t id = cmtMvPersonStat(p);
    const CmtStanding* st = standingOf(node);
    // Without a standing the code is 15, which fails the "above 15" test of bit 44.
    const uint32_t code = st ? cmtStandingGet(st, s) : kLevelCode;
    const bool cross1 = has1 && cmtEvKick7or8(&e1), set1 = has1 && cmtEvKick6or16(&e1);
    const bool ends1 = has1 && cmtEvKind7or9Code(&e1);
    const float dx = e1.x - e0.x, dz = e1.z - e0.z;
    // Squares are compared, so no root is needed: offsets of 200 and 150 give 62500 and count as
    // close, 200 and 160 give 65600 and do not. Without an e1, ends1 is false and its zeroed
    // position has no effect.
    const bool close1 = ends1 && dx * dx + dz * dz < float(kCloseTo2);
    auto put = [&](uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); };
    put(0, cmtSpeechIdleFor(kIdle));
    put(1, e0.length < kShortRestart);
    put(4, k1);
    for (uint32_t k = 0; k < 4; k++) put(7 + k, id == kNamedPlayers[k]);
    put(12, cmtMvAbility21(p) > kStrongAbility);
    put(16, has1 && e1.second == 16);
    put(22, e0.detail == 2 && k1 && (e1.flags2 & 1));
    put(25, set1 || cross1);
    put(26, has2 && cmtEvKick7or8(&e2) && k1);
    put(15, cmtMvKeeperHolds() && (e0.flags & 1));
    put(35, has1 && cmtEvCodeIn4(&e1) && w && w->throwInSeen && k1);
    put(38, cmtMvSquadField3(p) < 4 && k1);
    // The second codes 13 and 12 exclude each other, so at most one of bits 41 and 42 is on; 39
    // and 40 both carry their union.
    const bool b41 = has1 && e1.second == 13 && cmtMvSquadBit0(p) == 0;
    const bool b42 = has1 && e1.second == 12 && cmtMvSquadBit0(p) == 1;
    put(39, b41 || b42);
    put(40, b41 || b42);
    put(41, b41);
    put(42, b42);
    const int32_t events = cmtMvTeamEvents(s, 0), others = cmtMvTeamEvents(s ^ 1, 0);
    put(44, events > others && code > kLevelCode);
    // The match's own clock speed scales the count, as the talking points' counts do.
    put(53, events > 3 * (cmtMvClockSpeed() + 1) && st && cmtStandingGetNoGoal(st, s ^ 1));
    put(47, e0.detail == 3);
    put(48, cmtMvSideFlag(p) || fresh);
    put(50, fresh);
    put(51, cross1);
    put(52, set1);
    put(55, close1);
    put(56, ends1 && !close1);
}

uint32_t cmtPhraseRestart(CmtNode* node) {
    CmtRestartWatch* w = watchOf(node);
    if (!logOf(node)) return cmtNodeFinish(node);
    uint32_t words[2] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_RESTART_CALL, words);
    cmtRestartCallBits(node, &set);
    // Cleared only after the bits have been read; clearing first would keep bit 35 off in every
    // call.
    if (w) w->throwInSeen = w->throwInFresh = 0;
    if (cmtRequestGroup(CMT_GROUP_RESTART_CALL, &set)) cmtNodeKillId(CMT_NODE_KICK4_FOLLOW);
    return cmtNodeFinish(node);
}

uint32_t cmtThrowInWatch(CmtNode* node) {
    const CmtPlayLog* log = logOf(node);
    if (!cmtLogNewEvent(log)) return 0;
    const CmtBallEvent& e0 = cmtLatest(log);
    const CmtBallEvent& e1 = cmtPrevious(log);
    if (!cmtEvKind7or9Code(&e0) || !(isKind3(e1) || cmtEvKick7or8(&e1))) return 0;
    spawn(node, CMT_NODE_PHRASE_THROW_IN, cmtPhraseThrowIn);
    cmtNodeSetNext(node, cmtRestartFollow);
    return 1;
}

// After a throw-in call, waits for the corner byte, which cmtRestartWatch49Wait sets when its test
// A passes, or for a new event. The byte is tested first, so it wins when both come in one tick.
uint32_t cmtRestartFollow(CmtNode* node) {
    if (cmtStateGet(kStateCorner)) {
        spawn(node, CMT_NODE_PHRASE_FOUL_RESTART, cmtPhraseFoulRestart);
        cmtNodeSetNext(node, cmtThrowInWatch);
        return 1;
    }
    if (cmtLogNewEvent(logOf(node))) cmtNodeSetNext(node, cmtThrowInWatch);
    return 0;
}

void cmtThrowInBits(const CmtNode* node, CmtVariantSet* set) {
    const CmtPlayLog* log = logOf(node);
    const CmtBallEvent& e0 = cmtLatest(log);
    const CmtBallEvent& e1 = cmtPrevious(log);
    // An event without a person skips the shot-path lookup, so kick8 then rests on the event test
    // alone.
    const bool kick8 = cmtEvKind3Code8(&e1) && !(e1.person != kNoPerson && cmtShotPathOnTarget(e1.person));
    // The two code lists share no entry: a code sets bits 7 and 13, or 8 and 14, or, like code 5,
    // none of them and not bit 12 either.
    const bool high = e0.code == 14 || e0.code == 15 || e0.code == 17 || e0.code == 18;
    const bool low = e0.code == 0 || e0.code == 1 || e0.code == 6;
    auto put = [&](uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); };
    put(1, cmtSpeechIdleFor(kIdle));
    put(2, kick8);
    put(5, e0.kind == kEvKeeper && e0.detail == 3);
    // The accepted range wraps through zero: 60000 and 5000 pass, 30000 fails, and so do the
    // limits 57344 and 8192 themselves.
    put(6, e0.direction > 57344 || e0.direction < 8192);
    put(7, high);
    put(13, high);
    put(8, low);
    put(14, low);
    put(12, high || low);
}

uint32_t cmtPhraseThrowIn(CmtNode* node) {
    if (!logOf(node)) return cmtNodeFinish(node);
    uint32_t w = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_THROW_IN, &w);
    cmtThrowInBits(node, &set);
    cmtRequestGroup(CMT_GROUP_THROW_IN, &set);
    return cmtNodeFinish(node);
}

uint32_t cmtPhraseFoulRestart(CmtNode* node) {
    uint32_t w = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_FOUL_RESTART, &w);
    cmtRequestGroup(CMT_GROUP_FOUL_RESTART, &set);
    return cmtNodeFinish(node);
}
