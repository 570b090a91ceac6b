// The line-up routines (celebrations 106-109: at a cue of his run the scorer
// pulls his nearest team-mates into a fixed formation and every member plays
// his own scene motion) and the slot duet (celebration 1: the scorer waits
// for one team-mate in one of three slots, then both play a matching pair).
#include <algorithm>

#include "match/core/random.h"
#include "match/core/reads.h"
#include "match/scenes/camera/modes.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/paths.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/celebration/celebset.h"
#include "match/scenes/programs/celebration/celebset_kit.h"
#include "match/scenes/programs/celebration/celebset_shared.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "match/scenes/programs/goalscene.h"
#include "runtime/file.h"

using namespace celeb2;

// Runs two kinds of group celebration from step handlers. In a line-up the scorer's run (steps 202
// and 203) leads to scrLineUpStart, which fills this record and the slot arrays and sends the
// team-mates to step 204. There they are placed and either start at once or run in until their cue
// on step 205, and everyone plays out on step 206. In the duet the scorer takes steps 207-209 and
// the partner 210 and 211, tied together by groupPhase. A person's position in the members list
// selects his table row, and the slot data of member i lie at i - 1.
LineUpGroupRecord LineUpGroup;

namespace {

constexpr int kJog = 9, kPlayOut = 101, kWalkHome = 132;
constexpr uint8_t kRunning = 1, kFailed = 2;

// clang-format off
constexpr LineUpMember k106[] = {
    {1434, 0, 0.0f, 0.0f, 0, 0, 0},         {1435, 0, 1.856f, -7.976f, 0, 0, 120},
    {1436, 0, 4.496f, -17.526f, 0, 0, 192}, {1437, 0, 20.882f, -22.853f, -35, 0, 240},
    {1438, 0, 23.41f, -32.383f, -30, 0, 268},
};
// Row 0 is the scorer's own. The number of rows has to agree with scrLineUpMemberCount, which
// bounds every lookup; here that is seven.
constexpr LineUpMember k107[] = {
    {1434, 0, 0.0f, 0.0f, 0, 0, 0},          {1435, 3, 0.583f, -0.306f, 0, 96, 120},
    {1436, 3, 1.86f, 3.39f, 0, 160, 140},     {1437, 2, 12.267f, -0.536f, -30, 336, 124},
    {1438, 2, 7.782f, 8.514f, -30, 520, 88},  {1439, 2, 7.693f, 14.467f, -42, 800, 48},
    {1440, 2, 10.046f, 13.672f, -50, 844, 112},
};
constexpr LineUpMember k108[] = {
    {1434, 0, 0.0f, 0.0f, 0, 0, 0},       {1435, 0, 14.75f, 13.186f, -97, 0, 68},
    {1436, 4, 3.88f, 3.275f, 2, 60, 40},  {1437, 4, 4.072f, 1.829f, 37, 96, 64},
    {1438, 4, 6.47f, 4.31f, 17, 152, 36},
};
constexpr LineUpMember k109[] = {
    {1434, 0, 0.0f, 0.0f, 0, 0, 0},        {1435, 4, 5.509f, 0.304f, -20, 20, 72},
    {1436, 4, 1.453f, -0.331f, 0, 108, 72}, {1437, 4, -0.888f, 0.533f, 0, 192, 52},
    {1438, 4, 0.799f, 0.434f, 2, 240, 44},
};
// clang-format on

// The index of the person in the group, -1 when he is not a member.
int memberIndex(const SceneContext* c) {
    const int n = scrLineUpMemberCount(cs().CelebrationId);
    for (int i = 0; i < n; i++)
        if (LineUpGroup.members[i] == c->person->index) return i;
    // scrLineUpRow turns -1 into a null row, so callers only need to test the row.
    return -1;
}

// The duet's motions by slot.
constexpr uint16_t kDuetScorer[3] = {1434, 1444, 1454};
constexpr uint16_t kDuetMate[3] = {1439, 1445, 1459};
// Keeps the index inside the three-entry motion tables; a slot of 3 or more counts as 0.
int duetSlot() { return fw().activeSlot < 3 ? fw().activeSlot : 0; }

}  // namespace

int scrLineUpMemberCount(uint8_t id) {
    switch (id) {
    case 106: case 108: case 109: return 5;
    case 107: return 7;
    default: return 0;
    }
}

