#include "match/teamai/predicates.h"
#include "match/core/reads.h"
#include "match/core/motiongroups.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "match/camera/aireads/bodyangle.h"
#include "match/core/angles.h"
#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/control/motionsets.h"
#include "match/teamai/groupa_table.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/strikeanswers.h"
#include "match/teamai/personstate.h"
#include "match/teamai/runlook.h"
#include "match/teamai/teamai.h"
#include "render/stadiumbounds.h"

uint32_t Mode5ParticipationMask[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};

namespace {
template <size_t N>
bool in(const uint16_t (&list)[N], uint32_t v) {
    return std::binary_search(std::begin(list), std::end(list), v);
}
// The motion class: header byte 13 shifted right by one; 255 without a header.
int motionClass(const PersonRecord* p) {
    const MotionHeader* h = p->motion ? sysMotionGetHeader(int(p->motion->motionId)) : nullptr;
    return h ? h->kindByte >> 1 : 255;
}
int endFrame(const MotionHeader* h) { return h ? h->spare3 * 2 : 0; }       // header byte 3 x 2
int sectionEnd(const MotionHeader* h) { return h ? h->sectionEnd * 2 : 0; }  // header byte 2 x 2
int eventFrame(const MotionHeader* h) { return h ? h->eventFrame * 2 : 0; }  // header u16 at byte 8 x 2
const MotionHeader* headerOf(const PersonRecord* p) {
    return p->motion ? sysMotionGetHeader(int(p->motion->motionId)) : nullptr;
}
int wholeFrame(const PersonRecord* p) { return p->motion ? int(p->motion->frame) : 0; }

// Motions that hold the body whatever the action state: falls, lying,
// getting up, the keeper's dives and the throw-in.
constexpr uint16_t kBusyMotions[] = {9,   12,  205, 398, 584, 585, 644,  674,  689, 690,
                                     733, 774, 775, 776, 778, 868, 882, 1099, 1109};
constexpr uint16_t kBusyStates[] = {ACT_12_TACKLE, ACT_13_STRIKE, ACT_16_KNOCKED_DOWN, ACT_17_DOWN_GET_UP,
                                    ACT_18_RUNNING_TOUCH, ACT_20_STAGGER, ACT_31_SIDE_VOLLEY, ACT_32_OVERHEAD,
                                    ACT_33_VOLLEY, ACT_34_HEADER, ACT_41_DIVING_STRIKE, ACT_44_THROW_IN,
                                    ACT_48_SET_PIECE_TAKER, ACT_50_FOUL_OFFENDER, ACT_51_CELEBRATION, ACT_53_WALL,
                                    ACT_55_STRIKE_CONTEST, ACT_66_STOOP, ACT_68_STRIKE_DEFLECT, ACT_70_FOULED_PLAYER,
                                    ACT_71_REACTION};
constexpr uint16_t kFreeHighStates[] = {ACT_38_FIRST_TIME_PASS, ACT_39_FIRST_TIME_SHOT, ACT_40_FIRST_TIME_PRESSED,
                                        GK_130_READY, GK_157_COME_OUT, ACT_253_STOPPAGE_STAND};
constexpr uint16_t kMotionBusyWindow = 239;  // busy from its event frame to its end
// Standing and the standing turns: finished whenever asked.
constexpr uint16_t kAlwaysFinished[] = {0, MOTION_STAND, 897, 899, 900};
constexpr uint16_t kRunTurnMotion = 188;      // finished once frame 15 is played
constexpr int kRunTurnFinishedFrame = 15;

// The reach test's motion families.
constexpr uint16_t kNoReach[] = {192, 699};
constexpr uint16_t kWideReach[] = {111, 188, 200, 922};          // the base reach plus 256
constexpr uint16_t kRunCycle[] = {17, 18, 19, 36};                 // a ball met head-on reaches 256
constexpr uint16_t kStandingReach[] = {1, 2, 107};                 // reach plus 32
constexpr uint16_t kShortReach[] = {297, 298, 300, 301, 420};      // reach 32
constexpr uint16_t kSettledReach[] = {0, 107, 274, 302, 423, 897, 899};
constexpr uint16_t kLateReach[] = {1, 2, 978};                     // past the play section
constexpr uint16_t kHalfStepMotions[] = {276, 282};                // reach 16 before the section ends
constexpr uint16_t kEndCheckMotion = 708;
constexpr uint16_t kEndCheckEarly[] = {706, 707};
constexpr uint16_t kAlwaysReach[] = {188, 192, 200, 922};

// While the motion plays the ball stays in reach; once it has ended the
// person stands again and the ball is not his.
int motionEndCheck(PersonRecord* p) {
    MotionCtrl* c = p->motion;
    if (!c) return 0;
    if (!sysMotionEnded(c)) return 1;
    sysMotionStart(c, 0, 0);
    sysMotionBlendFromPose(c, 4);
    return 0;
}

// The states the scene programs run.
constexpr uint16_t kAirStates[] = {ACT_46_PERIOD_END_REACTION, ACT_50_FOUL_OFFENDER, ACT_51_CELEBRATION,
                                   ACT_70_FOULED_PLAYER, ACT_71_REACTION, ACT_72_FOUL_BYSTANDER,
                                   ACT_73_SHOOTOUT_WALK_ON, ACT_74_SHOOTOUT_PERSON, ACT_81_OFFSIDE_PLAYER,
                                   ACT_225_REFEREE_AT_FOUL};
constexpr uint16_t kDribbleCycle[] = {20, 38, 43, 45, 50, 51, 52, 554, 555, 562, 692};
// Kicks, headers and tackles whose body turns off the facing: read at the
// hips (node 0) or at the chest (node 6).
constexpr uint16_t kBodyAtHips[] = {3,   29,  31,  46,  54,  57,  58,  61,  62,  77,  80,  86,  88,  91,  97,
                                    183, 193, 200, 304, 565, 566, 662, 728, 729, 735, 739, 741, 774, 780};
constexpr uint16_t kBodyAtChest[] = {28, 79, 89, 90, 92, 99, 362, 552, 726, 727, 910};
constexpr int kHipsNode = 0, kChestNode = 6;

// A pair entry: 255 (none) reads as person 1.
int pairPerson(uint8_t v) { return v == 255 ? 1 : v % MT_PERSONS; }
}  // namespace

