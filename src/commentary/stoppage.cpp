// The stoppage watcher, the incident chain and the free-kick remarks.
#include "commentary/stoppage.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "commentary/context.h"
#include "commentary/kickoff.h"
#include "commentary/lifecycle.h"
#include "commentary/matchview.h"
#include "commentary/passes.h"
#include "commentary/phrasegroup.h"
#include "commentary/playlog.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "commentary/standing.h"
#include "match/camera/records/queries.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/scenes/framework/stoptests.h"
#include "modes/competition/competition.h"
#include "commentary/goalcall.h"
#include "commentary/scene.h"
#include "match/control/queries/situations.h"
#include "match/core/commentbytes.h"
#include "match/core/scenepersons.h"

// Follows a stoppage from start to end and requests the phrases that go with it. One watcher node
// alternates between cmtStoppageWait, which records foul and decision and starts the incident
// chain, and cmtStoppageTrack, which adds scene and free-kick remarks until play resumes. The
// phrase steps describe the moment as bits of a CmtVariantSet, request a group with it, then name
// the next step or finish their node. Child nodes copy the watcher's links and so share its
// booking record and standing, while progress sits in each node's locals. A step that returns 0
// without finishing is waiting for a condition.
uint8_t cmtLastDecisionByte = 1, cmtPreviousDecisionByte = 1, cmtRepeatFlag;
uint32_t cmtFreeKickTicks;

namespace {
// Indices into a node's args. The casts in the helpers below depend on this layout, and child
// nodes keep it by copying the args whole.
enum : int { kLinkPlayLog = 0, kLinkContext = 1, kLinkStanding = 2, kLinkBooking = 4 };
// Slots of the watcher's locals. Other nodes use slot 0 in their own way: the stoppage-type node
// for the foul type, the free-kick remark for its count of silent ticks.
enum : int { kLocalFoulType = 0, kLocalSceneRemark = 1, kLocalRemarkKind = 2, kLocalSceneMask = 3 };
enum : uint32_t { kRemarkNone = 0, kRemarkFreeKick = 1, kRemarkStanding = 2 };
constexpr int32_t kResetPriority = 32;
constexpr uint32_t kResetKind = 4;
constexpr int32_t kRemarkDelay = 10;       // ticks into the stoppage
constexpr uint8_t kRestartFreeKick = 0, kRestartPenalty = 3, kRestartTaken = 8;  // the restart kind byte
constexpr int32_t kQuietFor = 480000;      // speech idle this long
constexpr int32_t kCutWithin = 240000;
constexpr uint16_t kFacingWithin = 12288;  // a sixth of a turn each way
constexpr float kLinesLevel = 1280.0f;     // the two lines this close count as level
constexpr uint8_t kActionRunIn = 13;
constexpr uint32_t kMotionRunA = 588, kMotionRunB = 591;  // the fouled player's two run motions
constexpr int kSquad = 11;
constexpr uint32_t kWallTicks = 30;        // silent ticks before the wall remark
constexpr uint32_t kWholeMatch = 10;
constexpr uint8_t kNoSide = 0xFF;
constexpr uint8_t kSceneCodeRemark = 4;  // the scene code a stoppage remarks on
constexpr uint8_t kInjurySteps = 2;      // the injury's steps before it is remarked on
constexpr uint32_t kLanguageFive = 5;

void put(CmtVariantSet* set, uint32_t bit, bool on) { cmtVarPut(set, bit, on ? 1 : 0); }
CmtBookingRecord* bookingOf(const CmtNode* n) { return static_cast<CmtBookingRecord*>(n->args[kLinkBooking]); }
const CmtStanding* standingOf(const CmtNode* n) { return static_cast<const CmtStanding*>(n->args[kLinkStanding]); }
const CmtMatchContext* contextOf(const CmtNode* n) { return static_cast<const CmtMatchContext*>(n->args[kLinkContext]); }

// Person 1 stands if the call writes nothing. The foul steps read the cards of this person and
// book him, and treat partner() as the man fouled.
int kicker() {
    int t = 1;
    cmtMvSetPieceKicker(&t);
    return t;
}
int partner() {
    int q = 1;
    cmtMvRestartPartner(&q);
    return q;
}
// A person's position oriented at the goal he attacks.
void oriented(int person, float& x, float& z) {
    x = cmtMvPosX(person);
    z = cmtMvPosZ(person);
}
// The ball where it rests, oriented by the person's attack direction.
void ballFor(int person, float& x, float& z) {
    float b[3] = {};
    cmtMvBallPos(b);
    x = cmtMvOriented(person, b[0], 1);
    z = cmtMvOriented(person, b[2], 1);
}
// Directions wrap at 65536, so the difference is tested both ways round. With a = 100 and b =
// 65000, d wraps to 636 and is within 12288, where a plain subtraction would give 64900.
bool within(uint16_t a, uint16_t b, uint16_t range) {
    const uint16_t d = uint16_t(a - b);
    return d <= range || uint16_t(-d) <= range;
}
// Without a standing record the side counts as level, so tests for being behind or ahead fail.
uint32_t aggOf(const CmtNode* n, int side) {
    const CmtStanding* st = standingOf(n);
    return st ? cmtStandingGetAgg(st, side) : CMT_STAND_LEVEL;
}
bool inDeepOwnArea(int person) {
    float x, z;
    oriented(person, x, z);
    return x < -CMT_AREA_X && std::fabs(z) < CMT_AREA_Z;
}
bool isKeeper(int person) { return cmtMvPerson(person) == 1 || cmtMvPerson(person) == 12; }
// Without a booking record the decision is 1, the value a reset leaves, so tests for decisions 2,
// 3 and 4 fail.
uint32_t decision(const CmtNode* n) {
    const CmtBookingRecord* b = bookingOf(n);
    return b ? b->decision : 1;
}
// The child takes over the parent's priority and links; what it needs in its locals is set by the
// caller.
CmtNode* child(CmtNode* parent, uint32_t id, CmtStepFn step) {
    CmtNode* c = cmtNodeCreate(id, step, parent->priority);
    cmtNodeCopyArgs(c, parent);
    return c;
}
}  // namespace