const LineUpMember* scrLineUpRow(uint8_t id, int member) {
    if (member < 0 || member >= scrLineUpMemberCount(id)) return nullptr;
    switch (id) {
    case 106: return &k106[member];
    case 107: return &k107[member];
    case 108: return &k108[member];
    case 109: return &k109[member];
    default: return nullptr;
    }
}

// The last frame of a motion that still matters to the formation. For a team-mate it is his own
// lead; for the scorer it is the latest start plus lead among the others. In routine 107 motion
// 1434 gives 844 + 112 = 956. The id is needed because the routines reuse the same motion ids. An
// unknown id or motion gives 0.
int scrLineUpReach(uint8_t id, int motion) {
    const int n = scrLineUpMemberCount(id);
    if (n == 0) return 0;
    const LineUpMember* s = scrLineUpRow(id, 0);
    int reach = 0;
    for (int i = 1; i < n; i++) {
        const LineUpMember* r = scrLineUpRow(id, i);
        if (s->motion == motion) reach = std::max(reach, int(r->startFrame) + int(r->lead));
        if (r->motion == motion) reach = std::max(reach, int(r->lead));
    }
    return reach;
}

const LineUpMember* scrLineUpMemberOf(const SceneContext* c) {
    return scrLineUpRow(cs().CelebrationId, memberIndex(c));
}

// Expects the scorer's mirror to be set already, since the whole group copies it. His nearest
// team-mates fill the rows in list order, so entry 0 becomes member 1. The scorer's motion starts
// only after the loop, when his place in the group and all slots are known.
void scrLineUpStart(SceneContext* c) {
    PersonRecord* s = c->person;
    const uint8_t id = cs().CelebrationId;
    LineUpGroup = LineUpGroupRecord{};
    scrClearSceneWork();
    LineUpGroup.state = kRunning;
    LineUpGroup.members[0] = s->index;
    LineUpGroup.mirror = mirrorOf(s);
    const int n = scrLineUpMemberCount(id);
    for (int i = 1; i < n; i++) {
        const uint8_t who = s->nearest[s->side & 1][i - 1];
        if (who == 255) {
            // Too few team-mates. Those already sent to step 204 read this state there and jog
            // off, so they need no undoing here.
            LineUpGroup.state = kFailed;
            scrCelebFinishRun(c);
            return;
        }
        const SceneContext* m = scrGetContext(who);
        LineUpGroup.members[i] = m->person->index;
        const LineUpMember& r = *scrLineUpRow(id, i);
        SceneWorkRecord& w = fw();
        w.slotX[i - 1] = r.offsetX;
        w.slotZ[i - 1] = r.offsetZ;
        // Degrees to the 65536 circle. The step through int32_t matters for negative turns,
        // because converting a negative float straight to an unsigned type is undefined: -35
        // becomes -6371 and then wraps to 59165.
        w.slotTurn[i - 1] = uint16_t(int32_t(float(r.turn) * 182.04444f));
        w.slotTime[i - 1] = float(r.startFrame);
        w.slotLead[i - 1] = float(r.lead);
        m->person->actionState = ACT_51_CELEBRATION;
        setStep(m->person, 204);
    }
    // The scorer is not counted: routine 107 has seven members and six slots.
    fw().slotCount = fw().joinCount = uint8_t(n - 1);
    fw().joinMax = uint32_t(n - 1);
    scrLineUpStartMotion(c);
    scrRebuildPose(c);
    scrCelebCameraStart();
}

void scrLineUpStartMotion(SceneContext* c) {
    PersonRecord* p = c->person;
    const int i = memberIndex(c);
    const LineUpMember* r = scrLineUpRow(cs().CelebrationId, i);
    if (!r) return;
    setMirror(p, LineUpGroup.mirror);
    touchBlock(p) = kTouchBlocked;
    startMotion(p, r->motion, 0.0f, 10);
    if (i == 0) {
        // The last 16 frames are left out, and the routine then ends at a random share of the
        // rest. With 300 frames left at a step of 1 and a draw of 10, that is 90 percent, or 270
        // frames from now. A frame step of 0 gives 0, so the end falls on the current frame.
        const int frames = framesAtStep(float(sysMotionLength(r->motion) - 16), frameStepOf(p));
        cs().routineEndFrame = cs().celebFrame + uint32_t((mtRandom(20) + 80) * frames / 100);
        return;
    }
    const int k = i - 1;
    // He starts at the scorer's startFrame and needs lead frames to get there, so the slot is
    // predicted for the sum of both: 96 + 120 = 216 for member 1 of routine 107. The prediction
    // comes first because the steering below aims at slot k.
    scrPredictSlotPoint(scorer(), k, int(r->startFrame) + int(r->lead));
    scrStartMotionToward(c, p->facing, 0, int(r->lead), k);
}

