// The beckoning call (celebration 67: the scorer stops and calls his team-
// mates with a looping motion, and those who reach the slots around him
// start their scene motions with him) and the ball from the net
// (celebration 68: one player fetches the ball out of the goal and carries
// it back toward the centre spot while the others escort him).
#include "match/control/motion/speed.h"
#include "match/core/reads.h"
#include "match/core/ball.h"
#include "match/core/lookpass.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/paths.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/celebration/celebset.h"
#include "match/scenes/programs/celebration/celebset_kit.h"
#include "match/scenes/programs/celebration/celebset_shared.h"
#include "match/scenes/programs/celebration/celebrate.h"

using namespace celeb2;

namespace {

// Step codes given to setStep: kJog when a person drops out at a marked-person test, kPlayOut once
// his scene motion has been started.
constexpr int kJog = 9, kPlayOut = 101;
constexpr uint16_t kBeckon = 1268;
constexpr float kGoalLine = 13465.0f, kPostZ = 951.0f;

// The ball's predicted point `ahead` steps on, clamped to the path.
void ballAhead(int ahead, float out[3]) {
    // An empty path gives last = -1, which skips the first clamp, so only the size of the
    // prediction arrays then limits k. With a path of 10 points, 15 steps ahead reads point 9; a
    // negative count reads point 0.
    const int last = ballPathLength() - 1;
    int k = ahead < 0 ? 0 : ahead;
    if (last >= 0 && k > last) k = last;
    if (k >= BALL_PREDICT_STEPS) k = BALL_PREDICT_STEPS - 1;
    out[0] = mtBall->predX[k];
    out[1] = mtBall->predY[k];
    out[2] = mtBall->predZ[k];
}

SceneContext* focus() { return scrGetContext(cs().focusPerson); }

// The pick-up in step 172 stores the point before it calls scrStartMotionToward with the same slot
// index.
void storeSlotPoint(int k, float x, float y, float z) {
    fw().slotPointX[k] = x;
    fw().slotPointY[k] = y;
    fw().slotPointZ[k] = z;
}

// The answering motion of a team-mate: mirror and facing from the leader,
// the slot's offset turned the other way when he is mirrored.
void answerLeader(SceneContext* c, const PersonRecord* leader, uint16_t motion, int slot) {
    PersonRecord* p = c->person;
    const uint16_t t = fw().slotTurn[slot];
    setMirror(p, mirrorOf(leader));
    // Angles use the full 16-bit circle, so the cast wraps: mirrored, a leader facing 1000 with a
    // slot turn of 2000 gives 64536.
    p->facing = uint16_t(mirrorOf(leader) ? leader->facing - t : leader->facing + t);
    touchBlock(p) = kTouchBlocked;
    startMotion(p, motion, 0.0f, 10);
    scrStartMotionToward(c, p->facing, 0, int(fw().slotLead[slot]), slot);
}

// The ball carrier keeps clear of the posts and the net.
void clearOfThePosts(PersonRecord* p) {
    const float ax = std::fabs(p->pos[0]), az = std::fabs(p->pos[2]);
    // The band reaches 128 units either side of the post in z. Each call moves him 16 units until
    // he is out of it, and the sign keeps him on his own side of the goal.
    if (ax > 13337.0f && ax < 13778.0f && std::fabs(az - kPostZ) < 128.0f) {
        // The split lies at 963, slightly outside the post's 951: z = 955 is pushed in to 939, z =
        // -970 out to -986.
        const float out = az >= 963.0f ? 16.0f : -16.0f;
        p->pos[2] += signOf(p->pos[2]) * out;
        p->vel[1] = 0.0f;
    }
    // Too deep behind the goal line he is brought back 16 units a call, for example from x = 13790
    // to 13774, and his speed along x is dropped so that it does not carry him in again.
    if (ax > 13778.0f) {
        p->pos[0] -= signOf(p->pos[0]) * 16.0f;
        p->vel[0] = 0.0f;
    }
}

// The nearest team-mate is close, ahead and on the side the mirror shows.
bool mateAlongside(const PersonRecord* p) {
    const uint8_t n = p->nearest[p->side & 1][0];
    // 255 stands for no nearest person and must be caught before it is used as an index.
    if (n == 255) return false;
    const PersonRecord* q = scrGetContext(n)->person;
    if (p->distTo[q->index] >= 1048576u) return false;  // 1024 units
    const uint16_t d = dirToPerson(p, q);
    // 20480 of 65536 is 112.5 degrees, so a team-mate slightly behind the shoulder still counts.
    if (angleDiff(d, p->facing) >= 20480) return false;
    const bool left = turn(d, p->facing) < 32768;
    return left == (mirrorOf(p) != 0);
}

}  // namespace

