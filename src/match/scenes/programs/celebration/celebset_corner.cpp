// The corner flag (celebration 11: the scorer runs to the nearest corner
// flag and celebrates there with one team-mate), the two-person scene
// motion at the meeting point (celebration 77), the escort of celebration
// 39 and the run to the crowd behind the touchline (celebration 79).
#include "match/scenes/camera/crowdfx.h"
#include "match/core/reads.h"
#include "match/scenes/framework/paths.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/celebration/celebset.h"
#include "match/scenes/programs/celebration/celebset_kit.h"
#include "match/scenes/programs/celebration/celebset_shared.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "runtime/file.h"
#include "sound/sound.h"

using namespace celeb2;

namespace {

constexpr int kJog = 9, kPlayOut = 101;

void storeSlotPoint(int k, float x, float y, float z) {
    fw().slotPointX[k] = x;
    fw().slotPointY[k] = y;
    fw().slotPointZ[k] = z;
}

// The mirror that turns the scorer toward his kick-off side.
uint8_t awayFromHome(SceneContext* c) { return scrIsHomeOnNegativeSide(c) == 0 ? 1 : 0; }

// At the aim frame of the playing scene motion: target home, facing it.
void homeAtAimFrame(SceneContext* c, int aim) {
    // An aim of 0 means no aim frame and must not match frame 0.
    if (aim != 0 && atFrame(c->person, float(aim))) faceHome(c);
}

// Slot 0's point around the crowd anchor pose.
void crowdSlotPoint(uint8_t m, float out[2]) {
    scrOffsetPoint(cs().anchorX, cs().anchorZ, cs().anchorAngle, m, fw().slotX[0], fw().slotZ[0], 100.0f, out);
}

}  // namespace

// --- Celebration 11: the corner flag ---
void scrCelebStep68(SceneContext* c) {
    PersonRecord* p = c->person;
    setTarget(p, cs().meetX, cs().meetZ);
    scrActorMoveReset(c, 4);
    flag(c, 4, 1);
    if (toTarget(p) > 5120.0f) flag(c, 5, 1);
    setStep(p, 69);
}

// Runs to the corner and starts the solo motion within 888 units. If the scene motions are still
// not ready inside 2560 units, the run is finished without them.
void scrCelebStep69(SceneContext* c) {
    PersonRecord* p = c->person;
    runToTarget(c);
    if (!scrSceneMotionsReady()) {
        if (toTarget(p) < 2560.0f) scrCelebFinishRun(c);
        return;
    }
    if (toTargetSq(p) >= 788544.0f) return;  // 888 units
    setMirror(p, awayFromHome(c));
    p->runSpeed = 0;
    p->waitCount = 0;
    startMotion(p, 1434, 0.0f, 10);
    // The flag's corner is picked from the signs of his present position. The point must be stored
    // before the next call, which uses slot 0.
    storeSlotPoint(0, 13465.0f * signNonPositive(p->pos[0]), -384.0f, 8729.0f * signNonPositive(p->pos[2]));
    scrStartMotionToward(c, p->facing, 0, int(fw().slotLead[0]), 0);
    scrSetSceneSubKind(2);
    // Frame 198 is also the frame at which step 70 may change to the motion for two, so the
    // recorded anchor is the pose he has at that change.
    scrCelebRecordCentre(c, 198);
    setStep(p, 70);
}

// Plays the solo motion with a single chance, at frame 198, to go over to the pair motion 1435. If
// groupPhase is not 1 at that frame, he celebrates alone to the end.
void scrCelebStep70(SceneContext* c) {
    PersonRecord* p = c->person;
    const int aim = scrMotionAimFrame(c);
    scrMotionAdvance(c);
    if (mtMotionOver(p)) {
        p->facing = p->wantDir;
        p->moveDir = p->facing;
        followOn(p);
        scrCelebrationWindDown(c);
        return;
    }
    if (atFrame(p, 198.0f) && fw().groupPhase == 1) {
        touchBlock(p) = kTouchBlocked;
        startMotion(p, 1435, 0.0f, 0);
        scrSampleMotionPath(c);
        setStep(p, kPlayOut);
        return;
    }
    homeAtAimFrame(c, aim);
}

