// Run gait choice.
#include "match/control/motion/gait.h"

#include <algorithm>

#include "match/control/abilities.h"
#include "match/control/motion/speed.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "match/core/reads.h"

namespace {

// Stride cycles and the motions between them.
constexpr uint32_t kRun = 692, kRunLoose = 554, kSide = 182, kSideFast = 198;
constexpr uint32_t kJog = 51, kJogSlow = 52, kSideJog = 199, kSideJogSlow = 579;
constexpr uint32_t kBurstBrake = 18, kBurstBack = 24, kBrake = 50;
constexpr int64_t kNearBall2 = 173056;  // 416 squared

struct Gait {
    PersonRecord* p;
    MotionCtrl* c;
    int32_t tired;
    // Each speed threshold falls by 12 per point of tiredness: at tiredness 50 the limit 5376
    // becomes 4776.
    int32_t t(int32_t x) const { return x - 12 * tired; }
    bool overSpeed() const { return p->runSpeed > t(6912); }
    // Only a switch that left a blend running is held; plChooseRunGait then keeps the cycle until
    // the timer is out, so two blends don't chase each other.
    void hold() const {
        if (c->blendFrames) p->holdTimer = mtSteps(8);
    }
    // The mirror changed in place with an 8-frame blend.
    void setMirror(uint8_t m) const {
        c->mirror = m;
        sysMotionBlendFromPose(c, 8);
    }
};

bool sideCycle(uint32_t w) { return w == kSide || w == kSideFast; }
bool keepsOwnMirror(uint32_t m) { return m == kSide || m == 190 || (m >= 194 && m <= 199) || m == kSideJogSlow; }

bool ballNear(const PersonRecord* p) {
    if (p->distSqToBall < kNearBall2) return true;
    for (int entry : {10, 20}) {
        // The clamp keeps the index inside the prediction arrays whatever mtSteps answers.
        const int s = std::min<int>(mtSteps(entry), BALL_PREDICT_STEPS - 1);
        if (mtDistSqInt(p->pos[0], p->pos[2], mtBall->predX[s], mtBall->predZ[s]) < kNearBall2) return true;
    }
    return false;
}

// The burst brake 18 from frame 0 with the foot toward the ball when it is near.
void burstBrake(const Gait& g) {
    if (ballNear(g.p)) {
        // The 16-bit cast wraps the difference: facing 0x1000 and ball angle 0xF000 give 0x2000,
        // at most 32768, so the mirror is 1.
        g.c->mirror = uint16_t(g.p->facing - g.p->angleToBall) <= 32768 ? 1 : 0;
    } else {
        const int pos = sysMotionGetPos(g.c);
        if (pos > 1000 && pos < 6000) g.c->mirror ^= 1;
    }
    sysMotionBlendToPose(g.c, kBurstBrake, 0.0f, 4);
    g.p->runSpeed = g.p->motionSpeed = g.p->runSpeed * 97 / 100;
}

uint32_t sprintAbility(const PersonRecord* p) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? mtAbilityBits(sq->ability, ABIL_B21) : 0;
}

}  // namespace