// --- Celebration 67 ---
void scrCelebStep167(SceneContext* c) {
    PersonRecord* p = c->person;
    setTarget(p, cs().meetX, cs().meetZ);
    scrActorMoveReset(c, 0);
    runToTarget(c);
    setStep(p, 168);
}

// Waits for the run begun in step 167 to stop, then starts the call that the team-mates in step
// 170 time themselves by.
void scrCelebStep168(SceneContext* c) {
    PersonRecord* p = c->person;
    runToTarget(c);
    if (c->actor->moveResult != SCR_MOVE_STOPPED) return;
    setMirror(p, scrIsHomeOnNegativeSide(c));
    faceHome(c);
    startMotion(p, kBeckon, 0.0f, 0);
    // One extra pass of the loop section: step 169 uses it up when it jumps back.
    p->waitCount = 1;
    scrSetSceneSubKind(2);
    // Comes after the turn home and the motion start, because the anchor is taken from his pose
    // and current motion. Step 170 places the team-mates around that anchor.
    scrCelebRecordCentre(c, 128);
    setStep(p, 169);
}

// Plays the call until it ends or until step 170 raises groupPhase; the phase then turns the call
// into the scene motion of the active slot.
void scrCelebStep169(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    if (mtMotionOver(p)) {
        followOn(p);
        scrCelebrationWindDown(c);
        return;
    }
    if (fw().groupPhase == 0) {
        const int start = loopStartOf(p), end = loopEndOf(p);
        if (p->waitCount > 0) {
            // The jump needs a real loop section. With waitCount at 1 the section plays twice;
            // after that the other branch waits for the loop's first frame to change the gait.
            if (end > start && atFrame(p, float(end))) {
                jumpTo(p, float(start), 0);
                p->waitCount--;
            }
        } else if (atFrame(p, float(start))) {
            scrActorSetGait(c, 2);
        }
        return;
    }
    uint16_t motion;
    // Each motion here has its answer one id higher in step 170: 1438 is met by 1439, 1436 by 1437
    // and 1434 by 1435. Change them in pairs.
    switch (fw().activeSlot) {
    case 0: motion = 1438; break;
    case 1: motion = 1436; break;
    case 2: motion = 1434; break;
    default: return;  // no scene motion for the slot: the call plays out
    }
    scrRoutineBegin(c);
    startMotion(p, motion, 0.0f, 10);
    setMirror(p, fw().scorerMirror);
    touchBlock(p) = kTouchBlocked;
    scrSampleMotionPath(c);
    setStep(p, kPlayOut);
}

