/*
 * Tests whether a person falls without being struck, and starts the fall. The post, ball and
 * tackle routines check speed, position and angles before they write to the person, so a refusal
 * leaves him as he was; after that they start a motion, set mirror and speed, and enter state 16.
 * actKeeperFallKind makes no such checks beyond a present motion, because its caller names the
 * fall, and it settles mirror and speed last. BodyPoint is a shared global, so the post routine
 * copies the contact point out of it at once.
 */
#include "match/actions/fall/specialfalls.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/actions/fall/downcalls.h"
#include "match/actions/fall/fallchoice.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/actions/fall/knockdown.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/personops.h"
#include "match/core/actionstates.h"
#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/teamai/personstate.h"

using namespace falls;

namespace {

// The post nearest the person: x 13441 and z 951 with the signs of his position.
void nearestPost(const PersonRecord* p, float& x, float& z) {
    x = p->pos[0] >= 0.0f ? 13441.0f : -13441.0f;
    z = p->pos[2] >= 0.0f ? 951.0f : -951.0f;
}

}  // namespace

uint32_t actPostCollision(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->index == BallHolder || mtAngleDiffAbs(p->facing, p->moveDir) > 40 || p->runSpeed == 0) return 0;
    float px, pz;
    nearestPost(p, px, pz);
    const float n = float(T(4));
    // The distance is taken from where he will be T(4) frames on, so the bump can begin before he
    // touches the post. Whole units in 64 bits keep the squares from overflowing.
    const int64_t dx = int64_t(p->pos[0] + p->vel[0] * n - px), dz = int64_t(p->pos[2] + p->vel[1] * n - pz);
    if (dx * dx + dz * dz >= 65536) return 0;  // 256 units
    return actPostReaction(p->index) > 0 ? 1 : 0;
}

uint32_t actPostReaction(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->runSpeed == 0 || taiIsPersonBusy(p->index) || !p->motion) return 0;
    const int kind = headerKind(mtMotionIdOf(p));
    if (kind == 3 || kind == 4) return 0;
    float px, pz;
    nearestPost(p, px, pz);
    const uint32_t toPost = mtAngleToPoint(p, px, pz);
    if (mtAngleDiffAbs(p->moveDir, toPost) > 16 && mtAngleDiffAbs(taiGetBodyAngle(p->index), toPost) > 16) return 0;
    bool m;
    // The side of the mirror depends on which side of the post he passes. At z 500 and x 13000 the
    // first branch gives true and the flip for positive x makes it false. Beyond z 939 the rule is
    // reversed, and reversed again if he runs away from the middle line.
    if (std::fabs(p->pos[2]) < 939.0f) {
        m = p->pos[2] >= 0.0f;
    } else {
        m = p->pos[2] < 0.0f;
        if (mtAngleDiffAbs(p->moveDir, mtAngleToPoint(p, 0.0f, p->pos[2])) >= 120) m = !m;
    }
    if (p->pos[0] >= 0.0f) m = !m;
    const int ev = eventFrame(459);
    // The motion turns him by itself up to its event, so that turn is put into the target
    // direction in advance, to the side the mirror gives.
    const int32_t turn = int32_t(plTurnPerFrameOfMotion(459, 180)) * ev;
    const uint16_t target = uint16_t(toPost + uint32_t(m ? -turn : turn));
    mtMotionContactPoint(p, 459, ev, p->facing, m ? 1 : 0);
    const float cx = BodyPoint[0], cz = BodyPoint[2];
    const int32_t k = actFramesToMotionEvent(p->index, 459, 12.0f, ev, sysMotionBaseStep());
    const float d = std::sqrt((cx - px) * (cx - px) + (cz - pz) * (cz - pz));
    if (k <= 0) return 0;  // no frames left to the contact: no bump
    // Speed needed to bring the contact point, not his position, onto the post in k frames. If he
    // runs slower than that, nothing starts.
    const int64_t needs = int64_t(double(int32_t(d)) * double(mtFrameRateFactor) * 256.0 / double(k));
    if (needs > p->runSpeed) return 0;
    start(p, 459, 12);
    // The motion starts at frame 12, so blend and turn both spread over the ev - 12 frames left
    // before the contact.
    blend(p, ev - 12);
    p->motionSpeed = int32_t(needs);
    p->moveDir = uint16_t(mtAngleTo(cx, cz, px, pz));
    p->wantDir = target;
    p->motion->mirror = m ? 1 : 0;
    const int32_t perFrame = plDivByCount(int32_t(mtAngleDiff(p->facing, target)), ev - 12, 0);
    // Scales the turn from motion frames to game steps: a motion played at twice the base step
    // turns twice as much per step.
    p->turnRate = uint16_t(int32_t(float(perFrame) / (sysMotionBaseStep() / p->motion->speed)));
    mtSetActionState(p, ACT_16_KNOCKED_DOWN, 64);
    return 1;
}

