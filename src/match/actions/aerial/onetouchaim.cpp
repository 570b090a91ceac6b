/*
 * Chooses where a one-touch strike sends the ball and which motion can play it there. actStrikeAim
 * and actGoalAim give a direction from the person's place, the ball's predicted path and the
 * people around; actOwnBoxClearAim may replace it near the own goal, and actShotDirError scatters
 * it. actVolleyMotionChoice then picks a first motion and actVolleyMotionRefine may swap it for
 * one that suits the run. Those two pass facing, mirror side, line and run speed on through the
 * shared StrikePlan, and the choice reads planFaceDir before overwriting it, so that field must be
 * filled beforehand. Directions are 16-bit angles, 65536 to a turn, and wrap freely.
 */
#include "match/actions/aerial/onetouchaim.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <utility>

#include "match/actions/aerial/onetouchkit.h"
#include <cstdint>
#include "match/actions/aerial/firststrike.h"  // actPickPassReceiverInDir
#include "match/actions/aerial/onetouchsearch.h"  // kpTryJumpHeader
#include "match/actions/aerial/recvplanner.h"
#include "match/actions/aerial/strikeplan.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/common/routines.h"
#include "match/actions/shot/shotaim.h"
#include "match/camera/aireads/boxcount.h"
#include "match/control/motion/personops.h"
#include "match/control/padcommand.h"
#include "match/control/queries/sector.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/strikecalls.h"
#include "runtime/motion.h"

using namespace onetouch;

