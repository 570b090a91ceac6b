/*
 * Steps one person through the disallowed-goal scene, with the person's actionStep choosing the
 * work of each call. Everyone enters at step 0, where his part is picked from his side and his
 * rank of distance from the scorer. The parts then run their own steps and meet again at 13, the
 * walk home that ends at 15. The scorer and his mates are tied together by the camera variant, by
 * the scorer's own actionStep and, in variant 4, by CelebrationState.work.groupPhase, so the
 * variant has to be chosen before anyone enters step 0.
 */
#include "match/scenes/programs/offsideplayers.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/turn/stopping.h"
#include "match/control/motion/netkeepout.h"
#include "match/core/angles.h"
#include "match/core/offside.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/paths.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/offsidescene.h"
#include "match/core/openplay.h"
#include "runtime/file.h"
#include "runtime/motion.h"

namespace {
constexpr uint16_t kNear110 = 20025;  // 110 degrees: 20024.89 rounded up, compared with <

// The run timer lives in two bytes of the person: seconds and frames.
uint8_t& seconds(PersonRecord* p) { return p->sceneTimer; }
uint8_t& frames(PersonRecord* p) { return p->sceneWait; }

int scorer() { return scrScenePersonIndex(SetPieceKicker); }
SceneContext* scorerContext() { return scrGetContext(uint32_t(scorer())); }

// The mirror follows the shorter way round to wantDir, so wantDir must be set first. Facing 20000
// with wantDir 10000 differs by 10000 and gives 1; the reverse wraps to 55536 and gives 0.
void mirrorRule(SceneContext* c) {
    PersonRecord* p = c->person;
    if (p->motion) p->motion->mirror = uint16_t(p->facing - p->wantDir) <= 32768 ? 1 : 0;
}

void startMotion(PersonRecord* p, int id, int blend) {
    if (!p->motion) return;
    sysMotionStart(p->motion, id, 0);
    if (blend) sysMotionBlendFromPose(p->motion, blend);
}

// The first n entries of K's list of a side, by distance.
bool amongNearest(const PersonRecord* k, int side, int person, int n) {
    // An entry of 255 is an empty place in the list and never matches, whatever person index it
    // would convert to.
    for (int i = 0; i < n && i < 11; i++)
        if (scrScenePersonIndex(k->nearest[side & 1][i]) == person && k->nearest[side & 1][i] != 255) return true;
    return false;
}

// Sets the walk up in one call. The target is kept in the person because step 14 steers to it on
// every later call.
void homeWalk(SceneContext* c) {
    float x = 0, z = 0;
    scrHomePlace(c, &x, &z);
    c->person->targetX = x;
    c->person->targetZ = z;
    scrActorMoveReset(c, 1);
    c->actor->moveFlags |= SCR_MOVE_MAY_STOP;
    scrActorMoveTo(c, x, z);
    c->person->actionStep = 14;
}

// Shared by steps 3, 9 and 12: the motion already started plays to its end, then step 13 takes
// over. Clearing touchMode undoes the 255 that the variant 4 celebration sets.
void playThenHome(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    if (p->motion && sysMotionEnded(p->motion)) {
        p->touchMode = 0;
        sysMotionChainNext(p->motion);
        p->actionStep = 13;
    }
}

// Runs the scorer to his target until the countdown is spent, the end turn is released and the
// gait is cruising; only then can a celebration start. The variant may still change here, and the
// mates read it.
void scorerRun(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    scrActorMoveTo(c, p->targetX, p->targetZ);
    if (p->pos[2] < 5160.0f && (seconds(p) || frames(p))) {
        if (frames(p)) {
            frames(p)--;
        } else {
            // Borrows a second: 1 s and 0 frames becomes 0 s and fps - 1 frames, so this call
            // counts as one frame too.
            seconds(p)--;
            frames(p) = uint8_t(scrFramesPerSecond() - 1);
        }
        return;
    }
    if (a->moveFlags & SCR_MOVE_END_TURN) {
        a->moveFlags &= ~SCR_MOVE_END_TURN;
        return;
    }
    if (a->moveResult != SCR_MOVE_CRUISING) return;
    const float dx = p->targetX - p->pos[0], dz = p->targetZ - p->pos[2];
    const bool near = dx * dx + dz * dz <= 3072.0f * 3072.0f;
    uint32_t v = scrFlagSceneCameraVariant();
    if (!fileQueuesIdle()) {
        // The celebration files are not in yet. Near the target the variant falls back from 1 to 0
        // and from 3 or 4 to 2, and the run goes on until the queues are idle.
        if (near) {
            if (v == 1) scrSetFlagSceneVariant(0);
            if (v == 3 || v == 4) scrSetFlagSceneVariant(2);
        }
        return;
    }
    // Variant 4 is a celebration for two, so it waits for the mate to report himself in place
    // through groupPhase. If the scorer gets within 3072 units of the target first, he settles for
    // variant 2 or 3 and celebrates alone.
    if (v == 4 && CelebrationState.work.groupPhase == 0) {
        if (near) scrSetFlagSceneVariant(mtRandom(2) != 0 ? 3 : 2);
        return;
    }
    struct Celebration {
        uint16_t motion;
        int pos;
    };
    // Indexed by variant: the motion to start and the position in the running cycle, out of 10000,
    // at which it takes over from the run.
    static constexpr Celebration kByVariant[5] = {{1335, 9500}, {1436, 0}, {1349, 3500}, {1435, 0}, {1437, 4500}};
    if (v > 4) v = 0;
    int pos = kByVariant[v].pos;
    MotionCtrl* m = p->motion;
    if (!m) return;
    // With the opposite mirror the legs are half a cycle apart, so the position moves by 5000:
    // 9500 becomes 14500 and wraps to 4500.
    if (a->facingVariant != m->mirror) pos = (pos + 5000) % 10000;
    if (!sysMotionIsAtPos(m, pos)) return;
    sysMotionStartAtPos(m, kByVariant[v].motion, pos);
    m->mirror = a->facingVariant;
    float hx = 0, hz = 0;
    scrHomePlace(c, &hx, &hz);
    p->targetX = hx;
    p->targetZ = hz;
    p->wantDir = uint16_t(mtAngleTo(p->pos[0], p->pos[2], hx, hz));
    p->actionStep = 3;
    // The path is sampled from where the celebration will end, so the person is put there for the
    // call and then put back. Leaving out the restore would make him jump to the end of his own
    // motion.
    if (v == 4) {
        float ex = 0, ez = 0;
        uint16_t ef = 0;
        scrPredictMotionEnd(c, &ex, &ez, &ef, int(CelebrationState.work.slotTime[0]));
        const float sx = p->pos[0], sz = p->pos[2];
        const uint16_t sf = p->facing;
        p->pos[0] = ex;
        p->pos[2] = ez;
        p->facing = ef;
        scrSampleMotionPath(c);
        p->pos[0] = sx;
        p->pos[2] = sz;
        p->facing = sf;
        p->touchMode = 255;
    }
}

// Chases the scorer's current position. Once the scorer celebrates, the end turn is dropped so
// that the mate need not finish it, and on reaching cruising speed he starts one of two gestures.
void mateFollow(SceneContext* c) {
    PersonRecord* p = c->person;
    const PersonRecord* k = scorerContext()->person;
    const int r = scrActorMoveTo(c, k->pos[0], k->pos[2]);
    if (r == SCR_MOVE_MOVING) {
        if (k->actionState == ACT_81_OFFSIDE_PLAYER && k->actionStep == 3) c->actor->moveFlags &= ~SCR_MOVE_END_TURN;
        return;
    }
    if (r != SCR_MOVE_CRUISING) return;
    float hx = 0, hz = 0;
    scrHomePlace(c, &hx, &hz);
    p->wantDir = uint16_t(mtAngleTo(p->pos[0], p->pos[2], hx, hz));
    // The unsigned difference wraps round the turn: wantDir 4000 less facing 60000 gives 9536,
    // about 52 degrees, which counts as near.
    const uint16_t d = uint16_t(p->wantDir - p->facing);
    const bool near = d < kNear110;
    if (mtRandom(2) != 0) {
        startMotion(p, 1088, 6);
        c->actor->reaction = near ? 1092 : 1091;
    } else {
        startMotion(p, 1039, 6);
        c->actor->reaction = near ? 1041 : 1040;
    }
    if (p->motion) p->motion->mirror = uint8_t(scrIsPointOnNegativeSide(c, hx, hz) ? 1 : 0);
    p->actionStep = 6;
}

void mateGesture(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    scrMotionAdvance(c);
    if (!p->motion || !sysMotionEnded(p->motion)) return;
    // The field reaction holds the next motion of the chain. 1088 leads to 1091 or 1092 and then
    // 1098, while 1039 leads to 1040 or 1041 only; 0 ends the chain and sends him home.
    if (a->reaction) {
        const uint16_t next = a->reaction;
        sysMotionStart(p->motion, next, 0);
        a->reaction = (next == 1091 || next == 1092) ? 1098 : 0;
        return;
    }
    sysMotionChainNext(p->motion);
    p->actionStep = 13;
}

// Variant 4's partner runs to a point offset from the scorer, so that both can start a joint
// celebration from matching places.
void pairWithScorer(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneContext* kc = scorerContext();
    const PersonRecord* k = kc->person;
    SceneWorkRecord& w = CelebrationState.work;
    // K's mirror is taken from his facing variant for the offset.
    uint8_t saved = 0;
    if (k->motion) {
        saved = k->motion->mirror;
        k->motion->mirror = kc->actor->facingVariant;
    }
    float q[2] = {k->pos[0], k->pos[2]};
    scrPersonOffsetPoint(kc, w.slotX[0], w.slotZ[0], q);
    // Put back at once, since the scorer's running motion still uses its own mirror.
    if (k->motion) k->motion->mirror = saved;
    scrGaitToCatchUp(c, kc);
    scrActorMoveTo(c, q[0], q[1]);
    // The scorer has given up the joint celebration, so the partner becomes an ordinary follower
    // at step 5.
    if (scrFlagSceneCameraVariant() != 4) {
        p->actionStep = 5;
        return;
    }
    // Cleared on every call and set again below only while he is in place, so the scorer never
    // acts on an old report.
    w.groupPhase = 0;
    // The scorer has started, so the partner joins with the same mirror. The stored turn is
    // negated when mirrored, which keeps the pair's arrangement a true mirror image.
    if (k->actionState == ACT_81_OFFSIDE_PLAYER && k->actionStep == 3) {
        const uint8_t km = k->motion ? k->motion->mirror : 0;
        if (p->motion) p->motion->mirror = km;
        const uint16_t turn = w.slotTurn[0];
        p->facing = uint16_t(k->facing + (km ? uint16_t(-turn) : turn));
        p->touchMode = 255;
        startMotion(p, 1438, 10);
        scrStartMotionToward(c, p->facing, 0, int(w.slotTime[0]), 0);
        p->actionStep = 9;
        return;
    }
    // In place means within 256 units of the point, cruising, and a facing difference of at most
    // 4096, or 22.5 degrees.
    const float dx = q[0] - p->pos[0], dz = q[1] - p->pos[2];
    if (dx * dx + dz * dz <= 256.0f * 256.0f && c->actor->moveResult == SCR_MOVE_CRUISING &&
        uint16_t(p->facing - k->facing) <= 4096) {
        w.groupPhase = 1;
        kc->actor->moveFlags &= ~SCR_MOVE_END_TURN;
    }
}

// An opponent running at 4096 or faster appeals on the move with one of four motions. A slower one
// stops and turns to the assistant first, and step 11 plays the stored motion 1099 once he is
// idle.
void opponentAppeal(SceneContext* c) {
    PersonRecord* p = c->person;
    float ax = 0, az = 0;
    scrAssistantPlace(&ax, &az);
    p->wantDir = uint16_t(mtAngleTo(p->pos[0], p->pos[2], ax, az));
    if (p->runSpeed >= 4096) {
        static constexpr uint16_t kAppeals[4] = {1133, 1029, 1109, 1110};
        mirrorRule(c);
        startMotion(p, kAppeals[mtRandom(4)], 6);
        p->actionStep = 12;
        return;
    }
    c->actor->reaction = 1099;
    actStopAndTurn(p->index, p->wantDir);
    p->actionStep = 11;
}

}  // namespace

