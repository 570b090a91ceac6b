/*
 * Decides how a person going after the ball behaves this frame: whether he has reacted yet,
 * sprints, keeps pressing, waits at a trapped ball, cuts an opponent off or clears at once. The
 * tests mirror x with mtSideDir, so the own goal lies at negative x for either side, and they
 * compare distTo and distSqToBall with squared limits. The reaction gates hold a person back while
 * BallTouchTimer is below a step count. st15SprintWanted reads ballZone, which its caller must
 * refresh from ballZoneOf first. It also changes state: it can set slowKind and free the ball from
 * its holder.
 */
#include "match/actions/defend/chasedecide.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/common/ballmeet.h"
#include "match/control/abilities.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/focusstrict.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/proximity.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperbytes.h"
#include "match/core/later.h"
#include "match/core/sidedefence.h"
#include <cstdint>
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/core/teamkey.h"
#include "match/teamai/press.h"
#include "match/teamai/cpucommand.h"
#include "match/teamai/refcalls.h"  // DirectionLine: each side's line
#include "match/teamai/smalltests.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

// One value serves both sides, so it belongs to the person whose state last wrote it. Reading it
// for another person would use the wrong side's view.
uint32_t ballZone = 0;

namespace {

constexpr float GOAL_X = 13465.0f;
constexpr float AREA_X = 9241.0f;   // depth of the penalty area line
constexpr float AREA_Z = 5160.0f;   // half-width of the penalty area
constexpr float TOUCH_Z = 8729.0f;  // the touchline

int32_t S(int n) { return plSteps(n); }
bool cpu(const PersonRecord* p) { return p->controlByte != 0; }

// A person without a squad record counts as raw ability 0, which still goes through
// plRescalePercent with the given floor.
int32_t ability(const PersonRecord* p, AbilityField f, uint32_t floor) {
    const SquadParamRecord* r = mtPersonSquad(p);
    const uint32_t v = r ? mtAbilityBits(r->ability, f) : 0u;
    return int32_t(plRescalePercent(v, floor));
}
int32_t tackleSkill(const PersonRecord* p) { return ability(p, ABIL_PLACEMENT, 20); }
int32_t chaseAbility(const PersonRecord* p) { return ability(p, ABIL_C0, 50); }

// The opposing side's first active person (255 reads as person 1).
PersonRecord* firstOpp(const PersonRecord* p) {
    const uint8_t n = taiSideActivePair[(p->side ^ 1) & 1][0];
    return mtPersonAt(n == 255 ? 1 : n % 23);
}
int firstOppIndex(const PersonRecord* p) {
    const uint8_t n = taiSideActivePair[(p->side ^ 1) & 1][0];
    return n == 255 ? 1 : n % 23;
}

// Both tables are indexed by mtLevelTo5(), so they need an entry for each level from 0 to 5. At
// the top levels they equal the pad values below: 18 for the reaction, 8 for the chase.
constexpr int32_t kReactLevel[6] = {80, 40, 32, 24, 18, 18};  // reaction frames of computer persons
constexpr int32_t kChaseLevel[6] = {16, 12, 10, 8, 8, 8};     // chase reaction frames of computer persons
constexpr int32_t PAD_REACT = 18;
constexpr int32_t PAD_CHASE = 8;

}  // namespace

uint32_t ballZoneOf(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const BallRecord& b = *mtBall;
    // The zone follows where the ball is going, not where it is: the predicted x some steps ahead,
    // or the pass target while a touch of kind 1 still has two or more predicted frames.
    float x = b.predX[mtPredictStep(S(10))];
    if (b.touchKind == 1 && actBallPredFramesCapped() >= 2) x = float(PassTarget[0]);
    x *= float(mtSideDir(p));
    // With the opponents' flag set the ball counts as 1024 nearer the own goal, so the zone rises
    // earlier: a mirrored x of -8500 becomes -9524 and moves from zone 2 to zone 3 or 4.
    if (mtPlayCase->sideFlag[(p->side ^ 1) & 1]) x -= 1024.0f;
    if (x < -AREA_X) return std::abs(int32_t(b.predZ[0])) < int32_t(AREA_Z) ? 4u : 3u;
    if (x < -4096.0f) return 2;
    if (x < 0.0f) return 1;
    return 0;
}