// Kind 1 clears the whole record and the three global bytes. Kind 2 only puts the two decisions
// back to 1 and keeps sides, minutes and bytes, and other kinds change nothing.
int cmtBookingReset(CmtBookingRecord* r, int kind) {
    if (kind == 1) {
        r->lastSide = r->previousSide = kNoSide;
        r->lastMinute = r->previousMinute = CMT_BOOKING_NO_MINUTE;
        r->decision = r->previousDecision = 1;
        cmtLastDecisionByte = cmtPreviousDecisionByte = 1;
        cmtRepeatFlag = 0;
    } else if (kind == 2) {
        r->decision = r->previousDecision = 1;
    }
    return 1;
}

CmtNode* cmtCreateStoppageWatcher(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_STOPPAGE_WATCH, cmtStoppageWait, CMT_STOPPAGE_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

// Tests for the exact limit, so a value past it gives 0 as well. Without a context, with stageFlag
// set or for a kind not listed, the answer is 0.
int cmtCardLimitReached(const CmtMatchContext* c, int value) {
    if (!c || c->stageFlag != 0) return 0;
    const bool counts = c->kind == 6 || c->kind == 7 || c->kind == 10 || c->kind == 11 || c->kind == 12;
    return counts && value == cmpCardLimit(c->compId) ? 1 : 0;
}

int cmtFacingWithin(int q, int t) {
    const bool running = cmtMvMotionIs(q, kMotionRunA) || cmtMvMotionIs(q, kMotionRunB);
    return running && within(cmtMvPersonWordA(t), cmtMvFacing(q), kFacingWithin) ? 1 : 0;
}

// Rule 1 reads the two lines as the match keeps them per attack direction:
// line A the offside line (the second-rearmost man) and line B the foremost
// line, so q is the last line's man and the other side's front stands level.
int cmtFoulOnTheLine(int q, int t) {
    const float lineA = cmtMvSideLineOf2(q);  // oriented for q, as his x is
    // The distance is taken between values in one common frame, so lineA is turned before the
    // subtraction. The equality test below needs the unturned value, since cmtMvPosX is oriented
    // too.
    const float rawA = cmtMvOriented(q, lineA, 1), rawB = cmtMvSideLineX(cmtMvAttackDir(t));
    return std::fabs(rawA - rawB) < kLinesLevel && cmtMvPosX(q) == lineA ? 1 : 0;
}

// The first rule that fits wins, so the order of the tests is their ranking. A foul on a man whose
// cmtMvAbility14b is 95, with the ball in the penalty area, gives 2 and not 8, unless the line
// rule has already given 1. A result of 0 means that no rule fits.
int cmtFoulType() {
    const int t = kicker(), q = partner();
    if (cmtFoulOnTheLine(q, t)) return 1;
    if (cmtMvAbility14b(q) > 90) return 2;
    float qx, qz;
    oriented(q, qx, qz);
    if (cmtMvPositionCode(q) == 0 && cmtPosInOwnPenaltyArea(qx, qz)) return 3;
    const int card = cmtMvCardState(t);
    // Card state 1 with a second booking counts the same as state 2.
    if (card == 2 || (card == 1 && cmtMvSecondBooking(t))) return 4;
    if (cmtFacingWithin(q, t)) return 5;
    float bx, bz;
    ballFor(q, bx, bz);
    if (cmtPosInPenaltyArea(bx, bz)) return 8;
    return cmtMvActionState(q) == 2 ? 7 : 0;
}

// First half of the watcher's cycle. It idles until a stoppage begins, does its work once, and
// hands over to cmtStoppageTrack.
uint32_t cmtStoppageWait(CmtNode* node) {
    if (!plStoppageActive()) return 0;
    cmtStateSet(CMT_STATE_STOPPAGE, 1);
    // A restart that is not to be commented on skips the chain and the booking record, but the
    // watcher still moves on to tracking, which has to see the stoppage end.
    if (!plRestartNoComment()) {
        cmtQueueWatcherReset(kResetPriority, node->args[kLinkPlayLog], kResetKind);
        // With the restart notice on the screen the restart kind is said in
        // place of the foul, its follow-up and the booking note.
        CmtNode* chain = child(node, CMT_NODE_INCIDENT, cmtMvNoticeAShowing(0) ? cmtRestartKindThen : cmtPhraseFoul);
        const uint32_t type = uint32_t(cmtFoulType());
        cmtNodeSetLocal(chain, kLocalFoulType, type);
        // The watcher keeps its own copy because cmtStoppageTrack passes it to the stoppage-type
        // node later on.
        cmtNodeSetLocal(node, kLocalFoulType, type);
        const uint32_t d = uint32_t(plFoulDecision());
        const int t = kicker();
        if (CmtBookingRecord* b = bookingOf(node)) {
            // The old decision must be moved before it is overwritten: the repeat flag compares
            // the two and is set for a 2 that follows a 2.
            b->previousDecision = b->decision;
            b->decision = d;
            cmtBank.pickedPerson = uint8_t(t);  // the booking's subject
            cmtRepeatFlag = b->decision == 2 && b->previousDecision == 2 ? 1 : 0;
            // Only these decisions enter the booking history, each pushing the last entry into the
            // previous one. Bookings in minutes 12 and 30 leave lastMinute 30 and previousMinute
            // 12.
            if (d == 4 || (d == 3 && cmtMvCardState(t) != 1)) {
                b->previousMinute = b->lastMinute;
                b->lastMinute = cmtMvMatchMinute();
                b->previousSide = b->lastSide;
                b->lastSide = uint8_t(cmtMvSide(t));
                cmtPreviousDecisionByte = cmtLastDecisionByte;
                cmtLastDecisionByte = uint8_t(d);
            }
        }
    }
    cmtNodeSetNext(node, cmtStoppageTrack);
    cmtFreeKickTicks = 0;
    return 1;
}

// Second half of the cycle, run again and again while the stoppage lasts. Returning 0 keeps the
// watcher here; the code after that test runs once, when play resumes.
uint32_t cmtStoppageTrack(CmtNode* node) {
    // Written first because the scene test below reads this state in the same pass.
    cmtStateSet(CMT_STATE_CELEBRATION, cmtMvCelebrationFlag() ? 1 : 0);
    // The local lets this through once per stoppage. If the commentator is still talking nothing
    // is marked, so the remark is tried again on the next pass.
    if (mtCommentBytes.sceneCode == kSceneCodeRemark && !cmtSpeechBusy() && mtSceneFlag &&
        !cmtNodeGetLocal(node, kLocalSceneRemark) && cmtStateGet(CMT_STATE_CELEBRATION)) {
        uint32_t word = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, 2, &word);
        put(&set, 0, true);
        put(&set, 1, true);
        // The second group is asked for only when the first request returns 0. The stoppage-type
        // node follows in both cases.
        if (!cmtRequestGroup(CMT_GROUP_SCENE_REMARK, &set)) cmtRequestGroup(CMT_GROUP_SCENE_REMARK_ALT, &set);
        CmtNode* t = child(node, CMT_NODE_STOPPAGE_TYPE, cmtPhraseStoppageType);
        cmtNodeSetLocal(t, 0, cmtNodeGetLocal(node, kLocalFoulType));
        cmtNodeSetLocal(node, kLocalSceneRemark, 1);
    }
    // A scene event only postpones the free-kick remark: kLocalRemarkKind stays unset, so the
    // branch below gets its chance on a later pass.
    if (cmtScenePickCreate(node)) {
        // a scene event was offered in place of a free-kick remark this tick
    } else if (mtRestartKind != kRestartTaken && cmtNodeGetLocal(node, kLocalRemarkKind) == kRemarkNone) {
        const bool freeKick = mtRestartKind == kRestartFreeKick, penalty = mtRestartKind == kRestartPenalty;
        if (freeKick || penalty) {
            // Marks the remark as given out, so there is one per stoppage. Restart kinds other
            // than free kick and penalty leave the mark unset and are looked at again on the next
            // pass.
            cmtNodeSetLocal(node, kLocalRemarkKind, freeKick ? kRemarkFreeKick : kRemarkStanding);
            CmtNode* r = child(node, CMT_NODE_FREE_KICK_REMARK, freeKick ? cmtPhraseFreeKickSetup : cmtPhraseRestartStanding);
            cmtNodeDelay(r, kRemarkDelay);
        }
    }
    if (cmtNodeGetLocal(node, kLocalRemarkKind) != kRemarkNone) cmtFreeKickTicks++;
    if (plStoppageActive()) return 0;
    cmtStateSet(CMT_STATE_STOPPAGE, 0);
    // The remark may still be sitting out its delay or waiting for silence. Left alive, it would
    // speak of the set piece after play has resumed.
    cmtNodeKillId(CMT_NODE_FREE_KICK_REMARK);
    if (cmtNodeGetLocal(node, kLocalRemarkKind) == kRemarkFreeKick) {
        CmtNode* k = child(node, CMT_NODE_FREE_KICK_TAKEN, cmtPhraseFreeKickTaken);
        cmtNodeSetLocal(k, 0, 0);
        cmtNodeSetLocal(k, 1, 5);
        cmtNodeSetLocal(k, 2, 2);
    }
    cmtCreatePlayWatchers();
    // The same node serves the next stoppage, so its once-only marks have to be cleared or that
    // stoppage would get no remarks.
    for (int l : {kLocalSceneRemark, kLocalRemarkKind, kLocalSceneMask}) cmtNodeSetLocal(node, l, 0);
    cmtFreeKickTicks = 0;
    cmtNodeSetNext(node, cmtStoppageWait);
    return 1;
}