void scrLineUpPlace(SceneContext* c) {
    PersonRecord* p = c->person;
    const LineUpMember* r = scrLineUpMemberOf(c);
    if (!r) return;
    setMirror(p, LineUpGroup.mirror);
    scrPlaceRelative(c, scorer(), r->offsetX, r->offsetZ, float(r->turn), 0);
    if (!r->startFrame) return;
    // The formation spot is kept as the target before the position is moved back from it.
    setTarget(p, p->pos[0], p->pos[2]);
    p->runSpeed = scrGaitSpeed(r->gait);
    // Back along his way by as far as the gait takes him before the cue.
    const float steps = frameStepOf(p) > 0.0f ? float(r->startFrame) / frameStepOf(p) : 0.0f;
    // Steps until the cue times the distance per step. A startFrame of 96 at a frame step of 2 is
    // 48 steps; a run speed of 2560 at a rate factor of 256 covers 10 units a step, so he begins
    // 480 units back.
    const int32_t back = int32_t(steps * (float(p->runSpeed) / rateFactor()));
    along(p->pos[0], p->pos[2], uint32_t(p->moveDir) + 32768u, back, &p->pos[0], &p->pos[2]);
}

// --- Line-up routines ---
void scrCelebStep202(SceneContext* c) {
    PersonRecord* p = c->person;
    setTarget(p, cs().meetX, cs().meetZ);
    scrActorMoveReset(c, 6);
    flag(c, 4, 1);
    flag(c, 5, 1);
    runToTarget(c);
    setStep(p, 203);
}

void scrCelebStep203(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint8_t m = uint8_t(scrIsHomeOnNegativeSide(c));
    int cue = cs().CelebrationId == 109 ? 4444 : 0;
    // When the running motion has the other mirror, the cue shifts by half a cycle: 0 becomes 5000
    // and 4444 becomes 9444.
    if (mirrorOf(p) != m) cue = (cue + 5000) % 10000;
    runToTarget(c);
    const float d = toTarget(p);
    // The bands are tested from near to far. Under 1792 the run ends without the routine, for
    // instance when files were still loading. Below 4352 he first slows down, and while flag 5 is
    // on that uses up the call, so the cue is tested on a later one.
    if (d < 1792.0f) {
        scrCelebFinishRun(c);
    } else if (d < 4352.0f && moveFlag(c, 5)) {
        scrActorSetGait(c, 4);
        flag(c, 5, 0);
    } else if (fileQueuesIdle() && d < 3072.0f && c->actor->moveResult == 4) {
        // One frame step before the cue. Closer than 2048 he no longer waits for it.
        const float cueFrame = float(sysMotionPosToFrame(motionOf(p), cue, 0)) - frameStepOf(p);
        if (atFrame(p, cueFrame) || d < 2048.0f) {
            scrSetSceneSubKind(2);
            setMirror(p, m);
            // Set before the start, so that whatever scrCelebFinishRun does with the step when
            // team-mates are lacking is not overwritten.
            setStep(p, 206);
            scrLineUpStart(c);
        }
    }
}

void scrCelebStep204(SceneContext* c) {
    PersonRecord* p = c->person;
    const LineUpMember* r = scrLineUpMemberOf(c);
    if (LineUpGroup.state == kFailed || !r) {
        scrActorSetGait(c, 2);
        setStep(p, kJog);
        return;
    }
    scrLineUpPlace(c);
    // With a startFrame he has been set back along his way and must run in; with 0 he already
    // stands on his spot and plays at once.
    if (r->startFrame) {
        scrActorMoveReset(c, r->gait);
        flag(c, 2, 1);
        runToTarget(c);
        setStep(p, 205);
    } else {
        scrLineUpStartMotion(c);
        setStep(p, 206);
    }
    scrRebuildPose(c);
    touchBlock(p) = kTouchBlocked;
}

