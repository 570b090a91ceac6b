// Least bodies of the shared celebration routines the pair, duo, line-up and
// scene-motion steps call, until the routines of the group celebrations,
// the scorer's run and the routine end are built: the routine end sends the
// person home, the place class is the open pitch, and the slot and steering
// helpers place and aim without the finer rules.
#include "match/scenes/programs/celeb2_shared.h"

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/lookpass.h"
#include "match/core/random.h"
#include "match/scenes/framework/formation.h"
#include "match/scenes/framework/paths.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/celeb2_kit.h"

using namespace celeb2;

void scrSlotPointFromPerson(const SceneContext* c, float x, float z, float scale, float out[2]) {
    const PersonRecord* p = c->person;
    scrOffsetPoint(p->pos[0], p->pos[2], p->facing, mirrorOf(p), x, z, scale, out);
}

// The place comes from the shared anchor that scrRoutineBegin sets, so that must have run first;
// only the mirroring is taken from the second context's person.
void scrSlotPointFromAnchor(const SceneContext*, const SceneContext* m, float x, float z, float scale, float out[2]) {
    scrOffsetPoint(cs().anchorX, cs().anchorZ, cs().anchorAngle, mirrorOf(m->person), x, z, scale, out);
}

// Returns the gait now in force, which at the top gait is the unchanged one.
int scrActorGaitUp(SceneContext* c) {
    const int g = c->actor->gait;
    if (g + 1 < SCENE_GAITS) {
        scrActorSetGait(c, g + 1);
        return g + 1;
    }
    return g;
}

// The velocity is applied first so that the ball is placed at the motion's root point for the
// moved position. The person is then put back by the same velocity, whose second component belongs
// to z, so this call moves the ball and not him.
void scrCelebCarryBall(SceneContext* c) {
    PersonRecord* p = c->person;
    mtPersonApplyVelocity(p);
    float pt[3];
    scrMotionRootPoint(c, uint16_t(motionOf(p)), int(frameOf(p)), p->facing, mirrorOf(p), 1, pt);
    mtBall->pos[0] = pt[0];
    mtBall->pos[1] = pt[1];
    mtBall->pos[2] = pt[2];
    ballSetHolder(p->index);
    mtPushLastToucher(p->index);
    p->pos[0] -= p->vel[0];
    p->pos[2] -= p->vel[1];
}

// The person is moved to his predicted end pose for the root point query and put back afterwards,
// so the caller sees no change in him. The query takes 2 * slot where scrCelebCarryBall passes the
// current frame. A slot out of range writes nothing.
void scrPredictSlotPoint(SceneContext* c, int slot, int frames) {
    if (slot < 0 || slot >= CELEB_SLOTS) return;
    PersonRecord* p = c->person;
    const float x = p->pos[0], z = p->pos[2];
    const uint16_t f = p->facing;
    float px, pz;
    uint16_t pf;
    scrPredictMotionEnd(c, &px, &pz, &pf, frames);
    p->pos[0] = px;
    p->pos[2] = pz;
    p->facing = pf;
    float pt[3];
    scrMotionRootPoint(c, uint16_t(motionOf(p)), 2 * slot, pf, mirrorOf(p), 1, pt);
    fw().slotPointX[slot] = pt[0];
    fw().slotPointY[slot] = pt[1];
    fw().slotPointZ[slot] = pt[2];
    p->pos[0] = x;
    p->pos[2] = z;
    p->facing = f;
}

// The target lies on the ray from the first point through the second, len units from the first.
// Someone already past the first point (over 157.5 degrees) and facing within 22.5 degrees of the
// ray aims 2560 beyond the second. Otherwise the length shrinks as he is less well lined up: with
// lean 0, both angles 0, b 1000 and a2 2000 it is 1000 + 3000 = 4000.
void scrCelebSteerToPoint(SceneContext* c, float fromX, float fromZ, float toX, float toZ, int lean) {
    PersonRecord* p = c->person;
    const uint16_t r = uint16_t(mtAngleTo(fromX, fromZ, toX, toZ));
    const uint32_t b = uint32_t(int64_t(dist(fromX, fromZ, toX, toZ)));
    const uint32_t a2 = uint32_t(int64_t(dist(p->pos[0], p->pos[2], toX, toZ)));
    const float a = float(angleDiff(dirTo(p, fromX, fromZ), r));
    const float bf = float(angleDiff(p->facing, r));
    int32_t len;
    if (a > 28672.0f && bf < 4096.0f) len = int32_t(b) + 2560;
    else len = int32_t((float(lean) * 0.005f + 1.0f - a / 32768.0f) * float(b) + (1.5f - bf / 32768.0f) * float(a2));
    along(fromX, fromZ, r, len, &p->targetX, &p->targetZ);
}

// Picks the formation slot nearest to the person, the lower slot on a tie, and keeps its index and
// mirror in the shared work. A slot with a negative x offset takes the opposite mirror. With a
// count of 0 the place stays at the given centre and the stored slot is left alone.
void scrCelebSlotPlaceAround(SceneContext* c, float x, float z, uint16_t angle, int count, float out[2]) {
    const PersonRecord* p = c->person;
    out[0] = x;
    out[1] = z;
    const uint8_t side = turn(dirTo(p, x, z) + 32768u, angle) < 32768 ? 1 : 0;
    float best = 0.0f;
    if (count > CELEB_SLOTS) count = CELEB_SLOTS;
    for (int i = 0; i < count; i++) {
        const uint8_t m = fw().slotX[i] < 0.0f ? uint8_t(side ^ 1) : side;
        float pt[2];
        scrOffsetPoint(x, z, angle, m, fw().slotX[i], fw().slotZ[i], 80.0f, pt);
        const float d = distSq(p->pos[0], p->pos[2], pt[0], pt[1]);
        if (i == 0 || d < best) {
            best = d;
            out[0] = pt[0];
            out[1] = pt[1];
            fw().activeSlot = uint8_t(i);
            fw().scorerMirror = m;
        }
    }
    scrCelebSteerToPoint(c, x, z, out[0], out[1], 0);
}