// The ball is read in q's attack direction, the aggregate from t's side. Bits 1 and 18 are
// opposites, and so are 23 and 28, so one of each pair is set. The set must have room for bit 31,
// the highest one put here.
void cmtFoulBits(const CmtNode* node, CmtVariantSet* set) {
    const int t = kicker(), q = partner();
    float bx, bz;
    ballFor(q, bx, bz);
    const bool pa = cmtPosInPenaltyArea(bx, bz) != 0;
    const uint32_t agg = aggOf(node, cmtMvSide(t));
    const bool attacking = cmtPosInFinalZone(bx, bz) || cmtPosInAttackMid(bx, bz);
    float qx, qz;
    oriented(q, qx, qz);
    put(set, 0, cmtSpeechIdleFor(kQuietFor) != 0);
    put(set, 1, pa);
    put(set, 2, true);
    put(set, 5, cmtMvPeriod() == 1 && cmtMvClockStart() == 0 && agg == 13);
    // Bits 8 and 20 overlap in a band 512 wide around the smaller box: a ball at bx = 9200, bz = 0
    // is short of 9497 but past 8985 and sets both.
    put(set, 8, bx < 9497.0f || std::fabs(bz) > 4904.0f);
    put(set, 13, cmtMvActionState(q) == 20);
    put(set, 18, !pa);
    put(set, 19, cmtMvIsMode14() && cmtRecSideWordIs2(contextOf(node), q));
    put(set, 20, bx > 8985.0f && std::fabs(bz) < 5416.0f);
    put(set, 23, attacking);
    // The match's first foul: the fifth word after the shoot-out goals of
    // the two team records (their fouls) adds up to 1.
    const int32_t fouls = int16_t(recTeams[0].fouls) + int16_t(recTeams[1].fouls);
    put(set, 24, fouls == 1 && !cmtLongBallFromDeep(t, bx, bz));
    put(set, 28, !attacking);
    put(set, 29, cmtMvStateAgainstMotion(t, q) != 0);
    // Same angle test as cmtFacingWithin, but tied to t's action instead of q's motion.
    put(set, 30, cmtMvActionState(t) == kActionRunIn && within(cmtMvPersonWordA(t), cmtMvFacing(q), kFacingWithin));
    put(set, 31, cmtMvLine(q) == 0 && qx < -CMT_AREA_X && std::fabs(qz) < CMT_AREA_Z);
}

