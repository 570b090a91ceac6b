// Crowd and repeat celebrations of the scorer: a scene motion with the
// crowd reaction props shown in its middle (celebration 69), a motion whose
// middle repeats while he is still far from the point, then a second one
// (celebration 76), and the run to his end of the stadium, the celebration
// there and the run out past the touch line (celebration 78).
#include "match/core/random.h"
#include "match/core/reads.h"
#include "match/scenes/camera/crowdfx.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/celebration/celebset.h"
#include "match/scenes/programs/celebration/celebset_kit.h"
#include "match/scenes/programs/celebration/celebset_shared.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "render/scenedata.h"
#include "runtime/file.h"

using namespace celeb2;

namespace {

// Squared distances to the target (d2) the steps compare with.
constexpr float k256 = 65536.0f, k1024 = 1048576.0f, k1280 = 1638400.0f, k1536 = 2359296.0f;
// Kept squared so that they compare directly with toTargetSq: 2048 units is 4194304.
constexpr float k2048 = 4194304.0f, k2560 = 6553600.0f, k5120 = 26214400.0f;

int crowdKind() { return int(cs().crowdPropKind); }

void propsStepWhileShown(SceneContext* c) {
    // waitCount is the shown flag of the props: step 182 sets it only for its middle section,
    // while steps 189 and 190 inherit it from step 188.
    if (c->person->waitCount) scrCrowdFxStep(crowdKind(), c);
}

// At the aim frame of the playing scene motion: target home, facing it.
void homeAtAimFrame(SceneContext* c, int aim) {
    if (aim != 0 && atFrame(c->person, float(aim))) faceHome(c);
}

}  // namespace

// --- Celebration 69 ---
void scrCelebStep180(SceneContext* c) {
    PersonRecord* p = c->person;
    setTarget(p, cs().meetX, cs().meetZ);
    scrActorMoveReset(c, 4);
    flag(c, 5, 1);
    // Under 5120 units he starts slower at once, replacing the gait 4 set by the reset.
    if (toTargetSq(p) >= k5120) flag(c, 4, 1);
    else scrActorSetGait(c, 3);
    runToTarget(c);
    setStep(p, 181);
}

// The tests run from near to far: under 1280 units it is too late for the motion, at 2560 he
// slows, and only between 1280 and 2048 may 1437 start.
void scrCelebStep181(SceneContext* c) {
    PersonRecord* p = c->person;
    runToTarget(c);
    const float d2 = toTargetSq(p);
    if (d2 < k1280) {
        scrCelebFinishRun(c);
        return;
    }
    if (c->actor->gait == 4 && d2 < k2560) {
        scrActorSetGait(c, 3);
        flag(c, 5, 0);
        return;
    }
    if (!fileQueuesIdle() || d2 >= k2048) return;
    const uint8_t m = uint8_t(scrIsHomeOnNegativeSide(c));
    // The start position depends on whether his running motion already has the mirror the scene
    // needs; the two positions lie 5000 apart, as do those in step 184.
    const int pos = mirrorOf(p) == m ? 9000 : 4000;
    if (c->actor->moveResult != 4 || !atPos(p, pos)) return;
    scrSetSceneSubKind(2);
    startMotion(p, 1437, 0.0f, 0);
    setMirror(p, m);
    // Zero keeps the props still until step 182 shows them at frame 140.
    p->waitCount = 0;
    setStep(p, 182);
}

// Shows the props from frame 140 to 260. Their step comes before the start test, so they first
// advance on the call after they appear.
void scrCelebStep182(SceneContext* c) {
    PersonRecord* p = c->person;
    const int aim = scrMotionAimFrame(c);
    scrMotionAdvance(c);
    propsStepWhileShown(c);
    if (mtMotionOver(p)) {
        followOn(p);
        scrCelebrationWindDown(c);
        return;
    }
    if (atFrame(p, 140.0f)) {
        p->waitCount = 1;
        scrCrowdFxStart(crowdKind(), 0, c);
    }
    if (atFrame(p, 260.0f)) {
        p->waitCount = 0;
        scrCrowdFxStop();
    }
    homeAtAimFrame(c, aim);
}

// --- Celebration 76 ---
void scrCelebStep183(SceneContext* c) {
    PersonRecord* p = c->person;
    setTarget(p, cs().meetX, cs().meetZ);
    scrActorMoveReset(c, 3);
    flag(c, 4, 1);
    runToTarget(c);
    setStep(p, 184);
}

// Here the motion has to start while he is still at least 2560 units away, since step 185 uses the
// remaining distance to decide how often it repeats.
void scrCelebStep184(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint8_t m = uint8_t(scrIsHomeOnNegativeSide(c));
    runToTarget(c);
    if (toTargetSq(p) < k2560) {
        scrCelebFinishRun(c);
        return;
    }
    if (!scrSceneMotionsReady() || c->actor->moveResult != 4) return;
    if (!atPos(p, mirrorOf(p) == m ? 8500 : 3500)) return;
    startMotion(p, 1434, 0.0f, 0);
    setMirror(p, m);
    p->waitCount = 0;
    setStep(p, 185);
    scrSetSceneSubKind(2);
}

