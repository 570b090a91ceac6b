// Scene events, the talk rotation with its scene follow nodes, and the scene
// mode's watcher.
#include "commentary/scene.h"

#include <cmath>

#include "commentary/asks.h"
#include "commentary/context.h"
#include "commentary/goalcall.h"
#include "commentary/kickoff.h"
#include "commentary/lifecycle.h"
#include "commentary/matchview.h"
#include "commentary/period.h"
#include "commentary/phrasegroup.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "commentary/standing.h"
#include "commentary/stoppage.h"
#include "commentary/talk.h"
#include "match/control/queries/scenequeries.h"
#include "match/control/queries/situations.h"
#include "match/core/commentbytes.h"
#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/scenepersons.h"
#include "match/core/seqstate.h"
#include "match/scenes/framework/stoptests.h"
#include "match/setpiece/setpiece.h"
#include "runtime/modestack.h"

// Comments what happens around stoppages and scenes: strikes, injuries, held restarts, and the
// scene mode with its own triggers. Most steps follow one pattern: fill a bit set from the match
// state, put the person or side into cmtBank, request a phrase group and finish the node. Events
// are offered through a mask kept in the calling node, so each is taken once per mask. The
// rotation runs one rule per call, paced by frame counters shared across nodes, and its follow
// rule starts the result and wait nodes. The scene watcher works through a trigger table whose
// done flags it clears at each scene start.
uint8_t cmtScenePersonNow = 255, cmtScenePersonPrev = 255, cmtSceneEventCount;

namespace {
// Index 3 is used twice: the caller's local 3 holds the mask of events already picked, and link 3
// of the node made for an event points at it.
enum : int { kLinkStanding = 2, kLinkMask = 3, kLinkPlayLog = 5 };
enum : int { kLinkSceneRecord = 0, kLinkSceneContext = 1 };
// Node 40's locals: 0 the final-zone remark was made, 1 the next of its three entries.
enum : int { kLocalFinalZoneSaid = 0, kLocalRotation = 1 };
constexpr uint32_t kRotationFirst = 11, kRotationEntries = 3;
constexpr uint8_t kNoPerson = 255;
constexpr int kFavourBoth = 3;
constexpr int32_t kSpeechLeftLimit = 24000;  // a second of speech still to come
constexpr int32_t kSpeechStatusIdle = 1;
constexpr float kNoticeBallX = 7961.0f;      // the injury notice waits for the ball nearer midfield
constexpr uint32_t kRetryFrames = 240;       // level-0 mode frames between two tries
constexpr int32_t kResetPriority = 32;
constexpr uint32_t kResetKind = 4;
constexpr int kSceneStepHold = 30;  // the play situation's step of a scene's held restart
constexpr int kSceneStepGo = 1;
constexpr float kSceneResultSeconds = 5.0f;
constexpr float kInjuryWaitSeconds = 20.0f;
constexpr uint32_t kSpeechLanguageFive = 5;

uint32_t gNoticeCounter;      // the level-0 counter at the injury notice's last try
uint32_t gSceneFollowCounter; // and at the scene follow's last call
// Lets the first follow call through while the frame counter is still below the retry gap.
bool gSceneFollowCalled;

void put(CmtVariantSet* set, uint32_t bit, bool on) { cmtVarPut(set, bit, on ? 1 : 0); }
struct Bits {
    uint32_t words[2] = {};
    CmtVariantSet set{};
    explicit Bits(uint32_t n) { cmtVarInit(&set, n, words); }
};
bool injuryPersonSet() { return mtCommentBytes.injuryPerson != kNoPerson; }
bool restartHeld() { return taiHasHeldRestart() != 0; }
uint32_t modeFrames() { return sysModeGetCounter(0); }
// Walks the scheduler's list between its head and tail sentinels. Finished nodes still linked
// there do not count, and a scheduler that is not ready has none alive.
bool alive(uint32_t id) {
    if (!cmtSched.ready) return false;
    for (const CmtNode* n = cmtSched.head.next; n && n != &cmtSched.tail; n = n->next)
        if (n->id == id && !n->finished) return true;
    return false;
}
const CmtStanding* standingOf(const CmtNode* n) { return static_cast<const CmtStanding*>(n->args[kLinkStanding]); }
}  // namespace

int cmtSceneBytesReset() {
    cmtScenePersonNow = cmtScenePersonPrev = kNoPerson;
    cmtSceneEventCount = 0;
    return 1;
}

