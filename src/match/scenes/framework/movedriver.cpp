/*
 * Moves an actor towards a point, one step for each call of scrActorMoveTo. movePhase leads from
 * the start check through leaving the old motion and settling the gait to cruising, with a further
 * phase for playing out a variety or follow-on motion. While cruising, the person's subStep holds
 * the mode, so that a stop, turn or side-step lasts until its motion has ended. moveResult is the
 * answer to the caller and also decides whether scrActorSetGait applies a gait at once or queues
 * it in gaitNext.
 */
#include "match/scenes/framework/movedriver.h"
#include "match/actions/basic/geometry.h"
#include "match/core/reads.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "match/control/motion/speed.h"
#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/movechoices.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/framework/playback.h"
#include "runtime/motion.h"

namespace {

constexpr uint32_t kDeg50 = 9102;   // 9102.22: d above it is d >= 9103
constexpr uint32_t kDeg70 = 12743;  // 12743.11
constexpr uint32_t kDeg110 = 20024; // 20024.89
// The most that runSpeed may change over one call of scrActorMoveTo.
constexpr int32_t kSpeedStepLimit = 512;

// Locomotion modes kept in the person's subStep.
enum : uint8_t { MODE_FRESH = 0, MODE_STOP, MODE_FAST, MODE_STEADY, MODE_SLOW, MODE_TURN, MODE_AVOID, MODE_STEER };

// Goal mouths: persons by a goal line inside the posts' width go round the post.
constexpr float kByGoalLineX = 13209.0f, kCornerX = 13081.0f;
constexpr float kGoalWideZ = 2344.0f, kGoalNearZ = 951.0f;
constexpr float kCornerNearZ = 683.0f, kCornerWideZ = 1219.0f;
constexpr float kRouteStep = 2560.0f;

float dist2(const PersonRecord* p, float x, float z) { return mtDistSqF(x, z, p->pos[0], p->pos[2]); }
bool inList(uint32_t id, std::initializer_list<uint16_t> l) {
    for (uint16_t v : l)
        if (v == id) return true;
    return false;
}

void setSpeed(PersonRecord* p, int32_t top) { plApproachRunSpeed(p->index, top, 32); }

// Re-selects the gait motion for the current speed at the current cycle position.
void reselectGaitMotion(SceneContext* c) {
    PersonRecord* p = c->person;
    const int s = scrGaitOfSpeed(p->runSpeed);
    // When the speed matches the actor's gait, the stored motion is kept, so the variant drawn for
    // it does not change under way.
    const uint16_t m = s == c->actor->gait ? c->actor->gaitMotion : scrGaitMotion(s);
    if (p->motion) sysMotionStartAtPos(p->motion, m, sysMotionGetPos(p->motion));
}

void steerToward(PersonRecord* p, uint32_t a) {
    // The facing follows the movement direction, so a steered person does not drift sideways.
    p->moveDir = uint16_t(mtAngleApproachScaled(a & 0xFFFFu, p->moveDir, 128));
    p->facing = p->moveDir;
}

// The turn motion for the speed's gait and the turn size d; 65535 none.
uint32_t turnMotion(const PersonRecord* p, uint32_t d) {
    const bool moving = p->runSpeed != 0;
    switch (scrGaitOfSpeed(p->runSpeed)) {
    case 0: return d >= kDeg110 + 1 ? (mtRandom(2) ? 1195 : 1120) : 1118;
    case 1:
        if (d > kDeg110) return moving ? 1121 : 1120;
        if (d > kDeg70) return moving ? 1119 : 1118;
        return moving ? 1082 : 1118;
    case 2: return d > kDeg110 ? 1204 : 1203;
    case 3:
    case 4:
    case 5: return d > kDeg110 ? 1201 : d > kDeg70 ? 1200 : 1068;
    // Gait 6 speed has no turn motion. The steady mode slows a gait 6 actor towards gait 3
    // instead, and a turn can start once the speed has dropped.
    default: return MOTION_NONE;
    }
}

// The stop motion for the speed and the distance left; 65535 none. A stand
// stops where it is in the standing gait; a person who stands in a moving
// gait and may stop when close stops only close (else he would report
// stopped far from his target before he ever set off).
uint32_t stopMotion(const PersonRecord* p, float d2, bool standingGait) {
    const int s = scrGaitOfSpeed(p->runSpeed);
    if (s == 0) return standingGait || d2 < 147456.0f ? 1161 : MOTION_NONE;
    if (s <= 2) return d2 < 147456.0f ? 1117 : MOTION_NONE;  // 384 units
    return d2 < 589824.0f ? 1163 : MOTION_NONE;               // 768 units
}

// The motion that steps round a person ahead, by the gait of the playing motion.
uint32_t avoidMotion(const SceneContext* c) {
    const int g = scrGaitOfMotion(mtMotionIdOf(c->person));
    // A motion outside the gaits has no speed band to ask for.
    const int band = g < SCENE_GAITS ? scrGaitSpeedBand(c, g) : 0;
    if (g == 2 && band == 1) return mtRandom(2) ? 1206 : 1205;
    if ((g == 3 && band != 0) || g == 4 || g == 5) return mtRandom(2) ? 1152 : 1151;
    if (g == 6) return 1151;
    return MOTION_NONE;
}

void startFixed(PersonRecord* p, uint32_t m, uint8_t mirror) {
    if (!p->motion) return;
    p->motion->mirror = mirror;
    sysMotionStart(p->motion, int(m), 0);
}

// A fixed motion plays to its end and chains on; 1 once it has.
int playOut(SceneContext* c) {
    MotionCtrl* m = c->person->motion;
    if (!m) return 1;
    // Tested before the advance, so the chained motion is not moved on in the step that starts it.
    if (sysMotionEnded(m)) {
        sysMotionChainNext(m);
        return 1;
    }
    scrMotionAdvance(c);
    return 0;
}

// The approach step: a gait change of one settles in before cruising.
int approachStep(SceneContext* c, float x, float z) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    const uint32_t dir = mtAngleTo(p->pos[0], p->pos[2], x, z);
    const int g = scrGaitOfMotion(mtMotionIdOf(p));
    const int s = scrGaitOfSpeed(p->runSpeed);
    // The motion and the speed are one gait apart, such as a gait 3 motion at gait 2 speed. The
    // motion's gait is taken over for now and the speed drawn to it; a wider gap goes straight on
    // to cruising.
    if (g != SCENE_GAIT_NONE && (g - s == 1 || s - g == 1)) {
        if (a->movePhaseTimer == 0) {
            // Under STARTING or MOVING, scrActorSetGait would queue this gait instead of applying
            // it.
            a->moveResult = SCR_MOVE_CRUISING;
            const uint8_t previous = a->gait;
            const int pos = p->motion ? sysMotionGetPos(p->motion) : 0;
            scrActorSetGait(c, g);
            // Written after the call above, which clears gaitNext; the gait really asked for waits
            // here.
            if (previous != g) a->gaitNext = previous;
            if (p->motion) sysMotionStartAtPos(p->motion, a->gaitMotion, pos);
            // Marks the takeover as done, or the motion would be restarted on each step of the
            // approach.
            a->movePhaseTimer = 1;
        }
        steerToward(p, dir);
        setSpeed(p, scrGaitSpeed(g));
        a->moveResult = SCR_MOVE_MOVING;
        return 0;
    }
    // Under STARTING or MOVING this leaves the gait queued, and scrActorMoveTo tries it again
    // after the cruise step.
    if (a->gaitNext != SCENE_GAIT_NONE) scrActorSetGait(c, a->gaitNext);
    a->moveResult = SCR_MOVE_MOVING;
    return 1;
}