namespace {

constexpr int W_STYLE = 0, W_H = 7, W_F = 5, W_G = 6;  // ability words: style, H, F (jump, aim), G (touch)
constexpr float TOUCHLINE_Z = 8729.0f;
constexpr float PENALTY_SPOT_X = 10649.0f;
constexpr float AIM_LINE_X = 13513.0f;       // just behind the goal line
constexpr float MOUTH_DEEP_X = 13337.0f;     // a ball this deep is as good as in the net
constexpr float OWN_AREA_X = -9241.0f;       // the depth of the own penalty area
constexpr float AREA_HALF_Z = 5160.0f;       // half the width of a penalty area
constexpr uint8_t TOUCH_ONE_TOUCH = 8;       // the touch kind of a one-touch strike

uint16_t toward(const PersonRecord* p, float x, float z) { return uint16_t(mtAngleTo(p->pos[0], p->pos[2], x, z)); }
float zSign(float z) { return z >= 0.0f ? 1.0f : -1.0f; }  // the middle counts as the positive side

// Pressed: out of trouble, by the person's place and run.
uint16_t pressedAim(PersonRecord* p) {
    const BallRecord* b = mtBall;
    const float s = mtSideBitSign(p), z = p->pos[2];
    // A keeper with an opponent within 4096 units plays to the touchline on his own side of the
    // field, 2048 units inside his own half.
    if (keeperIndex(p) && oppWithin(p, int64_t(4096) * 4096))
        return toward(p, -2048.0f * s, zSign(z) * TOUCHLINE_Z);  // the keeper's safe wide ball
    uint16_t base;
    if (std::fabs(z) > 1536.0f) {
        base = p->refDir;
        // Two times in three, unless he is deep, the aim turns from refDir toward the goal by a
        // random part of the gap: a gap of 9000 allows 0 to 8999, so it never passes the goal
        // direction.
        if (mtRandom(3) != 0 && adv(p) > -6169.0f)
            base = uint16_t(mtAngleApproach(p->oppGoalDir, base, uint32_t(mtRandom(int32_t(mtAngleDiff(base, p->oppGoalDir))))));
    } else {
        // The target lies so far ahead that even 5160 units sideways turn the aim by only about 11
        // degrees.
        base = toward(p, p->pos[0] + 26930.0f * s, float(mtRandomSpread(5160)));
    }
    // The lower speed limit counts as fast only with an opponent within 288 units.
    const bool fast = p->runSpeed > mtTiredSpeed(p, 5888) || (p->runSpeed > mtTiredSpeed(p, 4864) && oppWithin(p, 288 * 288));
    if (fast && s * b->predX[at(mtSteps(16))] < OWN_AREA_X) {
        // Running back into his own area: no more than a turn of the run away.
        if (mtAngleDiffAbs(p->facing, p->refDir) >= 96) base = toward(p, 0.0f, zSign(z) * 9753.0f);
        // The faster the run, the smaller the turn allowed: at 6000 it is 18432 - 2000 = 16432,
        // about a quarter turn. The floor of 0 matters because a negative limit would become a
        // huge unsigned one.
        return uint16_t(mtAngleApproach(base, p->facing, uint32_t(mtMaxInt(0, 18432 - p->runSpeed / 3))));
    }
    if (b->touchKind == TOUCH_ONE_TOUCH && adv(p) < -7193.0f) {
        // Gives 2048 to 4864, about 11 to 27 degrees off refDir.
        const uint16_t t = uint16_t((mtRandom(12) + 8) * 256);
        return uint16_t(s * z >= 0.0f ? p->refDir + t : p->refDir - t);
    }
    return base;
}

// A pass: to where the receiver will be, led further for a fast run at goal.
uint16_t passAim(const PersonRecord* p, uint8_t receiver) {
    const BallRecord* b = mtBall;
    const PersonRecord* q = mtPersonAt(receiver % MT_PERSONS);
    int lead = 32;
    if (q->runSpeed > mtTiredSpeed(p, 5888))  // the striker's tiredness, as the game has it
        lead = q->oppGoalDist2 <= 6144u * 6144u && mtAngleDiffAbs(q->moveDir, q->oppGoalDir) < 33 ? 48 : 40;
    // The angle is taken from where the ball will be 12 steps on, not from the striker, since the
    // pass leaves from there.
    const int k = at(mtSteps(12));
    // If mtSteps(32) yields 32, a receiver moving 40 a step is played 1280 units ahead of his
    // present place.
    const float n = float(mtSteps(lead));
    return uint16_t(mtAngleTo(b->predX[k], b->predZ[k], q->pos[0] + n * q->vel[0], q->pos[2] + n * q->vel[1]));
}

// Pad-led: where the pad points, else back the way the ball came.
uint16_t padAim(const PersonRecord* p) {
    uint16_t base;
    if (ForcedDirCode) {
        base = plGetFacingOrForcedDir(p->index);
    } else {
        base = rev(mtBall->dir);
        // When he already faces within 32/256 of a turn of the ball's return line, his own facing
        // is kept.
        if (mtAngleDiffAbs(p->facing, base) < 33) base = p->facing;
    }
    const int32_t touch = skill(p, W_G, 0, 50);
    // For a touch of 90 the spread is 4028 - 1800 = 2228 with contact, but only (227 - 90) * 2 =
    // 274 without.
    return uint16_t(base + mtRandomSpread(p->contactFlag ? 4028 - 20 * touch : (227 - touch) * 2));
}

// By zone: a cut-back near goal, a long ball out of defence, else the
// nearest team-mate ahead.
uint16_t zoneAim(const PersonRecord* p) {
    const BallRecord* b = mtBall;
    const float s = mtSideBitSign(p), x = p->pos[0], z = p->pos[2];
    if (adv(p) > 8729.0f && std::fabs(z) < AREA_HALF_Z && recOpenLaneCount(p->index, 0, nullptr)) {
        // Sorting by distance to the penalty spot makes plOwnNearestOther below answer with the
        // team-mate nearest that spot, not the one nearest the striker. The sort must therefore
        // stay directly before that call.
        spSortSideByDistTo(p->side, PENALTY_SPOT_X * s, 0.0f, 0);
        const PersonRecord* q = mtPersonAt(plOwnNearestOther(p->index));
        const float n = float(mtSteps(16));
        const float tx = q->pos[0] + n * q->vel[0] + s * float(mtRandom(1024) + 256);
        // Sideways the receiver is led by 16 steps more than in depth, where a random 256 to 1279
        // units toward goal are added instead.
        const float tz = q->pos[2] + n * q->vel[1] + 16.0f * q->vel[1];
        const int k = at(mtSteps(16));
        return uint16_t(mtAngleTo(b->predX[k], b->predZ[k], tx, tz));
    }
    if (adv(p) <= -4488.33f) {
        if (std::fabs(z) < 7705.0f && mtRandom(2) == 1 && !keeperIndex(p))
            return uint16_t(p->refDir + mtRandomSpread(4096));
        uint16_t a;
        if (keeperIndex(p))
            a = toward(p, -6732.5f * s, zSign(z) * TOUCHLINE_Z);
        else
            a = uint16_t(toward(p, PENALTY_SPOT_X * s, 0.0f) + mtRandomSpread(5120));
        // This spread comes on top of the earlier one, so an outfield player's long ball can stray
        // by up to 5120 + 4096 = 9216.
        return uint16_t(a + mtRandomSpread(4096));
    }
    // The search is centred 2048 to 2559 units ahead of him, which favours a team-mate further up
    // the field.
    spSortSideByDistTo(p->side, x + s * float(mtRandom(512) + 2048), z, 0);
    const int m = plOwnNearestOther(p->index);
    // With no one else found, he plays toward goal with a wide spread.
    if (m == p->index) return uint16_t(p->oppGoalDir + mtRandomSpread(8192));
    const PersonRecord* q = mtPersonAt(m);
    uint16_t a = toward(p, q->pos[0] + s * float(mtRandom(1024) + 512), q->pos[2]);
    // In his own half a pass a quarter turn or more off refDir is given up for a ball near refDir.
    if (adv(p) < 0.0f && mtAngleDiffAbs(a, p->refDir) >= 64) a = uint16_t(p->refDir + mtRandomSpread(4096));
    return a;
}

// The error range a motion adds to a shot.
int32_t motionError(const PersonRecord* p, uint32_t m) {
    if (m >= 149 && m <= 151) return 1024;
    // These motions cost nothing when he faces the oncoming ball, and 2048 when he faces more
    // along its travel.
    if (m == 112 || m == 113 || m == 119 || m == 131) return mtAngleDiffAbs(p->facing, mtBall->dir) < 97 ? 2048 : 0;
    if (m == 118 || m == 121 || m == 122 || m == 124 || m == 125 || m == 129 || m == 130 || (m >= 136 && m <= 139) ||
        m == 142)
        return 1024;
    if (m >= 133 && m <= 135) return 768;
    // Catches the low numbers that the lists above passed over, so it must stay below them: 118
    // has already returned 1024, while 120, or 0 for no motion, gets 4096 here.
    if (m < 152) return 4096;
    if ((m >= 157 && m <= 162) || m == 170) return 768;
    if ((m >= 164 && m <= 167) || m == 169 || (m >= 171 && m <= 178)) return 512;
    if (m >= 271 && m <= 273) return 0;
    if (m == 905) return 512;
    if (m == 644 || (m >= 902 && m <= 904) || m == 906 || m == 907) return 1024;
    return 4096;  // a motion no list knows
}

}  // namespace