int32_t taiMin(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t taiMax(int32_t a, int32_t b) { return a > b ? a : b; }

bool taiModeFiveBenchesPlayers() {
    if (mtGameModeWord != 5) return false;
    const uint32_t sub = mtMode5SubMode();
    return sub == 0 || mtMode5IsSub2() || (sub == 1 && (mtMode5Task() == 5 || mtMode5Task() == 6));
}

int taiIsPersonEnabled(int person) {
    if (!taiModeFiveBenchesPlayers()) return 1;
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->index == 0) return 1;
    const int bit = p->side ? p->index - 12 : p->index - 1;
    if (bit < 0 || bit > 31) return 0;
    return (Mode5ParticipationMask[p->team & 1] >> bit) & 1;
}

uint8_t taiBusyForced[MT_PERSONS];

int taiIsPersonBusy(int person) {
    if (person >= 0 && person < MT_PERSONS && taiBusyForced[person]) return 1;
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!mtMotionCtrlInPlay(p->motion)) return 1;
    const uint32_t m = p->motion->motionId;
    if (in(kBusyMotions, m)) return 1;
    if (m == kMotionBusyWindow) {
        const MotionHeader* h = headerOf(p);
        const int end = endFrame(h);
        const float f = p->motion->frame;
        if (end == 0 || (f >= float(eventFrame(h)) && f <= float(end))) return 1;
    }
    const uint32_t s = p->actionState;
    if (s <= ACT_11_PASS_RECEIVER) return 0;
    if (in(kBusyStates, s)) return 1;
    if (s == ACT_36_AERIAL_RECEIVE || s == ACT_37_QUICK_RECEIVE) return p->actionStep >= 2 ? 1 : 0;
    if (in(kFreeHighStates, s)) return 0;
    return s >= GK_128_FAMILY_BASE ? 1 : 0;
}