// The team-mate's side of the call: he runs to his place around the scorer, reports through
// groupPhase when he is near enough, and picks his answer from the motion the scorer then plays.
void scrCelebStep170(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneContext* sc = scorer();
    const PersonRecord* s = sc->person;
    const float loopStart = float(loopStartOf(s)), loopEnd = float(loopEndOf(s));
    if (plays(s, kBeckon)) {
        float pt[2];
        scrCelebSlotPlaceAround(c, cs().anchorX, cs().anchorZ, cs().anchorAngle, fw().slotCount, pt);
        // Before the loop his gait is chosen from the frames the scorer still needs to reach it,
        // counted at the scorer's own frame step; later he simply catches up.
        if (mtMotionFrameOf(s) < loopStart) scrGaitForArrival(c, framesAtStep(loopStart - mtMotionFrameOf(s), frameStepOf(s)), 3);
        else scrGaitToCatchUp(c, sc);
    } else {
        setTarget(p, s->pos[0], s->pos[2]);
        scrActorSetGait(c, 2);
    }
    flag(c, 5, 0);
    runToTarget(c);
    if (scrIsPersonMarked(1)) {
        scrActorSetGait(c, 2);
        setStep(p, kJog);
        return;
    }
    const uint32_t d2 = s->distTo[p->index];
    // Squared distances: 384 and 640 units. The ring between them is where a team-mate can trigger
    // the scene motion.
    const bool beyond384 = d2 >= 147456u, within640 = d2 < 409600u;
    const float f = mtMotionFrameOf(s);
    switch (motionOf(s)) {
    case kBeckon: {
        const bool before = f < loopStart;
        const bool inWindow = f >= loopStart && f < loopEnd;
        // He gives up when still beyond 640 units before the loop although the scene motions are
        // ready, or beyond 384 once the loop is past. With a loop from 100 to 200, frame 50 at 700
        // units and frame 210 at 400 units both send him away.
        if (beyond384 && ((before && scrSceneMotionsReady() && !within640) || (!before && !inWindow))) {
            leaveGroup(c);
        } else if (inWindow && within640 && beyond384 && angleDiff(s->facing, p->facing) < 4097) {
            // Needs the loop section, the 384 to 640 ring and facings within 22.5 degrees (4096).
            // Step 169 reads the phase and leaves the call.
            fw().groupPhase = 1;
        }
        break;
    }
    // The slot follows from the scorer's motion, the reverse of the choice in step 169: 1434 is
    // slot 2, 1436 slot 1, 1438 slot 0.
    case 1434: answerLeader(c, s, 1435, 2); setStep(p, kPlayOut); break;
    case 1436: answerLeader(c, s, 1437, 1); setStep(p, kPlayOut); break;
    case 1438: answerLeader(c, s, 1439, 0); setStep(p, kPlayOut); break;
    default:
        if (within640) leaveGroup(c);
        break;
    }
}

// --- Celebration 68 ---
void scrCelebStep171(SceneContext* c) {
    PersonRecord* p = c->person;
    float b[3];
    ballAhead(0, b);
    setTarget(p, b[0], b[2]);
    scrActorMoveReset(c, toTarget(p) < 1024.0f ? 3 : 4);
    if (p->distSqToBall > 6553600u) flag(c, 4, 1);  // 2560 units
    runToTarget(c);
    setStep(p, 172);
}

// Steers the fetcher to where the ball will be when the pick-up motion touches it, and starts that
// motion once he is close and turned toward it.
void scrCelebStep172(SceneContext* c) {
    PersonRecord* p = c->person;
    // The lead serves twice: as the look-ahead on the ball's path and as the lead of the pick-up
    // motion. Step 173 attaches the ball from the same frame, so the three must agree.
    const int k = int(fw().slotLead[0]);
    float b[3];
    ballAhead(k, b);
    // The distance is still to the target of the previous call, since the new one is set below.
    scrActorSetGait(c, toTarget(p) < 1024.0f ? 3 : 4);
    // He may go straight for the ball when he is between the posts in z or the ball is still in
    // front of the goal line. Otherwise he would run into the side of the goal.
    if (std::fabs(p->pos[2]) <= kPostZ || std::fabs(b[0]) < kGoalLine) {
        flag(c, 3, 1);
        setTarget(p, b[0], b[2]);
    } else {
        flag(c, 3, 0);
        // A way point 384 units in front of the goal line and 128 inside the post, on his own
        // side: from z = 1500 he heads for z = 823 first and then passes the test above.
        setTarget(p, 13081.0f * signOf(p->pos[0]), 823.0f * signOf(p->pos[2]));
    }
    clearOfThePosts(p);
    runToTarget(c);
    const uint16_t toTargetDir = dirToTarget(p);
    if (b[1] > -96.0f && angleDiff(toTargetDir, p->facing) < 16384 &&
        dist(p->pos[0], p->pos[2], b[0], b[2]) < 256.0f) {
        p->moveDir = p->facing = toTargetDir;
        p->wantDir = dirTo(p, 0.0f, 0.0f);
        setMirror(p, turn(p->facing, p->wantDir) <= 32768);
        // The motion depends on how far he must turn to the centre spot: 1374 when it lies within
        // 112.5 degrees of his facing, 1373 when it is more behind him.
        startMotion(p, angleDiff(p->facing, p->wantDir) < 20480 ? 1374 : 1373, 0.0f, 10);
        storeSlotPoint(0, b[0], b[1], b[2]);
        scrStartMotionToward(c, p->facing, 0, k, 0);
        scrSetSceneSubKind(2);
        setStep(p, 173);
    }
    mtPersonSetAttention(p->index, 1);
}

