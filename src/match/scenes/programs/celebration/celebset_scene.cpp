// Scene-motion celebrations: the scorer runs to the meeting point, starts
// his scene motion at a cue of his running motion, and a team-mate that
// follows him takes the formation slot and answers at the right frame
// (celebrations 53, 101 and 105 on steps 152-156, 61 on 157-160, 62 on
// 161-166; steps 155 and 156 also serve the corner flag's partner).
#include "match/core/lookpass.h"
#include "match/core/reads.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/paths.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/celebration/celebset.h"
#include "match/scenes/programs/celebration/celebset_kit.h"
#include "match/scenes/programs/celebration/celebset_shared.h"
#include "match/scenes/programs/celebration/celebrate.h"

using namespace celeb2;

namespace {

// Step numbers: 9 for a team-mate who gives up, 101 for a performer whose last scene motion only
// has to play out.
constexpr int kJog = 9, kPlayOut = 101;
constexpr float kNear = 1280.0f;  // the routine ends when the scorer gets this near first

// One row drives both the scorer's steps and his team-mate's, so `second` and `waitFor` have to
// name the same motion or the answer would not come.
struct SceneCeleb {
    uint8_t id;
    uint8_t gait;  // to the meeting point
    uint16_t cue;  // position in the running motion
    // The scene motion can start only between kNear and this distance from the meeting point: for
    // celebration 53, from 1280 up to 2304. Flag 5 is dropped earlier, below 2304 + 1280 = 3584.
    float limit;
    uint16_t second;  // the scorer's second motion
    uint8_t slot;     // the team-mate's
    int frames;       // f: when the second motion starts
    uint16_t waitFor, answer;  // the team-mate's motions
};
// Row 11 has limit 0, so step 153 cannot start a scene motion from it; its slot, frame count and
// motions serve the team-mate's steps.
constexpr SceneCeleb kScene[] = {
    {11, 7, 0, 0.0f, 1435, 1, 198, 1435, 1436},
    {53, 3, 5000, 2304.0f, 1435, 0, 240, 1435, 1436},
    {101, 4, 5000, 2304.0f, 1436, 0, 120, 1436, 1437},
    {105, 4, 9444, 3072.0f, 1435, 0, 110, 1435, 1436},
};
// Other ids run with no gait of their own and no cue.
constexpr SceneCeleb kSceneNone = {0, 7, 0, 0.0f, 0, 0, 0, 0, 0};

const SceneCeleb& sceneRow() {
    for (const SceneCeleb& r : kScene)
        if (r.id == cs().CelebrationId) return r;
    return kSceneNone;
}

// The target `len` straight behind the scorer.
void behindScorer(SceneContext* c, int32_t len) {
    const PersonRecord* s = scorer()->person;
    // 32768 is half a turn, so the point lies opposite to the scorer's facing.
    along(s->pos[0], s->pos[2], uint32_t(s->facing) + 32768u, len, &c->person->targetX, &c->person->targetZ);
}

// Trailing distance of a team-mate who answers f frames on at the jog.
int32_t trailFor(float frames) { return int32_t(int32_t(frames * 3328.0f / rateFactor()) * 8 / 10); }

// The scorer's frames to frame `to` of his motion at its speed.
int framesToScorerFrame(float to) {
    // Uses the scorer's own frame and speed, so a team-mate can time his arrival to the scorer's
    // motion.
    const PersonRecord* s = scorer()->person;
    return framesAtStep(to - mtMotionFrameOf(s), frameStepOf(s));
}

void giveUpToJog(SceneContext* c) {
    scrActorSetGait(c, 2);
    setStep(c->person, kJog);
}

// The team-mate answers the scorer: facing by the slot, mirrored with him.
void answerScorer(SceneContext* c, uint16_t motion, uint16_t base, int slot) {
    // `base` is the facing the slot's turn is counted from. Step 156 passes the scorer's present
    // facing, step 160 the facing predicted for the end of his movement. For a mirrored scorer the
    // turn is subtracted.
    PersonRecord* p = c->person;
    const PersonRecord* s = scorer()->person;
    const uint16_t t = fw().slotTurn[slot];
    setMirror(p, mirrorOf(s));
    p->facing = uint16_t(mirrorOf(s) ? base - t : base + t);
    touchBlock(p) = kTouchBlocked;
    startMotion(p, motion, 0.0f, 10);
    scrStartMotionToward(c, p->facing, 0, int(fw().slotLead[slot]), slot);
}

// The scorer's approach: 152, 157 and 161.
void approachMeet(SceneContext* c, int gait, bool farFlag, int next) {
    PersonRecord* p = c->person;
    setTarget(p, cs().meetX, cs().meetZ);
    scrActorMoveReset(c, gait);
    flag(c, 4, 1);
    // While flag 5 is set the following steps do not start the scene motion. With `farFlag` it is
    // left out on a run of 5120 or less, which saves the frame spent clearing it.
    if (!farFlag || toTarget(p) > 5120.0f) flag(c, 5, 1);
    runToTarget(c);
    setStep(p, next);
}

}  // namespace