// ---- The scene events, each offered once.

int cmtScenePick(uint32_t* mask, uint32_t* id, CmtStepFn* step) {
    struct Event {
        uint32_t bit, id;
        CmtStepFn step;
        bool (*ready)();
    };
    static const Event kEvents[] = {
        {CMT_PICK_STRIKE, CMT_NODE_SCENE_STRIKE, cmtScenePhraseStrike, [] { return mtCommentBytes.sceneStrike != 0; }},
        {CMT_PICK_INJURY, CMT_NODE_INJURY, cmtPhraseInjury,
         [] {
             return (injuryPersonSet() && cmtMvSquadUsable(mtCommentBytes.injuryPerson)) ||
                    mtCommentBytes.injuryByte != 0;
         }},
        {CMT_PICK_HELD_RESTART, CMT_NODE_RESTART_KIND, cmtRestartKindThen, restartHeld},
        {CMT_PICK_ASKED_RESTART, CMT_NODE_RESTART_STEP, cmtPhraseCard, [] { return mtCommentBytes.restartAsked != 0; }},
    };
    if (!mask) return 0;
    // Table order is the priority, and one call yields one event. With a strike and a held restart
    // both ready and the mask at 0, the first call gives the strike (mask 1) and the second the
    // restart (mask 9).
    for (const Event& e : kEvents) {
        if ((*mask & e.bit) || !e.ready()) continue;
        *mask |= e.bit;
        if (id) *id = e.id;
        if (step) *step = e.step;
        return 1;
    }
    return 0;
}

CmtNode* cmtScenePickCreate(CmtNode* caller) {
    uint32_t id = 0;
    CmtStepFn step = nullptr;
    if (!cmtScenePick(&caller->locals[kLinkMask], &id, &step)) return nullptr;
    CmtNode* n = cmtNodeCreate(id, step, caller->priority);
    // The links are copied first because the calls below replace single entries. Link 3 then
    // points into the caller node itself, not at a copy of its mask.
    cmtNodeCopyArgs(n, caller);
    cmtNodeSetArg(n, &caller->locals[kLinkMask], kLinkMask);
    // The card remark reads the booking record at link 4, which a kick-off's
    // or a restart's links hold something else in.
    if (step == cmtPhraseCard || step == cmtRestartKindThen) cmtNodeSetArg(n, &CmtWork.booking, 4);
    return n;
}

uint32_t cmtScenePhraseStrike(CmtNode* node) {
    const int a = mtScenePersonA, b = mtScenePersonB;
    const bool hasA = a != kNoPerson, hasB = b != kNoPerson;
    const int side = hasA ? cmtMvSide(a) : 0;
    const CmtStanding* st = standingOf(node);
    // Without a standing the score counts as level; without person A the standing is read for side
    // 0.
    const uint32_t agg = st ? cmtStandingGetAgg(st, side) : CMT_STAND_LEVEL;
    const int32_t m = cmtMvMatchMinute();
    Bits s(49);
    put(&s.set, 0, true);
    put(&s.set, 1, hasA);
    put(&s.set, 2, hasB);
    for (int l = 1; l <= 3; l++) {
        put(&s.set, uint32_t(2 + l), hasA && cmtMvLine(a) == l);
        put(&s.set, uint32_t(5 + l), hasB && cmtMvLine(b) == l);
    }
    put(&s.set, 9, hasA && cmtPersonTopRated(a));
    put(&s.set, 10, hasB && cmtPersonTopRated(b));
    put(&s.set, 11, cmtMvPeriod() == 0);
    put(&s.set, 12, cmtMvPeriod() == 1);
    put(&s.set, 13, m < 15);
    put(&s.set, 14, m >= 80);
    // The standing's value picks its bit by a fixed offset of 20, so 12 sets bit 32; a value
    // outside 10 to 18 sets none.
    for (uint32_t v = 10; v <= 18; v++) put(&s.set, 20 + v, agg == v);  // bits 30..38
    if (hasA) cmtBank.pickedPerson = uint8_t(a);
    cmtRequestGroup(CMT_GROUP_SCENE_STRIKE, &s.set);
    return cmtNodeFinish(node);
}

