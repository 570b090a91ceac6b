// The contact test of the touch motions: the body's contact point against
// the ball, a wider reach for the sliding and stretching motions, and a
// narrower one when an opponent is nearer or the ball is beyond the goal line;
// and the gate that decides whether a person may go for the ball now.
#include "match/teamai/contact.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/turn/ballturn.h"      // PersonStepFlags
#include "match/actions/common/balltakeveto.h"
#include "match/actions/common/shared.h"        // actScaleByAbility36
#include "match/control/abilities.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/personops.h"  // plGetOwnGoalDist2
#include "match/control/padcontrol.h"  // taiIsHumanControlled
#include "match/control/switching.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/later.h"            // BallFreeTime
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/reception.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/playtests.h"
#include <cstdint>
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"       // taiTeamLacksBall
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

uint32_t ContactDistSq;
float ContactBallHeight;

namespace {
constexpr float kGoalLineX = 13465.0f;
constexpr uint32_t kReach2 = 2304;      // 48 squared: an ordinary touch
constexpr uint32_t kLongReach2 = 4356;  // 66 squared: the sliding and stretching motions
constexpr uint32_t kTightReach2 = 1600; // 40 squared: contested or beyond the line

bool isLongReachMotion(int m) { return m == 246 || m == 250 || m == 251 || m == 252 || m == 257 || m == 258; }
bool isHeightWindowMotion(int m) {
    switch (m) {
    case 246: case 250: case 251: case 252: case 257: case 258: case 360: case 445: case 517:
    case 902: case 903: case 904: case 906: case 907:
        return true;
    default:
        return false;
    }
}
bool isHeaderMotion(int m) { return m == 866 || m == 877 || m == 879 || m == 880 || m == 885; }

int32_t trunc32(float v) { return int32_t(v); }
}  // namespace

int taiTryBallContact(int person, int mode) {
    PersonRecord* p = mtPerson(uint32_t(person));
    BallRecord& b = *mtBall;
    if (b.touchKind == 11 && ((BallHolder == p->index && BallTouchTimer < 0.0f) || b.reachCountdown != 0)) return 0;
    // A keeper carrying the ball in his hands keeps it.
    if (BallOwner != 0 && BallOwner != p->index && (BallOwner == 1 || BallOwner == 12)) return 0;

    ContactBallHeight = b.predY[0];
    const PersonRecord* o = mtPerson(taiSideActivePair[(p->side ^ 1) & 1][0]);
    const int m = p->motion ? int(p->motion->motionId) : 0;
    const int frame = p->motion ? int(p->motion->frame) : 0;
    mtMotionContactPoint(p, m, frame, p->facing, p->motion ? p->motion->mirror : 0);
    const float pt = BodyPoint[1];
    if (b.predY[0] < -640.0f || b.predY[0] < pt - 128.0f) return 0;
    if (m == 776 && b.predY[0] < pt - 64.0f) return 0;
    if (isHeaderMotion(m) && std::abs(trunc32(b.predY[0] - pt)) >= 128) return 0;
    if (isHeightWindowMotion(m) && !taiIsBallInHeightWindow(p->index, m, b.predY[0])) return 0;

    const float cx = BodyPoint[0] + p->vel[0], cz = BodyPoint[2] + p->vel[1];
    const int64_t dx = trunc32(cx - b.predX[0]), dz = trunc32(cz - b.predZ[0]);
    const int64_t d2 = dx * dx + dz * dz;  // far points pass 32 bits
    ContactDistSq = d2 > int64_t(UINT32_MAX) ? UINT32_MAX : uint32_t(d2);

    uint32_t r2 = kTightReach2;
    if (ContactDistSq <= o->distSqToBall && std::fabs(b.pos[0]) <= kGoalLineX)
        r2 = isLongReachMotion(m) ? kLongReach2 : kReach2;
    if (ContactDistSq > r2) {
        if (BallHolder == p->index) {
            p->ballActionPending = 3;
            BallHolder = 0;
        }
        return 0;
    }
    if (mode == 1) {
        b.pos[0] = b.predX[0];
        b.pos[2] = b.predZ[0];
    } else if (mode == 2) {
        b.pos[0] = cx;
        b.pos[2] = cz;
    }
    if (p->actionState != ACT_5_KICK && p->actionState != ACT_6_KICK_OTHER_KIND) taiSwitchControlledPlayer(p->index, 4);
    if (BallHolder != 0 && BallHolder != p->index) BallHolder = 0;
    ballTakeByPerson(p->index, 0);
    if (LastToucherHistory[0] != p->index) mtPushLastToucher(p->index);
    return 1;
}

// Free to run in support: always while his own side has the ball under
// control; otherwise only when his side is not locked into a support run, he
// is none of its chasers nor pad-steered, and the other side's play is over.
int taiIsFreeForSupport(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int side = p->side & 1;
    const uint8_t last = LastToucherHistory[0];
    if (last != 0 && last != 255 && (mtPerson(last)->side & 1) == side && BallHolder != 0) return 1;
    if (SideSupportLock[side] != 0) return 0;
    if (taiIsInSidePairB(p->index)) return 0;
    if (taiSideActivePair[side][0] == p->index || taiSideActivePair[side][1] == p->index) return 0;
    if (taiIsHumanControlled(p->index)) return 0;
    return mtPlayCase->sideFlag[side ^ 1] == 0 ? 1 : 0;
}