// A target at least 768 away and at least 22.5 degrees off the facing is kept. Otherwise up to 50
// draws try a point 2048 away, 45 to just under 90 degrees to either side, which must lie inside
// the bounds and no nearer the z = 0 line than he is. If all fail he heads for the middle of the
// touchline on his own side.
void scrCelebRandomAside(SceneContext* c) {
    PersonRecord* p = c->person;
    if (angleDiff(dirToTarget(p), p->facing) >= 4096 && toTargetSq(p) >= 589824.0f) return;
    for (int i = 0; i < 50; i++) {
        const int32_t r = 8192 + mtRandom(8192);
        const uint32_t d = mtRandom(2) == 1 ? p->facing + uint32_t(r) : p->facing - uint32_t(r);
        float x, z;
        along(p->pos[0], p->pos[2], d, 2048, &x, &z);
        if (std::fabs(std::trunc(z)) >= std::fabs(p->pos[2]) && std::fabs(x) < 12185.0f && std::fabs(z) < 7449.0f) {
            setTarget(p, x, z);
            return;
        }
    }
    setTarget(p, 0.0f, p->pos[2] <= 0.0f ? -8729.0f : 8729.0f);
}

uint8_t scrCelebPlaceClass(const SceneContext*) { return 0; }

void scrCelebFinishRun(SceneContext* c) {
    scrSetPersonMark(1, 1);
    scrCelebrationFinish(c);
}

// Anchor and centre both start at the person's present place and facing; scrSlotPointFromAnchor
// measures from this anchor afterwards.
void scrRoutineBegin(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    a->stepArg0 = 1;
    touchBlock(p) = kTouchBlocked;
    cs().nextCelebrationId = 0;
    a->moveEndMotion = 0;
    a->gaitTimer = 0;
    a->moveFlags = 0;
    cs().anchorX = cs().centreX = p->pos[0];
    cs().anchorZ = cs().centreZ = p->pos[2];
    cs().anchorAngle = cs().centreAngle = p->facing;
}

void scrRoutineLock(SceneContext* c) {
    c->actor->stepArg0 = 1;
    touchBlock(c->person) = kTouchBlocked;
    mtPersonSetAttention(c->person->index, 0);
}

// The list is kept without gaps and stepArg1 holds a member's place counted from 1. Releasing 7
// from 4, 7, 9 moves 9 to the second entry and gives it rank 2. The count drops only when the
// person was found, but his own state is reset and step 129 set either way.
void scrCelebReleaseJoined(SceneContext* c) {
    SceneWorkRecord& w = fw();
    const uint8_t me = c->person->index;
    for (int i = 0; i < CELEB_SLOTS; i++) {
        if (w.joinList[i] != me) continue;
        for (int j = i; j < CELEB_SLOTS - 1; j++) {
            w.joinList[j] = w.joinList[j + 1];
            if (w.joinList[j]) scrGetContext(w.joinList[j])->actor->stepArg1 = uint8_t(j + 1);
        }
        w.joinList[CELEB_SLOTS - 1] = 0;
        dropJoinCount();
        break;
    }
    c->actor->stepArg1 = 255;
    c->actor->stepArg2 = 0;
    touchBlock(c->person) = 0;
    setStep(c->person, 129);
}

void scrRoutineRelease(SceneContext* c) {
    SceneActor* a = c->actor;
    a->stepArg0 = a->stepArg2 = 0;
    a->stepArg1 = 255;
    touchBlock(c->person) = 0;
    mtPersonSetAttention(c->person->index, 2);
    mtPersonAttendTo(c->person->index, SetPieceKicker);
}

// The gait is taken from the motion that follows the current one. Without a motion, a header or a
// gait for the follow-on, the old gait stays.
void scrRoutineEnd(SceneContext* c) {
    PersonRecord* p = c->person;
    c->actor->stepArg0 = c->actor->stepArg2 = 0;
    p->moveDir = p->facing;
    touchBlock(p) = 0;
    fw().groupPhase = 0;
    const MotionHeader* h = p->motion ? sysMotionGetHeader(p->motion->motionId) : nullptr;
    if (h && scrGaitOfMotion(h->followId) != SCENE_GAIT_NONE) scrActorSetGait(c, scrGaitOfMotion(h->followId));
}

void scrCelebrationFinish(SceneContext* c) { scrCelebrationWindDown(c); }

void scrCelebrationWindDown(SceneContext* c) {
    targetHome(c);
    scrActorMoveReset(c, 2);
    flag(c, 5, 1);
    c->actor->stepArg0 = c->actor->stepArg2 = 0;
    setStep(c->person, 132);
}

void scrCelebrationChain(SceneContext* c) { scrCelebrationWindDown(c); }

// Of the 135 values 90 are no multiple of 3, so the flag is set two times in three.
void scrCelebDrawFlags() {
    cs().celebFlags = 0;
    if (mtRandom(135) % 3 != 0) cs().celebFlags |= 1;
}
