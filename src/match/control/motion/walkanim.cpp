// The walk-cycle step with a requested motion: a person jogs toward a
// direction with the cycle the caller names, walks with 908 only while
// slow, and takes direction changes with the jogging turns 702 and 703.
#include "match/control/motion/walk.h"
#include "match/core/reads.h"

#include "match/control/motion/special.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/walk_kit.h"
#include "match/core/ballowner.h"
#include "match/core/lookpass.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"

using namespace walkkit;

namespace {

// Moves a person toward a direction one frame per call, jogging in the requested cycle once fast
// enough and walking below that. subStep selects the handler, and a handler whose motion is not
// playing breaks to the choice at the end, which starts again from speed and angle. turnGoal, the
// mirror and curveTimer carry a jogging turn from call to call, with curveTimer holding off a
// change between turn motions until it reaches zero. The walking turns and the stop come from
// walkkit, and the way out of the backward step is handed to plStepMotion908Dir2.
constexpr uint32_t kSideCycle = 1196;  // jogging sideways past a watched person
constexpr uint32_t kLookCycle = 1033;  // the cycle with its own rules

// The jogging turns turn the other way round: facing shrinks with the mirror set.
void turnJog(PersonRecord* p, uint32_t s) { p->facing = uint16_t(p->motion->mirror ? p->facing - s : p->facing + s); }
// Matches turnJog: facing 5000 and dir 1000 differ by 4000, giving mirror 1, and a mirrored
// jogging turn lowers the facing toward dir.
uint8_t jogMirrorFor(const PersonRecord* p, uint32_t dir) { return ((p->facing - dir) & 0xFFFFu) <= 32768u ? 1 : 0; }
// The jogging turn has yet to reach its goal on the side it turns toward.
bool turnShort(const PersonRecord* p) {
    // Needed apart because a difference of 0 would pass the tests below as still short. Mirrored
    // with goal 1000, facing 5000 is short by 4000, while facing 900 wraps to 65436 and counts as
    // past it.
    if (p->facing == p->turnGoal) return false;
    return p->motion->mirror ? ((p->facing - p->turnGoal) & 0xFFFFu) < 32768u
                             : ((p->turnGoal - p->facing) & 0xFFFFu) < 32768u;
}

// Tiredness 0 gives 32 * 14 / 10 = 44, tiredness 10 gives 58.
int32_t jogRate(const PersonRecord* p) { return (int32_t(p->tiredness) + 32) * 14 / 10; }

void toJogTurn(PersonRecord* p, MotionCtrl* c, uint32_t dir) {
    sysMotionSwitchSide(c, 702, jogMirrorFor(p, dir));
    p->turnGoal = uint16_t(dir);
    p->subStep = 137;
    p->curveTimer = FrameStepTable[6];
}

// Sub-step 135: the requested cycle, its speed by the cycle playing.
void jog(int person, PersonRecord* p, MotionCtrl* c, uint32_t dir, uint32_t want, uint32_t A) {
    sysMotionKeepInLoop(c);
    p->facing = p->moveDir = approach(dir, p->facing, 128);
    const int32_t T = int32_t(p->tiredness);
    if (want == kLookCycle) {
        const int looked = mtPersonGetAttendTarget(person);
        const PersonRecord* o = mtPerson(uint32_t(looked));
        // The sideways cycle needs attention state 2, a watched person close enough, and that
        // person more than 45 degrees off the facing.
        const bool near = mtPersonGetAttention(person) == 2 && p->distTo[o->index] < 1048576u &&
                          mtAngleDiff(p->facing, p->angleTo[o->index]) > 8192;
        if (near) {
            const uint8_t side = ((p->facing - p->angleTo[o->index]) & 0xFFFFu) <= 32768u ? 1 : 0;
            if (!(playing(c, kSideCycle) && c->mirror == side)) {
                int pos = sysMotionGetPos(c);
                // Changing sides moves the phase by half a cycle, so the mirrored stride goes on
                // where the other left off: 7000 becomes 2000.
                if (side != c->mirror) pos = (pos + 5000) % 10000;
                sysMotionStartAtPos(c, int(kSideCycle), pos);
                c->mirror = side;
                blend(c, 6);
            }
        } else if (!playing(c, kLookCycle)) {
            sysMotionBlendToPose(c, int(kLookCycle), c->frame, 4);
        }
    }
    // Reads the motion after the possible swap above, so the speed fits the cycle now playing and
    // not the one requested.
    switch (c->motionId) {
    case 701: case 1034: case 1035: case 1036: plApproachRunSpeed(person, 4352, T + 32); break;
    case 1032: case 1159: plApproachRunSpeed(person, 6400, T + 32); break;
    case 1158: plApproachRunSpeed(person, 7424, T + 32); break;
    case 1033: case 1196: plApproachRunSpeed(person, 3328, T + 32); break;
    default: plApproachRunSpeed(person, 5120 - 12 * T, jogRate(p)); break;
    }
    // A was measured by the caller before this frame's steering. From 3072 (about 17 degrees) at
    // more than 3328, the jogging turn takes over from steering.
    if (A >= 3072 && p->runSpeed > 3328) {
        toJogTurn(p, c, dir);
    } else if (want == kLookCycle && c->motionId != want && p->runSpeed > 3328 && sysMotionIsAtPos(c, 9500)) {
        sysMotionStartAtPos(c, 1197, 0);
        p->subStep = 26;
    }
}

}  // namespace