int actInReactionDelay(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (BallHolder) return 0;
    // A person already running fast, straight ahead and roughly at the ball has no delay to serve.
    if (mtAngleDiffAbs(p->facing, p->moveDir) < 33 && p->runSpeed >= mtTiredSpeed(p, 4352) && mtAngleDiffAbs(p->facing, p->angleToBall) < 65) return 0;
    // Lower skill adds up to a few frames to the base. Skill 59 under pad control gives (99 - 59)
    // / 20 + 18 = 20, and the result stays 1 until BallTouchTimer reaches plSteps(20).
    const int32_t n = (99 - tackleSkill(p)) / 20 + (cpu(p) ? kReactLevel[mtLevelTo5()] : PAD_REACT);
    return float(S(n)) > BallTouchTimer ? 1 : 0;
}

int32_t actChaseReactSteps(int person) { return chaseAbility(mtPersonAt(person)) / 10; }

int st15ChaseReacts(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int k = firstOppIndex(p);
    const PersonRecord* o = mtPersonAt(k);
    // Skips the wait when the opponent stands in the ball's direction, faces the same way and is
    // at least 256 away.
    if (mtAngleDiffAbs(p->facing, o->facing) < 49 && mtAngleDiffAbs(p->angleTo[k], p->angleToBall) < 33 && p->distTo[k] >= 256u * 256u) return 1;
    const int32_t s = taiFramesToSteps(cpu(p) ? kChaseLevel[mtLevelTo5()] : PAD_CHASE);
    if (BallTouchTimer < float(s)) return 0;
    // Within 256 of the ball he needs four more frames' worth of steps than the base delay. The
    // same extra wait applies below when he faces well away from the ball.
    if (p->distSqToBall < 256u * 256u && BallTouchTimer < float(S(4) + s)) return 0;
    if (mtAngleDiffAbs(p->facing, p->angleToBall) < 96) return 1;
    return float(S(4) + s) <= BallTouchTimer ? 1 : 0;
}

// st15ChaseBall asks this for computer persons, where a 1 makes up for the step waitCount loses
// each frame. The early returns rule a press out; the later ones accept it at close range or while
// the ball runs away from him.
int st15KeepPressing(int person, uint32_t bA) {
    const PersonRecord* p = mtPersonAt(person);
    const BallRecord& b = *mtBall;
    const uint8_t first = taiSideActivePair[p->side & 1][0];
    if ((first == 255 ? 1 : first % 23) != person) return 0;
    const int32_t s = mtSideDir(p);
    // For a loose ball only levels 4 and 5 go on, and only while the ball is not behind him as
    // seen toward the attacked goal.
    if (!BallHolder) {
        if (mtLevelTo5() < 4) return 0;
        if (b.pos[0] * float(s) < p->pos[0] * float(s)) return 0;
        const int64_t a = ability(p, ABIL_RUN_TIMING, 40);  // the press ability
        const int64_t d2 = p->distSqToBall;
        if (plFocusInOwnHalfStrict(person)) {
            // The limit is the square of four times (a + 384). With a = 80 he presses a ball up to
            // 464 * 4 = 1856 units away.
            if (d2 > (a + 384) * (a + 384) * 16) return 0;
        } else if (d2 > a * 2 + 1024 * 1024) {
            return 0;
        }
    }
    const int k = firstOppIndex(p);
    const PersonRecord* o = mtPersonAt(k);
    if (o->motion && o->motion->motionId == 111) return 0;
    if (p->fieldZone == 5) {
        // Looks ahead along the opponent's velocity and gives up when the opponent faces away
        // along the line from the person to that point. vel holds x and z only, so vel[1] belongs
        // with pos[2].
        const int32_t n = S(8);
        const float ax = o->pos[0] + float(n) * o->vel[0], az = o->pos[2] + float(n) * o->vel[1];
        if (mtAngleDiffAbs(o->facing, mtAngleTo(p->pos[0], p->pos[2], ax, az)) < 72) return 0;
    }
    if (mtAngleDiff(o->angleTo[person], p->moveDir) > 16384) return 0;
    if (p->distSqToBall < 448u * 448u) return 1;
    // 123904 is 352 squared: he keeps pressing an opponent that close who faces the same way.
    if (mtAngleDiffAbs(p->facing, o->facing) < 33 && p->distTo[k] < 123904u) return 1;
    const uint32_t travel = mtAngleDiffAbs(bA, b.prevDir);
    if (mtLevelTo5() >= 4 && p->fieldZone == 4) {
        const float gx = -GOAL_X * float(s);
        const uint32_t toGoal = mtAngleTo(p->pos[0], p->pos[2], gx, 0.0f);
        // The cone toward the own goal widens with the ball's distance from the middle: z = 5120
        // gives 5 + 24 = 29. At least two players must be counted inside it before he presses a
        // ball that comes back at him.
        const uint32_t half = uint32_t(std::abs(int32_t(b.pos[2]))) / 1024 + 24;
        if (mtCountPlayersInCone(person, toGoal, half, 13465u * 13465u - 1, 2) >= 2 && p->sprintTimer &&
            p->runSpeed > mtTiredSpeed(p, 6400) && travel >= 80 && p->distSqToBall < 1024u * 1024u)
            return 1;
    }
    // The usual case: the ball's previous direction leads away from him and he faces roughly along
    // its present one.
    if (travel >= 48) return 0;
    return mtAngleDiffAbs(p->facing, b.dir) < 48 ? 1 : 0;
}

