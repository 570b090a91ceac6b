// Walkabout and ring celebrations: the scorer's walking gesture that turns
// with his path (celebration 12), the stop, gesture and walk back
// (celebration 51), and the ring of up to eleven around the celebration
// point dancing one motion together (celebration 52).
#include "match/core/random.h"
#include "match/core/reads.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/celebration/celebset.h"
#include "match/scenes/programs/celebration/celebset_kit.h"
#include "match/scenes/programs/celebration/celebset_shared.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "match/teamai/thinkframe.h"

using namespace celeb2;

namespace {

// Motion 1254 opens the walk of celebration 12. After it, steps 143 and 144 blend back and forth
// between 1253, played while he is on his line, and 1252, played while his path bends.
constexpr uint16_t kWalkStart = 1254, kWalk = 1253, kWalkTurning = 1252;
constexpr uint16_t kStopGesture = 1399, kWalkBackGesture = 1346, kRing = 1438;

// Steps 142 and 146: walk until cruising, then the gesture toward home.
void walkIntoGesture(SceneContext* c, uint16_t motion, int next) {
    PersonRecord* p = c->person;
    runToTarget(c);
    const uint8_t r = c->actor->moveResult;
    // Both callers come back here until the move reports 3 or 4, so the gesture can't start early.
    // The home target has to be set before wantDir, which is measured to it.
    if (r != 3 && r != 4) return;
    targetHome(c);
    startMotion(p, motion, 0.0f, 10);
    p->wantDir = dirToTarget(p);
    setMirror(p, turn(p->facing, p->wantDir) <= 32768);
    setStep(p, next);
    scrSetSceneSubKind(2);
}

bool insideLoop(const PersonRecord* p) {
    const float f = mtMotionFrameOf(p);
    return f > float(loopStartOf(p)) && f < float(loopEndOf(p));
}

bool blending(const PersonRecord* p) { return p->motion && p->motion->blendFrames; }

}  // namespace

// --- Celebration 12 ---
void scrCelebStep141(SceneContext* c) {
    PersonRecord* p = c->person;
    along(p->pos[0], p->pos[2], p->moveDir, 1024, &p->targetX, &p->targetZ);
    scrActorMoveReset(c, 1);
    runToTarget(c);
    setStep(p, 142);
}

void scrCelebStep142(SceneContext* c) { walkIntoGesture(c, kWalkStart, 143); }

// Steps 143 (wandering) and 144 (heading home).
void scrCelebStep143(SceneContext* c) {
    PersonRecord* p = c->person;
    // Read once at the top, so the call that moves him on to step 144 still finishes as a
    // wandering one.
    const bool wandering = p->actionStep == 143;
    scrMotionAdvance(c);
    // Taken before the target may change below, so a fresh target steers him from the next call
    // on.
    const uint16_t a = dirToTarget(p);
    const int motion = motionOf(p);
    if (motion == kWalkTurning || motion == kWalk) {
        if (wandering) {
            if (std::fabs(p->pos[2]) > 5160.0f && std::fabs(p->pos[0]) > std::fabs(p->targetX)) setStep(p, 144);
            else if (taiIsThinkFrame(p->index)) scrCelebRandomAside(c);
        } else {
            scrCelebrationReturnSetup(c);
        }
    }
    if (motion == kWalkStart) {
        if (mtMotionOver(p)) followOn(p);
    } else if (motion == kWalk) {
        if (mtMotionOver(p)) {
            followOn(p);
            scrCelebrationFinish(c);
            return;
        }
        const int start = loopStartOf(p), end = loopEndOf(p);
        // While wandering, the walk jumps from loop end to loop start and so has no end. Heading
        // home skips the jump, the motion runs out and the celebration finishes. An empty loop is
        // refused by end > start.
        if (wandering && end > start && atFrame(p, float(end))) {
            jumpTo(p, float(start), 0);
        } else if (angleDiff(a, p->facing) >= 81 && !blending(p) && insideLoop(p)) {
            const uint8_t m = turn(p->facing, a) <= 32768 ? 1 : 0;
            float f = mtMotionFrameOf(p);
            if (m != mirrorOf(p)) {
                setMirror(p, m);
                // Half a loop on keeps the foot phase across the mirror change.
                const float len = float(end - start);
                // With a loop of 40 frames and f at 30, f becomes 50 mod 40 = 10. A zero length
                // would make fmod return NaN.
                if (len > 0.0f) f = std::fmod(len / 2.0f + f, len);
            }
            if (p->motion) sysMotionBlendToPose(p->motion, kWalkTurning, f, 20);
        }
    } else if (motion == kWalkTurning) {
        const bool turnSide = (turn(p->facing, a) <= 32768 ? 1 : 0) == mirrorOf(p);
        // Turning starts at 81 angle units off the path but ends below 16, so the two motions
        // don't flicker around one limit. A bend to the other side also leads back to the plain
        // walk, where the mirror can be chosen anew.
        if (!(angleDiff(a, p->facing) >= 16 && turnSide) && insideLoop(p) && p->motion)
            sysMotionBlendToPose(p->motion, kWalk, mtMotionFrameOf(p), 20);
    }
    if (p->runSpeed > 832) {
        p->facing = uint16_t(mtAngleApproachScaled(a, p->facing, 176));
        p->moveDir = p->facing;
    }
}