// Call this after startMotion: the centre is where he stands now, the anchor is where the running
// motion will have taken him after `frames`.
void scrCelebRecordCentre(SceneContext* c, int frames) {
    const PersonRecord* p = c->person;
    cs().centreX = p->pos[0];
    cs().centreZ = p->pos[2];
    cs().centreAngle = p->facing;
    float x, z;
    uint16_t f;
    scrPredictMotionEnd(c, &x, &z, &f, frames);
    cs().anchorX = x;
    cs().anchorZ = z;
    cs().anchorAngle = f;
}

// --- Celebrations 53, 101, 105: the scorer ---
void scrCelebStep152(SceneContext* c) { approachMeet(c, sceneRow().gait, true, 153); }

void scrCelebStep153(SceneContext* c) {
    PersonRecord* p = c->person;
    const SceneCeleb& r = sceneRow();
    runToTarget(c);
    const uint8_t m = uint8_t(scrIsHomeOnNegativeSide(c));
    const float d = toTarget(p);
    // The order of the branches matters. Getting too near ends the run first, then flag 5 is
    // cleared in a frame of its own, and only a later frame may start the motion.
    if (d < kNear) {
        scrCelebFinishRun(c);
    } else if (moveFlag(c, 5) && d < r.limit + kNear) {
        flag(c, 5, 0);
    } else if (scrSceneMotionsReady() && c->actor->moveResult == 4 && d < r.limit) {
        // If his mirror differs from the one the scene needs, he starts half a cycle later, on the
        // other foot: cue 9444 becomes 14444 % 10000 = 4444.
        const int cue = mirrorOf(p) != m ? (r.cue + 5000) % 10000 : r.cue;
        if (!atPos(p, cue)) return;
        setMirror(p, m);
        startMotion(p, 1434, 0.0f, 0);
        scrCelebRecordCentre(c, r.frames);
        scrSetSceneSubKind(2);
        setStep(p, 154);
    }
}

void scrCelebStep154(SceneContext* c) {
    PersonRecord* p = c->person;
    const SceneCeleb& r = sceneRow();
    const int aim = scrMotionAimFrame(c);
    scrMotionAdvance(c);
    if (mtMotionOver(p)) {
        followOn(p);
        scrCelebrationWindDown(c);
        return;
    }
    // Step 156 raises the phase one frame earlier, at frames - 1, so for celebration 53 the
    // team-mate reports at 239 and the second motion starts at 240. Without him the first motion
    // runs to its end and the celebration winds down above.
    if (atFrame(p, float(r.frames)) && fw().groupPhase != 0) {
        touchBlock(p) = kTouchBlocked;
        startMotion(p, r.second, 0.0f, 0);
        scrSampleMotionPath(c);
        setStep(p, kPlayOut);
        return;
    }
    if (aim != 0 && atFrame(p, float(aim))) faceHome(c);
}

// --- Their team-mates (also the corner flag's partner) ---
void scrCelebStep155(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneContext* sc = scorer();
    const PersonRecord* s = sc->person;
    const SceneCeleb& r = sceneRow();
    // Until the scorer starts motion 1434 the full count applies. Afterwards it shrinks with his
    // frame, and the trailing distance shrinks with it.
    const float left = float(r.frames) - (plays(s, 1434) ? mtMotionFrameOf(s) : 0.0f);
    behindScorer(c, trailFor(left));
    scrGaitToCatchUp(c, sc);
    flag(c, 5, 0);
    runToTarget(c);
    if (scrIsPersonMarked(1)) {
        giveUpToJog(c);
        return;
    }
    if (!plays(s, 1434)) return;
    const uint32_t behind = uint32_t(s->facing) + 32768u;
    // Decided once, in the first frame the scorer is seen in 1434. The team-mate must face within
    // 45 degrees of the scorer's facing (at least 24576 away from backward) and stand within about
    // 22.5 degrees of straight behind him; otherwise he gives up.
    if (left >= 0.0f && toTarget(p) < kNear && angleDiff(p->facing, behind) >= 24576 &&
        angleDiff(dirToPerson(s, p), behind) < 4097)
        setStep(p, 156);
    else
        giveUpToJog(c);
}