// Works in two stages. The switch on the playing motion first bends the wanted speed s, so that
// small changes don't flip the cycle, or runs a brake to its end and returns. The speed bands
// below t(4352), below t(5376) and above then pick the motion from the bent s, not from the
// caller's value.
void plChooseRunGait(int person, uint32_t w, uint32_t faceTo, int32_t s, uint8_t m) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return;
    const Gait g{p, p->motion, int32_t(p->tiredness)};
    MotionCtrl* c = g.c;
    const uint32_t cur = c->motionId;
    // A running hold only loops the current cycle; a person out of reach, or one in motion 0, is
    // chosen for again at once.
    if (!taiIsOutOfReach(person) && cur != 0 && p->holdTimer) {
        sysMotionKeepInLoop(c);
        return;
    }
    const uint32_t fA = mtAngleDiffAbs(p->facing, faceTo);
    uint32_t mB = mtAngleDiffAbs(faceTo, p->moveDir);
    const int32_t top = g.t(6400);

    switch (cur) {
    case kSide:
        sysMotionKeepInLoop(c);
        // Values just under the fast band are lifted over its edge: at tiredness 0 a wanted 5200
        // becomes 5392, above 5376, so the cycle stays. The next line does the same for any s
        // while the person still runs above 5376.
        if (g.t(5120) < s && s < g.t(5376)) s = g.t(5392);
        if (p->runSpeed > g.t(5376)) s = g.t(5392);
        break;
    case kSideFast:
        // 88 passes the test for more than 79 in the fast band, where 198 is then kept although
        // 182 is wanted.
        if (p->holdTimer || mB > 64) mB = 88;
        if (s < g.t(5376) && (p->holdTimer || s > g.t(5120))) s = g.t(5392);
        if (p->runSpeed > g.t(5376)) s = g.t(5392);
        break;
    case kRun:
        if (g.t(5120) < s && s < g.t(5376)) s = g.t(5504);
        if (p->runSpeed > g.t(5376)) s = g.t(5392);
        break;
    case kRunLoose: sysMotionKeepInLoop(c); break;
    case kSideJog:
    case kJog:
        // 72 fails the test for at most 16 in the medium band, so a change from there goes through
        // the side switch.
        if (cur == kSideJog && mB < 96) mB = 72;
        // The reverse bias: 5360 lies just under the fast band, so at tiredness 0 a jog leaves it
        // only for a wanted 5632 or more, with a run speed of at least 5120 and no hold.
        if (s > g.t(5376) && (p->holdTimer || s < g.t(5632) || p->runSpeed < g.t(5120))) s = g.t(5360);
        break;
    case kJogSlow:
    case kSideJogSlow:
        // Snapping to 3072 keeps the slow ids, which the slow band picks for s up to 3072.
        if (s >= 3072 && s <= 3200) s = 3072;
        if (s > 3584 && p->runSpeed < 3584) s = 3072;
        break;
    case kBurstBrake:
        if (p->runSpeed > s)
            p->runSpeed = p->runSpeed * 97 / 100;
        else
            plApproachRunSpeed(person, std::min(s, top), g.tired + 32);
        if (sysMotionEnded(c)) sysMotionChainNext(c);
        return;
    case kBurstBack:
        // Back to the run at the same cycle position, once the count is past 14 and the speed is
        // down to s, or when the motion ends.
        if ((int16_t(c->playCount) > 14 && p->runSpeed <= s) || sysMotionEnded(c))
            sysMotionStartAtPos(c, kRun, sysMotionGetPos(c));
        if (p->runSpeed <= s)
            plApproachRunSpeed(person, std::min(s, top), g.tired - int32_t(plRescalePercent(sprintAbility(p), 50)) / 10 + 28);
        else
            p->runSpeed = p->runSpeed * 96 / 100;
        return;
    case kBrake:
        // The brake owns the person through frame 16, and longer while s stays at or below
        // t(4864). It sheds a tenth a call but aims no lower than t(4352). Later, a higher s falls
        // through to the bands.
        if (c->frame <= 16.0f || s <= g.t(4864)) {
            plApproachRunSpeed(person, std::max(p->runSpeed * 90 / 100, g.t(4352)), g.tired + 32);
            if (sysMotionEnded(c)) {
                p->holdTimer = mtSteps(8);
                sysMotionBlendToPose(c, kJog, 0.0f, 4);
            }
            return;
        }
        break;
    default: break;
    }

    // A body turned 123 or more from faceTo keeps its present mirror in these cycles, since a swap
    // there would show.
    uint8_t mm = (keepsOwnMirror(cur) && fA >= 123) ? c->mirror : m;

    if (s < g.t(4352)) {  // slow
        if (g.overSpeed()) {
            sysMotionStartAtPos(c, kBurstBack, sysMotionGetPos(c));
        } else if (sideCycle(w)) {
            // Same cycle, other foot: only the mirror is blended, and no hold is set.
            if (cur == kSide && c->mirror != mm) {
                g.setMirror(mm);
                return;
            }
            sysMotionSwitchSide(c, s <= 3072 ? kSideJogSlow : kSideJog, mm);
        } else if (p->runSpeed > g.t(5376)) {
            sysMotionBlendToPose(c, kBrake, 0.0f, 4);
            p->runSpeed = p->runSpeed * 9 / 10;
        } else {
            sysMotionSwitchKeepPhase(c, s <= 3072 ? kJogSlow : kJog, c->frame);
        }
        g.hold();
        return;
    }
    if (s < g.t(5376)) {  // medium
        if (p->runSpeed < g.t(5632)) {
            if (cur == kSide || fA > 111) mm = c->mirror;
            if (sideCycle(w)) {
                if (cur == kSide && c->mirror != mm) {
                    g.setMirror(mm);
                    return;
                }
                sysMotionSwitchSide(c, kSideJog, mm);
            } else {
                sysMotionSwitchKeepPhase(c, kJog, c->frame);
            }
            p->runDir = p->facing;
        } else if (g.overSpeed()) {
            // Unlike burstBrake, this enters the brake at the current frame and leaves the mirror
            // alone.
            sysMotionSwitchKeepPhase(c, kBurstBrake, c->frame);
            p->runSpeed = p->motionSpeed = p->runSpeed * 97 / 100;
            sysMotionBlendFromPose(c, 4);
        } else if (mB <= 16) {
            sysMotionSwitchKeepPhase(c, w, c->frame);
        } else {
            sysMotionSwitchSide(c, w, mm);
        }
        g.hold();
        return;
    }
    // fast
    if (g.overSpeed()) {
        burstBrake(g);
        return;
    }
    if (cur != w) {
        if (sideCycle(w)) {
            // With the facing more than 79 off the movement the fast side cycle stays, and at most
            // its mirror changes.
            if (mB > 79 && cur == kSideFast) {
                if (c->mirror != mm) g.setMirror(mm);
                return;
            }
            sysMotionSwitchSide(c, w, mm);
        } else {
            sysMotionSwitchKeepPhase(c, w, c->frame);
        }
        g.hold();
        return;
    }
    if (cur == kSide && c->mirror != mm) g.setMirror(mm);
}
