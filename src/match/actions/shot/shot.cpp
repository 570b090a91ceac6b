// Choosing the shot's striking motion. The choice goes by the turn T between
// the aim into the goal and the direction that meets the ball: small turns
// chip, drive or play the ball low, middling ones turn the foot round the
// ball, the widest volley or hook it; each motion is offered from its latest
// start frame down to 0, so the first that meets the ball strikes soonest.
#include "match/actions/shot/shot.h"
#include "match/core/actionstates.h"

#include "match/actions/actions.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/pass/pass.h"
#include "match/actions/shot/shotaim.h"
#include "match/actions/shot/shotcommon.h"
#include "match/control/control.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/passmotion.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

using namespace shot;

namespace {

// These limits are squared distances because reach2 and distTo hold squared values, so compare
// them unrooted. A range of 3000 gives 9000000, which is under kNearKeeper2, while 3100 gives
// 9610000 and is not.
constexpr uint32_t kNearKeeper2 = 9437184u;     // 3072 squared
constexpr uint32_t kFarReach2 = 26214400u;      // 5120 squared
// 6144 squared.
constexpr uint32_t kLowShotReach2 = 37748736u;  // the farthest a low shot is tried from
// 10240 squared. It stands in for the measured range when the shot is a forced one, so such a shot
// fails the near and low-shot range tests wherever the kicker is.
constexpr uint32_t kRushReach2 = 104857600u;
constexpr uint32_t kTightReach2 = 6553600u;     // 2560 squared
constexpr int32_t kChipPowerCap = 224;

// The limit n counts 256ths of a turn, while the angles a and b and the turn T are 16-bit, with
// 65536 to the circle. A limit of 16 is 22.5 degrees here, but the same angle as a turn is 0x1000.
// Mixing the two scales makes a test 256 times too wide or too narrow.
bool within(uint32_t a, uint32_t b, uint32_t n) { return mtAngleDiffAbs(a, b) <= n; }
// Foot 1 subtracts and foot 0 adds, so one positive rate serves both feet: m 0x4000 with r 0x1000
// gives 0x3000 for foot 1 and 0x5000 for foot 0. The result isn't wrapped here; it is cut to 16
// bits when it is stored in wantDir.
uint32_t turnToward(uint32_t m, int foot, int32_t r) { return uint32_t(foot ? m - uint32_t(r) : m + uint32_t(r)); }
uint32_t turnAway(uint32_t m, int foot, int32_t r) { return turnToward(m, 1 - foot, r); }
// rate x T / div: a motion-data rate times a turn can pass 32 bits.
int32_t scaled(int32_t rate, int32_t t, int32_t div) { return int32_t(int64_t(rate) * t / div); }
// Tiredness takes 12 units of speed per point from both limits. At tiredness 50 this one is 6312
// and topRun is 5800, so of the two fastRun is the harder to reach.
int32_t fastRun(const PersonRecord* p) { return (576 - p->tiredness) * 12; }
int32_t topRun(const PersonRecord* p) { return 6400 - 12 * p->tiredness; }

// The gauge a motion choice reads: the pad's charge, or the computer's.
int32_t gauge(int person) {
    // Callers split at about 56: a weaker gauge picks motions such as 240, 241 or 587, a stronger
    // one 238, 247 or 239.
    const PersonRecord* p = mtPersonAt(person);
    return p->controlByte == 0 ? int32_t(p->kickPower) : actCpuShotPower(person);
}

// The turning-shot power, more from a fast run.
int32_t drivePower(const PersonRecord* p) { return (p->kickRunSpeed >= fastRun(p) ? 288 : 272) + mtRandom(8); }

// The foot the dribble button plays with: the preferred one when the command
// runs along the facing, else the side the command lies on.
uint8_t dribbleFoot(int person) {
    // Within 14/256 of a turn, just under 20 degrees, the side of the command would flip on small
    // pad movements, so the preferred foot decides there.
    const PersonRecord* p = mtPersonAt(person);
    const uint32_t dir = plGetDir8(person);
    if (mtAngleDiffAbs(p->facing, dir) < 14) return uint8_t(preferredFoot(p));
    return uint8_t(mtAngleAhead(p->facing - dir, 0));
}

// Called once a strike or touch has been accepted, not before. Until then actionState must keep
// its old value, because the range and drive choices still test it for ACT_251_FORCED_SHOT.
void enterShot(PersonRecord* p, int stepValue) {
    p->actionState = ACT_4_SHOT;
    p->actionStep = uint16_t(stepValue);
}

// Starts an accepted strike: the motion at its start frame, its playback
// rate so the event falls on the meet, the touch, the turn and the state.
void playStrike(int person, int motion, int start, int foot, uint32_t dir, int n, int blend, int stepValue,
                int32_t face = -1, bool chipCap = true) {
    // The caller sets strikeSpeed before this call, since the chip cap at the end works on that
    // value: a chip at 240 leaves with 224. Without a motion object the playback part is skipped,
    // but the touch, the turn and the state are still set.
    PersonRecord* p = mtPersonAt(person);
    taiApplyTurnJump(person);
    if (p->motion) {
        sysMotionBlendTo(p->motion, motion, float(start), blend);
        p->motion->mirror = uint8_t(foot);
        p->motion->speed = actFramesToEventPer(person, float(n));
    }
    // A face of 0 or more snaps the facing at once. With the default -1 he keeps his facing, and
    // turnRate spreads the turn toward dir over the n frames before contact.
    if (face >= 0) p->facing = uint16_t(face);
    plBallTouch(person, dir, 0, n, 0);
    p->wantDir = uint16_t(dir);
    p->turnRate = uint16_t(actTurnPerStep(person, dir, n));
    enterShot(p, stepValue);
    if (chipCap && (p->kickBytes[KICK_FLAGS] & FLAG_CHIP) && p->strikeSpeed > kChipPowerCap)
        p->strikeSpeed = kChipPowerCap;
}

// Motion 0 means nothing was chosen, which is how wideTurnShot knows whether it has a strike to
// retry. The aim is a 16-bit angle in a wider field, so sums may run past the circle before they
// are stored.
struct Choice {
    int motion = 0, foot = 0;
    uint32_t aim = 0;
};

int tryStrike(int person, const Choice& c, int start, int n, int32_t carry, float s) {
    return taiTryStrikeAtFrame(person, c.motion, c.foot, start, n, c.aim, carry, s, 0);
}

// The volley tests at the last start frame: state 4 step 36 when one starts.
int tryVolleys(int person, int foot, uint32_t m, uint32_t d, int32_t carry) {
    // The carry touch is asked only when the dribble touch refuses. Both may start a motion, so
    // the short circuit keeps the second from running over the first.
    if (taiChooseDribbleTouch(person, foot, m, d, carry) || taiChooseCarryTouch(person, foot, m, d, 0)) {
        enterShot(mtPersonAt(person), 36);
        return 1;
    }
    return 0;
}

int tryFirstTouch(int person, uint32_t m, uint32_t d, int foot, int32_t carry, uint32_t reach2) {
    // Any result but 1 counts as a refusal here. actTryLowShot needs to tell a 2 apart, so it
    // makes this call itself.
    if (taiTryFirstTouch(person, m, d, foot, carry, reach2) == 1) {
        enterShot(mtPersonAt(person), 22);
        return 1;
    }
    return 0;
}

// The wide turning kick of a chip request: step 29, or 22 for its first touch.
int turnPass(int person, uint32_t m, uint32_t d, uint32_t t, int foot, int32_t carry, uint32_t reach2) {
    // ContactDir is shared state and gets the aim before the motion is picked. The casts wrap m
    // and d to 16 bits. A result other than 1 or 2 leaves the action state as it was, and the
    // caller sees 0.
    ContactDir = uint16_t(d);
    const int r = plTurnPassMotion(person, uint16_t(m), uint16_t(d), uint16_t(t), uint8_t(foot), carry, int32_t(reach2));
    if (r == 1) enterShot(mtPersonAt(person), 29);
    else if (r == 2) enterShot(mtPersonAt(person), 22);
    return r == 1 || r == 2;
}

// Turns of 0x3000 and more: volleys, first touches and the hooked or
// outside-foot strikes.
int wideTurnShot(int person, uint32_t d, uint32_t m, uint32_t t, int32_t carry, uint32_t reach2, float s) {
    PersonRecord* p = mtPersonAt(person);
    const int f = mtAngleAhead(m - d, 0), pf = preferredFoot(p);
    if (taiChooseDribbleTouch(person, f, m, d, carry)) {
        enterShot(p, 36);
        return 1;
    }
    if (p->kickAlter == 1) return turnPass(person, m, d, t, f, carry, reach2);
    if (t <= 0x3400 && tryFirstTouch(person, m, d, f, carry, reach2)) return 1;
    // A ball he holds, or one moving within 22.5 degrees of his facing, is tried from start frame
    // 0 alone. Otherwise the loop tries 10, 8, 6, 4, 2 and 0.
    const int first = (BallHolder == p->index || within(p->facing, mtBall->dir, 16)) ? 0 : 10;
    const int32_t T = int32_t(t);
    for (int start = first; start >= 0; start -= 2) {
        // Contact is at motion frame 16, so start 10 leaves 6 motion frames to play and start 0
        // leaves all 16. motFramesAtSpeed turns that remainder into game frames at his rate s, and
        // the ball is looked up at that moment.
        const int n = motFramesAtSpeed(float(16 - start), s);
        Choice c;
        Choice retry;  // 262 falls back to the ordinary low strike
        int32_t strikePower = 0;
        if (heightAt(n) <= float(heightFor(p, 96))) {
            // The outside-foot strike 691 needs the preferred foot to be on the wrong side, a
            // range under 5120 and both ability tests. It then plays with 1 - f, which is the
            // preferred foot, yet turns the aim to the same side as the other low strikes do.
            const bool outside = f != pf && reach2 < kFarReach2 && rescaled(p, 6, 0, 40) >= 85 && bits(p, 7, 16, 3) <= 2;
            if (outside) {
                c = {691, 1 - f, turnAway(m, 1 - f, T)};
            } else {
                if (p->kickBytes[KICK_FLAGS] & (FLAG_CHIP | FLAG_CUT)) c = {208, f, m};
                else c = {248, f, turnToward(m, f, scaled(motTurnRateForDegrees(248, 16, 135), T, 16384))};
                // If the ball's place at contact lies more than 31/256 of a turn off the present
                // line to it, and the ball is on the other side from foot f, this start is
                // dropped, as the foot would meet it from the wrong side.
                const int n2 = step(n);
                const uint32_t toPoint = mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[n2], mtBall->predZ[n2]);
                if (!within(p->angleToBall, toPoint, 31) && mtAngleAhead(m - p->angleToBall, 0) != f) continue;
            }
            if (taiCheckStrikeReach(person, c.motion, start, c.aim, c.foot, n, s)) {
                strikePower = 232 + mtRandom(16);
            } else {
                retry = c;
                c = {262, f, turnToward(m, f, scaled(motTurnRateForFrames(20, 16, 90), T, 16384))};
                strikePower = 216 + mtRandom(16);
            }
        } else {
            const float h = heightAt(n);
            const bool volleySkill = bits(p, 11, 14, 7) >= 90 && bits(p, 15, 14, 7) >= 90;
            // From under 3072, or for a chip, a high ball is hit with 223 and a fixed turn of
            // 4186, about 23 degrees. From farther out 252 scales its turn with T and hits harder.
            if (reach2 < kNearKeeper2 || (p->kickBytes[KICK_FLAGS] & FLAG_CHIP)) {
                c = {223, f, turnToward(m, f, 4186)};
                strikePower = 220 + mtRandom(8);
            } else {
                c = {252, f, turnToward(m, f, scaled(motTurnRateToEvent(252, 90), T, 16384))};
                strikePower = 248 + mtRandom(16);
            }
            if (volleySkill && motPickOfTwoByHeight(person, h, c.motion, 585) == 585) {
                c = {585, f, turnToward(m, f, scaled(motTurnRateForDegrees(585, 16, 90), T, 16384))};
                strikePower = 176 + mtRandom(8);
            }
            // The preferred high strike doesn't reach, so a weaker one takes its place, with 168
            // as its base power instead of 176, 220 or 248.
            if (!taiCheckStrikeReach(person, c.motion, start, c.aim, c.foot, n, s)) {
                const int k = volleySkill ? motPickOfTwoByHeight(person, h, 234, 585) : 234;
                c = {k, f, turnToward(m, f, scaled(motTurnRateForDegrees(k, 16, 90), T, 16384))};
                strikePower = 168 + mtRandom(8);
                // 2359296 is 1536 squared. Strike 234 from starts 4, 2 and 0 is kept for close
                // range; from farther out starts 4 and 2 are passed over, and start 0 leaves the
                // answer to the volley tests.
                if (k == 234 && start < 6 && plMinOppGoalOrKeeperDist2(person) >= 2359296u) {
                    if (start == 0) return tryVolleys(person, f, m, d, carry);
                    continue;
                }
            }
        }
        int ok = tryStrike(person, c, start, n, carry, s);
        // The retry uses the aim and foot saved before 262 was chosen. Its power stays at the 262
        // level unless the motion is 248 or 691, which set their own just below.
        if (!ok && c.motion == 262 && retry.motion) {
            c = retry;
            ok = tryStrike(person, c, start, n, carry, s);
        }
        if (ok) {
            p->strikeSpeed = strikePower;
            int stepValue = 20;
            float begin = float(start);
            if (c.motion == 221 || c.motion == 257) {
                begin += 2.0f;
                stepValue = 24;
            } else if (c.motion == 248) {
                p->strikeSpeed = 240 + mtRandom(16);
                stepValue = 17;
            } else if (c.motion == 691) {
                p->strikeSpeed = 216 + mtRandom(16);
                stepValue = 17;
            }
            // Passing m as the face turns him to the run direction at once, while the strike
            // itself is still aimed at c.aim.
            playStrike(person, c.motion, int(begin), c.foot, c.aim, n, 6, stepValue, int32_t(m & 0xFFFFu));
            return 1;
        }
        // Start 0 is the last chance, so the volleys are tried here once the strike has failed; at
        // earlier starts the loop simply goes on.
        if (start == 0 && tryVolleys(person, f, m, d, carry)) return 1;
        if ((c.motion == 221 || c.motion == 257) && taiChooseAngledKickB(person, d, m, 0, carry, reach2, 0)) {
            enterShot(p, 24);
            return 1;
        }
    }
    return 0;
}