uint32_t cmtPhraseInjury(CmtNode* node) {
    if (!mtIsSituation16Step3Flagged() && !mtIsSituation15Step3()) {
        // Local 0 counts the calls spent waiting for one of the two situations. When the scaled
        // limit is reached the node ends without a phrase, so it cannot wait forever.
        const uint32_t n = cmtNodeGetLocal(node, 0) + 1;
        cmtNodeSetLocal(node, 0, n);
        if (int32_t(n) >= cmtMatchLenScaled(kInjuryWaitSeconds)) return cmtNodeFinish(node);
        return 0;
    }
    const uint8_t byte = mtCommentBytes.injuryByte, person = mtCommentBytes.injuryPerson;
    const bool set = injuryPersonSet();
    // injuryByte takes precedence for the name, but the class bit below still goes by
    // injuryPerson.
    if (byte) cmtBank.pickedPerson = byte;
    else if (set) cmtBank.pickedPerson = person;
    Bits s(15);
    put(&s.set, 0, cmtLangIn(0, {kSpeechLanguageFive}) != 0);
    put(&s.set, 1, plSituationTest() == 0 && set);
    put(&s.set, 4, plSituationTest() != 0 && set);
    put(&s.set, 7, set && cmtMvInjuryClass(person) == 2);
    put(&s.set, 10, byte != 0);
    put(&s.set, 11, plSituationPerson() == 1);
    put(&s.set, 12, plSituationPerson() == 0);
    cmtRequestGroup(CMT_GROUP_INJURY, &s.set);
    return cmtNodeFinish(node);
}

uint32_t cmtPhraseInjuryLong(CmtNode* node) {
    const uint8_t person = injuryPersonSet() ? mtCommentBytes.injuryPerson : uint8_t(1);
    const int i = cmtMvInjuryClass(person);
    Bits s(10);
    put(&s.set, 0, true);
    // Classes 0, 1 and 2 set bits 9, 3 and 7; any other class leaves all three off.
    put(&s.set, 3, i == 1);
    put(&s.set, 7, i == 2);
    put(&s.set, 8, plStoppageActive() != 0);
    put(&s.set, 9, i == 0);
    cmtRequestGroup(CMT_GROUP_INJURY_LONG, &s.set);
    return cmtNodeFinish(node);
}

// With held set, just bits 0, 1 and 6 are on and the kind is ignored. Otherwise bit 7 is on
// together with exactly one kind bit: kinds 1 to 4 give bits 2 to 5, 0 gives 8 and anything above
// 4 gives 9. Kind 3, for example, sets bits 4 and 7.
int cmtSayRestartKind(int held) {
    const bool arg = held != 0;
    const uint8_t k = mtRestartKind;
    Bits s(10);
    put(&s.set, 0, restartHeld() || arg);
    put(&s.set, 1, arg);
    for (uint8_t v = 1; v <= 4; v++) put(&s.set, 1u + v, !arg && k == v);  // bits 2..5
    put(&s.set, 6, arg);
    put(&s.set, 7, !arg);
    put(&s.set, 8, !arg && k == 0);
    put(&s.set, 9, !arg && k > 4);
    return cmtRequestGroup(CMT_GROUP_RESTART_KIND, &s.set);
}

// The same node goes on to the card remark, which is why cmtScenePickCreate gives it the booking
// record at link 4.
uint32_t cmtRestartKindThen(CmtNode* node) {
    cmtSayRestartKind(0);
    return cmtNodeSetNext(node, cmtPhraseCard);
}

// ---- Node 40 and the last three talking points.

int cmtTalkRotationReset() {
    gNoticeCounter = gSceneFollowCounter = 0;
    gSceneFollowCalled = false;
    return 1;
}