void scrCelebStep156(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneContext* sc = scorer();
    const PersonRecord* s = sc->person;
    const SceneCeleb& r = sceneRow();
    float pt[2];
    scrSlotPointFromAnchor(c, sc, fw().slotX[r.slot], fw().slotZ[r.slot], 100.0f, pt);
    setTarget(p, pt[0], pt[1]);
    scrGaitForArrival(c, framesToScorerFrame(float(r.frames)), 2);
    runToTarget(c);
    // The scorer tests the phase when his motion reaches r.frames, so it must be set by the frame
    // before.
    if (plays(s, 1434) && atFrame(s, float(r.frames - 1))) fw().groupPhase = 1;
    if (r.waitFor && plays(s, r.waitFor)) {
        answerScorer(c, r.answer, s->facing, r.slot);
        setStep(p, kPlayOut);
    }
}

// --- Celebration 61 ---
void scrCelebStep157(SceneContext* c) { approachMeet(c, 3, false, 158); }

void scrCelebStep158(SceneContext* c) {
    PersonRecord* p = c->person;
    runToTarget(c);
    const uint8_t m = uint8_t(scrIsHomeOnNegativeSide(c));
    const float d = toTarget(p);
    if (d < kNear) {
        scrCelebFinishRun(c);
        return;
    }
    if (moveFlag(c, 5)) {
        // Flag 5 stays on until the team-mate is in position or the meeting point is closer than
        // 2560.
        if (fw().groupPhase == 0 && d >= 2560.0f) return;
        flag(c, 5, 0);
        return;
    }
    if (fw().groupPhase == 0 || c->actor->moveResult != 4) return;
    // 3333 and 8333 are the same moment half a cycle apart, chosen by whether his present mirror
    // suits the side.
    if (!atPos(p, mirrorOf(p) != m ? 8333 : 3333)) return;
    setMirror(p, m);
    startMotion(p, 1434, 0.0f, 0);
    touchBlock(p) = kTouchBlocked;
    scrSetSceneSubKind(2);
    // The prediction reaches to the moment the team-mate answers plus his lead. Step 160 later
    // takes the answer's facing from this anchor.
    scrCelebRecordCentre(c, int(fw().slotLead[0] + fw().slotTime[0]));
    // The path is sampled as if he stood where the motion takes him.
    const float x = p->pos[0], z = p->pos[2];
    const uint16_t f = p->facing;
    p->pos[0] = cs().anchorX;
    p->pos[2] = cs().anchorZ;
    p->facing = cs().anchorAngle;
    scrSampleMotionPath(c);
    // The real position and facing are put back in the same frame, so he does not visibly jump to
    // the anchor.
    p->pos[0] = x;
    p->pos[2] = z;
    p->facing = f;
    setStep(p, kPlayOut);
}

void scrCelebStep159(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneContext* sc = scorer();
    const PersonRecord* s = sc->person;
    behindScorer(c, trailFor(fw().slotTime[0]));
    scrGaitToCatchUp(c, sc);
    flag(c, 5, 0);
    runToTarget(c);
    // Tested before the phase is reset below, so the ready signal survives once the scorer has
    // started.
    if (plays(s, 1434)) {
        setStep(p, 160);
        return;
    }
    if (scrIsPersonMarked(1)) {
        giveUpToJog(c);
        return;
    }
    // The signal is renewed each frame: it holds only while he is within 512 of his target and
    // both angles are under 45 degrees. If he drifts off, the scorer waits again.
    fw().groupPhase = 0;
    if (scrSceneMotionsReady() && toTarget(p) < 512.0f && angleDiff(dirToTarget(p), p->facing) < 8192 &&
        angleDiff(s->facing, p->facing) < 8192)
        fw().groupPhase = 1;
}

void scrCelebStep160(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneContext* sc = scorer();
    const PersonRecord* s = sc->person;
    float pt[2];
    // The slot is measured from where the scorer stood when the motion began, so the target stays
    // fixed while he moves.
    scrOffsetPoint(cs().centreX, cs().centreZ, cs().centreAngle, mirrorOf(s), fw().slotX[0], fw().slotZ[0], 100.0f, pt);
    setTarget(p, pt[0], pt[1]);
    scrGaitForArrival(c, framesToScorerFrame(fw().slotTime[0]), 3);
    runToTarget(c);
    if (plays(s, 1434) && atFrame(s, fw().slotTime[0])) {
        answerScorer(c, 1435, cs().anchorAngle, 0);
        setStep(p, kPlayOut);
    }
}