// Turns up to 0x3000 without a chip request.
int driveShot(int person, int f, int pref, uint32_t d, uint32_t m, uint32_t t, int32_t carry, uint32_t reach2, float s) {
    PersonRecord* p = mtPersonAt(person);
    const int pf = preferredFoot(p);
    const int32_t T = int32_t(t);
    const uint8_t flags = p->kickBytes[KICK_FLAGS];
    // One of these is enough to rule out the drives: a range under 3072, a ball more than 79/256
    // of a turn (about 111 degrees) off the run direction, a chip or cut request, or the team AI's
    // preference. The chip is tried first, and the low shot's answer is then final.
    if (reach2 < kNearKeeper2 || p->stateAux > 79 || (flags & (FLAG_CHIP | FLAG_CUT)) || taiPreferLowShot(person)) {
        if (actTryChipShot(mtAngleAhead(p->angleToBall - d, 0), t, mtAngleApproach(p->facing, m, 6144), carry, person)) return 1;
        return actTryLowShot(person, f, d, m, t, pref, carry, reach2, s);
    }
    const uint32_t longAim = mtAngleApproach(d, m, 3072);
    // Power and state are set only on a result of 1. Callers must test for both 1 and -1, because
    // any other value means the kick was refused and the choice goes on.
    auto longPass = [&]() {
        const int r = taiChooseOneTouchKick(person, longAim, f, carry);
        if (r == 1) {
            p->strikeSpeed = 240 + mtRandom(8);
            enterShot(p, 17);
        }
        return r;
    };
    // The full drive needs a settled run: the preferred foot, a range of 5120 or more, movement
    // within 45 degrees of the facing, a turn of at most 22.5 degrees, and pace. At tiredness 50
    // the pace needed is 3752.
    if (p->actionState != ACT_251_FORCED_SHOT && f == pf && reach2 >= kFarReach2 && within(p->facing, p->moveDir, 32) &&
        p->runSpeed >= 4352 - 12 * p->tiredness && t <= 0x1000 && within(m, p->facing, 16)) {
        const int r = longPass();
        if (r == 1) return 1;
        if (r == -1) return 0;  // 255 as a byte: give the shot up
        const Choice drive{239, f, mtAngleApproach(d, m, 2048)};
        const int n = motFramesAtSpeed(24.0f, s);
        if (tryStrike(person, drive, 0, n, carry, s)) {
            // Shot power widens the random share: at 99 the range passed to mtRandom is 16, at 49
            // it is 11. The base rises from 272 to 288 for a run of 5888 less 12 per point of
            // tiredness.
            p->strikeSpeed = (p->kickRunSpeed >= 5888 - 12 * p->tiredness ? 288 : 272) + mtRandom(16 - (99 - power(p)) / 10);
            // The reach was tested with 239. With a gauge of 56 or less 587 is shown instead, but
            // it keeps the frame count and the aim found for 239.
            const int motion = gauge(person) > 56 ? 239 : 587;
            playStrike(person, motion, 0, f, drive.aim, n, 8, 16);
            return 1;
        }
        if (actTryDirectVolley(person, f, d, m, t, carry, pref)) return 1;
        // Once the drive and the direct volley have both failed, a low ball, or one moving within
        // 45 degrees of the line to it, ends the attempt. Only a higher ball crossing that line
        // goes on to the choices below.
        if (heightAt(n) < float(heightFor(p, 96)) || within(p->angleToBall, mtBall->dir, 32)) return 0;
    }
    {
        const int r = longPass();
        if (r == 1) return 1;
        if (r == -1) return 0;  // 255 as a byte: give the shot up
    }
    // Keeps the frame count of the last start tried, so that the height test after the loops looks
    // at the ball where start 0 would have met it.
    int lastN = 0;
    if (t > 0x1000) {
        const int s1 = mtAngleAhead(m - d, 0), s2 = mtAngleAhead(m - p->angleToBall, 0);
        for (int start = 4; start >= 0; start--) {
            const int n = motFramesAtSpeed(float(16 - start), s);
            lastN = n;
            p->kickBytes[KICK_FLAGS] &= uint8_t(~FLAG_MIRROR);
            // Once cleared, pref stays cleared for the remaining starts and for the direct volley
            // at start 0. This happens when the run lies to the same side of both the aim and the
            // ball, and the ball is at least 23/256 of a turn off the run.
            if (s1 == s2 && !within(m, p->angleToBall, 23)) pref = 0;
            Choice c;
            if (pref && pf != s1 && t <= 0x1A00) {
                if (t <= 0xA00 && mtChance(int16_t(accuracy(p) - 50))) {
                    c = {238, pf, longAim};
                    p->kickBytes[KICK_FLAGS] |= FLAG_MIRROR;
                } else {
                    c = {245, pf, turnToward(m, pf, motTurnRateToEvent(245, 18))};
                }
            } else if ((s1 == s2 || f != s1) && !pref) {
                if (t <= 0xA00 && mtChance(int16_t(accuracy(p) - 40))) {
                    c = {238, f, longAim};
                    p->kickBytes[KICK_FLAGS] |= FLAG_MIRROR;
                } else {
                    c = {245, f, mtAngleApproach(d, p->facing, 4004)};
                }
            } else if (p->kickAlter == 0 && gauge(person) < 56) {
                // The 45 degree rate is scaled by T over an eighth of a circle: T 0x2000 uses all
                // of it and T 0x1400 five eighths. The stronger 247 below uses the whole rate
                // whatever the turn.
                c = {241, s1, mtAngleApproach(d, m, uint32_t(scaled(motTurnRateToEvent(241, 45), T, 8192)))};
            } else {
                c = {247, s1, mtAngleApproach(d, m, uint32_t(motTurnRateToEvent(247, 45)))};
            }
            if (tryStrike(person, c, start, n, carry, s)) {
                p->strikeSpeed = drivePower(p);
                int stepValue = 17;
                if (c.motion == 202 || c.motion == 247) stepValue = 35;
                else if (c.motion == 241) stepValue = 34;
                else if (c.motion == 245) {
                    stepValue = 37;
                    p->strikeSpeed -= 4;
                }
                playStrike(person, c.motion, start, c.foot, c.aim, n, 6, stepValue);
                actMaybeMirrorKick(person);
                return 1;
            }
            // The fallbacks wait for start 0, so that a proper strike from a shorter start is
            // preferred. Their order matters, since the first one accepted sets the state and ends
            // the choice.
            if (start == 0) {
                if (actTryChipShot(mtAngleAhead(p->angleToBall - d, 0), t, mtAngleApproach(p->facing, m, 6144), carry, person))
                    return 1;
                if (actTryDirectVolley(person, f, d, m, t, carry, pref)) return 1;
                if (tryVolleys(person, f, m, d, carry)) return 1;
                if (tryFirstTouch(person, m, d, f, carry, reach2)) return 1;
            }
        }
    } else {
        for (int start = 4; start >= 0; start -= 2) {
            const int n = motFramesAtSpeed(float(16 - start), s);
            lastN = n;
            Choice c;
            if (pref && f != pf) c = {245, pf, turnToward(m, pf, motTurnRateToEvent(245, 18))};
            else c = {(gauge(person) > 55 || p->kickAlter) ? 238 : 240, f, longAim};
            int ok = tryStrike(person, c, start, n, carry, s);
            if (!ok && start == 0) {
                if (tryFirstTouch(person, m, d, f, carry, reach2)) return 1;
                if (actTryDirectVolley(person, f, d, m, t, carry, pref)) return 1;
                if (tryVolleys(person, f, m, d, carry)) return 1;
            }
            // A refused 240 gets no second try. For the others 249 is tried with the same aim and
            // foot if the opponent listed first is within 512; 255 in the list means there is
            // none, so it is tested before the index is used.
            if (!ok && (c.motion == 238 || c.motion == 245 || c.motion == 247)) {
                const uint8_t opp = taiSideActivePair[1 - p->side][0];
                if (opp != 255 && p->distTo[opp % MT_PERSONS] < 512u * 512u) {
                    c.motion = 249;  // the quick stab under pressure
                    ok = tryStrike(person, c, start, n, carry, s);
                }
            }
            if (!ok) continue;
            p->strikeSpeed = drivePower(p);
            int stepValue = 17;
            if (c.motion == 240) {
                stepValue = 34;
            } else if (c.motion == 245) {
                stepValue = 37;
                p->strikeSpeed = 248 + mtRandom(8);
                c.foot = pf;
            } else if (c.motion == 249) {
                p->strikeSpeed = 224 + mtRandom(8);
            }
            playStrike(person, c.motion, start, c.foot, c.aim, n, 6, stepValue);
            if (c.motion != 249) actMaybeMirrorKick(person);
            return 1;
        }
    }
    const float h = heightAt(lastN);
    const bool high = h > float(heightFor(p, 48));
    // A ball above height 48 must also move faster than 12287, while a lower one needs the player
    // at topRun pace, 5800 at tiredness 50. Beyond 6144 no low shot is tried.
    if ((p->runSpeed >= topRun(p) || high) && (mtBall->speed > 12287 || !high) && reach2 <= kLowShotReach2)
        return actTryLowShot(person, f, d, m, t, pref, carry, reach2, s);
    return 0;
}

}  // namespace