int taiIsOutOfReach(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (motionClass(p) == 1) return 0;
    const uint32_t m = mtMotionIdOf(p);
    if (m == 17 || (m >= 20 && m <= 23) || m == 190) return 1;
    return p->runSpeed > 6656 - 12 * int32_t(p->tiredness) ? 1 : 0;
}

int taiIsMotionFinished(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY || ReceptionGuard) return 0;
    if (!p->motion) return 1;  // no controller holds him
    const uint32_t m = p->motion->motionId;
    const int f = wholeFrame(p);
    if (in(kAlwaysFinished, m)) return 1;
    if (m == kRunTurnMotion) return f >= kRunTurnFinishedFrame ? 1 : 0;
    const int end = endFrame(headerOf(p));
    return end != 0 && f >= end ? 1 : 0;
}

int taiIsBallInReach(int person, int32_t d, int baseReach) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t m = mtMotionIdOf(p);
    const int32_t s = p->runSpeed;
    const int f = wholeFrame(p);
    const MotionHeader* h = headerOf(p);
    if (in(kNoReach, m)) return 0;
    if (in(kWideReach, m)) return d <= baseReach + 256 ? 1 : 0;
    int32_t R = baseReach;
    if (in(kRunCycle, m) && mtAngleDiffAbs(p->facing, p->angleToBall) <= 10 && mtAngleDiffAbs(mtBall->dir, p->angleToBall) >= 96) {
        R = 256;  // a ball coming straight at the runner
        if (d < s / 64 + 256) return 1;
    }
    if (d > s / 128 + 2 * R) return 0;
    if (p->specialMove) return 0;

    bool near;
    if (in(kHalfStepMotions, m)) {
        if (f < sectionEnd(h)) R = 16;
        near = d < s / 80 + R;
    } else if (in(kStandingReach, m)) {
        near = d < s / 80 + R + 32;
    } else if (in(kRunCycle, m)) {
        R = 320;
        near = d < s / 64 + 320;
    } else if (in(kShortReach, m)) {
        R = 32;
        near = d < s / 80 + 32;
    } else {
        near = d < s / 80 + R;
    }
    if (near) return 1;
    if (m == kEndCheckMotion) return motionEndCheck(p);
    if (in(kEndCheckEarly, m)) return f < 8 || d <= 3 * R ? motionEndCheck(p) : 0;
    if (in(kAlwaysReach, m)) return 1;
    if (d > 2 * R) return 0;
    if (in(kSettledReach, m)) return p->actionState != ACT_11_PASS_RECEIVER && d < R ? 1 : 0;
    if (m == 706) return 1;
    if (in(kLateReach, m)) return f > sectionEnd(h) ? 1 : 0;
    if (m == 276) {
        if (R < 32 && d > 3 * R / 2) return 0;
        return f >= sectionEnd(h) ? 1 : 0;
    }
    return 0;
}

namespace {
// Squared distance on the pitch plane of the truncated differences; far
// points pass 32 bits.
int64_t planeDistSq(float x0, float z0, float x1, float z1) {
    const int64_t dx = int32_t(x1 - x0), dz = int32_t(z1 - z0);
    return dx * dx + dz * dz;
}
// Squared distance from the person's place t steps on along his velocity.
int64_t aheadDistSq(const PersonRecord* q, int t, float x, float z) {
    return planeDistSq(q->pos[0] + float(t) * q->vel[0], q->pos[2] + float(t) * q->vel[1], x, z);
}
constexpr int64_t kKeeperSlack = 4096;         // added to the radius for a goalkeeper
constexpr int64_t kFartherBy = 4096;           // the person farther from the point than the opponent by this
constexpr uint32_t kInLineGap = 16;            // the opponent stands in the person's line to the point
constexpr uint32_t kRunsAtGap = 32;            // the opponent runs at the person
constexpr float kKeeperReachLine = -13401.0f;  // behind his own goal line a keeper is not asked
}  // namespace