// The sign of z follows x: a line at 3000 puts him at 8985 and one at -3000 at -8985, with 0
// counted as positive.
void scrAssistantPlace(float* x, float* z) {
    *x = refOffside.savedLineX;
    *z = *x >= 0.0f ? 8985.0f : -8985.0f;  // just outside the touch line
}

// Gives out the parts. The four nearest mates follow the scorer, the nearest of them as partner in
// variant 4; each of the four nearest opponents appeals on a random draw; the rest walk home.
void scrOffsidePlayerStart(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    p->waitCount = 0;
    seconds(p) = 0;
    frames(p) = 0;
    a->timer = 0;
    a->role = 0;
    a->roleStep = 0;
    const int me = p->index;
    const int ks = scorer();
    const PersonRecord* k = &mtPersons[ks];
    if (me == ks) {
        p->actionStep = 1;
    } else if (p->side == k->side) {
        if (amongNearest(k, p->side, me, 4)) {
            p->actionStep = 4;
            if (amongNearest(k, p->side, me, 1) && scrFlagSceneCameraVariant() == 4) p->actionStep = 7;
        } else {
            p->actionStep = 13;
        }
    } else if (amongNearest(k, p->side, me, 4) && mtRandom(2) != 0) {
        p->actionStep = 10;
    } else {
        p->actionStep = 13;
    }
}