uint16_t actStrikeAim(int person) {
    PersonRecord* p = mtPersonAt(person);
    // Pressure comes before everything else: it overrides a chosen receiver and the pad alike.
    if (actNeedsQuickTouch(person)) return pressedAim(p);
    // The aerial states 36-40 keep the receiver they just picked in
    // targetPerson; the on-ball states keep theirs in passTarget.
    const uint8_t receiver = p->actionState >= ACT_36_AERIAL_RECEIVE && p->actionState <= ACT_40_FIRST_TIME_PRESSED ? p->targetPerson : p->passTarget;
    // 0 and 255 both mean that no receiver is set.
    if (receiver >= 1 && receiver <= 254) return passAim(p, receiver);
    if (p->controlByte == 0) return padAim(p);
    return zoneAim(p);
}

// Works through falling preferences: a plain answer when the position leaves little choice, then a
// free lane from the ball, the user's aim, the mode's own rule, a clear sector from the person,
// and at last a random corner. The first that applies returns.
uint16_t actGoalAim(int person, int frame, int mode) {
    const PersonRecord* p = mtPersonAt(person);
    const BallRecord* b = mtBall;
    const float s = mtSideBitSign(p);
    const int f = at(frame);
    const float bx = b->predX[f], bz = b->predZ[f];
    // A ball already in the mouth is aimed on past where it will be.
    const float X = s * bx > MOUTH_DEEP_X && std::fabs(bz) < 939.0f ? bx + 256.0f * s : AIM_LINE_X * s;
    // Each aim runs from the ball's predicted place to the line X, so the person's own position
    // does not shift it.
    auto aimAt = [&](float z) { return uint16_t(mtAngleTo(bx, bz, X, z)); };
    const uint16_t g = aimAt(0.0f);
    if (adv(p) < 0.0f) return g;
    // Corners are weighed only from well up the field, with at least 768 units left to X and
    // refDir near the goal direction. A ball at 12900 against X = 13513 is just 613 away and takes
    // the short answer.
    if (!(std::fabs(bx - X) >= 768.0f && mtAngleDiffAbs(p->refDir, g) < 49 && adv(p) > 9241.0f))
        return std::fabs(bz) >= 896.0f ? g : aimAt(p->pos[2]);
    const bool low = b->predY[f] > -320.0f;
    if ((low || mode == 1 || mode == 2) && (mtAngleDiffAbs(p->facing, g) < 48 || low)) {
        // The middle and both corners, nearest the facing first, the first
        // one in front of him with a free lane.
        const float c = float(640 + mtRandomSpread(224));
        // c falls between 416 and 864, which keeps both corners inside the 896 used as the mouth's
        // half width elsewhere here.
        float zs[3] = {0.0f, c, -c};
        uint16_t ds[3] = {g, aimAt(c), aimAt(-c)};
        for (int i = 1; i < 3; ++i)
            for (int j = i; j > 0 && mtAngleDiff(ds[j], p->facing) < mtAngleDiff(ds[j - 1], p->facing); --j) {
                // Direction and target must swap together, because the lane's length below is
                // worked out from zs[i] for the direction ds[i].
                std::swap(ds[j], ds[j - 1]);
                std::swap(zs[j], zs[j - 1]);
            }
        const uint32_t w = p->actionState == ACT_4_SHOT ? 24 : 20;
        for (int i = 0; i < 3; ++i) {
            if (mtAngleDiffAbs(ds[i], p->facing) >= 49) continue;
            const int64_t dx = int32_t(X - bx), dz = int32_t(zs[i] - bz);
            const int64_t r2 = dx * dx + dz * dz;  // far points pass 32 bits
            if (!taiOppBlocksFromBall(person, ds[i], w, uint32_t(r2 > int64_t(UINT32_MAX) ? UINT32_MAX : r2), f))
                return ds[i];
        }
    }
    // Reached also when every lane above was blocked, so the user's aim gives way to a free lane
    // if one was found.
    if (p->controlByte == 0) return aimAt(float(actUserShotAim(person)));
    const float side = zSign(p->pos[2]);
    // The upper bound of the draw is itself random, 544 to 992, so the target runs from the middle
    // to at most 991.
    if (mode == 2) return aimAt(-side * float(mtRandom(mtRandomSpread(224) + 768)));  // away from his side
    if (mode == 1 && mtAngleDiffAbs(p->facing, g) >= 48) {
        const float c = float(640 + mtRandomSpread(224));
        const uint16_t a = aimAt(c), e = aimAt(-c);
        return mtAngleDiff(a, p->facing) <= mtAngleDiff(e, p->facing) ? a : e;
    }
    const float c = float(640 + mtRandomSpread(224));
    // The far corner is tried before the near one. The sector is tested from the person, yet the
    // returned aim is measured from the ball.
    for (float z : {-c * side, c * side}) {
        const int64_t r2 = distSq(p, X, z);
        if (plSectorClear(person, toward(p, X, z), 16, uint32_t(r2 > int64_t(UINT32_MAX) ? UINT32_MAX : r2)))
            return aimAt(z);
    }
    float z;
    if (mtRandom(4) != 0) {
        z = -side * float(640 + mtRandomSpread(224));
        const bool keep = mtRandom(2) == 1;
        // Facing within 40 of the goal line, half the tries switch to the near corner; turned
        // further away, he keeps the far one.
        if (!(keep || mtAngleDiffAbs(p->facing, g) > 40)) z = -z;
    } else {
        z = float(mtRandomSpread(896));
    }
    return aimAt(z);
}