// Repeats the middle of 1434 while he is beyond 2560 units, then changes to 1435 at the matching
// position.
void scrCelebStep185(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    if (mtMotionOver(p)) {
        followOn(p);
        scrCelebrationFinish(c);
        return;
    }
    const float d2 = toTargetSq(p);
    if (d2 > k2560) {
        const int start = loopStartOf(p), end = loopEndOf(p);
        if (end > start && atFrame(p, float(end))) {
            jumpTo(p, float(start), 0);
            // Counts the repeats. After four or more the change to 1435 is closed, and the motion
            // runs out into scrCelebrationFinish.
            p->waitCount++;
        }
    } else if (d2 < k2560 && p->waitCount < 4 && atPos(p, 7500)) {
        startMotion(p, 1435, 0.0f, 0);
        setStep(p, 186);
    }
}

void scrCelebStep186(SceneContext* c) {
    PersonRecord* p = c->person;
    const int aim = scrMotionAimFrame(c);
    scrMotionAdvance(c);
    if (mtMotionOver(p)) {
        followOn(p);
        scrCelebrationWindDown(c);
        return;
    }
    homeAtAimFrame(c, aim);
}

// --- Celebration 78 ---
void scrCelebStep187(SceneContext* c) {
    PersonRecord* p = c->person;
    float x0 = 0.0f, x1 = 0.0f;
    // The spots behind the two ends, where the stadium has them.
    fxSceneGetBoundsPoint(&x0, &x1);
    // The end is the one in his present half; only x comes from the stadium, z stays that of the
    // meeting point.
    setTarget(p, p->pos[0] < 0.0f ? x0 : x1, cs().meetZ);
    scrActorMoveReset(c, 4);
    flag(c, 4, 1);
    flag(c, 5, 1);
    runToTarget(c);
    setStep(p, 188);
}

// Runs to the spot behind the goal line while the crowd effect is started once and then advanced
// on each call.
void scrCelebStep188(SceneContext* c) {
    PersonRecord* p = c->person;
    runToTarget(c);
    if (std::fabs(p->pos[2]) > 1219.0f) flag(c, 3, 1);
    if (p->waitCount) {
        scrCrowdFxStep(crowdKind(), c);
    } else if (fileQueuesIdle()) {
        scrCrowdFxStart(crowdKind(), 0, c);
        p->waitCount = 1;
    }
    const float d2 = toTargetSq(p);
    // This limit is wider than the start limit below, so whoever gets within 1024 units has the
    // scene motions ready.
    if (!scrSceneMotionsReady() && d2 < k1536) {
        scrCelebFinishRun(c);
        return;
    }
    if (d2 >= k1024) return;
    // The mirror is judged at the touch line nearer to the target, not at the target itself.
    const float lineZ = p->targetZ <= 0.0f ? -8729.0f : 8729.0f;
    const int s = scrIsPointOnNegativeSide(c, p->targetX, lineZ);
    startMotion(p, mtRandom(2) != 0 ? 1438 : 1437, 0.0f, 10);
    setMirror(p, s);
    setStep(p, 189);
    scrSetSceneSubKind(2);
}

// Plays the chosen motion, sets the run-out target at its aim frame, and hands over to step 190
// when it ends.
void scrCelebStep189(SceneContext* c) {
    PersonRecord* p = c->person;
    const int aim = scrMotionAimFrame(c);
    scrMotionAdvance(c);
    propsStepWhileShown(c);
    if (mtMotionOver(p)) {
        followOn(p);
        scrSetSceneSubKind(3);
        setStep(p, 190);
        scrActorMoveReset(c, 3);
        flag(c, 5, 1);
        return;
    }
    if (aim != 0 && atFrame(p, float(aim))) {
        // Out past the touch line on his side, a little beyond the spot.
        p->targetX = (std::fabs(p->targetX) + 128.0f) * signOf(p->pos[0]);
        p->targetZ = 9241.0f * signOf(p->pos[2]);
        p->wantDir = dirToTarget(p);
    }
}

// The run out past the touch line. The crowd effect goes on until he is within 256 units of the
// target, where the celebration winds down.
void scrCelebStep190(SceneContext* c) {
    PersonRecord* p = c->person;
    runToTarget(c);
    propsStepWhileShown(c);
    const float d2 = toTargetSq(p);
    if (d2 < k256) {
        scrCelebrationWindDown(c);
        return;
    }
    if (c->actor->moveEndMotion == 0 && d2 > k2048) flag(c, 5, 1);
}