void scrOffsidePlayerProgram(int person) {
    SceneContext* c = scrGetContext(uint32_t(person));
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    const uint32_t fps = scrFramesPerSecond();
    switch (p->actionStep) {
    case 0: scrOffsidePlayerStart(c); break;
    case 1: {
        float x = 12185.0f - float(mtRandom(2560));
        if (p->pos[0] < 0.0f) x = -x;
        const uint32_t v = scrFlagSceneCameraVariant();
        const bool near01 = v == 0 || v == 1;
        float z = 7449.0f;
        // Variants 0 and 1 need x and z of the same sign, the others opposite signs, as when the
        // variant was chosen. A scorer at x 5000 in variant 4 therefore runs to z -7449.
        if ((near01 && x < 0.0f) || (!near01 && x > 0.0f)) z = -z;
        p->targetX = x;
        p->targetZ = z;
        // One to two seconds of running for variants 0 and 1, two to four for the others. At 60
        // frames a second a draw of 90 is stored as 1 s and 30 frames.
        const uint32_t t = near01 ? uint32_t(mtRandom(int32_t(fps))) + fps : uint32_t(mtRandom(int32_t(2 * fps))) + 2 * fps;
        seconds(p) = uint8_t(t / fps);
        frames(p) = uint8_t(t % fps);
        scrActorMoveReset(c, 3);
        a->moveFlags |= SCR_MOVE_START_CHECK | SCR_MOVE_END_TURN;
        scrActorMoveSetFacingVariant(c, 0);
        scrActorMoveTo(c, x, z);
        p->actionStep = 2;
        break;
    }
    case 2: scorerRun(c); break;
    case 3:
    case 9:
    case 12: playThenHome(c); break;
    case 4:
    case 7: {
        const PersonRecord* k = scorerContext()->person;
        scrActorMoveReset(c, p->actionStep == 4 ? 2 : 5);
        a->moveFlags |= SCR_MOVE_START_CHECK;
        if (p->actionStep == 4) a->moveFlags |= SCR_MOVE_END_TURN;
        scrActorMoveTo(c, k->pos[0], k->pos[2]);
        // Step 4 goes on to 5 and step 7 to 8, which is why the two can share this set-up.
        p->actionStep = uint16_t(p->actionStep + 1);
        break;
    }
    case 5: mateFollow(c); break;
    case 6: mateGesture(c); break;
    case 8: pairWithScorer(c); break;
    case 10: opponentAppeal(c); break;
    case 11:
        if (actStopToIdle(p->index, 0) == 1) {
            mirrorRule(c);
            startMotion(p, a->reaction, 0);
            a->reaction = 0;
            p->actionStep = 12;
        }
        break;
    case 13: homeWalk(c); break;
    case 14:
        if (scrActorMoveTo(c, p->targetX, p->targetZ) == SCR_MOVE_STOPPED) p->actionStep = 15;
        break;
    default: break;  // 15 done, 16 the assistant
    }
    plGoalFrameBounds(p->index);
}