namespace {
constexpr uint32_t kStepAsked = 4, kStepWon = 8;  // PersonStepFlags: the gate ran, and its answer
constexpr float kPitchHalfWidth = 8729.0f;
// A ball lies in play until 25 units (its radius) past a painted line.
constexpr float kTouchOutZ = 8754.0f, kGoalOutX = 13490.0f;
constexpr uint32_t kTackleGap = 16384;          // the tackler this much nearer than the holder (squared)
constexpr uint32_t kTackleRange2 = 0x19000;     // 320 squared
constexpr uint32_t kNearLimit2 = 0x100000;      // 1024 squared: contested, the opponent nearer
constexpr uint32_t kFarLimit2 = 0x240000;       // 1536 squared
constexpr uint32_t kWalkReach2 = 0x40000;       // 512 squared: the run meets the ball on its way
constexpr uint32_t kHolderClose2 = 0x40000;     // the holder keeps a ball this near him
constexpr uint32_t kFarFromHolder2 = 0x14400;   // ... from a challenger this far away
constexpr uint32_t kHeaderRivalFar2 = 0x64000;  // 640 squared
constexpr uint32_t kHoldBox2 = 0x19000;         // a held call keeps a lead of this much
constexpr float kFastBall = 8192.0f;
constexpr uint32_t kHeldTackle = 1u << 17, kHeldShot = 1u << 15;  // bits of the held word
// Frames after the last ball event a person waits before going for it: the
// reaction base plus these, by the ball's play kind.
constexpr int kFastWaitPass = 32, kFastWaitTackle = 12, kFastWaitOther = 18, kSlowWait = 12;

int steps(int n) { return int(FrameStepTable[n]); }
uint32_t dist2(const PersonRecord* p, float x, float z) {
    const double dx = double(p->pos[0]) - x, dz = double(p->pos[2]) - z;
    const double d = dx * dx + dz * dz;
    return d >= double(UINT32_MAX) ? UINT32_MAX : uint32_t(d);
}
uint32_t abilityBits(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? mtAbilityBits(sq->ability, f) : 0u;
}

// A tackle from behind wins the ball at once: the kick moment restarts, and a
// holder running on (or, far from his own goal, one who loses the draw)
// stumbles out of his run.
void tackleFromBehind(const PersonRecord* p, PersonRecord* holder) {
    KickMomentTimer = uint32_t(steps(6));
    BallFreeTime = 60.0f;
    BallTouchTimer = 96.0f;
    if (holder->actionState >= ACT_1_RUN && holder->actionState <= ACT_3_DRIBBLE) {
        bool stumbles = holder->runSpeed > 5888 - 12 * int32_t(p->tiredness);
        if (!stumbles && plGetOwnGoalDist2(holder->index) >= 0x1900000u) {
            int32_t k = int32_t(plRescalePercent(abilityBits(holder, ABIL_G14), 60));
            if (holder->squadSlot == mtTeamBlock[holder->team & 1].captain) k += 10;
            stumbles = !mtChance(int16_t(k > 99 ? 99 : k));
        }
        if (stumbles) {
            holder->actionState = ACT_24_MOVING;
            holder->actionStep = 0;
        }
    }
    BallHolder = 0;
}

int canWinBall(PersonRecord* p) {
    BallRecord& b = *mtBall;
    if (actBallTakeVeto(p->index, 0)) return 0;
    if (BallHolder == p->index) return 1;
    if (p->controlByte == 0 && plPadPersonHoldsBack(p->index)) return 0;

    const int other = (p->side ^ 1) & 1;
    const bool lacks = taiTeamLacksBall(p->index) == 1;
    PersonRecord* o;
    if (BallHolder != 0 && lacks) {
        o = mtPerson(BallHolder);
    } else {
        spPickNearestPairForSide(other, 1);
        o = mtPerson(SideNearestPair[other][0]);
    }
    const uint32_t dP = p->distSqToBall, dO = o->distSqToBall;
    if (BallHolder != 0) {
        if (o->index == BallHolder && lacks && uint64_t(dP) + kTackleGap < dO && mtAngleDiffAbs(p->facing, b.dir) <= 32 &&
            mtAngleDiffAbs(p->facing, p->angleToBall) <= 16 && dP < kTackleRange2 &&
            mtAngleDiffAbs(p->facing, p->angleTo[o->index]) > 111) {
            tackleFromBehind(p, o);
            return 1;
        }
        if (dO < dP) return 0;
    }

    const uint8_t last = LastToucherHistory[0];
    const bool isLast = last == p->index;
    if (b.touchKind == 15 && isLast && BallTouchTimer <= float(steps(32))) return 0;
    const int r = int(plRescalePercent(abilityBits(p, ABIL_C0), 50));
    if (lacks && b.speed >= int32_t(kFastBall)) {
        const int extra = b.touchKind == 1 ? kFastWaitPass : b.touchKind == 11 ? kFastWaitTackle : kFastWaitOther;
        if (BallTouchTimer <= float(taiFramesToSteps((99 - r) / 20 + extra))) return 0;
    } else if (!isLast) {
        if (BallTouchTimer <= float(taiFramesToSteps((99 - r) / 20 + kSlowWait))) return 0;
    }
    const uint32_t limit = lacks && dP > dO ? kNearLimit2 : kFarLimit2;

    if (!taiRestoreReachPrediction(p->index, mtPerson(taiSideActivePair[other][0])->index)) {
        plBallMeetPointCached(p->index);
        return 0;
    }
    const int f = b.meetFrames;
    if ((p->heldWord & kHeldTackle) && actPadHoldVeto(p->index)) return 0;
    // A meet point past a painted line is a ball on its way out; a ball that
    // already lies past the line but still in play is won where it lies, else
    // nobody could ever play it and the match would stand still.
    const float limX = std::fabs(b.pos[0]) > kGoalLineX ? kGoalOutX : kGoalLineX;
    const float limZ = std::fabs(b.pos[2]) > kPitchHalfWidth ? kTouchOutZ : kPitchHalfWidth;
    if (std::fabs(b.meetX) > limX || std::fabs(b.meetZ) > limZ) return 0;

    // The opponent nearest the meet point and when he gets there; the
    // person's own meet point is put back for the tests that follow.
    const float meet[3] = {b.meetX, b.meetY, b.meetZ};
    spSortSideByDistTo(other, b.meetX, b.meetZ, 0);
    PersonRecord* n = mtPerson(SideNearestPair[other][0]);
    if (!taiRestoreReachPrediction(n->index, p->index)) plBallMeetPointCached(n->index);
    const int fN = b.meetFrames;
    b.meetX = meet[0];
    b.meetY = meet[1];
    b.meetZ = meet[2];

    if (n->index == BallHolder) {
        if ((n->distSqToBall <= kHolderClose2 && dP >= kFarFromHolder2) || mtAngleDiffAbs(p->angleToBall, p->facing) > 16 ||
            fN <= f)
            return 0;
        BallHolder = 0;
        KickMomentTimer = uint32_t(steps(6));
        BallFreeTime = float(taiFramesToSteps(60));
        BallTouchTimer = 96.0f;
    }
    // A ball met at head height: the header wins it when he is there first.
    if (float(actScaleByAbility36(p->index, -384)) < b.meetY &&
        float(actScaleByAbility36(p->index, -512)) < b.predY[steps(10)] &&
        (dP < n->distSqToBall || n->distSqToBall > kHeaderRivalFar2) && f < fN)
        return 1;
    if ((p->heldWord & kHeldTackle) && fN <= f &&
        (std::fabs(b.meetX) < 9241.0f || std::fabs(b.meetZ) < 4392.0f || int64_t(dO) - int64_t(dP) < int64_t(kHoldBox2)))
        return 0;
    if (dP > limit && dist2(p, b.meetX, b.meetZ) >= limit) return 0;

    if (p->actionState != ACT_11_PASS_RECEIVER && (dP < dO || (p->heldWord & kHeldShot))) {
        // The run carries him onto the ball within the next frames.
        const bool run = (p->heldWord & kHeldShot) != 0;
        const int end = steps(run ? 20 : 32);
        const int32_t high = actScaleByAbility36(p->index, run ? -448 : -384);
        const int stride = steps(2) > 0 ? steps(2) : 1;
        for (int i = steps(4); i < end; i += stride) {
            const float x = p->pos[0] + float(i) * p->vel[0], z = p->pos[2] + float(i) * p->vel[1];
            const float bx = b.predX[i], bz = b.predZ[i];
            const double dx = double(x) - bx, dz = double(z) - bz;
            if (dx * dx + dz * dz <= double(kWalkReach2) && mtAngleDiffAbs(p->facing, mtAngleTo(x, z, bx, bz)) <= 32 &&
                b.predY[i] > float(high))
                return 1;
        }
    }
    return b.predY[0] > -384.0f && std::fabs(b.vertSpeed) < 6016.0f && dP < limit && dP < dO && f < fN ? 1 : 0;
}

uint8_t winBallPerson = 255;  // whose answer bits 2 and 3 hold
}  // namespace

// Once per person step, and the same answer for the rest of the step.
int taiCanWinBallNow(int person) {
    if ((PersonStepFlags & kStepAsked) && winBallPerson == person) return (PersonStepFlags & kStepWon) ? 1 : 0;
    winBallPerson = uint8_t(person);
    PersonStepFlags = (PersonStepFlags & ~kStepWon) | kStepAsked;
    const int yes = canWinBall(mtPerson(uint32_t(person)));
    if (yes) PersonStepFlags |= kStepWon;
    return yes;
}