// --- Celebration 62 ---
void scrCelebStep161(SceneContext* c) { approachMeet(c, 3, false, 162); }

void scrCelebStep162(SceneContext* c) {
    PersonRecord* p = c->person;
    // The target creeps toward the end line on his side of the pitch.
    const float tx = std::fabs(std::trunc(p->targetX));
    // |x| grows by 10 a frame until it reaches 12441, with the sign taken from the side he is on.
    if (tx < 12441.0f) p->targetX = (std::fabs(p->targetX) + 10.0f) * signOf(p->pos[0]);
    runToTarget(c);
    const float d = toTarget(p);
    if (d < kNear) {
        scrCelebFinishRun(c);
        return;
    }
    if (moveFlag(c, 5)) {
        if (fw().groupPhase == 0 && std::fabs(p->pos[2]) <= 4364.5f) return;
        flag(c, 5, 0);
        return;
    }
    if (fw().groupPhase == 0 || c->actor->moveResult != 4 || !atPos(p, 4500)) return;
    startMotion(p, 1282, 0.0f, 0);
    scrCelebRecordCentre(c, 150);
    setStep(p, 163);
}

void scrCelebStep163(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    if (mtMotionOver(p)) {
        startMotion(p, 1320, 56.0f, 0);
        setStep(p, 164);
    }
}

void scrCelebStep164(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    // Phase 2 comes from step 166, when the team-mate is within 256 of his place. Until then the
    // motion repeats between its loop frames; a motion whose loop end is not after its start is
    // left to run.
    if (fw().groupPhase != 2) {
        const int end = loopEndOf(p);
        if (end > loopStartOf(p) && atFrame(p, float(end))) jumpTo(p, float(loopStartOf(p)), 0);
        return;
    }
    setMirror(p, scrPersonFlag21(c));
    touchBlock(p) = kTouchBlocked;
    startMotion(p, 1434, 0.0f, 10);
    // The path is sampled with one frame's velocity already added, and the same amount is then
    // taken off so that his position is unchanged. vel[1] is the z part.
    mtPersonApplyVelocity(p);
    scrSampleMotionPath(c);
    p->pos[0] -= p->vel[0];
    p->pos[2] -= p->vel[1];
    scrSetSceneSubKind(2);
    setStep(p, kPlayOut);
}

void scrCelebStep165(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneContext* sc = scorer();
    const PersonRecord* s = sc->person;
    // This is the distance trailFor gives for 95 frames: 95 * 3328 * 8 / 10 = 252928, before the
    // rate factor.
    behindScorer(c, int32_t(252928.0f / rateFactor()));
    scrGaitToCatchUp(c, sc);
    flag(c, 5, 0);
    runToTarget(c);
    if (scrIsPersonMarked(1)) {
        giveUpToJog(c);
        return;
    }
    if (plays(s, 1282)) {
        setStep(p, 166);
        return;
    }
    // Unlike step 159, the phase is not taken back here once raised. 12288 allows 67.5 degrees
    // between the two facings.
    if (fw().groupPhase == 0 && scrSceneMotionsReady() && toTarget(p) < 256.0f &&
        angleDiff(s->facing, p->facing) < 12288)
        fw().groupPhase = 1;
}

void scrCelebStep166(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneContext* sc = scorer();
    const PersonRecord* s = sc->person;
    float pt[2];
    scrSlotPointFromAnchor(c, sc, fw().slotX[0], fw().slotZ[0], 100.0f, pt);
    setTarget(p, pt[0], pt[1]);
    // He aims to arrive as the scorer reaches frame 150 of motion 1282, the same frame count the
    // anchor was predicted for. After that motion no time is left and 0 is passed.
    scrGaitForArrival(c, plays(s, 1282) ? framesToScorerFrame(150.0f) : 0, 3);
    runToTarget(c);
    if (!plays(s, 1434)) {
        if (toTarget(p) < 256.0f) fw().groupPhase = 2;
        return;
    }
    setMirror(p, mirrorOf(s));
    // Half a turn from the scorer's facing puts the two face to face.
    p->facing = uint16_t(s->facing + 32768u);
    touchBlock(p) = kTouchBlocked;
    startMotion(p, 1435, 0.0f, 10);
    scrStartMotionToward(c, p->facing, 0, int(fw().slotLead[0]), 0);
    scrMotionAdvance(c);
    scrSetSceneSubKind(2);
    setStep(p, kPlayOut);
}