// Reads the kicking foot from the strike's motion, so it runs once the motion is set.
void actMaybeMirrorKick(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int pf = preferredFoot(p);
    if (!p->motion || p->motion->mirror != pf) return;
    // The preferred foot is the outside one: foot 1 of side 0 (and foot 0 of
    // side 1) on the left half of the pitch, the others on the right.
    const bool leftHalf = p->pos[2] <= 0.0f, rightHalf = p->pos[2] >= 0.0f;
    const bool outside = ((p->side == 0 && pf == 1) || (p->side == 1 && pf == 0)) ? leftHalf : rightHalf;
    if (!outside) return;
    const int32_t sh = accuracy(p), sp = power(p);
    // With power 70 and accuracy 80 the mean is 75, giving a chance of 35, or 65 when the
    // parameter bit is set. Body contact halves it, so 35 becomes 17.
    int32_t mc = (sp + sh) / 2 - ((param(p, 5) & (1u << 30)) ? 10 : 40);
    if (p->contactFlag) mc /= 2;
    // The product is zero or negative when strikeDir and the ball's side of the pitch have
    // opposite signs or one of them is zero. The 64-bit factors keep it from overflowing and
    // losing its sign.
    if (mtChance(int16_t(mc)) && int64_t(p->strikeDir) * int64_t(mtBall->pos[2]) <= 0)
        p->kickBytes[KICK_FLAGS] |= FLAG_MIRROR;
}