int32_t st22TrapDelay(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const BallRecord& b = *mtBall;
    const int32_t slow = mtTiredSpeed(p, 4352);
    // A slow person who faces a ball more than 256 away goes without delay.
    if (p->runSpeed < slow && mtAngleDiffAbs(p->facing, p->angleToBall) < 41 && p->distSqToBall > 256u * 256u) return 0;
    const int32_t skill = tackleSkill(p);
    // The sum is kept in frames and turned into steps at the end. Tiredness 20 and skill 59 give 5
    // + 2 + 2 = 9, and speed above the slow limit adds one frame per 768.
    int32_t n = int32_t(p->tiredness) / 4 + 2 + (99 - skill) / 20;
    if (p->runSpeed > slow) n += (p->runSpeed - slow) / 768;
    const uint32_t turn = mtAngleDiffAbs(p->facing, p->angleToBall);
    if (turn >= 80) n += int32_t(mtAngleDiffAbs(p->moveDir, b.dir)) / 16;
    if (cpu(p)) {
        // The level scales the whole sum: 9 frames become 26 at level 0, stay 9 at level 2 and
        // drop to 5 at level 5.
        switch (mtLevelTo5()) {
        case 0: n = n * 2 + 8; break;
        case 1: n = n * 16 / 10 + 5; break;
        case 2: break;
        case 3: n = n * 9 / 10; break;
        case 4: n = n * 7 / 10; break;
        default: n = n * 6 / 10; break;
        }
    }
    // Skill shortens the wait for a far ball he faces, and again for one running away from him.
    // Both cuts can apply: with skill 80, 20 frames become 12 and then 7.
    if (p->distSqToBall > 1024u * 1024u && turn < 65) n = n * (200 - skill) / 200;
    if (mtAngleDiffAbs(p->angleToBall, b.dir) < 49) n = n * (200 - skill) / 200;
    const uint16_t m = p->motion ? p->motion->motionId : 0;
    if (m == 0 || m == 276 || m == 302 || (m >= 420 && m <= 422)) {
        // In these motions, or with no motion at all, the wait shrinks and small rests vanish: 20
        // becomes 8, while 9 becomes 1 and so 0.
        n = n * 6 / 10 - 4;
        if (n <= 4) n = 0;
    }
    return taiFramesToSteps(n);
}

int st22AheadOfOpp(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const PersonRecord* o = firstOpp(p);
    const BallRecord& b = *mtBall;
    if (o->distSqToBall < p->distSqToBall) return 0;
    if (BallHolder) return 1;
    // A ball lying still comes to nobody: its direction is the one it last
    // rolled in, and a closer who waited for it there stood by it for good.
    if (b.speed == 0) return 0;
    if (mtAngleDiffAbs(p->facing, b.dir) > 59) return 1;
    // More than 95 between the direction to the ball and the ball's own direction means it is
    // coming toward him.
    if (p->distSqToBall < 1024u * 1024u && mtAngleDiffAbs(p->angleToBall, b.dir) > 95) return 1;
    return 0;
}