// --- Celebration 77 ---
void scrCelebStep133(SceneContext* c) {
    PersonRecord* p = c->person;
    scrActorMoveSetFacingVariant(c, awayFromHome(c));
    setTarget(p, cs().meetX, cs().meetZ);
    scrActorMoveReset(c, 3);
    flag(c, 4, 1);
    setStep(p, 134);
}

// The scorer's half of an exchange with step 135: the partner raises groupPhase when he is in
// place, and the scorer answers by starting 1435, which the partner watches for.
void scrCelebStep134(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint8_t m = awayFromHome(c);
    scrActorMoveSetFacingVariant(c, m);
    runToTarget(c);
    if (fw().groupPhase != 0 && c->actor->moveResult == 4) {
        // The running motion is mirrored the wrong way for the scene, so the partner's report is
        // dropped and the run goes on until a later call finds the mirror right.
        if (mirrorOf(p) != m) {
            fw().groupPhase = 0;
        } else if (atPos(p, 3000)) {
            // Only this position of the running motion leads into 1435, which starts without a
            // blend.
            scrSetSceneSubKind(2);
            setMirror(p, m);
            startMotion(p, 1435, 0.0f, 0);
            touchBlock(p) = kTouchBlocked;
            scrSampleMotionPath(c);
            setStep(p, kPlayOut);
        }
    } else if (toTarget(p) < 1280.0f) {
        scrCelebFinishRun(c);
    }
}

// Keeps the partner at slot 0 beside the running scorer and starts 1436 as soon as the scorer
// plays 1435.
void scrCelebStep135(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneContext* sc = scorer();
    const PersonRecord* s = sc->person;
    float pt[2];
    // Uses the scorer's wanted facing variant, not his present mirror: step 134 starts the motion
    // only when the two agree, so the place already fits the scene.
    scrOffsetPoint(s->pos[0], s->pos[2], s->facing, sc->actor->facingVariant ? 1 : 0, fw().slotX[0], fw().slotZ[0],
                   256.0f, pt);
    setTarget(p, pt[0], pt[1]);
    scrGaitToCatchUp(c, sc);
    flag(c, 5, 0);
    runToTarget(c);
    // Cleared on each call and raised again only by the last line, so a partner who drifts off or
    // is marked does not leave an old report standing.
    fw().groupPhase = 0;
    if (scrIsPersonMarked(1)) {
        scrActorSetGait(c, 2);
        setStep(p, kJog);
        return;
    }
    if (plays(s, 1435)) {
        const uint16_t t = fw().slotTurn[0];
        setMirror(p, mirrorOf(s));
        p->facing = uint16_t(mirrorOf(s) ? s->facing - t : s->facing + t);
        touchBlock(p) = kTouchBlocked;
        startMotion(p, 1436, 0.0f, 10);
        scrStartMotionToward(c, p->facing, 0, int(fw().slotLead[0]), 0);
        setStep(p, kPlayOut);
        return;
    }
    // Ready means within 256 units of the place and facings less than 45 degrees (8192) apart.
    if (scrSceneMotionsReady() && toTarget(p) < 256.0f && angleDiff(s->facing, p->facing) < 8192) fw().groupPhase = 1;
}

// --- Celebration 39: the escort ---
// The team-mates escort the scorer until his motion 1437 reaches frame 160.
constexpr uint8_t kEscortId = 39;
// Shared by scrEscortReach and step 140, so the frame reported and the frame waited for cannot
// drift apart.
constexpr int kEscortEndMotion = 1437;
constexpr float kEscortEndFrame = 160.0f;

// Gives 160 for id 39 with motion 1437 and 0 for any other pair.
int scrEscortReach(uint8_t id, int motion) {
    return id == kEscortId && motion == kEscortEndMotion ? int(kEscortEndFrame) : 0;
}

void scrCelebStep139(SceneContext* c) {
    scrActorMoveReset(c, 4);
    flag(c, 4, 1);
    setStep(c->person, 140);
}