uint32_t cmtPhraseFoul(CmtNode* node) {
    const int q = partner();
    float bx, bz;
    ballFor(q, bx, bz);
    // Silence is asked for only with the ball in the penalty area and 240000 or more of speech
    // left, or more speech waiting. A line close to its end is allowed to finish.
    cmtSaySilence(cmtPosInPenaltyArea(bx, bz) && cmtSpeechEndsWithin(kCutWithin) ? 1 : 0);
    // 38 bits do not fit one 32-bit word; sets of up to 32 get by with a single one.
    uint32_t words[2] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, 38, words);
    cmtFoulBits(node, &set);
    cmtRequestGroup(CMT_GROUP_FOUL, &set);
    cmtNodeSetNext(node, cmtPhraseFoulFollow);
    return 1;
}

uint32_t cmtPhraseFoulFollow(CmtNode* node) {
    // Left out while speech runs with the ball dead; with the ball in play it is requested even
    // over speech. The chain moves on either way, so a follow-up left out is not tried again.
    if (!(cmtIsSpeaking() && !cmtMvInPlay())) {
        const int t = kicker(), q = partner();
        uint32_t word = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, 6, &word);
        put(&set, 0, true);
        put(&set, 1, cmtMvCardState(t) == 2);
        put(&set, 2, isKeeper(q) && inDeepOwnArea(q));
        put(&set, 3, decision(node) > 1);
        cmtRequestGroup(CMT_GROUP_FOUL_FOLLOW, &set);
    }
    cmtNodeSetNext(node, cmtPhraseBookingNote);
    return 1;
}