// Adds up an error range in angle units from ability, motion, run, pressure and ball, then shifts
// dir by a random amount within it.
uint16_t actShotDirError(int person, uint16_t dir, uint8_t flag) {
    const PersonRecord* p = mtPersonAt(person);
    const BallRecord* b = mtBall;
    const uint32_t m = p->motion ? uint32_t(p->motion->motionId) : 0;
    int32_t e;
    if (flag) {
        // An ability of 75 gives (99 - 75) * 14 = 336; the other branch would give 240 for the
        // same value.
        e = (99 - skill(p, W_F, 0, 30)) * 14;
        const int foot = p->motion ? (p->motion->mirror ? 1 : 0) : 0;
        if (foot != shot::preferredFoot(p)) e += actAttr3Bonus(person, e);  // the weaker foot
    } else {
        e = (99 - skill(p, W_G, 0, 50)) * 10;
    }
    e += motionError(p, m);
    const int32_t jump = skill(p, W_F, 14, 30);
    // Top speed costs less with a better jump: 75 leaves 1444 - 900 = 544.
    if (p->runSpeed >= mtTiredSpeed(p, 6400)) e += 1444 - 12 * jump;
    if (pressed(p)) e += 5120;
    // Sending the ball on along its own path is harder to place: 2048 off its direction adds (8192
    // - 2048) / 10 = 614, and the addition fades out toward the limit of 32.
    if (mtAngleDiffAbs(b->dir, dir) < 32) e += (8192 - int32_t(mtAngleDiff(b->dir, dir))) / 10;
    // A run across the facing adds too: with a jump of 75 and an angle of 20 it is (16 - 3) * 20 =
    // 260.
    const int32_t turn = p->runSpeed >= 4096 ? (16 - jump / 25) * int32_t(mtAngleDiffAbs(p->facing, p->moveDir)) : 0;
    e += turn;
    if (shot::bits(p, W_H, 23, 1)) e = (e & 0xFFFF) * 7 / 10;  // the steady striker
    // Vertical ball speed is added last, so the steady striker's 7/10 does not reduce it: a speed
    // of 1880 adds 320.
    const int32_t E = int32_t(int64_t(std::fabs(b->vertSpeed) * 32.0f / 188.0f + float(e & 0xFFFF))) & 0xFFFF;
    if (p->runSpeed > mtTiredSpeed(p, 5888) && mtRandom(4) != 0 && mtAngleDiffAbs(dir, p->moveDir) >= 32) {
        // at full run the ball drags toward the run line
        return uint16_t(uint16_t(dir - p->moveDir) < 32769u ? dir - mtRandom(E) : dir + mtRandom(E));
    }
    return uint16_t(dir + mtRandomSpread(E));
}