int actOppPressesReceiver(int person, uint32_t a, uint32_t b, int32_t d) {
    const PersonRecord* p = mtPersonAt(person);
    if (BallHolder == person) return 0;
    const int k = firstOppIndex(p);
    const PersonRecord* o = mtPersonAt(k);
    const BallRecord& ball = *mtBall;
    // This is a squared distance, hence the squared limits below and the root in the speed test.
    const uint32_t dO = p->distTo[k];
    const uint32_t aO = p->angleTo[k];
    if (o->runSpeed < mtTiredSpeed(p, 4352) && mtAngleDiffAbs(p->angleToBall, aO) < 41 && mtAngleDiffAbs(a, aO) < 41) {
        // A slow opponent stands between him and an arriving ball, and he is closing in fast. At
        // 200 units he must be more than 1200 faster than the opponent for this to count as
        // pressing.
        if (mtAngleDiffAbs(p->angleToBall, ball.dir) > 112 && p->distSqToBall > dO && dO < 384u * 384u &&
            p->runSpeed > o->runSpeed + int32_t(std::sqrt(double(dO))) * 6)
            return 1;
    }
    if (mtAngleDiffAbs(a, ball.dir) < 65 && mtAngleDiffAbs(p->facing, a) < 33 && mtAngleDiffAbs(p->facing, b) >= 64) return 0;
    const bool far = d > 512;
    if (far && mtAngleDiffAbs(a, aO) >= 16) return 0;
    if (mtAngleDiffAbs(p->facing, o->facing) < 33 && o->runSpeed > mtTiredSpeed(p, 5888)) return 0;
    if (mtAngleDiffAbs(p->facing, p->moveDir) < 33 && (p->runSpeed > mtTiredSpeed(p, 5888) || far)) return 0;
    if (dO >= 256u * 256u && mtAngleDiffAbs(a, aO) >= 32 && far) return 0;
    // For a ball running away from him and along the way to the meet point, only a slow one in the
    // air within 384 can still count as pressed.
    if (mtAngleDiffAbs(ball.dir, p->angleToBall) < 65 && mtAngleDiffAbs(ball.dir, a) < 65) {
        if (d > 384 || ball.speed > 4096) return 0;
        if (ballOnGround()) return 0;
    }
    // 147457 is 384 squared plus one, so exactly 384 units still counts. If that opponent holds
    // the ball, the two must also face nearly the same way.
    const int r = dO < 147457u ? 1 : 0;
    if (BallHolder == k) return mtAngleDiffAbs(p->facing, o->facing) >= 32 ? 0 : r;
    return r;
}

// Walks a point from the ball, or from opponent r when the ball is held, toward the own goal. It
// stops at the first distance the person can cover in the time that has passed for that point.
int32_t st22CutOffDistance(int person, int r, int32_t step) {
    const PersonRecord* p = mtPersonAt(person);
    const PersonRecord* rp = mtPersonAt(r);
    const BallRecord& b = *mtBall;
    const float gx = -GOAL_X * float(mtSideDir(p));
    uint32_t l = mtAngleTo(b.predX[0], b.predZ[0], gx, 0.0f);
    // He already stands nearly on the line from the ball to the own goal, so the smallest distance
    // is enough.
    if (mtAngleDiffAbs(l, p->angleToBall) >= 120) return 64;
    if (mtAngleDiffAbs(b.dir, l) <= 64) l = mtAngleApproach(b.dir, l, 4096);
    // With a loose ball the opponent must first reach the meet point. That distance over 32 is
    // credited to the person as extra time; a held ball gives no credit.
    const int32_t e = BallHolder ? 0 : mtDistWhole(rp->pos[0], rp->pos[2], b.meetX, b.meetZ) / 32;
    const int32_t v = p->runSpeed > 5120 ? p->runSpeed : 5120;
    const float qx0 = BallHolder ? rp->pos[0] : b.meetX;
    const float qz0 = BallHolder ? rp->pos[2] : b.meetZ;
    // A zero frame step would never move the search on.
    const int32_t k0 = S(2) > 0 ? S(2) : 1;
    const int32_t end = taiFramesToSteps(64);
    int32_t dd = 64;
    for (int32_t k = k0; k < end && dd < 4096; k += k0) {
        const float qx = qx0 + float(mtCosMul(l, dd)), qz = qz0 + float(mtNegSinMul(l, dd));
        const bool open = std::fabs(qx) <= GOAL_X && std::fabs(qz) <= TOUCH_Z && mtDistWhole(qx, qz, gx, 0.0f) > 4096;
        if (k < S(8) || open) {
            // Reach is speed / 256 per step plus 96. At the minimum speed of 5120, four steps and
            // no credit cover 20 * 4 + 96 = 176 units.
            if (mtDistWhole(p->pos[0], p->pos[2], qx, qz) < (v / 256) * (k + e) + 96) break;
        } else {
            // Points off the pitch or within 4096 of the own goal use a squared limit that does
            // not depend on his speed. Ten steps give (100 + 32) * 2048, about 519 units, against
            // 296 by the rule above at minimum speed.
            const int64_t t = int64_t(k + e) * (k + e) + 32;
            if (mtDistSqWhole(p->pos[0], p->pos[2], qx, qz) < t * 2048) break;
        }
        dd += step;
    }
    // The last addition can pass 4096, so the result is clamped. If no point was reachable in
    // time, the distance the search got to is returned.
    return dd > 4096 ? 4096 : dd;
}