// The arguments run in another order than in the other tries: foot comes first and person last.
// Both are plain ints, so a swapped call still compiles.
int actTryChipShot(int foot, uint32_t turn, uint32_t aim, int32_t carry, int person) {
    PersonRecord* p = mtPersonAt(person);
    if (actSlowOrStopped(person)) return 0;
    // With a turn of 3072 or more, a ball lying ahead of him and moving on along that same line,
    // both within 45 degrees, is not chipped.
    if (turn >= 3072 && within(p->facing, p->angleToBall, 32) && within(p->angleToBall, mtBall->dir, 32)) return 0;
    const float s = actRunFrameStep(person);
    // Each pair is a start frame and the motion frames left until contact. They add up to 10, the
    // contact frame of 204, so a changed start needs its partner changed too.
    static const int kStarts[3][2] = {{4, 6}, {2, 8}, {0, 10}};
    for (const auto& w : kStarts) {
        const int n = motFramesAtSpeed(float(w[1]), s);
        const int i = step(n);
        const uint32_t toPoint = mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[i], mtBall->predZ[i]);
        // A ball almost straight ahead, within 22.5 degrees now and about 8 degrees at contact, is
        // skipped for this start; the next start has a later contact point and may still pass.
        if (within(p->facing, toPoint, 6) && within(p->facing, p->angleToBall, 16)) continue;
        if (!taiTryStrikeAtFrame(person, 204, foot, w[0], n, aim, carry, s, 0)) continue;
        if (p->motion) {
            sysMotionBlendTo(p->motion, 204, float(w[0]), 6);
            p->motion->speed = actFramesToEventPer(person, float(n));
            p->motion->mirror = uint8_t(foot);
        }
        p->strikeSpeed = 240 + mtRandom(8);
        p->moveDir = ContactDir;
        p->motionSpeed = ContactSpeed;
        actApplyMotionMovement(person);
        p->touchMode = 0;
        p->turnRate = uint16_t(actTurnPerStep(person, aim, n));
        p->wantDir = uint16_t(aim);
        enterShot(p, 18);
        return 1;
    }
    return 0;
}