CmtNode* cmtCreateTalkRotation(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_TALK_ROTATION, cmtTalkRotation, CMT_TALK_ROTATION_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

uint32_t cmtTalkRotation(CmtNode* node) {
    if (cmtIsSpeaking()) return 0;
    const uint32_t r = cmtNodeGetLocal(node, kLocalRotation) % kRotationEntries;
    // The rule's result is ignored, so the turn passes on even when nothing was said and a silent
    // rule cannot block the others. Slot 2 runs table entry 13, and the next call is back at entry
    // 11.
    cmtRuleTable[kRotationFirst + r].handler(node);
    cmtNodeSetLocal(node, kLocalRotation, (r + 1) % kRotationEntries);
    return 1;
}

int cmtRuleFinalZone(CmtNode* node) {
    const uint8_t* req = mtCommentBytes.sideRequest;
    if (!req[0] && !req[1]) return 0;
    if (cmtNodeGetLocal(node, kLocalFinalZoneSaid)) return 0;
    if (cmtMvFavourMode() != kFavourBoth || cmtAsk(CMT_ASK_NET_ACTIVE)) return 0;
    int side = -1;
    if (req[0] && spRestartWaitCheck(0) == 0) side = 0;
    // Tested second, so side 1 is chosen when both sides qualify.
    if (req[1] && spRestartWaitCheck(1) == 0) side = 1;
    if (side < 0) return 0;
    float b[3] = {};
    cmtMvBallPos(b);
    // The absolute x makes one test cover both ends of the pitch.
    if (cmtPosInFinalZone(std::fabs(b[0]), b[2])) return 0;
    if (cmtSpeechTimeLeft() >= kSpeechLeftLimit || cmtSpeechStatus() > kSpeechStatusIdle) return 0;
    cmtBank.subjectSide = side;
    Bits s(1);
    const int said = cmtRequestGroup(CMT_GROUP_FINAL_ZONE, &s.set);
    // Set whether or not the request was accepted: the node gets a single attempt.
    cmtNodeSetLocal(node, kLocalFinalZoneSaid, 1);
    return said;
}

int cmtInjuryNoticeReady() {
    if (!injuryPersonSet()) return 0;
    float b[3] = {};
    cmtMvBallPos(b);
    if (std::fabs(b[0]) > kNoticeBallX) return 0;
    const uint32_t now = modeFrames();
    // After a reset the counter is 0, so the first look comes at frame 240. A look at frame 500
    // that finds neither notice holds the next one back until 740.
    if (now < gNoticeCounter + kRetryFrames) return 0;
    cmtBank.pickedPerson = mtCommentBytes.injuryPerson;
    if (cmtMvNoticeAShowing(1) || cmtMvNoticeAShowing(2)) return 1;
    gNoticeCounter = now;
    return 0;
}

int cmtRuleInjuryNotice(CmtNode*) {
    if (!cmtInjuryNoticeReady()) return 0;
    const uint8_t code = mtCommentBytes.injuryCode;
    Bits s(13);
    put(&s.set, 2, cmtMvNoticeAShowing(5) != 0);
    put(&s.set, 3, cmtMvNoticeAShowing(1) != 0);
    put(&s.set, 4, cmtMvNoticeAShowing(2) != 0);
    // Code 2 has no bit of its own here; codes 4, 3 and 1 map to bits 9, 10 and 11.
    put(&s.set, 9, code == 4);
    put(&s.set, 10, code == 3);
    put(&s.set, 11, code == 1);
    put(&s.set, 12, cmtMvNoticeAShowing(2) != 0);
    return cmtRequestGroup(CMT_GROUP_INJURY_NOTICE, &s.set);
}

int cmtRuleSceneFollow(CmtNode* node) {
    const int h = cmtMvBallHolder();
    if (!h) return 0;
    // Persons 1 and 12 are the first of each eleven. They are taken out before the line test, so
    // keeper and defender are never both set.
    const bool keeper = cmtMvPerson(h) == 1 || cmtMvPerson(h) == 12;
    const bool defender = !keeper && cmtMvLine(h) == 1;
    if (!keeper && !defender) return 0;
    if (!cmtPosInOwnPenaltyArea(cmtMvPosX(h), cmtMvPosZ(h))) return 0;
    const uint32_t now = modeFrames();
    if (gSceneFollowCalled && now < gSceneFollowCounter + kRetryFrames) return 0;
    gSceneFollowCalled = true;
    // Stamped before the request, so a refused phrase also starts the 240-frame pause: a call at
    // frame 1000 blocks the rule until 1240.
    gSceneFollowCounter = now;
    cmtBank.pickedPerson = uint8_t(h);
    Bits s(20);
    put(&s.set, 0, keeper);
    put(&s.set, 1, defender);
    put(&s.set, 2, cmtMvPeriod() == 1);
    const int said = cmtRequestGroup(CMT_GROUP_SCENE_FOLLOW, &s.set);
    // The wait lives until play stops: one at a time, so that a long spell of
    // play cannot fill the node pool with them.
    if (!alive(CMT_NODE_SCENE_WAIT)) {
        // Both nodes are made even if the phrase was refused. The result node shares the wait
        // node's guard, so no new one is added here while a wait is alive.
        cmtNodeCopyArgs(cmtNodeCreate(CMT_NODE_SCENE_RESULT, cmtSceneResult, CMT_SCENE_RESULT_PRIORITY), node);
        cmtNodeCopyArgs(cmtNodeCreate(CMT_NODE_SCENE_WAIT, cmtSceneWait, CMT_SCENE_WAIT_PRIORITY), node);
    }
    return said;
}

uint32_t cmtSceneResult(CmtNode* node) {
    const int a = plSceneOutcomeA(), b = plSceneOutcomeB();
    // One known outcome is enough to speak, and 255 then marks the other as open. With a = 1 and b
    // = 255, bits 0, 6 and 10 are set.
    const bool known = a != kNoPerson || b != kNoPerson;
    if (!known) {
        const uint32_t n = cmtNodeGetLocal(node, 0) + 1;
        cmtNodeSetLocal(node, 0, n);
        if (int32_t(n) >= cmtMatchLenScaled(kSceneResultSeconds)) return cmtNodeFinish(node);
        return 0;
    }
    Bits s(11);
    put(&s.set, 0, a == 1);
    put(&s.set, 1, a == 2);
    put(&s.set, 2, a == kNoPerson);
    put(&s.set, 4, b == 1);
    put(&s.set, 5, b == 2);
    put(&s.set, 6, b == kNoPerson);
    put(&s.set, 8, a == 1 && b == 1);
    put(&s.set, 9, a == 2 && b == 2);
    put(&s.set, 10, a != b);
    cmtRequestGroup(CMT_GROUP_SCENE_RESULT, &s.set);
    return cmtNodeFinish(node);
}

// Stays alive while play runs and ends when it stops, unless the held step is reached first. In
// that case it announces the restart, queues the watcher reset, leaves a resume node behind and
// turns into the card remark itself.
uint32_t cmtSceneWait(CmtNode* node) {
    if (cmtMvSeqValue() == kSceneStepHold) {
        cmtSayRestartKind(1);
        cmtQueueWatcherReset(kResetPriority, node->args[kLinkPlayLog], kResetKind);
        CmtNode* r = cmtNodeCreate(CMT_NODE_SCENE_RESUME, cmtSceneResume, node->priority);
        cmtNodeCopyArgs(r, node);
        return cmtNodeSetNext(node, cmtPhraseCard);
    }
    if (cmtMvInPlay()) return 0;
    return cmtNodeFinish(node);
}

uint32_t cmtSceneResume(CmtNode* node) {
    // Both conditions must hold before the play watchers are created again: the sequence is back
    // at its go step and the ball is in play.
    if (cmtMvSeqValue() != kSceneStepGo || !cmtMvInPlay()) return 0;
    cmtCreatePlayWatchers();
    CmtNode* r = cmtNodeCreate(CMT_NODE_SCENE_RESULT, cmtSceneResult, CMT_SCENE_RESULT_PRIORITY);
    cmtNodeCopyArgs(r, node);
    return cmtNodeFinish(node);
}

// ---- The scene mode.

namespace {
// The table's predicates take no arguments, so each wrapper fixes one question. A trigger fires on
// an answer above 0.
int testA() { return cmtAsk(CMT_ASK_SCENE_TEST_A); }
int testB() { return cmtAsk(CMT_ASK_SCENE_TEST_B); }
int testC() { return cmtAsk(CMT_ASK_SCENE_TEST_C); }
int testD() { return cmtAsk(CMT_ASK_SCENE_TEST_D); }
int testE() { return cmtAsk(CMT_ASK_SCENE_TEST_E); }
int testF() { return cmtAsk(CMT_ASK_SCENE_TEST_F); }
int never() { return 0; }

const CmtMatchContext* sceneContext(const CmtNode* n) {
    return static_cast<const CmtMatchContext*>(n->args[kLinkSceneContext]);
}
// A negative bit requests the group with an empty set. The set has three bits, so bit must stay
// below 3.
uint32_t sayOne(CmtNode* node, uint32_t group, int bit) {
    Bits s(3);
    if (bit >= 0) put(&s.set, uint32_t(bit), true);
    cmtRequestGroup(group, &s.set);
    return cmtNodeFinish(node);
}
}  // namespace

CmtSceneTrigger cmtSceneTriggerTable[CMT_SCENE_TRIGGERS] = {
    {0x80000033, testA, cmtScenePhrase107, 0}, {0x80000035, testB, cmtScenePhrase108, 0},
    {0x80000036, testC, cmtScenePhrase109, 0}, {0x80000037, testD, cmtScenePhrase110, 0},
    {0x80000038, never, cmtScenePhrase111, 0}, {0x80000039, never, cmtScenePhrase112, 0},
    {0x8000003A, testE, cmtScenePhrase113, 0}, {0x8000003B, testF, cmtScenePhrase114, 0},
};

CmtNode* cmtCreateSceneWatcher(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_SCENE_MODE, cmtSceneStart, CMT_SCENE_MODE_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

uint32_t cmtSceneStart(CmtNode* node) {
    if (!cmtAsk(CMT_ASK_SCENE_RUNNING)) return 0;
    if (cmtFtSceneFlag && cmtIsSpeaking()) cmtSaySilence(1);
    auto* r = static_cast<CmtSceneRecord*>(node->args[kLinkSceneRecord]);
    const uint32_t team = uint32_t(cmtAsk(CMT_ASK_SCENE_TEAM));
    if (r) {
        r->triggerCount = CMT_SCENE_TRIGGERS;
        r->sceneTeam = team;
    }
    // The table outlives the node, so without this a second scene would find its triggers already
    // used.
    for (CmtSceneTrigger& t : cmtSceneTriggerTable) t.done = 0;
    // Any team other than side 0's counts as side 1.
    cmtBank.subjectSide = team != cmtMvTeamId(0) ? 1 : 0;
    return cmtNodeSetNext(node, cmtSceneTriggers);
}

uint32_t cmtSceneTriggers(CmtNode* node) {
    if (!cmtAsk(CMT_ASK_SCENE_RUNNING)) {
        cmtFtSceneFlag = 0;
        return cmtNodeFinish(node);
    }
    const auto* r = static_cast<const CmtSceneRecord*>(node->args[kLinkSceneRecord]);
    // Without a record the whole table is used; the loop also stops at the table's end, whatever
    // count the record holds.
    const int32_t count = r ? r->triggerCount : int32_t(CMT_SCENE_TRIGGERS);
    for (int32_t i = 0; i < count && i < int32_t(CMT_SCENE_TRIGGERS); i++) {
        CmtSceneTrigger& t = cmtSceneTriggerTable[i];
        // A used trigger is skipped before its predicate is asked. Several triggers can fire in
        // the same pass, each with its own node.
        if (t.done || t.predicate() <= 0) continue;
        CmtNode* n = cmtNodeCreate(t.id, t.step, node->priority);
        cmtNodeCopyArgs(n, node);
        t.done = 1;
    }
    return 1;
}

uint32_t cmtScenePhrase107(CmtNode* node) { return sayOne(node, 107, cmtAsk(CMT_ASK_SCENE_TEST_A2) ? 2 : 1); }
uint32_t cmtScenePhrase108(CmtNode* node) { return sayOne(node, 108, 0); }
uint32_t cmtScenePhrase109(CmtNode* node) { return sayOne(node, 109, 0); }
uint32_t cmtScenePhrase110(CmtNode* node) {
    const CmtMatchContext* c = sceneContext(node);
    const uint32_t C = c ? c->compId : 0, K = c ? c->kind : 0;
    Bits s(21);
    static const uint32_t kComps[] = {15, 20, 18, 22, 26, 24};
    bool any = false;
    put(&s.set, 3, K == 6 && C != 28);
    for (uint32_t i = 0; i < 6; i++) {
        // The position in kComps picks the bit: 22 is at index 3 and sets bit 7, plus bit 16 for
        // being in the list at all.
        put(&s.set, 4 + i, C == kComps[i]);
        any = any || C == kComps[i];
    }
    put(&s.set, 11, C == 28);
    put(&s.set, 12, C == 38);
    put(&s.set, 13, true);
    put(&s.set, 16, any);
    put(&s.set, 17, C == 9 || C == 45);
    put(&s.set, 18, C == 28);
    put(&s.set, 19, C == 29);
    cmtRequestGroup(110, &s.set);
    return cmtNodeFinish(node);
}
uint32_t cmtScenePhrase111(CmtNode* node) { return sayOne(node, 111, -1); }
uint32_t cmtScenePhrase112(CmtNode* node) { return sayOne(node, 112, -1); }
uint32_t cmtScenePhrase113(CmtNode* node) { return sayOne(node, 113, mtGameModeWord == 1 ? 0 : -1); }
uint32_t cmtScenePhrase114(CmtNode* node) { return sayOne(node, 114, cmtAsk(CMT_ASK_SCENE_TEST_F2) ? 1 : -1); }