void scrCelebStep205(SceneContext* c) {
    PersonRecord* p = c->person;
    const LineUpMember* r = scrLineUpMemberOf(c);
    runToTarget(c);
    if (!r) return;
    const PersonRecord* s = scorer()->person;
    // Persons before the scorer see his motion one step behind.
    const float early = p->index < s->index ? frameStepOf(s) : 0.0f;
    // For a cue of 96 and a scorer's frame step of 2, a person with a lower index than the scorer
    // tests 94 and the others test 96.
    if (atFrame(s, float(r->startFrame) - early)) {
        scrLineUpStartMotion(c);
        setStep(p, 206);
    }
}

void scrCelebStep206(SceneContext* c) {
    PersonRecord* p = c->person;
    const int i = memberIndex(c);
    if (!isScorer(c) && i > 0 && p->motion) {
        const int k = i - 1;
        const float from = fw().slotLead[k];
        // Once his lead has passed, the facing toward his slot point is worked out anew on every
        // fifth play count only. The scorer has index 0 and no slot, so he skips this.
        if (mtMotionFrameOf(p) >= from && p->motion->playCount % 5 == 0) {
            float pt[3];
            scrMotionRootPoint(c, uint16_t(motionOf(p)), int(mtMotionFrameOf(p)), p->facing, mirrorOf(p), 1, pt);
            c->actor->targetFacing = uint16_t(mtAngleTo(pt[0], pt[2], fw().slotPointX[k], fw().slotPointZ[k]));
        }
    }
    scrMotionAdvance(c);
    if (!mtMotionOver(p)) return;
    followOn(p);
    targetHome(c);
    scrActorMoveReset(c, 2);
    flag(c, 5, 1);
    c->actor->stepArg1 = 255;
    setStep(p, kWalkHome);
}

// --- The slot duet ---
void scrCelebFollowOn(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneContext* sc = scorer();
    PersonRecord* s = sc->person;
    faceHome(sc);
    // Side of the turn combined with the mirror, as 0 or 1. Facing 20000 with the way home at
    // 10000 gives 1 unmirrored. The difference is under a quarter turn, so motion 1434 is followed
    // by 1435 + 1 = 1436; mirrored it would be 1435.
    const int b = ((turn(s->facing, s->wantDir) < 32769 ? 1 : 0) + mirrorOf(s)) & 1;
    const bool ahead = angleDiff(s->wantDir, s->facing) < 16384;
    int next = 0;
    switch (motionOf(p)) {
    case 1434: next = ahead ? 1435 : 1437; break;
    case 1439: next = ahead ? 1442 : 1440; break;
    case 1444: next = ahead ? 1446 : 1448; break;
    case 1445: next = ahead ? 1450 : 1452; break;
    case 1454: next = ahead ? 1455 : 1457; break;
    case 1459: next = ahead ? 1460 : 1462; break;
    default: return;
    }
    startMotion(p, next + b, 0.0f, 0);
}

void scrCelebSteerToMeet(SceneContext* c) {
    PersonRecord* p = c->person;
    const float d = dist(p->pos[0], p->pos[2], cs().meetX, cs().meetZ);
    const uint16_t a = dirTo(p, cs().meetX, cs().meetZ);
    uint16_t dir;
    // A result of 0 counts as nobody in the way. Otherwise he sidesteps by 256, about 1.4 degrees,
    // on each call.
    if (const int o = scrFindPersonInDirection(c, a, 3072, (p->side & 1) ^ 1)) {
        const int side = scrTurnSideFor(c, scrGetContext(uint32_t(o)));
        p->moveDir = uint16_t(side ? p->moveDir + 256 : p->moveDir - 256);
        dir = p->moveDir;
    } else {
        p->facing = uint16_t(mtAngleApproachScaled(a, p->facing, 256));
        dir = p->facing;
    }
    // The target keeps its distance and only swings around him, so the distance checks in step 208
    // still measure the run that is left.
    along(p->pos[0], p->pos[2], dir, int32_t(d), &p->targetX, &p->targetZ);
}

void scrCelebStep207(SceneContext* c) {
    PersonRecord* p = c->person;
    setTarget(p, cs().meetX, cs().meetZ);
    scrActorMoveReset(c, 4);
    flag(c, 4, 1);
    if (toTarget(p) > 5120.0f) flag(c, 5, 1);
    runToTarget(c);
    setStep(p, 208);
}