int actTryLowShot(int person, int f, uint32_t d, uint32_t m, uint32_t t, int pref, int32_t carry, uint32_t reach2,
                  float s) {
    PersonRecord* p = mtPersonAt(person);
    const int pf = preferredFoot(p);
    // The limit for the strikes marked capped below: at tiredness 50 it is 4776, so a carry speed
    // of 5000 is cut to 4776 and one of 4000 stays.
    const int32_t capSpeed = (448 - p->tiredness) * 12;
    for (int start = 6; start >= 0; start--) {
        // At the last start the touches come before the strike, the reverse of driveShot, where
        // they follow a failed one.
        if (start == 0) {
            if (taiChooseDribbleTouch(person, f, m, d, carry) || taiChooseCarryTouch(person, f, m, d, 0)) {
                enterShot(p, 36);
                return 1;
            }
            const int r = taiTryFirstTouch(person, m, d, f, carry, reach2);
            if (r == 1) {
                enterShot(p, 22);
                return 1;
            }
            // A result of 2 starts nothing. With the ball moving within 22.5 degrees of the line
            // to it, the whole shot is given up; otherwise the strike at start 0 is still tried.
            if (r == 2 && within(p->angleToBall, mtBall->dir, 16)) return 0;
        }
        const int n = motFramesAtSpeed(float(10 - start), s);
        // Foot f and aim m are the defaults, so the branches below that set just c.motion keep
        // both. Contact is at motion frame 10: start 6 leaves 4 frames.
        Choice c{0, f, m};
        bool capped = false;
        const bool sameSide = mtAngleAhead(m - d, 0) == f;
        if (heightAt(n) > float(heightFor(p, 96))) {
            if (!taiCheckStrikeReach(person, 220, start, m, f, n, s)) c = {231, f, mtAngleApproach(d, m, 2048)};
            else if (t >= 3072 && !sameSide) c = {215, f, mtAngleApproach(d, m, 2048)};
            else c.motion = t < 4608 ? 220 : 222;
        } else if (t > 4608 && sameSide) {
            // Motion 207 serves as the reach test for this whole group, whichever of 213, 207 or
            // 217 is then chosen. If it doesn't reach, 227 or 225 is used and the run speed is
            // capped. The group below does the same with 219.
            if (taiCheckStrikeReach(person, 207, start, m, f, n, s)) {
                if (pref && f != pf && t < 6144) c = {213, pf, turnToward(m, pf, motTurnRateToEvent(213, 75))};
                else if (p->kickBytes[KICK_FLAGS] & FLAG_CHIP) c = {207, f, turnAway(m, f, motTurnRateToEvent(207, 30))};
                else c.motion = 217;
            } else {
                if (pref && f != pf && t < 6144) c = {227, pf, m};
                else c = {225, f, turnToward(m, f, motTurnRateToEvent(225, 10))};
                capped = true;
            }
        } else {
            if (taiCheckStrikeReach(person, 219, start, m, f, n, s)) {
                if (pref && f != pf) c = {213, pf, turnToward(m, pf, motTurnRateToEvent(213, 75))};
                else if (t > 2048 && f != mtAngleAhead(p->facing - d, 0)) c = {213, f, turnToward(m, f, motTurnRateToEvent(213, 75))};
                else c.motion = (p->kickBytes[KICK_FLAGS] & FLAG_CHIP) ? 206 : 216;
            } else {
                c = (pref && f != pf) ? Choice{227, pf, m} : Choice{228, f, m};
                capped = true;
            }
        }
        const int32_t speed = capped && carry > capSpeed ? capSpeed : carry;
        int ok = tryStrike(person, c, start, n, speed, s);
        // 219 is the second try for 216, with the same aim and foot. From here on c.motion is 219,
        // which the step choice and the range test below both rely on.
        if (!ok && c.motion == 216) {
            c.motion = 219;
            ok = tryStrike(person, c, start, n, speed, s);
        }
        if (ok) {
            int stepValue = 18;
            switch (c.motion) {
            case 206: case 207: case 213: case 216: case 217: case 219: stepValue = 19; break;
            case 220: case 222: stepValue = 25; break;
            default: break;
            }
            // strikeSpeed isn't set in this function, so the chip cap is switched off and the
            // stored value stays as it is.
            playStrike(person, c.motion, start, c.foot, c.aim, n, 4, stepValue, -1, false);
            if (stepValue != 25) actMaybeMirrorKick(person);
            return 1;
        }
        // This matters at start 0, where the direct volley is the last resort. From 2560 or nearer
        // it is reached only after 219 has failed; from farther out any failed strike leads to it,
        // provided the ball will be above height 64.
        if (c.motion != 216 && c.motion != 219 && reach2 <= kTightReach2) continue;
        if (start == 0 && heightAt(taiFramesToSteps(16)) > float(heightFor(p, 64)) &&
            actTryDirectVolley(person, f, d, m, t, carry, pref))
            return 1;
    }
    return 0;
}