// Each escort holds a point 512 units from the scorer, 67.5 degrees off his facing on the side his
// mirror selects, until the end frame sends him to kJog.
void scrCelebStep140(SceneContext* c) {
    PersonRecord* p = c->person;
    const PersonRecord* s = scorer()->person;
    const uint32_t side = mirrorOf(s) ? 12288u : uint32_t(-12288);
    along(s->pos[0], s->pos[2], uint32_t(s->facing) + side, 512, &p->targetX, &p->targetZ);
    runToTarget(c);
    if (toTarget(p) < 256.0f && angleDiff(s->facing, p->facing) < 4096) scrActorSetGait(c, 2);
    // Both tests are needed: frame 160 of another motion must not end the escort, and a 1437
    // shorter than 160 frames would never end it.
    if (plays(s, kEscortEndMotion) && atFrame(s, kEscortEndFrame)) {
        scrActorSetGait(c, 2);
        setStep(p, kJog);
    }
}

// --- Celebration 79: to the crowd ---
void scrCelebStep191(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint8_t m = uint8_t(scrIsHomeOnNegativeSide(c));
    scrActorMoveReset(c, 4);
    flag(c, 4, 1);
    flag(c, 5, 1);
    // The anchor must be complete before crowdSlotPoint reads it below.
    cs().anchorX = cs().meetX;
    cs().anchorZ = cs().meetZ;
    cs().anchorAngle = cs().meetZ >= 0.0f ? 49152 : 16384;  // facing the nearer touchline
    float pt[2];
    crowdSlotPoint(m, pt);
    setTarget(p, pt[0], pt[1]);
    if (toTarget(p) < 5120.0f) {
        scrActorSetGait(c, 3);
        flag(c, 5, 0);
    }
    runToTarget(c);
    p->waitCount = 0;
    setStep(p, 192);
}

// Brings the scorer to the crowd on a line through slot 0's point. waitCount records whether the
// crowd effect has been started, which waits for idle file queues.
void scrCelebStep192(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint8_t m = uint8_t(scrIsHomeOnNegativeSide(c));
    float pt[2];
    crowdSlotPoint(m, pt);
    scrCelebSteerToPoint(c, cs().anchorX, cs().anchorZ, pt[0], pt[1], 100);
    runToTarget(c);
    if (p->waitCount == 0 && fileQueuesIdle()) {
        scrCrowdFxStart(int(cs().crowdPropKind), 0, c);
        p->waitCount = 1;
    }
    const float d = dist(p->pos[0], p->pos[2], pt[0], pt[1]);
    if (c->actor->gait == 4 && d < 2560.0f) {
        scrActorSetGait(c, 3);
        flag(c, 5, 0);
    }
    // Up to 22.5 degrees off the anchor direction counts as facing the crowd.
    const bool facingCrowd = angleDiff(p->facing, cs().anchorAngle) < 4097;
    // He must have come at least as far out in z as the slot point, so the motion does not start
    // short of the touchline.
    if (p->waitCount == 1 && std::fabs(p->pos[2]) >= std::fabs(pt[1]) && facingCrowd) {
        scrSetSceneSubKind(2);
        startMotion(p, 1438, 0.0f, 10);
        setMirror(p, m);
        p->facing = cs().anchorAngle;
        touchBlock(p) = kTouchBlocked;
        storeSlotPoint(0, cs().anchorX, -128.0f, cs().anchorZ);
        scrStartMotionToward(c, p->facing, 0, int(fw().slotLead[0]), 0);
        setStep(p, 193);
    } else if (d < 1280.0f && !(p->waitCount && facingCrowd)) {
        scrCelebFinishRun(c);
    }
}

// Plays the crowd motion on fixed frames: the sound at 190, touching allowed again at 300, and the
// crowd effect advanced from 400 on.
void scrCelebStep193(SceneContext* c) {
    PersonRecord* p = c->person;
    const int aim = scrMotionAimFrame(c);
    scrMotionAdvance(c);
    if (mtMotionFrameOf(p) >= 400.0f) scrCrowdFxStep(int(cs().crowdPropKind), c);
    if (mtMotionOver(p)) {
        followOn(p);
        scrCelebrationWindDown(c);
        return;
    }
    homeAtAimFrame(c, aim);
    if (atFrame(p, 300.0f)) touchBlock(p) = 0;
    if (atFrame(p, 190.0f)) sndPlayMatchEvent(10);
}