uint16_t actOwnBoxClearAim(int person, uint16_t aim) {
    const PersonRecord* p = mtPersonAt(person);
    const BallRecord* b = mtBall;
    // The aim is replaced only deep in his own end, more than 1024 units from his goal and facing
    // well away from refDir.
    if (!(adv(p) <= -9241.0f && p->ownGoalDist2 >= 1048577u && mtAngleDiffAbs(p->facing, p->refDir) >= 72)) return aim;
    // A steady player with time on the ball, which is also coming at him, keeps his aim.
    const bool steady = mtChance(int16_t(skill(p, W_STYLE, 23, 20))) != 0;
    if (steady && float(mtSteps(40)) <= BallTouchTimer && mtAngleDiffAbs(p->angleToBall, b->dir) > 112) return aim;
    // A point on a touchline at 60 to 90 % of the person's depth.
    auto T = [&](float sign) {
        // From x = -10000 the point lies between -6000 and -9000, so always further out than he
        // is. Each call of T draws its own depth.
        const float x = float(mtRandom(4) + 6) * 0.1f * p->pos[0];
        return uint16_t(mtAngleTo(p->pos[0], p->pos[2], x, sign * TOUCHLINE_Z));
    };
    const uint32_t face = mtAngleDiffAbs(p->facing, p->refDir);
    const float bz = b->predZ[at(mtSteps(10))];
    const float ballSide = bz >= 0.0f ? 1.0f : -1.0f;
    if (face > 96 && std::fabs(bz) < 5160.0f && oppWithin(p, 65536)) {
        const uint16_t t = T(ballSide);
        // The ball's side is preferred; the other touchline is taken only when he runs fast and
        // that side lies well off his facing.
        if (p->runSpeed <= mtTiredSpeed(p, 4352) || face > 112 || mtAngleDiffAbs(p->facing, t) < 64) return t;
        return T(-ballSide);
    }
    if (face < 57 && mtAngleDiffAbs(aim, p->refDir) < 33) return aim;
    if (std::fabs(p->pos[2]) > 971.0f && adv(p) > -10649.0f) {
        int64_t nearest = INT64_MAX;
        // Walks the eleven indices of the other side to find how near its closest person is to the
        // ball, not to the striker.
        for (int k = (p->side & 1) ? 1 : 12, e = k + 11; k < e; ++k) {
            const PersonRecord* q = mtPersonAt(k);
            const int64_t dx = int32_t(q->pos[0] - b->pos[0]), dz = int32_t(q->pos[2] - b->pos[2]);
            if (dx * dx + dz * dz < nearest) nearest = dx * dx + dz * dz;
        }
        // With no opponent within 288 units of the ball and the facing only just past the limit of
        // 72, the given aim stands.
        if (face < 80 && nearest >= 82944) return aim;
        const uint16_t t = T(ballSide);
        const bool freeOpp = !oppWithin(p, 82944);
        if (p->runSpeed <= mtTiredSpeed(p, 4864) || (freeOpp && p->runSpeed <= mtTiredSpeed(p, 5888))) return t;
        // Too fast for a free choice: the aim turns from his facing toward the touchline by at
        // most 22528, about 124 degrees.
        return uint16_t(mtAngleApproach(t, p->facing, 22528));
    }
    const uint16_t t = T(p->pos[2] >= 0.0f ? 1.0f : -1.0f);
    if (mtAngleDiffAbs(p->facing, p->ownGoalDir) < 49) return t;
    // Here the turn starts from the given aim instead of the facing.
    return uint16_t(mtAngleApproach(t, aim, 22528));
}

// A chain in which the first test that decides wins, so the later, looser ones rely on what
// earlier ones ruled out. It answers whether the ball can be met roughly in front along the aim.
bool actVolleyReachTest(int person, uint16_t aim, uint16_t line, uint16_t runTurn, uint16_t angleClass) {
    const PersonRecord* p = mtPersonAt(person);
    const BallRecord* b = mtBall;
    const uint16_t bd = p->angleToBall;
    if (mtAngleDiffAbs(p->facing, aim) >= 40) return false;
    if ((mtAngleDiffAbs(line, aim) < 33 && mtAngleDiffAbs(p->facing, aim) < 33) || mtAngleDiffAbs(bd, aim) < 41) return true;
    if (mtAngleDiffAbs(bd, line) >= 80) return false;
    if (mtAngleDiffAbs(aim, bd) < 33 && (b->speed < 4096 || mtAngleDiffAbs(bd, line) < 17)) return true;
    if (p->runSpeed >= mtTiredSpeed(p, 6400) && mtAngleDiffAbs(aim, bd) < 49 && mtAngleDiffAbs(aim, p->moveDir) < 65 && mtAngleDiffAbs(bd, line) < 96)
        return true;
    // From here on, sending the ball further along its own path or running far off refDir rules
    // the strike out.
    if (mtAngleDiffAbs(aim, b->dir) < 48 || runTurn > 48) return false;
    if (mtAngleDiffAbs(aim, p->facing) < 33 && angleClass < 41) return true;
    if (mtAngleDiffAbs(aim, line) > 16) return false;
    // Classes 40 to 47 need him to face along the line: class 44 passes with the facing 20 off it
    // and fails at 40 off.
    if (angleClass < 40) return true;
    if (angleClass >= 48) return false;
    return mtAngleDiffAbs(p->facing, line) < 33;
}