int actTryDirectVolley(int person, int f, uint32_t d, uint32_t m, uint32_t t, int32_t carry, int pref) {
    PersonRecord* p = mtPersonAt(person);
    const uint32_t g = p->oppGoalDist2;
    const float s = actRunFrameStep(person);
    const int side = mtAngleAhead(m - d, 0), pf = preferredFoot(p);
    // 50176 is 224 squared. A ball contested at the time of contact rules out the volley before
    // any start is tried.
    if (taiCheckBallContested(person, motFramesAtSpeed(12.0f, s), 50176)) return 0;
    uint32_t t2 = t;
    static const int kStarts[3][2] = {{4, 12}, {2, 14}, {0, 16}};
    for (const auto& w : kStarts) {
        const int start = w[0];
        const int n = motFramesAtSpeed(float(w[1]), s);
        const uint32_t between = mtAngleDiff(m, d);
        // t2 becomes the larger of the caller's turn and the one measured here, so a caller can't
        // make the turn look smaller than it is. Past 6144, or 33.75 degrees, neither 250 nor the
        // preferred-foot 246 is offered.
        if (between > t2) t2 = between;
        const bool big = t2 > 6144;
        Choice c;
        if (pref && pf != side && t2 >= 2048 && !big) {
            c = {246, pf, m};
        } else if (t2 <= 4096 || (!big && f == side)) {
            c = {250, f, m};
        } else {
            const int s2 = mtAngleAhead(p->facing - d, 0);
            if (!pref && f != s2) c = {246, f, m};
            else c = {251, s2, mtAngleApproach(d, m, uint32_t(motTurnRateForDegrees(251, 16, 45)))};
        }
        const int i = step(n);
        mtMotionStepSpeed(p, c.motion, 0);
        // The limits are squared: the goal more than 4608 away and the nearest opponent at least
        // 512 from the ball's predicted place. The ball must also be his or moving the way he
        // faces.
        const bool open = g > 21233664u && plOppNearestDistSqTo(person, mtBall->predX[i], mtBall->predZ[i]) >= 262144u &&
                          (within(p->facing, mtBall->dir, 16) || BallHolder == p->index) &&
                          mtBall->predY[i] > BodyPoint[1] + 4.0f;
        if (open) continue;  // a free ball below the foot: better taken down than volleyed
        int ok = tryStrike(person, c, start, n, carry, s);
        // For turns up to 22.5 degrees 258 is a second try at the same start. It takes the foot on
        // the ball's side of his facing and aims from his facing instead of m.
        if (!ok && t2 <= 4096) {
            c = {258, mtAngleAhead(p->angleToBall - p->facing, 0), mtAngleApproach(d, p->facing, 2048)};
            ok = tryStrike(person, c, start, n, carry, s);
        }
        if (!ok) continue;
        taiApplyTurnJump(person);
        if (p->motion) {
            sysMotionBlendTo(p->motion, c.motion, float(start), 8);
            p->motion->speed = actFramesToEventPer(person, float(n));
            p->motion->mirror = uint8_t(c.foot);
        }
        const int32_t extra = mtRandom(16 - (99 - power(p)) / 10);
        p->strikeSpeed = (p->kickRunSpeed < p->topSpeed - 512 ? 264 : 272) + extra;
        p->strikeFrame = uint8_t(n);
        plBallTouch(person, c.aim, 0, n, 0);
        p->turnRate = uint16_t(actTurnPerStep(person, c.aim, n));
        p->wantDir = uint16_t(c.aim);
        enterShot(p, 33);
        return 1;
    }
    return 0;
}