void scrCelebStep208(SceneContext* c) {
    PersonRecord* p = c->person;
    if (c->actor->moveResult > 1) scrCelebSteerToMeet(c);
    scrActorMoveSetFacingVariant(c, fw().scorerMirror);
    runToTarget(c);
    // Starts only when the partner has reported ready in step 210 and the move result is 4.
    // Setting the phase to 2 further down is what lets the partner begin his half.
    if (fw().groupPhase != 0 && c->actor->moveResult == 4) {
        scrRoutineBegin(c);
        startMotion(p, kDuetScorer[duetSlot()], 0.0f, 10);
        setMirror(p, fw().scorerMirror);
        c->actor->stepArg0 = 1;
        touchBlock(p) = kTouchBlocked;
        scrSampleMotionPath(c);
        fw().groupPhase = 2;
        scrSetSceneSubKind(2);
        setStep(p, 209);
        return;
    }
    const float d = toTarget(p);
    // No partner in time: under 2048 units the run is finished without the duet.
    if (d < 2048.0f) scrCelebFinishRun(c);
    else if (d < 5632.0f && c->actor->gait == 4) scrActorSetGait(c, 3);
}

void scrCelebStep209(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    if (mtMotionOver(p)) {
        scrCelebFollowOn(c);
        setStep(p, kPlayOut);
        return;
    }
    // A 0 in the list means no partner. From the lead frame on, slot point 0 is refreshed from
    // where the partner's motion really is.
    const uint8_t partner = fw().joinList[0];
    if (!partner || mtMotionFrameOf(p) < fw().slotLead[duetSlot()]) return;
    SceneContext* m = scrGetContext(partner);
    PersonRecord* q = m->person;
    const float x = q->pos[0], z = q->pos[2];
    // A partner stepped after the scorer has not moved yet this frame.
    if (q->index > p->index) {
        q->pos[0] += q->vel[0];
        q->pos[2] += q->vel[1];
    }
    float pt[3];
    scrMotionRootPoint(m, uint16_t(motionOf(q)), int(mtMotionFrameOf(q)), q->facing, mirrorOf(q), 1, pt);
    q->pos[0] = x;
    q->pos[2] = z;
    fw().slotPointX[0] = pt[0];
    fw().slotPointY[0] = pt[1];
    fw().slotPointZ[0] = pt[2];
}

void scrCelebStep210(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneContext* sc = scorer();
    PersonRecord* s = sc->person;
    if (fw().groupPhase != 2) {
        float pt[2];
        scrCelebSlotPlaceAround(c, s->pos[0], s->pos[2], s->facing, fw().slotCount, pt);
        scrGaitToCatchUp(c, sc);
        flag(c, 5, 0);
        runToTarget(c);
        // Readiness is withdrawn on each call and has to be earned again below, so the scorer
        // never starts on an outdated signal.
        fw().groupPhase = 0;
        // He drops out when person 1 is marked or when his place lies more than a quarter turn off
        // his facing.
        if (!scrIsPersonMarked(1) && angleDiff(dirToTarget(p), p->facing) < 16385) {
            if (moveFlag(sc, 5)) {
                if (c->actor->work88 < 2048) flag(sc, 5, 0);
            } else if (scrSceneMotionsReady() && toTarget(p) < 256.0f &&
                       angleDiff(p->facing, uint32_t(dirToPerson(s, p)) + 32768u) < 8192) {
                // Ready needs the scene motions loaded, less than 256 units to his place, and a
                // facing within 45 degrees of the direction to the scorer. The added half turn
                // reverses the scorer's view of him.
                fw().groupPhase = 1;
            }
        } else {
            leaveGroup(c);
        }
        return;
    }
    const int k = duetSlot();
    const uint16_t t = fw().slotTurn[k];
    setMirror(p, mirrorOf(s));
    // The slot turn changes sign with the scorer's mirror, which is why the mirror is copied
    // first.
    p->facing = p->moveDir = uint16_t(mirrorOf(s) ? s->facing - t : s->facing + t);
    c->actor->stepArg0 = 1;
    touchBlock(p) = kTouchBlocked;
    startMotion(p, kDuetMate[k], 0.0f, 10);
    scrStartMotionToward(c, p->facing, 0, int(fw().slotLead[k]), 0);
    setStep(p, 211);
}

void scrCelebStep211(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    scrMotionRelease(c);
    if (mtMotionOver(p)) {
        scrCelebFollowOn(c);
        setStep(p, kPlayOut);
        return;
    }
    // From the lead frame on the speed is set again on every call, using the current motion frame.
    if (mtMotionFrameOf(p) >= fw().slotLead[duetSlot()]) scrSetSpeedToward(c, p->facing, int(mtMotionFrameOf(p)), 0, 0.0f, 1);
}