// Returns the motion number and leaves its facing and mirror side in StrikePlan. A ball already
// travelling along the aim comes first, then the straight strikes, the scissor kick, the side
// header and a plain fallback.
uint16_t actVolleyMotionChoice(int person, uint16_t aim, uint16_t line, uint16_t angleClass, uint8_t frame) {
    const PersonRecord* p = mtPersonAt(person);
    const BallRecord* b = mtBall;
    const uint32_t a = mtAngleDiffAbs(rev(aim), line);
    const bool left = uint16_t(p->angleToBall - aim) < 32769u;
    const int f = at(frame);
    // The scissor kick back over the head turns against the ball's side.
    auto scissor = [&]() {
        const int32_t t = motTurnRateToEvent(120, 135);
        StrikePlan.planFaceDir = uint16_t(left ? p->facing - t : p->facing + t);
        StrikePlan.planMirror = left ? 1u : 0u;
        return uint16_t(120);
    };
    bool toStep2 = false;
    if (angleClass >= 116 && !mtChance(int16_t(skill(p, W_G, 0, 50))) && mtAngleDiffAbs(b->dir, aim) < 21) {
        if (a >= 33 && a <= 95 && angleClass < 112 && distSq(p, b->predX[f], b->predZ[f]) > 102400) toStep2 = true;
        // If he does not face the oncoming ball, this whole case is left and the general choice
        // below decides.
        if (!toStep2 && mtAngleDiffAbs(p->facing, rev(b->dir)) < 49) {
            StrikePlan.planMirror = left ? 1u : 0u;
            if (p->oppGoalDist2 < 5120u * 5120u && b->predVertSpeed[f] > 4512 &&
                mtChance(int16_t(skill(p, W_G, 0, 50) + 20))) {
                StrikePlan.planFaceDir = rev(b->dir);
                return 131;
            }
            if (b->speed < 12288 && mtChance(int16_t(skill(p, W_STYLE, 16, 20)))) return scissor();
            StrikePlan.planFaceDir = rev(b->dir);
            return 119;
        }
    }
    // The run's turn counts only from a certain speed, 4800 for a tiredness of 48. Below it the
    // value is 0, which can never fail the reach test.
    const uint16_t runTurn =
        p->runSpeed >= (448 - int32_t(p->tiredness)) * 12 ? uint16_t(mtAngleDiffAbs(p->refDir, p->moveDir)) : uint16_t(0);
    if (actVolleyReachTest(person, aim, line, runTurn, angleClass)) {
        // Read before the write below, as the fast run turns from the line back toward this
        // earlier facing.
        const uint16_t prev = StrikePlan.planFaceDir;
        uint16_t d = p->angleToBall;
        // Starts at the aim and turns toward the ball by at most 6144: aim 8000 and ball 20000
        // give 14144.
        if (mtAngleDiffAbs(aim, d) >= 33) d = uint16_t(mtAngleApproach(p->angleToBall, aim, 6144));
        if (p->runSpeed > mtTiredSpeed(p, 5888) && mtAngleDiffAbs(line, prev) < 57) d = uint16_t(mtAngleApproach(prev, line, 12288));
        StrikePlan.planFaceDir = d;
        StrikePlan.planMirror = uint16_t(d - aim) < 32769u ? 1u : 0u;
        if (mtAngleDiffAbs(p->facing, d) < 16 && mtAngleDiffAbs(p->facing, aim) < 18 && mtAngleDiffAbs(aim, prev) < 20) return 118;
        // Motion 121 is played with the opposite mirror side to 118, so the flag just set is
        // turned over.
        StrikePlan.planMirror ^= 1u;
        return 121;
    }
    const uint16_t side = uint16_t(left ? aim + 16380 : aim - 16380);
    StrikePlan.planMirror = left ? 1u : 0u;
    if (b->speed < 12288 && mtAngleDiffAbs(b->dir, aim) < 37 && mtAngleDiffAbs(p->facing, aim) < 37 && mtAngleDiffAbs(p->facing, b->dir) >= 96)
        return scissor();
    if (mtAngleDiffAbs(side, p->facing) < 80) {
        StrikePlan.planFaceDir = side;
        // The side header plays across the body, a quarter turn back toward
        // the aim: the foot that turns its natural direction that way.
        StrikePlan.planMirror = left ? 0u : 1u;
        if (p->oppGoalDist2 >= 2560u * 2560u) return 122;
        // An ability of 90 leaves a roll on 50 for motion 123; further than 2560 units from goal
        // it is not tried.
        return mtChance(int16_t(skill(p, W_G, 0, 50) - 40)) ? 123 : 122;
    }
    StrikePlan.planFaceDir = aim;
    return 118;
}