int taiCheckBallContested(int person, int t, uint32_t r2) {
    // A test's scripted answer first.
    if (taiStrikeInterim.contestAnswer) return taiStrikeInterim.contestAnswer(person, t, r2);
    if (taiStrikeInterim.ballContested) return taiStrikeInterim.ballContested;
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int g = p->side & 1;
    const float s = g ? -1.0f : 1.0f;
    const int last = ballPathLength() - 1;
    const int k = t < 0 || last < 0 ? 0 : t > last ? last : t;
    const float bx = mtBall->predX[k], bz = mtBall->predZ[k];
    const int64_t R2 = int64_t(r2);
    // The keeper in question: the opponents' with the ball in the person's
    // attacking half, else his own.
    const int keeperSide = s * mtBall->pos[0] > 0.0f ? 1 - g : g;
    const PersonRecord* K = mtPerson(uint32_t(keeperSide * 11 + 1));
    if (K->index != p->index && mtMotionCtrlInPlay(K->motion) && s * bx > kKeeperReachLine &&
        (aheadDistSq(K, t, bx, bz) < R2 + kKeeperSlack || planeDistSq(K->pos[0], K->pos[2], bx, bz) < R2 + kKeeperSlack))
        return 2;
    spPickNearestPairInReach(1 - g, bx, bz, 0);
    const int64_t dP = planeDistSq(p->pos[0], p->pos[2], bx, bz);
    const uint32_t toPoint = mtAngleTo(p->pos[0], p->pos[2], bx, bz);
    for (int e = 0; e < 2; e++) {
        const uint8_t who = SideNearestPair[1 - g][e];
        if (who == 255) continue;
        const PersonRecord* o = mtPerson(who);
        if (!mtMotionCtrlInPlay(o->motion)) continue;
        const int64_t dO = planeDistSq(o->pos[0], o->pos[2], bx, bz);
        if (dO < R2) return 1;
        if (dP - dO > kFartherBy && mtAngleDiffAbs(toPoint, p->angleTo[o->index]) <= kInLineGap) return 1;
        if (p->distSqToBall < o->distSqToBall && mtAngleDiffAbs(o->moveDir, o->angleTo[p->index]) <= kRunsAtGap) return 0;
        if (aheadDistSq(o, t, bx, bz) < R2) return 1;
    }
    return 0;
}

int taiGetStaminaPercent(int person) {
    const SquadParamRecord* sq = mtPersonSquad(mtPerson(uint32_t(person)));
    // The set-up gives every playing person a maximum; a record without one
    // counts as fresh rather than dividing by zero.
    if (!sq || sq->maxStamina == 0) return 100;
    return int(uint64_t(sq->stamina) * 100u / sq->maxStamina);
}

int taiIsMotionInGroupA(int motionId) {
    if (motionId < 0 || motionId >= MOTION_NONE) return 0;
    if (taiGroupAListed(motionId)) return 1;
    return taiGroupAKind(motKindOfExtraMotion(uint16_t(motionId)));
}

int taiTeamLacksBall(int person) {
    const uint8_t last = LastToucherHistory[0];
    if (last == 0 || last == 255) return 1;
    return mtPerson(last)->side != mtPerson(uint32_t(person))->side ? 1 : 0;
}