namespace {

constexpr int32_t kSprintBase[6] = {80, 64, 40, 24, 16, 16};  // sprint reaction frames by level
// Compared with the person's fieldZone in st15SprintWanted.
constexpr int KEEPER_ROLE_GUARD = 5;   // the tactic role that keeps to a lane

int32_t holdAbility(const PersonRecord* p) { return ability(p, ABIL_G14, 60); }

bool oppFlag(const PersonRecord* p) { return mtPlayCase->sideFlag[(p->side ^ 1) & 1] != 0; }

// The level-2 allowance: the further the ball from the attacked goal and the
// nearer the touchline, the wider the sprint cone (k 48 at level 2, 32 above).
int32_t allowance(const PersonRecord* p, int32_t k, float first) {
    const BallRecord& b = *mtBall;
    const float bx = b.pos[0] * float(mtSideDir(p));
    int32_t q = int32_t(float(std::abs(int32_t(bx - GOAL_X))) * float(k) * 3.7133308e-5f + first);
    q = int32_t(float(std::abs(int32_t(b.pos[2]))) * float(k) * 0.00011456066f + float(q));
    return q;
}

// The ball won from behind: the holder may keep his feet, but the ball is free.
void winFromBehind(int holder) {
    PersonRecord* h = mtPersonAt(holder);
    KickMomentTimer = uint32_t(S(16));
    BallFreeTime = float(taiFramesToSteps(60));
    // To the reaction gates this looks like a touch long past, so they are less likely to hold
    // anyone back.
    BallTouchTimer = 96.0f;
    bool keeps = false;
    // He can keep his feet only in one of these three states and at least 5120 from his own goal.
    // The side's key man gets 10 more, capped at 99, so 92 becomes 99.
    if ((h->actionState == ACT_1_RUN || h->actionState == ACT_2_FIRST_TOUCH || h->actionState == ACT_3_DRIBBLE) && h->ownGoalDist2 > 5120u * 5120u - 1) {
        int32_t c = holdAbility(h);
        if (TeamKeySlot[h->team & 1] == h->squadSlot) c += 10;
        keeps = mtChance(int16_t(c > 99 ? 99 : c)) != 0;
    }
    if (!keeps) {
        h->actionState = ACT_24_MOVING;
        h->actionStep = 0;
    }
    // 0 means that nobody holds the ball, so the rest of this frame treats it as loose.
    BallHolder = 0;
}

}  // namespace

