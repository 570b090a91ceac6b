// The ball won by a challenge: its direction, speed and lift by the
// challenge motion, the possession change, and how the loser reacts.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/actions/defend/tackle.h"
#include "match/core/reads.h"
#include "match/actions/defend/tackle_kit.h"
#include "match/actions/fall/fallchoice.h"
#include "match/actions/fall/knockdown.h"
#include "match/actions/fall/specialfalls.h"
#include "match/control/motion/touch.h"
#include "match/control/queries/casenotes.h"
#include "match/control/switching.h"
#include "match/core/actionstates.h"
#include "match/core/framepoint.h"
#include "match/core/offside.h"
#include "match/core/reception.h"
#include "match/core/random.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/tacklecalls.h"
#include "match/teamai/teamai.h"

using namespace tackle;

namespace {

// The operands are 64-bit because the speed products formed by the callers can outgrow 32 bits
// before the division brings them down. A zero divisor gives zero.
int32_t div0(int64_t a, int64_t b) { return b == 0 ? 0 : int32_t(a / b); }

// Carries the ball's direction, speed, lift and extra lift from one helper to the next. The turned
// mark is set while the direction is chosen and read while the speed is, so the two helpers must
// run in that order.
struct Kick {
    uint32_t d;
    int32_t v, l, e;
    bool turned;
};

// The ball's direction for flag 1 by the challenge motion (the rows that
// pick their direction with the speed are left to the speed table).
void directionByMotion(PersonRecord* p, PersonRecord* h, uint32_t aB, uint32_t aH, Kick& k) {
    const uint32_t m = mtMotionIdOf(p);
    const int32_t s = mirrorSign(p);
    // Turns the challenger a little at random and sends the ball where he then faces. If that
    // would run into the holder, the ball is moved 45 degrees off, away from him.
    auto fallback = [&] {
        p->facing = uint16_t(add(p->facing, mtRandomSpread(2048)));
        k.d = p->facing;
        if (mtAngleDiffAbs(k.d, aH) <= 32) k.d = mtAngleAhead(aH, k.d) ? add(k.d, -8192) : add(k.d, 8192);
    };
    // Takes the rebound direction, unless the contact point is within 64 units of the ball; then
    // it uses the line from that point to the ball with some spread. The result may leave the
    // facing by at most 22.5 degrees before it is steered from the touchline.
    auto like765 = [&] {
        uint32_t r;
        const int64_t dx = int64_t(BodyPoint[0] - mtBall->predX[0]), dz = int64_t(BodyPoint[2] - mtBall->predZ[0]);
        if (dx * dx + dz * dz < 4096)
            r = add(aB, mtRandomSpread(4096));
        else
            r = ballCalcReboundDir(p->index);
        const uint32_t d0 = mtAngleApproach(r, p->facing, 4096);
        k.d = taiSteerFromTouchline(p->index, d0, 4096) & 0xFFFFu;
    };
    switch (m) {
        case 750:
            // Late in motion 750, with stateWordF set, the ball goes 112.5 degrees round to the
            // motion's own side. The sign follows the mirror flag, as in the other rows.
            if (mtMotionFrameOf(p) >= float(eventFrame(m)) && p->stateWordF != 0)
                k.d = add(p->facing, s * 20480);
            else
                fallback();
            break;
        case 754:
        case 757:
        case 927:
            // With the holder ahead the ball rebounds off the challenge. With him off to the side
            // it follows the challenger's facing, and the mark selects the faster speed formula
            // later.
            if (mtAngleDiffAbs(p->facing, p->angleTo[h->index]) < 56) {
                like765();
            } else {
                p->facing = uint16_t(add(p->facing, mtRandomSpread(2048)));
                k.d = p->facing;
                k.turned = true;
            }
            break;
        case 755: k.d = add(add(p->facing, -s * 5120), mtRandomSpread(4096)); break;
        case 762: k.d = add(add(p->facing, s * 8192), mtRandomSpread(4096)); break;
        case 765: like765(); break;
        case 788: k.d = add(add(p->facing, -s * 15360), mtRandomSpread(3072)); break;
        case 4:
        case 5:
        case 7:
        case 8: break;  // chosen with the speed
        case 768:
            // With this flag the direction is picked in speedByMotion, so k.d keeps the contact
            // direction until then.
            if (p->aerialFlag == 5) break;
            fallback();
            break;
        default: fallback(); break;
    }
}

int32_t uOf(uint32_t d) { return int32_t(mtAngleDiffAbs(d, mtBall->dir)); }

// Speed, lift and extra lift by the challenger's step and motion.
void speedByMotion(PersonRecord* p, int flag, Kick& k) {
    const uint32_t m = mtMotionIdOf(p);
    const int32_t s = mirrorSign(p);
    const int32_t sp = mtAngleAhead(p->facing, mtBall->dir) ? -1 : 1;
    const int64_t B = mtBall->speed, P = p->runSpeed;
    // The angle between the ball's old and new directions. The larger it is, the less of the old
    // speed survives, so it has to be measured again whenever a case below changes k.d.
    int32_t u = uOf(k.d);
    auto r3 = [] { return mtRandom(3); };
    if (p->actionState == ACT_12_TACKLE && p->actionStep == 8) {
        int32_t v = int32_t(P * 11 / 10) + mtRandom(512) + 1024;
        if (distSq(p, mtBall->predX[0], mtBall->predZ[0]) < 9216) v += 1536;
        // The stand challenge ignores the motion and rests on the challenger's pace. At a run
        // speed of 5000 the sum starts from 5500 + 1024, so this floor of 8192 often decides. Lift
        // stays as the caller preset it.
        v = std::max(v, 8192);
        const int32_t uu = u * u / 16384;
        v += uu;
        v += mtRandom(uu);
        k.v = v;
        return;
    }
    switch (m) {
        case 7:
        case 8:
        case 4:
        case 5: {
            if (flag) {
                if (mtBall->predY[0] <= -256.0f) {
                    k.d = ballCalcReboundDir(p->index) & 0xFFFFu;
                } else if (m >= 7) {
                    k.d = add(p->facing, sp * (mtRandom(8192) + 2048));
                } else {
                    k.d = add(p->facing, -sp * (mtRandom(11264) + 13312));
                }
                u = uOf(k.d);
            }
            const int32_t a = r3() + 5;
            // Keeps a tenths of the ball's speed, cut by the angle. With a = 5, a speed of 8000
            // and an angle of 64 this is 4000 * 128 / 160 = 3200.
            const int32_t base = div0(int64_t(a * B / 10) * 128, u / 2 + 128);
            // The gap between the ball's present vertical speed and the preset lift is paid for
            // out of the forward speed. It must be read before the next line replaces that lift.
            k.v = base - std::abs(int32_t(-mtBall->vertSpeed - float(k.l * 188)));
            k.l = ballCalcLiftError(p->index, k.d);
            return;
        }
        case 556:
        case 750:
        case 752: {
            const int32_t a = r3() + 5;
            k.v = div0((a * B / 10 + P * P / 4608) * 128, u / 2 + 128) + int32_t(P * 6 / 10) + 1536;
            k.l = mtRandom(4);
            k.e = mtRandom(int32_t((B + k.v) / 320)) * u / 128;
            return;
        }
        case 754:
        case 755:
        case 927:
        case 928: {
            const int32_t a = r3() + 5;
            // Off to the side, the challenger's whole run speed goes into the ball. Head on, only
            // six tenths of it does, with a part that grows with its square, and the angle costs
            // less.
            if (k.turned) {
                k.v = div0(a * B / 10 * 128, u / 2 + 128) + int32_t(P) + 1536;
                k.l = mtRandom(4);
                k.e = mtRandom(int32_t((B + k.v) / 320)) * u / 128;
            } else {
                k.v = div0((a * B / 10 + P * P / 8192) * 128, u / 3 + 128) + int32_t(P * 6 / 10) + 1536;
                k.l = mtRandom(4);
                k.e = mtRandom(int32_t((B + k.v) / 416)) * u / 128;
            }
            return;
        }
        case 757: {
            const int32_t a = r3() + 9;
            k.v = div0(a * B / 10 * 128, u / 4 + 128) + int32_t(P * P / 4608);
            // Only a fast ball sent off at an angle rises sharply, with both lift parts scaled by
            // that angle. Otherwise it keeps a small lift and no extra.
            if (B >= 4096 && u > 32) {
                k.l = (mtRandom(8) + 8) * u / 128;
                k.e = mtRandom(int32_t(P / 320)) * u / 128;
            } else {
                k.l = mtRandom(4) + 4;
                k.e = 0;
            }
            return;
        }
        case 762:
            k.v = mtRandom(1024) + 3072;
            k.e = mtAngleDiffAbs(p->facing, mtBall->dir) >= 96 ? mtRandom(int32_t(B / 320)) : 0;
            return;
        case 768: {
            const bool line = p->aerialFlag == 5;
            if (line && flag) {
                k.d = mtBall->predY[0] <= -160.0f ? ballCalcReboundDir(p->index) & 0xFFFFu
                                                  : add(p->facing, s * (mtRandom(12288) + 4096));
                // The direction has just been replaced, and both the speed and the lift error
                // below depend on it.
                u = uOf(k.d);
            }
            const int32_t a = r3() + 3;
            const int32_t r = mtRandom(512);
            k.v = div0((a * B / 10 + r + 1024) * 128, u / 2 + 128) + int32_t(P / 4);
            k.l = ballCalcLiftError(p->index, k.d);
            if (line)
                k.e = (B > 12288 && mtBall->vertSpeed < -6016.0f) ? mtRandom(16) : 0;
            else
                k.e = B > 12288 ? mtRandom(int32_t(P / 320)) : 0;
            return;
        }
        case 788:
            k.v = int32_t((mtRandom(2) + 3) * B / 10);
            k.e = mtRandom(int32_t(B / 512)) + 8;
            return;
        default: {
            const int32_t a = r3() + 5;
            k.v = div0((a * B / 10 + P * 7 / 10) * 128, u / 2 + 128) + int32_t(P * P / 5120);
            k.e = mtAngleDiffAbs(p->facing, mtBall->dir) >= 96 ? mtRandom(int32_t(B / 320)) : 0;
            return;
        }
    }
}

void startKnock(PersonRecord* h, uint32_t m, float frame, uint8_t state, uint16_t step) {
    start(h, m, frame);
    mtSetActionState(h, state, step);
}

int32_t turnOver(uint32_t m, int32_t turn) {
    const int32_t n = sysMotionLength(int(m)) - 2;
    return n > 0 ? turn / n : 0;  // a motion of two frames or fewer turns nothing
}

// Picks the loser's reaction from the challenge motion first and from distance, pace and ball
// second. Motions 752, 756, 788 and 762 have their own falls and staggers; the rest end in
// contact, a trip or a plain move.
void loserReacts(PersonRecord* p, PersonRecord* h) {
    const uint32_t m = mtMotionIdOf(p);
    const int32_t a = contest(p);
    if (m == 752 || m == 756 || m == 788) {
        // Beyond 288 units these challenges leave the loser in the state he had.
        if (p->distTo[h->index] >= 82944) return;
        actNoteStriker(h->index, p->index);
        const uint8_t mir = actFallSide(h->index);
        if (h->motion) h->motion->mirror = mir;
        // A loser at pace falls forward out of his run, and motion 925 keeps his speed. A slower
        // one staggers or is turned by motion 916 through 32768, half a turn, spread over its
        // length.
        if (h->runSpeed > mtTiredSpeed(p, 4864)) {
            if (mtRandom(100) >= 50) {
                actFall920(h->index, mir);
            } else {
                h->motionSpeed = h->runSpeed;
                startKnock(h, 925, 8.0f, ACT_16_KNOCKED_DOWN, 65);
                if (h->motion) h->motion->speed *= 1.2f;
            }
        } else if (mtRandom(3) == 0 && !mtChance(int16_t(a))) {
            actStagger595(h->index);
        } else {
            startKnock(h, 916, 0.0f, ACT_16_KNOCKED_DOWN, 18);
            h->turnRate = uint16_t(turnOver(916, 32768));
        }
        blend(h, 4);
        return;
    }
    if (m == 762) {
        // A loser more than 256 units away who is already past his motion's tail is not touched
        // and only goes into the moving state.
        if (p->distTo[h->index] < 65536 || taiIsPastMotionTail(h->index) == 0) {
            actNoteStriker(h->index, p->index);
            const uint8_t mir = actFallSide(h->index);
            if (h->motion) h->motion->mirror = mir;
            if (p->runSpeed > mtTiredSpeed(p, 6400) / 2 || mtRandom(3) == 0) {
                if (mtRandom(3) == 0 && !mtChance(int16_t(a)))
                    actStagger596(h->index);
                else
                    actFall917(h->index);
            } else if (mtRandom(3) == 0 && !mtChance(int16_t(a))) {
                actStagger595(h->index);
            } else {
                startKnock(h, 916, 0.0f, ACT_16_KNOCKED_DOWN, 18);
                h->turnRate = uint16_t(turnOver(916, 32768));
            }
            blend(h, 8);
        } else {
            mtSetActionState(h, ACT_24_MOVING, 0);
        }
        return;
    }
    const bool locked = taiIsPersonLocked(h->index) != 0;
    // BodyPoint is shared and not recomputed here. The limit is 192 units from it to the loser.
    const bool near = distSq(h, BodyPoint[0], BodyPoint[2]) < 36864;
    const bool first = taiIsPastMotionTail(h->index) == 0 || locked ||
                       ((p->actionStep == 8 || mtAngleDiffAbs(p->facing, h->facing) > 80 || h->ballDist < 288) && near);
    if (!first) {
        mtSetActionState(h, ACT_24_MOVING, 0);
        return;
    }
    // Close to the ball the outcome is body contact or a knock-down. A slow loser approached from
    // another direction and at least 256 units away gets neither and keeps his state.
    if (h->ballDist < 192) {
        if (mtAngleDiffAbs(h->facing, p->moveDir) < 32) {
            if (p->actionStep == 8 && !mtChance(int16_t(h->aerialSkill)))
                actBodyContact(p->index, h->index, 0);
            else
                actKnockDown(p->index, h->index, 0);
        } else if (h->runSpeed >= 2048 || p->distTo[h->index] < 65536) {
            if (!mtChance(int16_t(balance(h) + 20)))
                actBodyContact(p->index, h->index, 0);
            else
                actKnockDown(p->index, h->index, 0);
        }
        return;
    }
    // The order matters, because the trip is attempted only for a loser who is unlocked or in a
    // dribble step. If it succeeds, the moving state below must not replace it.
    if ((locked && actIsDribbleStep(h->index) == 0) || actTackleTrip(p->index, h->index) ||
        taiIsPastMotionTail(h->index) == 0)
        return;
    mtSetActionState(h, ACT_24_MOVING, 0);
}

}  // namespace