void plStepMotion908Anim(int person, uint32_t dir, uint32_t motionId) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    dir &= 0xFFFFu;
    const uint32_t want = motionId & 0xFFFFu;
    // The side to keep the front toward: the ball in open play, otherwise the travel itself.
    const uint32_t R = mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY ? p->angleToBall : dir;
    // Motion 709 runs to its end whatever the sub-step says; on its last frame the call goes on to
    // the normal handling.
    if (playing(c, 709)) {
        actApplyMotionMovement(person);
        if (!ended(c)) return;
        sysMotionChainNext(c);
    }
    if (plSpecialMoveStep(person, dir, 256) == 1) return;
    const uint32_t A = mtAngleDiff(p->facing, dir);
    const int32_t T = int32_t(p->tiredness);
    switch (p->subStep) {
    case 23:
        if (!playing(c, 747)) break;
        if (turnOutEnded(person, p, c)) {
            sysMotionChainNext(c);
            blend(c, 4);
            p->moveDir = p->facing;
            p->subStep = 128;
        }
        return;
    case 25:
        if (!playing(c, 1044) && !playing(c, 1198)) break;
        [[fallthrough]];
    case 26:
        // Sub-steps 25, 26 and 136 share the body below. Each test applies to its own sub-step, so
        // falling through does not make 25 fail the test of 26.
        if (p->subStep == 26 && !playing(c, 1197)) break;
        [[fallthrough]];
    case 136:
        if (p->subStep == 136 && !playing(c, 909)) break;
        actApplyMotionMovement(person);
        if (ended(c)) {
            sysMotionChainNext(c);
            p->subStep = 135;
        }
        return;
    case 128:
        if (!playing(c, 908)) break;
        sysMotionKeepInLoop(c);
        // The walk lasts until stateTimer is zero, then leaves at a fixed point of the cycle so
        // that the strides join: 1033 waits for the start, other cycles can leave through 909 at
        // the start or the half.
        if (p->stateTimer == 0) {
            if (want == kLookCycle) {
                if (sysMotionIsAtPos(c, 0)) {
                    sysMotionStartAtPos(c, mtRandom(2) == 0 ? 1198 : 1044, 0);
                    p->subStep = 25;
                }
            } else {
                const bool at0 = sysMotionIsAtPos(c, 0) != 0;
                if (at0 || sysMotionIsAtPos(c, 5000)) {
                    if (at0) c->mirror ^= 1;
                    start(c, 909, 0);
                    blend(c, 4);
                    p->subStep = 136;
                    actApplyMotionMovement(person);
                    return;
                }
            }
        }
        if (c->frame >= 12.0f) p->facing = p->moveDir = approach(dir, p->facing, 32);
        actApplyMotionMovement(person);
        return;
    case 129:
        if (actStopToIdle(person, 0)) {
            p->runSpeed = 0;
            p->subStep = 0;
        }
        return;
    case 131:
        if (!playing(c, 913)) break;
        p->facing = approach(dir + 32768u, p->facing, 512);
        // Travel is kept exactly opposite to the facing while the body turns, so facing 40000
        // moves along 7232.
        p->moveDir = uint16_t(p->facing - 32768u);
        actApplyMotionMovement(person);
        if (c->frame < 24.0f) return;
        start(c, 914, 0);
        c->mirror = ((dir - R) & 0xFFFFu) <= 32768u ? 1 : 0;
        p->turnGoal = uint16_t(dir);
        p->turnRate = uint16_t(plTurnRateToDir(person, dir));
        p->subStep = 132;
        turnBySide(p, p->turnRate);
        return;
    case 132:
        if (!playing(c, 914)) break;
        // The walk 908 and sub-step 128 that end this turn are picked up by the case 128 above on
        // a later call.
        plStepMotion908Dir2(person, dir, R);
        return;
    case 134:
        if (!playing(c, 748)) break;
        turnOut(person, p, c, false);
        return;
    case 135:
        // 1196 counts as 1033 here because jog swaps between them. A caller asking for another
        // cycle falls to the choice, which switches over.
        if (!playing(c, want) && !(want == kLookCycle && playing(c, kSideCycle))) break;
        jog(person, p, c, dir, want, A);
        return;
    case 137:
        if (!playing(c, 702)) break;
        turnJog(p, 320);
        plApproachRunSpeed(person, 4864 - 12 * T, jogRate(p));
        p->moveDir = p->facing;
        if (turnShort(p)) {
            // The goal follows dir while the turn is short of it. If dir is still 4096 (22.5
            // degrees) or more away once curveTimer is zero, 703 goes on from the same frame and
            // turns by 576 a frame instead of 320.
            p->turnGoal = uint16_t(dir);
            if (A >= 4096 && p->curveTimer == 0) {
                const float f = c->frame;
                sysMotionStartAtFrame(c, 703, f);
                blend(c, 6);
                p->subStep = 138;
                p->curveTimer = FrameStepTable[4];
            }
        } else if (p->curveTimer == 0) {
            sysMotionSwitchKeepPhase(c, int(want), c->frame);
            blend(c, 4);
            p->subStep = 135;
        }
        return;
    case 138:
        if (!playing(c, 703)) break;
        turnJog(p, 576);
        p->moveDir = p->facing;
        plApproachRunSpeed(person, 4352 - 12 * T, jogRate(p));
        // At or past the goal the sharp turn goes back to 702 and not straight to the cycle, so
        // the turn eases off in two stages.
        if (!turnShort(p)) {
            if (p->curveTimer == 0) {
                sysMotionStartAtFrame(c, 702, c->frame);
                p->subStep = 137;
                p->curveTimer = FrameStepTable[6];
            }
        } else {
            p->turnGoal = uint16_t(dir);
        }
        return;
    case 147:
        if (!playing(c, 274)) break;
        plDecelerate(person, 1024);
        if (c->frame > 2.0f) return;
        break;
    default: break;
    }
    // The choice.
    if (fastRun(person, p, c, R)) return;
    // Cycle 1033 keeps a person walking up to 2176, where the others leave the walk above 1024.
    const bool slow = p->runSpeed <= 1024 || (want == kLookCycle && p->runSpeed < 2176);
    if (A <= 8192) {
        if (slow) {
            if (!playing(c, 908)) {
                start(c, 908, 0);
                blend(c, 4);
            }
            p->moveDir = p->facing;
            p->stateTimer = uint8_t(mtRateByte / 2 + mtRandom(3 * int32_t(mtRateByte)));
            p->subStep = 128;
        } else if (p->runSpeed < 2176) {
            uint8_t side = ((p->facing - R) & 0xFFFFu) <= 32768u ? 1 : 0;
            int pos = sysMotionGetPos(c);
            if (pos >= 5000) {
                pos -= 5000;
                side ^= 1;
            }
            // Position 7200 becomes 2200 with the side flipped, and 2 * (2700 / 1000 + 1) enters
            // 909 at frame 6. The entry frame thus runs from 2 to 12.
            start(c, 909, 2 * ((pos + 500) / 1000 + 1));
            c->mirror = side;
            blend(c, 4);
            p->subStep = 136;
        } else {
            sysMotionSwitchKeepPhase(c, int(want), 0.0f);
            blend(c, 4);
            p->subStep = 135;
        }
        return;
    }
    if (A > 22528) {
        if (!slow)
            toJogTurn(p, c, dir);
        else
            turnAround(person, p, c, dir);
        return;
    }
    if (slow) {
        plStartTurn748(person, dir);
        return;
    }
    // 51200 is -14336 in 16 bits, so the facing shifts by 78.75 degrees to either side. It must
    // come before toJogTurn, which picks the mirror from the facing.
    if (playing(c, 275)) p->facing = uint16_t(p->facing + (c->mirror ? 51200u : 14336u));
    toJogTurn(p, c, dir);
}

// The direction is taken afresh from the person's position at each call. No distance is tested
// here, so stopping at the point is up to the caller.
void plStepMotion908AnimTo(int person, float x, float z, uint32_t motionId) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    plStepMotion908Anim(person, mtAngleTo(p->pos[0], p->pos[2], x, z), motionId);
}