int st15SprintWanted(int person, uint32_t bA, uint32_t t, int32_t d) {
    PersonRecord* p = mtPersonAt(person);
    const BallRecord& b = *mtBall;
    const int32_t s = mtSideDir(p);
    const uint32_t ga = mtAngleTo(p->pos[0], p->pos[2], -GOAL_X * float(s), 0.0f);
    const bool fast = p->runSpeed > mtTiredSpeed(p, 6400);
    const int lv = mtLevelTo5();
    const int k = firstOppIndex(p);
    const PersonRecord* k0 = mtPersonAt(k);
    const uint32_t off = mtAngleDiffAbs(bA, b.dir);
    // 1. Too near, or the ball coming back at him.
    if (b.touchKind == 12 || lv < 2) return 0;
    if (!taiIsOutOfReach(person) && d < 512 && off > 31) return 0;
    // The nearer the ball is to crossing his line, the more room he needs before sprinting: off =
    // 40 gives w = 160, so a ball slower than 4096 is too near below 544.
    const int32_t w = int32_t(off) * 4;
    if (d < w + 384 && (b.speed < 4096 || off > 63)) return 0;
    if (mtAngleDiffAbs(p->angleToBall, ga) > 103 && d < w + 512) return 0;
    // 2. A free ball.
    if (!BallHolder) {
        if (p->stateTimer) return 0;
        if (b.touchKind == 15 || b.touchKind == 11) return 1;
        // Tiredness lengthens the wait and the chase bonus shortens it. Level 3 with tiredness 10
        // and bonus 7 waits plSteps(24 + 10 - 7), that is plSteps(27).
        if (BallTouchTimer <= float(S(kSprintBase[lv] + int32_t(p->tiredness) - actChaseReactSteps(person)))) return 0;
        if (p->actionState == ACT_22_CLOSE_DOWN && p->actByteA == 1 && mtAngleDiffAbs(ga, bA) >= 104u + (fast ? 1u : 0u) && d < 1024) {
            // Compares rough arrival times. The added 1 keeps a standing person from dividing by
            // zero. If the opponent gets there first, he slows down instead of sprinting.
            const int64_t oppTime = int64_t(k0->ballDist) / (std::abs(k0->runSpeed) / 256 + 1);
            const int64_t ownTime = int64_t(p->ballDist) / (std::abs(p->runSpeed) / 256 + 1);
            if (oppTime < ownTime) {
                p->slowKind = 4;
                return 0;
            }
        }
        if (p->distTo[k] > 768u * 768u && mtAngleDiffAbs(ga, p->angleToBall) < 81) return 1;
        if (d > 2048) return 1;
    } else if (BallHolder != person && SideOutOfPossession[p->team & 1] == 1) {
        // 3. Somebody else holds it.
        const PersonRecord* h = mtPersonAt(BallHolder);
        if (p->distSqToBall < h->distSqToBall && p->distSqToBall < 320u * 320u && mtAngleDiffAbs(p->facing, bA) < 17 &&
            mtAngleDiffAbs(p->facing, b.dir) < 33) {
            // The holder is more than 95 off his facing, so he has overtaken him beside the ball
            // and takes it off him before sprinting on.
            if (mtAngleDiffAbs(p->facing, p->angleTo[BallHolder % 23]) > 95) winFromBehind(BallHolder);
            return 1;
        }
        if ((d < 768 && p->runSpeed > h->runSpeed + 6144) || (d < 512 && p->runSpeed > h->runSpeed + 4096)) return 0;
    }
    // 4. Always worth it.
    if (p->actionState == ACT_15_CHASE_BALL && BallHolder && BallHolder == mtGroupFirstPerson((p->side ^ 1) & 1)) return 1;
    if (d > 320 && KeeperLastMan[p->side & 1] && mtAngleDiffAbs(bA, b.prevDir) < 113) return 1;
    if (p->pos[0] * float(s) > -4096.0f && taiIsUrgentToScore(person)) return 1;
    // 5. The allowance q.
    const float bx = b.pos[0] * float(s);
    const bool inBox = std::abs(int32_t(b.pos[2])) < int32_t(AREA_Z) && bx < -8729.0f;
    const float ahead = b.predX[mtPredictStep(S(16))] * float(s);
    int32_t q;
    if (lv == 2) {
        if (d < 384 && (p->runSpeed < mtTiredSpeed(p, 7424) || d < 128)) return 0;
        if (p->actionState == ACT_15_CHASE_BALL && inBox) return 1;
        if (plFocusInOwnHalf(person) && ahead > 0.0f) return 0;
        q = allowance(p, 48, 0.0f);
        // At level 2 the value 64 is an upper limit while the ball is not predicted deep in the
        // own half. Above level 2 the matching line makes 64 a lower limit.
        if (q >= 65 && ahead > -4096.0f) q = 64;
    } else {
        if (p->actionState == ACT_15_CHASE_BALL) {
            if (lv >= 4) {
                if (TeamAiMatchFlag && BallHolder && p->runSpeed > (448 - int32_t(p->tiredness)) * 12 &&
                    mtAngleDiffAbs(p->angleToBall, b.prevDir) > 104)
                    return 0;
                if (p->fieldZone == KEEPER_ROLE_GUARD) return 1;
                if (TeamAiSideFlag[(p->side ^ 1) & 1] && p->distTo[k] < 1024u * 1024u) return 1;
            }
            if (inBox || (p->oppGoalDist2 < 6144u * 6144u && p->distSqToBall < 4096u * 4096u)) return 1;
        }
        if (lv == 5 && d >= 513 && p->distSqToBall > 1536u * 1536u) return 1;
        q = allowance(p, 32, 32.0f);
        if (q < 64 && ahead > -4096.0f) q = 64;
        if (lv >= 4 && BallHolder && d >= 1025) {
            // The holder's way to goal is open when three cones are empty, each narrower and
            // longer than the one before. An open way widens the allowance to 96.
            const bool open = !mtCountPlayersInCone(k, k0->oppGoalDir, 32, 1024u * 1024u, 1) &&
                              !mtCountPlayersInCone(k, k0->oppGoalDir, 16, 1536u * 1536u, 1) &&
                              !mtCountPlayersInCone(k, k0->oppGoalDir, 8, 2048u * 2048u, 1);
            if (oppFlag(p) || open || (p->fieldZone == 4 && k0->runSpeed >= mtTiredSpeed(p, 6400))) q = 96;
        }
    }
    // 6. The run's direction against the ball's.
    if (taiIsOutOfReach(person)) q = q + 16 > 96 ? 96 : q + 16;
    if (mtAngleDiffAbs(b.prevDir, bA) >= 112 && d < 512) return 0;
    // With the ball wide beside the own box the cone shrinks to six tenths: 96 becomes 57.
    if (ballZone == 3) q = q * 6 / 10;
    if (int32_t(mtAngleDiffAbs(b.prevDir, t)) <= q) return 1;
    if (mtAngleDiffAbs(t, p->refDir) < 64) return 0;
    if (d >= 769 && ballZone <= 3) {
        const bool skip = mtAngleDiffAbs(b.prevDir, p->angleToBall) > 96 && std::abs(int32_t(b.predZ[0])) <= 5672;
        if (!skip && int32_t(mtAngleDiffAbs(b.dir, t)) <= q) return 1;
    }
    // The last test keeps a margin of 16: with q = 64 the ball's direction must lie within 48 of
    // the run.
    if (mtAngleDiffAbs(b.dir, p->refDir) < 64 || int32_t(mtAngleDiffAbs(b.dir, t)) + 16 > q) return 0;
    return 1;
}