// --- Celebration 51 ---
void scrCelebStep145(SceneContext* c) {
    PersonRecord* p = c->person;
    setTarget(p, p->pos[0], p->pos[2]);
    scrActorMoveReset(c, 1);
    runToTarget(c);
    setStep(p, 146);
}

void scrCelebStep146(SceneContext* c) { walkIntoGesture(c, kStopGesture, 147); }

void scrCelebStep147(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    if (!mtMotionOver(p)) return;
    followOn(p);
    scrActorMoveReset(c, 3);
    flag(c, 5, 1);
    c->actor->moveEndMotion = kWalkBackGesture;
    targetHome(c);
    setStep(p, 148);
}

void scrCelebStep148(SceneContext* c) {
    runToTarget(c);
    // Result 3 was enough to begin the gesture, but the walk back waits for 4.
    if (c->actor->moveResult == 4) scrCelebrationWindDown(c);
}

// --- Celebration 52: the ring ---
void scrCelebStep149(SceneContext* c) {
    PersonRecord* p = c->person;
    const int32_t r = mtRandom(5957);
    const int n = c->actor->stepArg1;
    // Fills the ring alternately from both sides of sector 0: n = 0, 1, 2, 3, 4 gives k = 0, 10,
    // 1, 9, 2, and n from 0 to 10 takes no sector twice.
    const int k = (n & 1) ? 10 - (n >> 1) : n >> 1;
    // Eleven equal sectors, a random offset within one, turned a quarter back.
    uint32_t b = uint32_t(((int64_t(k % 11) * 65536 + r) / 11 + 57344) % 65536);
    if (cs().meetX < 0.0f) b += 32768;
    // Together the two tests turn the ring by the quadrant of the meeting point: nothing for +x
    // +z, 16384 for +x -z, 32768 for -x -z and 49152 for -x +z.
    if (cs().meetX * cs().meetZ < 0.0f) b += 16384;
    along(cs().meetX, cs().meetZ, b, 768, &p->targetX, &p->targetZ);
    p->auxDir = dirTo(p, cs().meetX, cs().meetZ);
    int gait = 4;
    if (!isScorer(c)) {
        const PersonRecord* s = scorer()->person;
        const float mine = toTargetSq(p);
        const float his = mtDistSqF(s->pos[0], s->pos[2], p->targetX, p->targetZ);
        // The distances are squared, so half of his means about 0.71 of the scorer's distance to
        // this same place. At 800 against 1200 units, 640000 is below 720000 and the gait is 2.
        gait = mine < his / 2.0f ? 2 : mine < his ? 3 : 4;
    }
    scrActorMoveReset(c, gait);
    flag(c, 0, 1);
    flag(c, 4, 1);
    flag(c, 5, 1);
    runToTarget(c);
    setStep(p, 150);
}

void scrCelebStep150(SceneContext* c) {
    PersonRecord* p = c->person;
    runToTarget(c);
    // 1638400 is 1280 squared: if the motions aren't ready by the time he is this close, he gives
    // up the ring.
    if (scrIsPersonMarked(1) || (!scrSceneMotionsReady() && toTargetSq(p) < 1638400.0f)) {
        if (isScorer(c)) {
            scrCelebFinishRun(c);
        } else {
            scrActorSetGait(c, 1);
            setStep(p, 10);
        }
        return;
    }
    if (c->actor->moveResult != SCR_MOVE_STOPPED) return;
    p->wantDir = dirTo(p, cs().meetX, cs().meetZ);
    scrSetTurnStep(c, p->wantDir, 132.0f);
    p->waitCount = uint16_t(1 + mtRandom(3));
    scrCelebSceneTimer(p) = uint8_t(1 + mtRandom(3));
    scrCelebSceneWait(p) = uint8_t(1 + mtRandom(3));
    startMotion(p, kRing, 0.0f, 0);
    setStep(p, 151);
    scrSetSceneSubKind(2);
}

void scrCelebStep151(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint16_t a = dirTo(p, cs().meetX, cs().meetZ);
    const uint32_t rate = isScorer(c) ? 176u : uint32_t(64 + mtRandom(48));
    p->facing = uint16_t(mtAngleApproachScaled(a, p->facing, rate));
    p->moveDir = p->facing;
    uint8_t& timer = scrCelebSceneTimer(p);
    uint8_t& wait = scrCelebSceneWait(p);
    // Each test draws only when reached, as the repeats are tried in turn.
    if (p->waitCount > 0 && mtRandom(2) != 0 && atFrame(p, 132.0f)) {
        p->waitCount--;
        jumpTo(p, 34.0f, 0);
    } else if (timer > 0 && mtRandom(2) != 0 && atFrame(p, 270.0f)) {
        timer--;
        jumpTo(p, 214.0f, 0);
    } else if (wait > 0 && atFrame(p, 318.0f)) {
        wait--;
        jumpTo(p, 34.0f, 0);
    }
    scrMotionAdvance(c);
    if (mtMotionOver(p)) {
        followOn(p);
        scrCelebrationWindDown(c);
    }
}