bool actHitByBall(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& ball = *mtBall;
    if (ball.speed < 28672 || taiIsPersonBusy(p->index) || !p->motion) return false;
    const int32_t a = 148 + mtBodySizeAbility(mtPersonSquad(p));
    // The upper body: between (a x 256 / 183) and (a x 400 / 183) up.
    const float y = ball.pos[1];
    // Heights are negative upward. With a = 183 the band runs from -399 up to, but not including,
    // -255.
    if (!(float(-(a * 400 / 183) + 1) <= y && y < float(-(a * 256 / 183) + 1))) return false;
    const uint32_t c = mtAngleDiffAbs(ball.dir, p->moveDir);
    // Leaves only balls that cross his run: below 40 they travel his way, above 111 they come
    // against it.
    if (c < 40 || c > 111) return false;
    start(p, 925, 8);
    blend(p, 8);
    p->motion->mirror = mtAngleAhead(p->angleToBall, p->moveDir) ? 1 : 0;
    p->motion->speed *= 1.2f;
    p->motionSpeed = p->runSpeed;
    mtSetActionState(p, ACT_16_KNOCKED_DOWN, 65);
    return true;
}

bool actTackleTrip(int a, int b) {
    const PersonRecord* A = mtPerson(uint32_t(a));
    PersonRecord* B = mtPerson(uint32_t(b));
    if (taiIsPersonBusy(B->index) || !B->motion) return false;
    // A runner at 4096 or faster trips from up to 512 units away, a slower one from up to 352.
    const int64_t reach = B->runSpeed >= 4096 ? 512 : 352;
    if (distSq(B, A->pos[0], A->pos[2]) >= reach * reach) return false;
    const uint32_t body = taiGetBodyAngle(B->index);
    if (mtAngleDiffAbs(dirToPerson(B, A), body) > 24) return false;
    // Read before the next line replaces his facing, since the side must come from the old one.
    B->motion->mirror = mtAngleAhead(A->moveDir, B->facing) ? 1 : 0;
    B->facing = uint16_t(body);
    if (mtChance(50) && mtAngleDiffAbs(A->moveDir, B->moveDir) <= 25) {
        start(B, 559, 0);
        mtSetActionState(B, ACT_16_KNOCKED_DOWN, 50);
    } else {
        start(B, 560, 0);
        mtSetActionState(B, ACT_16_KNOCKED_DOWN, 32);
    }
    blend(B, 4);
    return true;
}

uint32_t actKeeperFallKind(int person, uint8_t mirror, uint32_t kind) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 1;
    const uint32_t from = mtMotionIdOf(p);
    // The caller's mirror holds unless a kind below replaces it. It is written after the switch,
    // so whatever the started motion left there is overruled.
    uint8_t chosen = mirror;
    switch (kind) {
    case 0:
    case 1:
        if (mtMotionIn(from, {118, 139, 144})) chosen = mirrorOf(p) ^ 1;
        start(p, 382, 6);
        blend(p, 8);
        if (mtAngleDiffAbs(p->facing, p->moveDir) <= 33) p->facing = uint16_t(mtAngleApproach(p->moveDir, p->facing, 6144));
        mtSetActionState(p, ACT_16_KNOCKED_DOWN, 98);
        break;
    case 2: actFall917(p->index); break;
    case 3: {
        // The side is taken from the old facing, before the turn. The motion he comes from sets
        // the turn: 4096 from 138, none from 142 or 143, a quarter turn (16384) from others.
        const bool m = mtAngleAhead(p->moveDir, p->facing);
        chosen = m ? 1 : 0;
        if (from == 138)
            p->facing = uint16_t(m ? p->facing + 4096u : p->facing - 4096u);
        else if (from == 143)
            chosen = mirrorOf(p) ^ 1;
        else if (from != 142)
            p->facing = uint16_t(m ? p->facing + 16384u : p->facing - 16384u);
        start(p, 383, 0);
        blend(p, 8);
        mtSetActionState(p, ACT_16_KNOCKED_DOWN, 99);
        break;
    }
    case 4: actFall916(p->index); chosen = mirrorOf(p); break;
    case 5: actStagger595(p->index); chosen = mirrorOf(p); break;
    default: return 1;
    }
    p->motion->mirror = chosen;
    // Asks for the speed of the motion just started. With a reference of 3000, a run of 5000 is
    // passed on to the motion, while a run of 2000 is raised to 3000.
    const int32_t word = referenceSpeed(mtMotionIdOf(p));
    if (p->runSpeed > word)
        p->motionSpeed = p->runSpeed;
    else
        p->runSpeed = word;
    return 1;
}

// wantSpeed doubles as the marker, so writing a real speed there removes it.
bool actHasStrikerMarker(int person) { return mtPerson(uint32_t(person))->wantSpeed == ACT_STRUCK_BY_PERSON; }