// react turns a 1 from here into a kick command. Pad persons get 0, so their own input decides.
int st15WantClearance(int person, float x, float z) {
    const PersonRecord* p = mtPersonAt(person);
    const BallRecord& b = *mtBall;
    if (!cpu(p)) return 0;
    const int32_t s = mtSideDir(p);
    // 1. A hard ball in front of the own goal.
    if (plPosInPenaltyArea(person, s > 0 ? 1 : 0) && b.speed > 16384) return 1;
    // 2. A high ball near the team's line with nobody in the way.
    if (b.predY[0] < -160.0f || std::abs(int32_t(b.vertSpeed)) >= 3760) {
        if (p->pos[0] * float(s) < -4488.3335f && std::abs(int32_t(p->pos[0] - DirectionLine[p->side & 1])) < 1024 &&
            plSectorClear(person, p->refDir, 48, 1638400u))
            return 1;
    }
    // 3. A slow loose ball in the own box with an opponent close.
    if (plInDefendedPenaltyArea(person) && b.speed < 10240 && !BallHolder &&
        mtDistSqWhole(p->pos[0], p->pos[2], x, z) < 576 * 576 && mtPersonOpponentWithin(person, 2048) &&
        taiPickCpuCommand(person) && !taiIsOppChaserAhead(person))
        return 1;
    return 0;
}