// Motions that hold the person whatever his action state: the throw-in,
// falls, lying, getting up and the keeper's dives.
constexpr uint16_t kLockedMotions[] = {362, 398, 689, 690, 733, 774, 775, 868, 882, 1099, 1109, 1132};
// Action states the person cannot leave until they end: strikes, volleys,
// tackles, falls, headers, the keeper's saves and the set-piece takes.
constexpr uint16_t kLockedStates[] = {ACT_2_FIRST_TOUCH, ACT_4_SHOT, ACT_6_KICK_OTHER_KIND, ACT_8_PASS, ACT_9_CROSS,
                                      ACT_10_CLEAR, ACT_11_PASS_RECEIVER, ACT_12_TACKLE, ACT_13_STRIKE,
                                      ACT_14_RECEIVE, ACT_15_CHASE_BALL, ACT_16_KNOCKED_DOWN, ACT_17_DOWN_GET_UP,
                                      ACT_18_RUNNING_TOUCH, ACT_20_STAGGER, 25, ACT_26_GUARD_POST, 28,
                                      ACT_30_HEIGHT_STRIKE, ACT_31_SIDE_VOLLEY, ACT_32_OVERHEAD, ACT_33_VOLLEY,
                                      ACT_34_HEADER, ACT_36_AERIAL_RECEIVE, ACT_37_QUICK_RECEIVE,
                                      ACT_38_FIRST_TIME_PASS, ACT_39_FIRST_TIME_SHOT, ACT_40_FIRST_TIME_PRESSED,
                                      ACT_41_DIVING_STRIKE, ACT_42_AERIAL_PASS, ACT_44_THROW_IN,
                                      ACT_46_PERIOD_END_REACTION, ACT_50_FOUL_OFFENDER, ACT_51_CELEBRATION,
                                      ACT_53_WALL, ACT_54_PENALTY, ACT_55_STRIKE_CONTEST, ACT_64_DRIBBLE_MOVE,
                                      ACT_65_CLEAR_OTHER_KIND, ACT_66_STOOP, ACT_67_PRESS_CHASE,
                                      ACT_68_STRIKE_DEFLECT, ACT_70_FOULED_PLAYER, ACT_72_FOUL_BYSTANDER,
                                      ACT_82_INJURY, GK_131_GATHER_BALL, GK_133_RISE_WITH_BALL, GK_134_RISE,
                                      GK_135_CATCH_OR_PARRY, GK_137_BODY_SAVE, GK_138_DIVE_SAVE, GK_140_BLOCK,
                                      GK_141_DIVE_MID, GK_142_DIVE_HIGH, GK_143_DIVE_LOW, GK_144_PUSH_SAVE,
                                      GK_145_FEET_DIVE, GK_147_STEP_ACROSS, GK_154_BLOCK_ALT, GK_159_CATCH_REACTION,
                                      160, 161, ACT_251_FORCED_SHOT, ACT_255_INACTIVE};
// Carrying steps of state 5 in which the carrier may still be called away.
constexpr uint16_t kFreeCarrySteps[] = {1, 128, 129, 130, 144};
constexpr uint16_t kChaseRunMotions[] = {36, 706, 709};  // a chaser on these is not held by a lost ball

int taiIsPersonLocked(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!mtMotionCtrlInPlay(p->motion)) return 1;
    if (in(kLockedMotions, p->motion->motionId)) return 1;
    const uint32_t s = p->actionState;
    if (in(kLockedStates, s)) return 1;
    switch (s) {
    case ACT_5_KICK:
        if (in(kFreeCarrySteps, p->actionStep)) return 0;
        // A one-two's passer stays free for the return.
        return mtBall->prevTouchKinds[0] == 1 && LastToucherHistory[1] == p->index ? 0 : 1;
    case ACT_24_MOVING: return taiTeamLacksBall(person) && !in(kChaseRunMotions, p->motion->motionId) ? 1 : 0;
    case ACT_27_RECEIVE_RUN: case GK_130_READY: case GK_157_COME_OUT: case ACT_253_STOPPAGE_STAND: return 0;
    case ACT_48_SET_PIECE_TAKER: return mtGameModeWord == 5 && mtMode5IsSub0Kind1() ? 0 : 1;
    default: return s >= GK_131_GATHER_BALL ? 1 : 0;
    }
}

int taiIsInAirState(int person) { return in(kAirStates, mtPerson(uint32_t(person))->actionState) ? 1 : 0; }

int taiIsDribbleCycle(int person) { return in(kDribbleCycle, mtMotionIdOf(mtPerson(uint32_t(person)))) ? 1 : 0; }

int taiCanTurnWithBall(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t m = mtMotionIdOf(p);
    if (m == 46 || m == 193) return 1;
    const uint32_t gap = mtAngleDiffAbs(p->facing, p->moveDir);
    return gap >= 32 && gap <= 96 ? 1 : 0;
}

uint32_t taiGetBodyAngle(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t m = mtMotionIdOf(p);
    if (in(kBodyAtHips, m)) return plBodyAngle(person, kHipsNode);
    if (in(kBodyAtChest, m)) return plBodyAngle(person, kChestNode);
    return p->facing;
}

int taiIsStepMotion(int person) { return mtMotionIn(mtMotionIdOf(mtPerson(uint32_t(person))), MOTIONS_STEP) ? 1 : 0; }