// Expects BodyPoint to hold the contact point on entry, and ContactDir its direction. The
// direction is chosen first, then the speed and lift, then the ball is kicked and its record
// rewritten, and only after that does the loser react. With flag zero the contact direction is the
// starting one.
void actTackleWinBall(int challenger, int holder, int flag) {
    PersonRecord* p = mtPerson(uint32_t(challenger));
    PersonRecord* h = mtPerson(uint32_t(holder));
    BallRecord& b = *mtBall;
    taiSwitchControlledPlayer(p->index, 4);
    const uint32_t aB = mtAngleTo(BodyPoint[0], BodyPoint[2], b.predX[0], b.predZ[0]);
    const uint32_t aH = mtAngleTo(BodyPoint[0], BodyPoint[2], h->pos[0], h->pos[2]);
    Kick k{ContactDir, 0, 0, 0, false};
    if (flag) directionByMotion(p, h, aB, aH, k);
    // Set before the speed is worked out, since several motions keep this lift and one group reads
    // it to find its speed.
    k.l = mtRandom(4) + 2;
    if (mtMotionIdOf(h) == 111 && h->motion && h->motion->playCount >= 20) {
        // A shielding holder loses the ball without a kick: it is freed.
        b.state = 0;
        BallHolder = 0;
        BallOwner = 0;
        // Possession passes to the challenger's side by hand, because this branch makes no kick.
        // Both flags are written together so that the two sides stay opposite.
        SideOutOfPossession[p->team & 1] = 0;
        SideOutOfPossession[(p->team & 1) ^ 1] = 1;
    } else {
        speedByMotion(p, flag, k);
        k.l = std::clamp(k.l + k.e, -32, 24);
        // Extra lift is bought with speed. With a roll summing to 6 and an extra lift of 5 the
        // ball loses 6 * 5 * 188 / 10 = 564, and the clamp after it still leaves at least 4096.
        k.v -= (mtRandom(3) + 5) * std::abs(k.e) * 188 / 10;
        k.v = std::clamp(k.v, 4096, 22528);
        // Comes after the clamp, so motion 762 is not bound by its limits. A challenger running at
        // 6000 sends the ball off at 7200 or so.
        if (mtMotionIdOf(p) == 762) k.v = std::max(mtRandom(1024) + 2048, p->runSpeed * 12 / 10);
        if (BallTouchTimer <= float(T(16))) {
            // A ball played only just before leaves less cleanly.
            k.d = add(k.d, mtRandomSpread(4096));
            // A tackler who passes his skill roll gets a smaller random gain in speed and lift.
            // The gain follows the clamps, so the final speed can end slightly above 22528.
            if (mtChance(int16_t(tackleSkill(p)))) {
                k.v = k.v * (100 + mtRandom(5)) / 100;
                k.l = k.l * (100 + mtRandom(5)) / 100;
            } else {
                k.v = k.v * (100 + mtRandom(10)) / 100;
                k.l = k.l * (105 + mtRandom(10)) / 100;
            }
        }
        ballSetSpinFromKickMotion(uint32_t(p->index));
        ballKickWithCurve(uint32_t(p->index), k.d, k.v, k.l);
        plRefCaseNoteTackle(p->index, 0);
        taiMarkOffsidePlayers(p->index);
        KickMomentTimer = uint32_t(T(6));
        ballNoteToucher(15);
        // The ball is put on the predicted point that the angles above were measured to, so it
        // leaves from where the contact was judged.
        b.pos[0] = b.predX[0];
        b.pos[1] = b.predY[0];
        b.pos[2] = b.predZ[0];
        b.state = 4;
        const int32_t a = -3072 - mtRandom(1024);
        // Written after the kick, so this spin is the one that stands. A base of -3500 with a roll
        // summing to 50 gives -1750.
        b.spin = a * (mtRandom(30) + 40) / 100;
        b.curveSide = mtAngleAhead(k.d, p->facing) ? 1 : 0;
        b.curveCounter = uint16_t(mtRandom(32) + 32);
        // A negative value lies below the limits the tackle code compares it with, so the ball
        // counts as just played. While it is loose, actTryCommandState13 refuses a slide until the
        // timer has passed T(8).
        BallTouchTimer = -float(T(8));
        b.reachCountdown = uint8_t(T(8));
    }
    if (p->aerialFlag == 5) return;  // a challenge on a kick's line leaves the kicker be
    if (!taiIsPersonBusy(h->index)) loserReacts(p, h);
    // A late barge from behind while the holder is away from the boxes.
    if (std::fabs(h->pos[0]) < 9497.0f && mtAngleDiffAbs(p->facing, h->facing) >= 96 && p->runSpeed > h->runSpeed + 1024) {
        if (!mtChance(int16_t(balance(p))))
            actBodyContact(p->index, h->index, 0);
        else
            actKnockDown(p->index, h->index, 0);
    }
}