void setPhase(SceneActor* a, uint8_t phase) {
    a->movePhase = phase;
    // approachStep and scrMoveEndRoutine both count their own steps in this field from 0, so a
    // phase must not inherit the value of the one before.
    a->movePhaseTimer = 0;
}

}  // namespace

uint16_t scrGaitMotion(int gait) {
    if (gait < 0 || gait >= SCENE_GAITS) return 0;
    const SceneGaitMotions& g = kSceneGaitMotions[gait];
    // Drawn at random, so two calls for the same gait may give different motions.
    return g.motion[mtRandom(g.count)];
}

void scrActorSetGait(SceneContext* c, int gait) {
    SceneActor* a = c->actor;
    PersonRecord* p = c->person;
    if (gait < 0 || gait >= SCENE_GAITS) return;
    if (gait != a->gait) {
        // The change waits while the person is starting or in a fixed motion, which resetting
        // subStep would cut short.
        if (a->moveResult == SCR_MOVE_STARTING || a->moveResult == SCR_MOVE_MOVING) {
            a->gaitNext = uint8_t(gait);
            return;
        }
        // The cruise mode and a chosen variety motion belong to the old gait and are dropped with
        // it.
        p->subStep = MODE_FRESH;
        a->gait = uint8_t(gait);
        a->gaitMotion = scrGaitMotion(gait);
        a->gaitNext = SCENE_GAIT_NONE;
        a->moveEndMotion = 0;
        a->gaitTimer = 0;
    } else {
        // Asking for the gait already held cancels a queued change.
        a->gaitNext = SCENE_GAIT_NONE;
    }
    // A walk keeps the stride it is in.
    if (gait == 1 && scrGaitOfMotion(mtMotionIdOf(p)) == 1) a->gaitMotion = uint16_t(mtMotionIdOf(p));
}