int taiIsActionFree(int person) {
    switch (mtPerson(uint32_t(person))->actionState) {
    case ACT_16_KNOCKED_DOWN: case ACT_17_DOWN_GET_UP: case ACT_20_STAGGER: case ACT_24_MOVING: case ACT_69_SUPPORT_RUN: return 0;
    default: return 1;
    }
}

int taiIsReadyForChase(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    switch (p->actionState) {
    case ACT_4_SHOT: return p->actionStep < 4 ? 1 : 0;
    case ACT_10_CLEAR: case ACT_36_AERIAL_RECEIVE: case ACT_37_QUICK_RECEIVE: case ACT_38_FIRST_TIME_PASS: case ACT_40_FIRST_TIME_PRESSED: return p->actionStep < 2 ? 1 : 0;
    case ACT_15_CHASE_BALL: case ACT_67_PRESS_CHASE: return 1;
    default: return taiIsPersonLocked(person) ? 0 : 1;
    }
}

int taiCanStartAction(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    switch (p->actionState) {
    case ACT_1_RUN: case ACT_3_DRIBBLE: return taiHasController(person) ? 0 : 1;
    case ACT_5_KICK: case ACT_6_KICK_OTHER_KIND: return 0;
    case ACT_15_CHASE_BALL: case ACT_69_SUPPORT_RUN: case GK_130_READY: case GK_157_COME_OUT: return 1;
    case ACT_27_RECEIVE_RUN: return p->actionStep == 64 ? 1 : 0;
    default: break;
    }
    if (!taiIsPersonLocked(person)) return 1;
    const uint32_t m = mtMotionIdOf(p);
    if ((m == 653 || m == 654) && p->motion->frame > float(endFrame(sysMotionGetHeader(int(m))))) return 1;
    return 0;
}

int taiIsActiveOrHumanPair(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t* pair = taiSideActivePair[p->side & 1];
    if (pair[0] == p->index || pair[1] == p->index) return 1;
    return taiHasController(pairPerson(pair[0])) && taiHasController(pairPerson(pair[1])) ? 1 : 0;
}

int taiIsBallComingFast(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return mtAngleDiffAbs(p->angleToBall, mtBall->dir) > 47 && mtBall->speed >= 8192 ? 1 : 0;
}

int taiMayTakeLooseBall(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float t = BallTouchTimer;
    const int kind = mtBall->touchKind;
    if (BallHolder != 0 && BallHolder != p->index) return 0;
    if (t >= float(FrameStepTable[16]) && taiIsBallIntoOwnGoalArea(person)) return 1;
    if (kind == 13 && t < float(FrameStepTable[24])) return 0;
    if (BallOwner != 0 || ReceptionGuard || t < float(FrameStepTable[16])) return 0;
    const bool lacks = taiTeamLacksBall(person) != 0;
    if (lacks && t < float(FrameStepTable[24])) return 0;
    if (!lacks && kind == 4 && t < float(taiFramesToSteps(48)) && mtBall->speed > 20480) return 0;
    return 1;
}

namespace {
// How far a point lies past the pitch's lines, squared (0 on the pitch).
float pastPitchSq(const float point[3]) {
    const float x = std::max(std::fabs(point[0]) - MT_HALF_LENGTH, 0.0f);
    const float z = std::max(std::fabs(point[2]) - MT_HALF_WIDTH, 0.0f);
    return x * x + z * z;
}
}  // namespace

int taiIsBlockedAhead(int person, int32_t distance) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float ahead[3] = {p->pos[0] + float(mtCosMul(p->moveDir, distance)), p->pos[1],
                            p->pos[2] + float(mtNegSinMul(p->moveDir, distance))};
    // Nothing stands on the pitch itself: the stadium is asked only past its lines.
    if (std::fabs(ahead[0]) < MT_HALF_LENGTH && std::fabs(ahead[2]) < MT_HALF_WIDTH) return 0;
    if (fxIsOutsideBounds(ahead) == 0) return 0;
    // One who already stands past the bounds (a run carried him there) is
    // not held by them on his way back: every step out there met them, and
    // a walk back to his place stopped at once, for good.
    if (fxIsOutsideBounds(p->pos) != 0 && pastPitchSq(ahead) < pastPitchSq(p->pos)) return 0;
    return 1;
}