// Sets up the range, the aim d, the run direction m and the turn t between them, then hands over
// by t: past 0x7000 and 0x4400 to the angled kicks and wide strikes, below 0x3000 to the drives or
// a chip request's passes. Returns 1 with a new state and step set, 0 when no motion fits.
int actChooseShotMotion(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (p->kickAlter == 3) {
        p->kickMode = 1;
        p->moveDelay = 0;
        p->stateAux = dribbleFoot(person);
        p->resumeState = MT_RESUME_NONE;
        p->actionState = ACT_64_DRIBBLE_MOVE;
        p->actionStep = 0;
        return 1;
    }
    const int keeper = oppKeeper(p);
    const uint32_t k2 = p->distTo[mtPerson(uint32_t(keeper))->index];
    uint32_t reach2 = k2;
    // The range is normally the distance to the keeper. The goal's distance replaces it when the
    // goal is nearer, or when a player with technique under 70 has the keeper more than 2048 away.
    if (p->oppGoalDist2 < k2 || (technique(p) < 70 && k2 > 2048u * 2048u)) reach2 = p->oppGoalDist2;
    if (p->controlByte == 0 && (p->kickAlter == 1 || p->kickAlter == 2)) {
        // The pad's charge sets the range of a chip in steps of 8: a charge of 63 gives 7 x 816 =
        // 5712, and 64 gives 6528. A charge under 8 gives 0.
        const uint32_t r = uint32_t(p->kickPower >> 3) * 816u;
        reach2 = r * r;
    }
    if (p->actionState == ACT_251_FORCED_SHOT) reach2 = kRushReach2;
    const uint32_t d = actChooseShotAim(person);
    const uint32_t m = mtAngleApproach(actChooseRunDir(person, d, 10), p->facing, 6144);
    // Kept in 256ths of a turn, at most 128, so it fits the byte. The foot choice below and
    // driveShot both read it back, so it must be set before them.
    p->stateAux = uint8_t(mtAngleDiffAbs(m, p->angleToBall));
    // The 16-bit cast takes the short way round the circle: m 0x0100 and d 0xFF00 give 512, not a
    // nearly full turn. The sign is kept in stateWordC, while t holds the size, at most 0x8000.
    const int32_t signedTurn = int16_t(uint16_t(m - d));
    p->stateWordC = uint32_t(signedTurn);
    const uint32_t t = uint32_t(signedTurn < 0 ? -signedTurn : signedTurn);
    const int32_t carry = plCarrySpeed(person);
    p->lookDir = p->angleToBall;
    if (p->kickAlter == 1 || p->kickAlter == 2) p->kickBytes[KICK_FLAGS] |= FLAG_CHIP;
    const float s = actRunFrameStep(person);
    if (t >= 0x7000) {
        if (!(p->kickBytes[KICK_FLAGS] & (FLAG_CHIP | FLAG_CUT))) {
            if (taiChooseVolleyKick(person, d, m, carry)) {
                enterShot(p, 27);
                return 1;
            }
        } else if (taiChooseAngledKick(person, d, m, mtAngleAhead(m - d, 0), carry, reach2, 0)) {
            enterShot(p, 24);
            return 1;
        }
        return 0;
    }
    if (t >= 0x4400) {
        if (taiChooseAngledKickB(person, d, m, 0, carry, reach2, 0)) {
            enterShot(p, 24);
            return 1;
        }
        const int32_t sh = accuracy(p);
        // With accuracy 70 the first chance is 50. From 0x5C00 up that alone gives the shot up;
        // below it a second chance of 30 must also come in, so the less extreme turns are refused
        // less often.
        if (mtChance(int16_t(sh - 20)) && (t >= 0x5C00 || mtChance(int16_t(sh - 40)))) return 0;
        const uint8_t opp = taiSideActivePair[1 - p->side][0];
        const bool oppFar = opp == 255 || p->distTo[opp % MT_PERSONS] > 512u * 512u;
        // A low ball he holds himself, with the first listed opponent more than 512 away or
        // absent, isn't worth so wide a turn, and the shot is refused.
        if (heightAt(FrameStepTable[18]) < float(heightFor(p, 64)) && oppFar && BallHolder == p->index) return 0;
        return wideTurnShot(person, d, m, t, carry, reach2, s);
    }
    // The kicking foot, and whether the preferred foot may still be brought round.
    const uint32_t q = mtAngleDiffAbs(p->facing, p->angleToBall) > p->stateAux ? mtAngleDiffAbs(p->facing, p->angleToBall)
                                                                                : p->stateAux;
    const bool faster = p->runSpeed > mtBall->speed;
    int f, pref;
    // q is the worse of two angles, the ball against his facing and against his run. The preferred
    // foot may be brought round below 72/256 of a turn, about 101 degrees, but from 24 up only if
    // he isn't faster than the ball. Otherwise the foot on the ball's side is used.
    if (q < 72 && (q < 24 || !faster) && (BallHolder || q < 40 || !within(p->facing, mtBall->dir, 56))) {
        pref = 1;
        if (t <= 0xA00) f = preferredFoot(p);
        else f = within(d, mtBall->dir, 48) ? mtAngleAhead(p->facing - d, 0) : mtAngleAhead(m - d, 0);
    } else {
        pref = 0;
        f = mtAngleAhead(p->angleToBall - p->facing, 0);
    }
    if (t < 0x3000) {
        if (p->kickAlter != 1) return driveShot(person, f, pref, d, m, t, carry, reach2, s);
        if (t < 0x1400) {
            if (tryVolleys(person, f, m, d, carry)) return 1;
            const bool padFull = p->controlByte == 0 && p->kickPower > 63;
            // Beyond 5120 the mid pass has the last word, and its refusal ends the attempt. Nearer
            // in, a refused short pass still leaves the first touch.
            if (reach2 > kFarReach2 || padFull) {
                if (plMidPassMotion(person, uint16_t(m), uint16_t(d), uint8_t(f), carry)) {
                    enterShot(p, 30);
                    return 1;
                }
                return 0;
            }
            if (plShortPassMotion(person, uint16_t(d), uint8_t(f), carry)) {
                enterShot(p, 29);
                return 1;
            }
            return tryFirstTouch(person, m, d, f, carry, reach2);
        }
        return turnPass(person, m, d, t, f, carry, reach2);
    }
    return wideTurnShot(person, d, m, t, carry, reach2, s);
}