void scrActorMoveReset(SceneContext* c, int gait) {
    // Clears a byte range, so the fields between the two offsets have to stay together and take 0
    // as their reset value. The gait is set afterwards, so that the wipe cannot undo it.
    std::memset(reinterpret_cast<uint8_t*>(c->actor) + SCENE_LOCO_FIRST, 0, SCENE_LOCO_END - SCENE_LOCO_FIRST);
    c->person->subStep = MODE_FRESH;
    scrActorSetGait(c, gait);
}

void scrActorMoveSetFlag(SceneContext* c, int bit, int on) {
    // `bit` is a bit number, not a mask. Outside 0 to 31 the shift would be undefined, so such a
    // call does nothing.
    if (bit < 0 || bit > 31) return;
    const uint32_t f = 1u << bit;
    c->actor->moveFlags = on ? c->actor->moveFlags | f : c->actor->moveFlags & ~f;
}

void scrActorMoveSetFacingVariant(SceneContext* c, uint8_t variant) {
    c->actor->facingVariant = variant;
    // The cruise step heeds the variant only with this flag; scrVarietyMirror reads it either way.
    c->actor->moveFlags |= SCR_MOVE_FACING_VARIANT;
}

// Returns 0 while an earlier motion has to finish first, and 1 once the person may move off or has
// no motion.
int scrMoveStartRoutine(SceneContext* c) {
    PersonRecord* p = c->person;
    MotionCtrl* m = p->motion;
    if (!m) return 1;
    // A catch or hold motion plays out first; the chained motion is judged at once.
    for (int round = 0; round < 2; round++) {
        const uint32_t id = m->motionId;
        if (id == 901) {
            // 901 is left by way of 673, which is in the list below and so plays out over the
            // following calls.
            sysMotionStart(m, 673, 0);
            return 0;
        }
        if (!inList(id, {595, 596, 645, 670, 673, 674, 675, 677})) break;
        // For these four the speed is held at 0 in place of the advance.
        if (inList(id, {674, 675, 595, 596})) p->runSpeed = 0;
        else scrMotionAdvance(c);
        if (!sysMotionEnded(m)) return 0;
        sysMotionChainNext(m);
    }
    if (m->motionId == 0) p->runSpeed = 0;
    return 1;
}