// The ability term is added after the cap, so the result may exceed it: motion 118 with no
// tiredness caps 8000 at 6912, and an ability of 80 adds 200 for 7112. Below 40 the term lowers
// the speed.
int32_t actVolleySpeedCap(int person, uint16_t motion, int32_t speed) {
    const PersonRecord* p = mtPersonAt(person);
    const int32_t f = int32_t(p->tiredness);
    int32_t cap;
    switch (motion) {
    case 118: case 129: case 136: cap = (576 - f) * 12; break;
    case 119: case 131: case 146: case 169: case 171: case 172: cap = 3584; break;
    case 124: case 125: cap = 4352; break;
    case 137: case 140: case 141: case 142: case 143: case 144: case 571: cap = (640 - f) * 12; break;
    default: cap = 4864; break;
    }
    return mtMinInt(speed, cap) + (skill(p, W_F, 14, 50) - 40) * 5;
}

namespace {

// The refinement's working choice; redo() measures the need and the line
// again from the new motion's contact point.
struct Refine {
    PersonRecord* p;
    uint16_t motion, dir;
    uint8_t foot, eventFrame, frame;
    int32_t need;
    uint16_t line;
    void set(uint16_t m, uint16_t d, uint8_t f) {
        motion = m;
        dir = d;
        foot = f;
        // Relies on motion, dir and foot being written above, and leaves its answer in the shared
        // BodyPoint that the next lines read.
        mtMotionContactPoint(p, motion, eventFrame, dir, foot);
        const int i = at(frame);
        const double dx = double(mtBall->predX[i]) - BodyPoint[0], dz = double(mtBall->predZ[i]) - BodyPoint[2];
        // Distance per frame, scaled by mtFrameRateFactor: 500 units by frame 9 is 50 a frame
        // before scaling. The + 1 keeps frame 0 from dividing by zero.
        need = int32_t(std::sqrt(dx * dx + dz * dz) * double(mtFrameRateFactor)) / (int32_t(frame) + 1);
        line = uint16_t(mtAngleTo(BodyPoint[0], BodyPoint[2], mtBall->predX[i], mtBall->predZ[i]));
    }
};

// The difference wraps, so 1000 against 65000 is 1536 and answers 1. Equal angles and an exact
// half turn answer 1 as well.
uint8_t onLeft(uint32_t a, uint32_t b) { return uint16_t(a - b) < 32769u ? 1 : 0; }

}  // namespace