uint32_t cmtPhraseBookingNote(CmtNode* node) {
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 1, &word);
    put(&set, 0, cmtMvCardState(partner()) == 1 && decision(node) == 3);
    cmtRequestGroup(CMT_GROUP_BOOKING_NOTE, &set);
    // Only the low byte of the result counts. If it is not zero, the chain passes over the card
    // step and goes straight to the injury.
    cmtNodeSetNext(node, (plSituation6Stage3Clear() & 0xFF) ? cmtPhraseFoulInjury : cmtPhraseCard);
    return 1;
}

// Cards are read from t, the position from q, and the scene number s is combined with separate
// stage checks. The bits do not exclude one another: s == 9 alone sets 0, 21 and 22.
void cmtCardBits(const CmtNode* node, CmtVariantSet* set) {
    const int t = kicker(), q = partner();
    const int c = cmtMvCardState(t), c2 = cmtMvSecondBooking(t), s = plFoulCardScene();
    const uint32_t d = decision(node);
    float x, z;
    oriented(q, x, z);
    put(set, 0, s != 0 || plSituation32Stage3());
    put(set, 1, c != 0 || c2 != 0);
    put(set, 2, c == 1 && c2 == 0 && d == 3);
    put(set, 5, cmtPosInFinalZone(x, z) && s != 3);
    put(set, 7, c == 2);
    // These bytes move only when cmtStoppageWait records a booking, so they compare the last two
    // recorded decisions, not the last two fouls.
    put(set, 8, cmtLastDecisionByte == cmtPreviousDecisionByte && d == 3);
    put(set, 12, c2 == 1);
    put(set, 14, d < 3 && s == 3);
    put(set, 15, s == 6);
    put(set, 16, cmtRepeatFlag != 0);
    put(set, 18, s == 4 || s == 5 || plSituation32Stage3() || plSituation30Stage4());
    put(set, 19, s == 7);
    put(set, 20, s == 8);
    put(set, 21, plRefereeStep15() || s == 9);
    put(set, 22, plRefereeStep9() || s == 9);
}