// In MODE_FRESH, MODE_STEADY and MODE_STEER the mode is chosen anew on each step, in the order
// stop, person ahead, turn, change of pace, and the first that fits wins. The other modes carry on
// with the motion they started.
void scrMoveCruiseStep(SceneContext* c, float x, float z) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    MotionCtrl* m = p->motion;
    const uint32_t dir = mtAngleTo(p->pos[0], p->pos[2], x, z) & 0xFFFFu;
    const uint32_t d = mtAngleDiff(p->facing, dir);
    if (m) sysMotionKeepInLoop(m);
    uint8_t mode = p->subStep;
    int ahead = 0;
    if (mode == MODE_FRESH || mode == MODE_STEADY || mode == MODE_STEER) {
        if (mode == MODE_FRESH) reselectGaitMotion(c);
        uint32_t fixed = MOTION_NONE;
        uint8_t mirror = m ? m->mirror : 0;
        const int band = scrGaitSpeedBand(c, a->gait);
        const int speedGait = scrGaitOfSpeed(p->runSpeed);
        mode = MODE_STEADY;
        if ((a->moveFlags & SCR_MOVE_MAY_STOP) || a->gait == 0) fixed = stopMotion(p, dist2(p, x, z), a->gait == 0);
        if (fixed != MOTION_NONE) {
            mode = MODE_STOP;
        } else if (!(a->moveFlags & SCR_MOVE_NO_AVOID) &&
                   (ahead = scrFindPersonInDirection(c, p->moveDir, 1024, (p->side ^ 1) & 1)) != 0) {
            fixed = avoidMotion(c);
            // When the gait has no side-step, he bends his path round the person instead.
            mode = fixed != MOTION_NONE ? MODE_AVOID : MODE_STEER;
            if (fixed != MOTION_NONE) mirror = uint8_t(scrTurnSideFor(c, scrGetContext(ahead)));
        } else if (d > kDeg50 && (fixed = turnMotion(p, d)) != MOTION_NONE) {
            mode = MODE_TURN;
            // Mirrored when the target lies at the lesser angle: facing 20000 and dir 5000 differ
            // by 15000, so 1.
            mirror = ((p->facing - dir) & 0xFFFFu) <= 32768u ? 1 : 0;
            p->wantDir = uint16_t(dir);
        } else if (band == 2 && speedGait == 3 && m && sysMotionIsAtPos(m, 0)) {
            // Started only at position 0 of the stride; until that comes round, the steps stay in
            // MODE_STEADY.
            fixed = 1197;
            mode = MODE_FAST;
        } else if (band == 0 && a->gait >= 2 && p->runSpeed > 0 && speedGait == 1) {
            fixed = mtRandom(2) ? 1198 : 1044;
            mode = MODE_SLOW;
        }
        if (fixed != MOTION_NONE) startFixed(p, fixed, mirror);
    }
    switch (mode) {
    case MODE_STOP:
        // A standing motion needs no play-out. This function does not leave MODE_STOP by itself; a
        // new gait applied by scrActorSetGait does, by setting subStep back to MODE_FRESH.
        if (scrGaitOfMotion(mtMotionIdOf(p)) == 0) {
            p->runSpeed = 0;
        } else if (playOut(c)) {
            p->runSpeed = 0;
            reselectGaitMotion(c);
        }
        break;
    case MODE_FAST:
    case MODE_SLOW:
    case MODE_TURN:
    case MODE_AVOID:
        if (playOut(c)) mode = MODE_STEADY;
        break;
    case MODE_STEER: {
        // 256 is about 1.4 degrees, and adding 65536 - 256 is the same step the other way once
        // steerToward has masked the sum.
        const int side = ahead ? scrTurnSideFor(c, scrGetContext(ahead)) : 1;
        // Side 1 is the lesser angles, as the mirrored side-step goes.
        steerToward(p, p->moveDir + (side ? 65536u - 256u : 256u));
        break;
    }
    default: {  // steady
        const int before = scrGaitOfSpeed(p->runSpeed);
        steerToward(p, dir);
        // Beyond 50 degrees a gait 6 runner aims for gait 3 speed, which brings him to where
        // turnMotion has a motion for him.
        const int top = a->gait == 6 && d > kDeg50 ? 3 : a->gait;
        setSpeed(p, scrGaitSpeed(top));
        // Crossing into another gait's speed swaps the stride motion at the same cycle position.
        if (scrGaitOfSpeed(p->runSpeed) != before) reselectGaitMotion(c);
        if ((a->moveFlags & SCR_MOVE_FACING_VARIANT) && m && m->mirror != a->facingVariant) {
            // Half a cycle on the feet are the other way round.
            const int pos = (sysMotionGetPos(m) + 5000) % 10000;
            const uint16_t id = m->motionId;
            m->mirror = a->facingVariant;
            sysMotionStartAtPos(m, id, pos);
        }
        break;
    }
    }
    p->subStep = mode;
    // A braking person reports MOVING until his speed is 0. The same result during other fixed
    // motions keeps a new gait queued until they have played out.
    if (mode == MODE_STOP) a->moveResult = p->runSpeed == 0 ? SCR_MOVE_STOPPED : SCR_MOVE_MOVING;
    else if (mode == MODE_STEADY) a->moveResult = scrGaitSpeedBand(c, a->gait) == 1 ? SCR_MOVE_CRUISING : SCR_MOVE_ADJUSTING;
    else a->moveResult = SCR_MOVE_MOVING;
}