uint16_t actVolleyMotionRefine(int person, uint16_t motion, int32_t need, int32_t speedMin, int32_t speedMax,
                               uint16_t line, uint16_t dirB, uint16_t dirC, uint16_t aim, uint8_t foot,
                               uint8_t eventFrame, uint8_t frame) {
    PersonRecord* p = mtPersonAt(person);
    Refine r{p, motion, dirB, foot, eventFrame, frame, need, line};
    const int32_t run = p->runSpeed;
    // These angles are measured once from the arguments and do not follow r.set, so every test
    // below judges the motion as it came in.
    const uint32_t d1 = mtAngleDiffAbs(dirB, line), d2 = mtAngleDiffAbs(p->facing, line), d3 = mtAngleDiffAbs(dirB, aim);
    // Below 2048 the run's direction is too weak to matter and counts as lying on the line.
    const uint32_t d4 = run < 2048 ? 0 : mtAngleDiffAbs(p->moveDir, line);
    const bool fast = d2 <= 32 && d4 <= 32 && need >= 4097;
    // The half-volley along dirC when the ball comes onto the aim.
    auto alongC = [&]() {
        if (!(d3 <= 48 && mtAngleDiffAbs(p->facing, dirC) < 65 && mtAngleDiffAbs(aim, dirC) < 33 && (need > 3072 || need < speedMin)))
            return false;
        const uint8_t f = uint16_t(p->angleToBall - aim) <= 32768u ? 1 : 0;
        r.set(fast && run > mtTiredSpeed(p, 4352) ? 144 : 152, dirC, f);
        return true;
    };
    // Wrapped in a lambda so that a return ends only the choice; the check and the StrikePlan
    // writes after it still run on every path.
    [&]() {
        // Any other motion is kept, with the caller's need and line.
        if (!(motion == 118 || (motion >= 121 && motion <= 123) || motion == 130)) return;
        if (motion == 118 || motion == 121) {
            if (alongC()) return;
            if (fast && run > mtTiredSpeed(p, 4352)) {
                const uint32_t e = mtAngleDiffAbs(line, aim);
                const uint8_t f = onLeft(aim, line);
                if (e > 48)
                    r.set(142, line, f);
                else if (e > 22)
                    r.set(141, line, f);
                else
                    r.set(140, line, f ^ 1u);
                return;
            }
            if ((d1 >= 88 || d2 >= 88) && d3 <= 32 && need >= 2049) {
                r.set(124, aim, foot);
                return;
            }
            // The more dirB is off the line, the less speed is needed to justify the change: at d1
            // = 40 the limit is 3776 - 1200 = 2576.
            if ((mtAngleDiffAbs(p->moveDir, line) < 33 || run < 1024) && mtAngleDiffAbs(dirB, aim) < 16 && d1 >= 33 && need > 2560 &&
                need > 3776 - 30 * int32_t(d1)) {
                r.set(149, aim, onLeft(line, aim));
                return;
            }
            // Close enough to the aim, 118 and 121 stay as they are; the rest go on to the turning
            // motions below.
            if (d3 < 33) return;
        }
        if (fast && run > mtTiredSpeed(p, 4096) && mtAngleDiffAbs(dirC, aim) < 97) {
            const uint32_t e = mtAngleDiffAbs(dirC, aim);
            if (e > 48)
                r.set(142, dirC, onLeft(aim, dirC));
            else if (e > 22)
                r.set(141, dirC, onLeft(aim, dirC));
            else
                r.set(470, aim, onLeft(line, dirC));
            return;
        }
        if (alongC()) return;
        if (mtAngleDiffAbs(aim, line) < 33 && (need < speedMin || need >= 2561)) {
            if (run >= mtTiredSpeed(p, 4352)) {
                if (d4 <= 32 && d1 <= 32 && need >= 4097 && d2 <= 32) {
                    r.set(142, r.dir, r.foot);
                    return;
                }
            } else {
                const uint16_t t = uint16_t(foot ? aim - 16384 : aim + 16384);
                if (mtAngleDiffAbs(p->facing, t) < 41 && mtAngleDiffAbs(line, aim) < 49) {
                    r.set(151, t, foot);
                    return;
                }
            }
        }
        if (d4 >= 40 && mtAngleDiffAbs(line, dirC) >= 32) return;
        // At least one angle of 104 or more means the ball lies well behind him, so the turned
        // motions 570 and 125 are weighed.
        if (!(d1 < 104 && d2 < 104 && mtAngleDiffAbs(p->angleToBall, line) < 104) &&
            (need > speedMax || need < speedMin || need > 2560)) {
            if (d3 > 96) {
                const int32_t t = motTurnRateForDegrees(570, eventFrame, 180);
                r.set(570, uint16_t(foot ? r.dir - t : r.dir + t), foot);  // turned back against the foot
            } else {
                r.set(125, r.dir, foot);
            }
            return;
        }
        if (d4 < 40 && (mtAngleDiffAbs(p->moveDir, line) < 49 || run < 2048) && mtAngleDiffAbs(line, aim) >= 64 && need >= 1537 &&
            need > 3776 - 30 * int32_t(d1)) {
            const uint16_t a = uint16_t(aim + 16384), b = uint16_t(aim - 16384);
            // Of the two directions square to the aim, the one nearer the present one wins.
            r.set(150, mtAngleDiffAbs(a, r.dir) <= mtAngleDiffAbs(b, r.dir) ? a : b, foot);
            return;
        }
        if ((mtAngleDiffAbs(line, p->moveDir) >= 33 && run >= 1024) || mtAngleDiffAbs(line, aim) > 32) return;
        // The last change needs a moderate speed, 1281 to 3071, and above 1808 when d1 is 40.
        if (need >= 3072 || d1 < 33 || need < 1281 || need <= 3008 - 30 * int32_t(d1)) return;
        r.set(151, r.dir, foot);
    }();
    const uint16_t m = r.motion;
    if ((m == 140 || m == 141 || m == 142 || m == 144 || m == 470 || m == 571) && mtAngleDiffAbs(r.dir, p->angleToBall) >= 80)
        r.set(613, r.dir, r.foot);  // turned too far from the ball: the body swing
    // Need and line come from the last set(), so they match the motion returned, even after the
    // switch to 613.
    StrikePlan.planMirror = r.foot;
    StrikePlan.planMoveDir = r.line;
    StrikePlan.planRunSpeed = r.need;
    StrikePlan.planFaceDir = r.dir;
    return r.motion;
}