// Shared by several kinds of node. It waits for the card scene to reach the right point, requests
// the phrase once, and then picks the way on by the node's id.
uint32_t cmtPhraseCard(CmtNode* node) {
    // Without this exit an incident chain would go on waiting for a card scene after the stoppage
    // had ended.
    if (node->id == CMT_NODE_INCIDENT && !cmtStateGet(CMT_STATE_STOPPAGE)) return cmtNodeFinish(node), 0;
    if (!plSituation6Stage4() && !plSituation30Stage4() && !plSituation32Stage3()) return 0;
    const uint32_t d = decision(node);
    // Decision 2 waits for the negative flag, 3 and 4 wait for bit 0, and decision 1 speaks as
    // soon as one of the three stages above is reached.
    if (d == 2 && !plSituation6FlagNegative()) return 0;
    if ((d == 3 || d == 4) && !plSituation6FlagBit0()) return 0;
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 28, &word);
    cmtCardBits(node, &set);
    cmtRequestGroup(CMT_GROUP_CARD, &set);
    if (node->id == CMT_NODE_INCIDENT) cmtNodeSetNext(node, cmtPhraseFoulInjury);
    else if (node->id == CMT_NODE_RESTART_KIND) cmtNodeFinish(node);
    else cmtNodeSetNext(node, cmtPhraseInjuryLong);
    return 1;
}

uint32_t cmtPhraseFoulInjury(CmtNode* node) {
    if (!cmtStateGet(CMT_STATE_STOPPAGE)) cmtNodeFinish(node);
    // With no injury the chain goes on to the consequences without a request.
    if (!mtCommentBytes.injuryFlag) return cmtNodeSetNext(node, cmtPhraseConsequence);
    // Waits for the scene's stage as well as the step count; a counter of 0 or 1 is too early.
    if (!plSituation16Stage3() || mtCommentBytes.injuryCounter < kInjurySteps) return 0;
    const int i = cmtMvInjuryClass(partner());
    const uint8_t k0 = mtCommentBytes.injuryKind, k1 = mtCommentBytes.injuryCode;
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 10, &word);
    // Three separate sources feed the set: the injury class gives bits 3, 7 and 9, the kind 1 and
    // 2, the code 4 to 6. Class 1, kind 0 and code 3 set bits 0, 1, 3 and 5.
    put(&set, 0, true);
    put(&set, 1, k0 == 0);
    put(&set, 2, k0 == 1 || k0 == 2);
    put(&set, 3, i == 1);
    put(&set, 4, k1 == 4);
    put(&set, 5, k1 == 3);
    put(&set, 6, k1 == 1);
    put(&set, 7, i == 2);
    put(&set, 9, i == 0);
    cmtRequestGroup(CMT_GROUP_FOUL_INJURY, &set);
    return cmtNodeSetNext(node, cmtPhraseConsequence);
}

uint32_t cmtPhraseStoppageType(CmtNode* node) {
    // The result of cmtFoulType, copied into slot 0 by cmtStoppageTrack. Type 2 sets bits 5 and 6
    // together, while type 0 leaves bit 8, the final zone, as the only one that can be set.
    const uint32_t y = cmtNodeGetLocal(node, 0);
    float x, z;
    oriented(partner(), x, z);
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 31, &word);
    put(&set, 0, y != 0);
    put(&set, 1, y == 1);
    put(&set, 5, y == 2);
    put(&set, 6, y == 2);
    put(&set, 8, cmtPosInFinalZone(x, z) != 0);
    put(&set, 11, y == 7);
    put(&set, 14, y == 3);
    put(&set, 17, y == 4);
    put(&set, 20, y == 5);
    put(&set, 29, y == 8);
    cmtRequestGroup(CMT_GROUP_STOPPAGE_TYPE, &set);
    return cmtNodeFinish(node);
}