// Plays the pick-up and, when it ends, opens the carry toward the centre spot.
void scrCelebStep173(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    if (mtMotionFrameOf(p) >= fw().slotLead[0]) {
        scrCelebCarryBall(c);
        // Shifts him 4 units a frame away from the middle of the goal until he reaches 823 in z.
        if (std::fabs(p->pos[2]) < 823.0f) p->pos[2] += p->pos[2] < 0.0f ? -4.0f : 4.0f;
    }
    if (!mtMotionOver(p)) return;
    followOn(p);
    setTarget(p, 0.0f, 0.0f);
    // Zero lets step 174 start motion 1434 once; phase 2 tells step 177 to aim at the carrier
    // instead of the centre spot.
    p->waitCount = 0;
    fw().groupPhase = 2;
    scrSetSceneSubKind(3);
    setStep(p, 174);
}

// The carry itself. He turns gradually to the centre spot and runs there, breaking off for motion
// 1435 when step 178 reports phase 3, or once for 1434 with a team-mate beside him near the goal.
void scrCelebStep174(SceneContext* c) {
    PersonRecord* p = c->person;
    p->facing = uint16_t(mtAngleApproachScaled(dirToTarget(p), p->facing, 176));
    p->moveDir = p->facing;
    scrActorSetGait(c, 4);
    // Multiplied before dividing, so only the final result is truncated: a pace rate of 70 gives
    // 102 * 14 / 10 = 142.
    plApproachRunSpeed(p->index, 5888, (int32_t(p->paceRate) + 32) * 14 / 10);
    if (p->motion) sysMotionKeepInLoop(p->motion);
    if (scrSceneMotionsReady()) {
        if (fw().groupPhase == 3) {
            startMotion(p, 1435, 0.0f, 10);
            touchBlock(p) = kTouchBlocked;
            float pt[3];
            // Slot 0's point becomes the place his body reaches at frame 200 of the motion just
            // started.
            scrMotionRootPoint(c, 1435, 200, p->facing, mirrorOf(p), 1, pt);
            storeSlotPoint(0, pt[0], pt[1], pt[2]);
            setStep(p, 175);
        } else if (std::fabs(p->pos[0]) > 12057.0f && p->waitCount == 0 && mateAlongside(p) && atPos(p, 0)) {
            startMotion(p, 1434, 0.0f, 0);
            p->waitCount = 1;
            setStep(p, 175);
        }
    }
    // Runs after the facing and any motion change, so the ball follows the pose of this frame.
    scrCelebCarryBall(c);
}

// Serves both interludes of step 174 and returns there. waitCount is left alone, so 1434 does not
// come a second time.
void scrCelebStep175(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    if (mtMotionOver(p)) {
        followOn(p);
        setStep(p, 174);
    }
    scrCelebCarryBall(c);
}