int scrActorMoveTo(SceneContext* c, float x, float z) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    // Taken before the phases run, as the speed limit and the blend at the end compare against the
    // state on entry.
    const int32_t speedBefore = p->runSpeed;
    const uint32_t motionBefore = mtMotionIdOf(p);

    if (!(a->moveFlags & SCR_MOVE_NO_GOAL_ROUTE) && (p->pos[0] >= kByGoalLineX || p->pos[0] <= -kByGoalLineX) &&
        p->pos[2] < kGoalWideZ && p->pos[2] > -kGoalWideZ) {
        const float px = p->pos[0], pz = p->pos[2];
        const float cx = kCornerX * mtSignOf(px);
        // Within 951 of the goal's middle the corner on the target's side is taken, further out
        // the one on the person's own side.
        const float cz = (pz < kGoalNearZ && pz > -kGoalNearZ) ? kCornerNearZ * mtSignOf(z) : kCornerWideZ * mtSignOf(pz);
        const uint32_t toCorner = mtAngleTo(px, pz, cx, cz) & 0xFFFFu;
        const uint32_t toTarget = mtAngleTo(px, pz, x, z) & 0xFFFFu;
        // Outside: the target's direction lies past the corner's on the pitch side.
        const uint32_t toPitch = px > 0.0f ? 32768u : 0u;
        // Sides are judged by the wrapped difference from the corner's direction. From (13300, 0)
        // to (13300, 3000) the corner (13081, 683) lies at about 45900, the pitch at 32768 and the
        // target at 49152, so pitch and target fall on different sides and he goes round.
        const bool pitchLeft = ((toPitch - toCorner) & 0xFFFFu) < 32768u;
        const bool targetLeft = ((toTarget - toCorner) & 0xFFFFu) < 32768u;
        const bool targetOutside = toTarget != toCorner && pitchLeft == targetLeft;
        if (!targetOutside) {
            const float dx = cx - px, dz = cz - pz;
            const float len = std::sqrt(dx * dx + dz * dz);
            if (len > 0.0f) {
                x = px + dx * kRouteStep / len;
                z = pz + dz * kRouteStep / len;
            }
        }
    }

    // Phases run on while each reports done; some changes end the step.
    for (int guard = 0; guard < 8; guard++) {
        bool more = false;
        switch (a->movePhase) {
        case 0:
            setPhase(a, 1);
            more = true;
            break;
        case 1:
            // The order matters: after a successful start the stride is gone, and
            // scrMoveStartMayWait would drop the motion that has just begun.
            if (!(a->moveFlags & SCR_MOVE_START_CHECK) || scrMoveStartCheck(c, x, z) ||
                !scrMoveStartMayWait(c, x, z)) {
                setPhase(a, 2);
                more = true;
            }
            break;
        case 2:
            if (scrMoveStartRoutine(c)) {
                // True when scrMoveStartCheck has swapped the variety motion in; it then plays out
                // before any cruising.
                if (a->moveEndMotion != 0 && a->moveEndMotion == mtMotionIdOf(p)) {
                    setPhase(a, 5);
                } else {
                    setPhase(a, 3);
                    more = true;
                }
            }
            break;
        case 3:
            if (approachStep(c, x, z)) {
                setPhase(a, 4);
                more = true;
            }
            break;
        case 4: {
            // The cruise step runs every step, the end routine's too: its
            // stop test still brakes a person whom the end routine's turn
            // carries inside his stop distance, and the routine goes on only
            // while he cruises.
            scrMoveCruiseStep(c, x, z);
            const bool ends = (a->moveFlags & (SCR_MOVE_END_TURN | SCR_MOVE_END_MATES)) != 0;
            if (ends && a->moveResult == SCR_MOVE_CRUISING && scrMoveEndRoutine(c, x, z)) setPhase(a, 5);
            break;
        }
        case 5:
            // The phase change also returns the end routine to its first step.
            if (scrMoveArrival(c, x, z)) setPhase(a, 4);
            break;
        default: setPhase(a, 0); break;
        }
        if (!more) break;
    }
    // Phase 4 is left out, as there the result of the cruise step or end routine stands.
    if (a->movePhase <= 2) a->moveResult = SCR_MOVE_STARTING;
    else if (a->movePhase == 3 || a->movePhase == 5) a->moveResult = SCR_MOVE_MOVING;
    if (a->gaitNext != SCENE_GAIT_NONE && a->moveResult != SCR_MOVE_MOVING) scrActorSetGait(c, a->gaitNext);

    // Evens out jumps made by the phases: a stop that zeroes a speed of 2000 leaves 1488 after
    // this step.
    if (p->runSpeed > speedBefore + kSpeedStepLimit) p->runSpeed = speedBefore + kSpeedStepLimit;
    if (p->runSpeed < speedBefore - kSpeedStepLimit) p->runSpeed = speedBefore - kSpeedStepLimit;
    // A motion changed during the step is blended in from the current pose instead of snapping.
    if (p->motion && mtMotionIdOf(p) != motionBefore) sysMotionBlendFromPose(p->motion, 8);
    return a->moveResult;
}