void cmtConsequenceBits(const CmtNode* node, CmtVariantSet* set) {
    const int t = kicker(), q = partner();
    const int c = cmtMvCardState(t), c2 = cmtMvSecondBooking(t), s = plFoulCardScene();
    const uint32_t d = decision(node);
    const int side = cmtMvSide(t);
    int n = 0;
    // Counts the usable men of t's eleven. With 10 left, bits 6 and 7 are set; with 9 left, bits 6
    // and 10.
    for (int p = cmtMvSideFirst(t); p < cmtMvSideFirst(t) + kSquad; p++) n += cmtMvSquadUsable(p);
    const int32_t m = cmtMvMatchMinute();
    // e counts one card code for t's side only, while total adds both codes for both sides. A
    // total of 1 with decision 3 therefore marks the first card of the match.
    const int32_t e = recCountTeamCards(side, 0x20000, kWholeMatch);
    const int32_t total = recCountTeamCards(0, 0x20000, kWholeMatch) + recCountTeamCards(0, 0x20001, kWholeMatch) +
                          recCountTeamCards(1, 0x20000, kWholeMatch) + recCountTeamCards(1, 0x20001, kWholeMatch);
    // k serves twice: it is held against the competition's card limit, which sets bits 32, 43 and
    // 44 together, and it picks one of bits 33 to 38.
    const int k = cmtMvCardCode(t) + c;
    const bool f = cmtCardLimitReached(contextOf(node), k) != 0;
    float tx, tz;
    oriented(t, tx, tz);
    put(set, 1, d > 2);
    put(set, 2, total == 1 && d == 3);
    put(set, 3, isKeeper(q) && d == 3 && tx < -CMT_AREA_X && std::fabs(tz) < CMT_AREA_Z);
    put(set, 5, c == 2 || c2 == 1);
    put(set, 6, n != 11);
    put(set, 7, n == 10);
    put(set, 8, m < 16);
    put(set, 10, n == 9);
    put(set, 11, n == 8);
    put(set, 12, n == 7);
    put(set, 22, e >= 2 && e <= 6);
    // Bit 22 covers the whole range and bits 24 to 28 the single counts: e = 3 sets 22 and 25.
    for (int v = 2; v <= 6; v++) put(set, uint32_t(22 + v), e == v);
    for (uint32_t b : {32u, 43u, 44u}) put(set, b, f);
    const int codes[] = {2, 3, 4, 5, 8, 12};
    // The place in codes gives the bit: k = 8 is entry 4 and sets bit 37. A value not in the list
    // sets none.
    for (uint32_t i = 0; i < 6; i++) put(set, 33 + i, k == codes[i]);
    put(set, 46, cmtMvIsMode14() != 0);
    put(set, 50, (d == 1 && s == 7) || (cmtLangIn(1, {kLanguageFive}) && d == 1 && s != 9));
}

// Last step of the chain. It holds back until cmtSpeechBusy is clear, so the phrases before it are
// heard out, and gives up if the stoppage ends first.
uint32_t cmtPhraseConsequence(CmtNode* node) {
    if (!cmtStateGet(CMT_STATE_STOPPAGE)) return cmtNodeFinish(node), 0;
    if (cmtSpeechBusy()) return 0;
    uint32_t words[2] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, 51, words);
    cmtConsequenceBits(node, &set);
    cmtRequestGroup(CMT_GROUP_CONSEQUENCE, &set);
    return cmtNodeFinish(node);
}

// Starting at first + 1 leaves out the first man of the eleven. The person himself is counted if
// he stands in the area.
int cmtCountMatesInBox(int person) {
    const int first = cmtMvSideFirst(person);
    int n = 0;
    for (int p = first + 1; p <= first + 10; p++) {
        float x, z;
        oriented(p, x, z);
        n += cmtPosInPenaltyArea(x, z);
    }
    return n;
}

// Waits for silence, speaks once, then turns the same node into the wall remark, so killing
// CMT_NODE_FREE_KICK_REMARK stops either stage.
uint32_t cmtPhraseFreeKickSetup(CmtNode* node) {
    if (cmtSpeechBusy()) return 0;
    const int t = kicker();
    float x, z;
    ballFor(t, x, z);
    const uint16_t h = cmtMvFacing(t);  // the direction word group 58 reads
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 12, &word);
    put(&set, 0, x > 0.0f);
    put(&set, 2, x > CMT_BAND_ATTACK);
    // 53248 is 65536 - 12288, so this accepts directions less than 12288 to either side of zero,
    // across the wrap.
    put(&set, 3, h > 53248 || h < 12288);
    // A ball exactly on CMT_BAND_ATTACK sets neither this bit nor bit 2.
    put(&set, 7, x < CMT_BAND_ATTACK);
    cmtRequestGroup(CMT_GROUP_FREE_KICK_SETUP, &set);
    cmtNodeDelay(node, 1);
    // Slot 0 is the silent tick count of the next step and has to start at zero.
    cmtNodeSetLocal(node, 0, 0);
    cmtNodeSetNext(node, cmtPhraseFreeKickWall);
    return 1;
}