void scrCelebStep176(SceneContext* c) {
    PersonRecord* p = c->person;
    // The first person to pass this test claims the meeting role by raising groupPhase to 1; those
    // who come later find it non-zero and escort the ball through step 179. The limit 6732.5 is
    // half of the goal line's 13465.
    if (cs().focusPerson == SetPieceKicker && fw().groupPhase == 0 && std::fabs(p->pos[0]) < 6732.5f) {
        setStep(p, 177);
        setTarget(p, 0.0f, 0.0f);
        fw().groupPhase = 1;
    } else {
        setStep(p, 179);
        setTarget(p, mtBall->pos[0], mtBall->pos[2]);
    }
    // Only a person with no move result yet gets a fresh move; a run in progress is kept.
    if (c->actor->moveResult == 0) {
        scrActorMoveReset(c, 3);
        flag(c, 4, 1);
    } else {
        flag(c, 0, 0);
    }
    runToTarget(c);
}

// Brings the meeting player to the centre spot, or to slot 1's point beside the carrier as soon as
// the ball has been picked up.
void scrCelebStep177(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneContext* fc = focus();
    if (fw().groupPhase == 2) {
        const PersonRecord* f = fc->person;
        float pt[2];
        scrOffsetPoint(f->pos[0], f->pos[2], f->facing, mirrorOf(f), fw().slotX[1], fw().slotZ[1], 300.0f, pt);
        setTarget(p, pt[0], pt[1]);
    } else {
        setTarget(p, 0.0f, 0.0f);
    }
    scrGaitToCatchUp(c, fc);
    runToTarget(c);
    if (toTarget(p) < 512.0f) {
        scrActorSetGait(c, 2);
        setStep(p, 178);
    }
}

// Holds the meeting player at his slot and offers the carrier the joint motion, then answers it
// when the carrier starts 1435.
void scrCelebStep178(SceneContext* c) {
    PersonRecord* p = c->person;
    const PersonRecord* f = focus()->person;
    float pt[2];
    scrPersonOffsetPoint(focus(), fw().slotX[1], fw().slotZ[1], pt);
    setTarget(p, pt[0], pt[1]);
    runToTarget(c);
    // Written on every call, so the offer of phase 3 lapses as soon as the test below fails. It
    // also leaves 2 behind when he answers, which keeps step 174 from starting 1435 again.
    fw().groupPhase = 2;
    if (!plays(f, 1435)) {
        const float d = toTarget(p);
        // Facings more than 135 degrees apart mean the two meet face to face. The distance limit
        // widens from 48 to 304 units only at the one position in the carrier's motion.
        if ((d < 48.0f || (d < 304.0f && atPos(f, 4444))) && angleDiff(p->facing, f->facing) > 24576)
            fw().groupPhase = 3;
        return;
    }
    answerLeader(c, f, 1436, 1);
    setStep(p, kPlayOut);
}

void scrCelebStep179(SceneContext* c) {
    PersonRecord* p = c->person;
    const SceneContext* fc = focus();
    // He escorts the focus person, except when neither of them is the scorer; then he stays with
    // the scorer.
    const SceneContext* e = !isScorer(c) && !isScorer(fc) ? scorer() : fc;
    const PersonRecord* q = e->person;
    // Behind the escorted person and 45 degrees to one side: with facing 0 the direction is 40960
    // when mirrored and 24576 when not.
    const uint32_t dir = uint32_t(q->facing) + 32768u + (mirrorOf(q) ? 8192u : uint32_t(-8192));
    float x, z;
    along(q->pos[0], q->pos[2], dir, 768, &x, &z);
    // Keeps the escort point 768 units short of the goal line, so nobody follows the carrier into
    // the goal.
    if (x > 12697.0f) x = 12697.0f;
    if (x < -12697.0f) x = -12697.0f;
    setTarget(p, x, z);
    if (std::fabs(q->pos[0]) < 12057.0f && std::fabs(mtBall->pos[0]) < 12057.0f) {
        const float d = toTarget(p);
        if (d > 256.0f) {
            flag(c, 6, 0);
            // Beyond 2560 units the gait stays as it was; from 1536 up to there it is 5, nearer 4.
            if (d <= 2560.0f) scrActorSetGait(c, d < 1536.0f ? 4 : 5);
        } else {
            flag(c, 6, 1);
        }
    }
    runToTarget(c);
}