uint32_t cmtPhraseFreeKickWall(CmtNode* node) {
    // Silent ticks count; the remark comes on the 30th.
    if (cmtIsSpeaking()) return 0;
    // Speech pauses the count but does not reset it: 20 silent ticks, a phrase and 10 more silent
    // ticks reach the 30.
    const uint32_t count = cmtNodeGetLocal(node, 0) + 1;
    cmtNodeSetLocal(node, 0, count);
    if (count < kWallTicks) return 0;
    const int t = kicker();
    float bx, bz;
    ballFor(t, bx, bz);
    const int w = cmtCountMatesInBox(t);
    const int side = cmtMvSide(t);
    const uint32_t agg = aggOf(node, side);
    const CmtStanding* st = standingOf(node);
    // The aggregate code t's side would have after one more goal: 13 sets bit 45 and anything
    // above it bit 56. Without a standing it is 13, so bit 45 is set then too.
    const uint32_t p = st ? cmtStandingGetAggNext(st, side) : CMT_STAND_LEVEL;
    const bool fz = cmtPosInFinalZone(bx, bz) != 0;
    uint32_t words[2] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, 57, words);
    put(&set, 0, bx > 6732.5f);
    put(&set, 1, cmtMvIsMode14() != 0);
    put(&set, 3, fz && cmtPosInAttackMid(bx, bz));
    put(&set, 5, agg < 13);
    put(&set, 8, cmtMvClockStart() == 0 && cmtMvPeriod() == 1 && agg < 13);
    put(&set, 27, bx > CMT_BAND_ATTACK);
    put(&set, 28, bx > CMT_BAND_ATTACK);
    put(&set, 31, bx > 6732.5f);
    put(&set, 37, bx > 6732.5f);
    // Three men in the area set bit 39. Counts of 0, 1 or more than 6 set none of these.
    for (int v = 2; v <= 6; v++) put(&set, uint32_t(36 + v), w == v);
    put(&set, 43, bx > 7961.0f);
    put(&set, 44, st && cmtStandingGetNoGoal(st, 0) && cmtStandingGetNoGoal(st, 1));
    put(&set, 45, p == 13);
    put(&set, 50, st && st->aggregateMark == side);
    put(&set, 56, p > 13);
    cmtRequestGroup(CMT_GROUP_FREE_KICK_WALL, &set);
    return cmtNodeFinish(node);
}

// The penalty's remark, built from the standing rather than from where the ball lies. Without a
// standing record only bits 0 and 1 are set.
uint32_t cmtPhraseRestartStanding(CmtNode* node) {
    if (cmtSpeechBusy()) return 0;
    const int t = kicker(), side = cmtMvSide(t);
    const CmtStanding* st = standingOf(node);
    const uint32_t p = st ? cmtStandingGetAggNext(st, side) : CMT_STAND_LEVEL;
    const bool nn = st && cmtStandingGetNoGoal(st, 0) && cmtStandingGetNoGoal(st, 1);
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 27, &word);
    put(&set, 0, true);
    put(&set, 1, p == 13);
    put(&set, 6, p >= 14 && st && st->aggregateMark == side);
    put(&set, 11, nn);
    // 17 is a lead of two: a side 1-0 up has code 16, which one more goal takes to 17. Bit 11
    // excludes this bit, as it needs both sides without a goal.
    put(&set, 16, !nn && st && st->projScore[side] >= 17);
    cmtRequestGroup(CMT_GROUP_RESTART_STANDING, &set);
    return cmtNodeFinish(node);
}

uint32_t cmtPhraseFreeKickTaken(CmtNode* node) {
    CmtBallEvent e{};
    // Person 255 stands for nobody, and such an event cannot be oriented. x and z then stay 0, and
    // the tests below ask for have first, so the zeros are not taken for a position.
    const bool have = cmtMvBallEvent(0, &e) && e.person != 255;
    float x = 0, z = 0;
    if (have) {
        x = cmtMvOriented(e.person, e.x, 1);
        z = cmtMvOriented(e.person, e.z, 1);
    }
    const bool fz = have && cmtPosInFinalZone(x, z), am = have && cmtPosInAttackMid(x, z);
    // Speech is cut only for a kick in the two forward zones, and only if much of it is left or
    // more is waiting.
    cmtSaySilence(have && e.kind == CMT_EV_KICK && (fz || am) && cmtSpeechEndsWithin(kCutWithin) ? 1 : 0);
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 6, &word);
    put(&set, 0, true);
    put(&set, 1, int32_t(cmtFreeKickTicks) < cmtMatchLenScaled(0.5f) && (fz || am));
    put(&set, 3, have && e.kind == CMT_EV_KICK);
    put(&set, 4, fz);
    put(&set, 5, am && !cmtSpeechBusy());
    // The two nodes are removed only if the request succeeds; after a refusal they carry on.
    if (cmtRequestGroup(CMT_GROUP_FREE_KICK_TAKEN, &set)) {
        cmtNodeKillId(0x80000001);
        cmtNodeKillId(0x80000016);
    }
    return cmtNodeFinish(node);
}
