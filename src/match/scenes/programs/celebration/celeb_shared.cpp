/*
 * Answers questions about paths, distances and motions for the celebration steps, and sets the run
 * targets they then move to. Angles are 16-bit with 65536 to the full turn, and most distances are
 * compared as squares. The tests leave the person as he is, while the steering routines write his
 * target and sometimes his wanted direction. The predicting routines change his position or motion
 * frame for the length of a call and put it back, so no return may be added between the two.
 */
#include "match/scenes/programs/celebration/celeb_shared.h"

#include <cmath>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/paths.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/celebration/celeb_kit.h"
#include "match/scenes/programs/celebration/celebrate.h"

using namespace celeb;

namespace {

bool active(const PersonRecord* p) { return p->motion && p->motion->active; }

// The sign tells on which side of the line a-b the point c lies; 0 means on the line.
double cross(double ax, double az, double bx, double bz, double cx, double cz) {
    return (bx - ax) * (cz - az) - (bz - az) * (cx - ax);
}

}  // namespace

void scrCelebCountdownFromMotion(uint32_t motion) {
    if (!sysMotionBankPtr || motion >= uint32_t(MOTION_HEADER_IDS)) return;
    const float step = sysMotionBankPtr->baseFrameStep;
    if (!(step > 0.0f)) return;
    // A motion of 60 frames with a step of 0.5 gives 120; fractions are cut off. When a check
    // above fails, the old countdown stays.
    CelebrationState.countdown = uint32_t(int64_t(float(sysMotionBankPtr->frameCount[motion]) / step));
}

int scrCelebPathBlocked(const SceneContext* c) {
    const PersonRecord* p = c->person;
    constexpr uint32_t kNear2 = 2048u * 2048u;
    // His own team's list is searched first, then the other one. Place 255 ends a list.
    for (int side : {p->side & 1, (p->side & 1) ^ 1}) {
        for (uint8_t n : p->nearest[side]) {
            if (n == 255) break;
            if (n == p->index) continue;
            const PersonRecord* o = scrGetContext(n)->person;
            if (!active(o)) continue;
            // Leaves the list at the first active person beyond 2048, which counts on the list
            // being ordered by distance.
            if (p->distTo[n % MT_PERSONS] > kNear2) break;
            if (adiff256(p->angleTo[n % MT_PERSONS], p->facing) < 17) return 1;
        }
    }
    return 0;
}

int scrSegmentsCross(float ax, float az, float bx, float bz, float cx, float cz, float dx, float dz) {
    // The box tests are needed for segments on one line, where the four cross products are 0. For
    // 0..1 and 2..3 on the x axis only this test tells that they do not meet.
    if (std::fmax(ax, bx) < std::fmin(cx, dx) || std::fmax(cx, dx) < std::fmin(ax, bx)) return 0;
    if (std::fmax(az, bz) < std::fmin(cz, dz) || std::fmax(cz, dz) < std::fmin(az, bz)) return 0;
    const double c1 = cross(ax, az, bx, bz, cx, cz), c2 = cross(ax, az, bx, bz, dx, dz);
    const double c3 = cross(cx, cz, dx, dz, ax, az), c4 = cross(cx, cz, dx, dz, bx, bz);
    return c1 * c2 <= 0.0 && c3 * c4 <= 0.0 ? 1 : 0;
}

void scrCelebStepAside(SceneContext* c) {
    PersonRecord* p = c->person;
    // Does nothing while his facing and his moving direction still differ.
    if (p->facing != p->moveDir) return;
    const uint8_t* list = p->nearest[(p->side & 1) ^ 1];
    for (int k = 0; k < 11; k++) {
        const uint8_t n = list[k];
        if (n == 255) continue;
        if (p->distTo[n % MT_PERSONS] >= 2359296u) continue;  // beyond 1536
        const PersonRecord* o = scrGetContext(n)->person;
        const uint16_t d = uint16_t(o->angleTo[p->index % MT_PERSONS] + 32768);
        const uint16_t off = adiff(d, o->moveDir);
        // Considers only an opponent whose moveDir is within 45 degrees of d.
        if (off >= 8193) continue;
        const int s = uint16_t(d - o->moveDir) > 32768 ? -1 : 1;
        // The new direction lies on the same side of the opponent's moveDir as d, at a quarter
        // turn less the offset: an offset of 2000 gives 14384, an offset of 0 the full right
        // angle.
        p->wantDir = uint16_t(mtAngleApproach(uint16_t(o->moveDir + s * (16384 - int32_t(off))), p->facing, 256));
        targetAlong(p, p->pos[0], p->pos[2], p->wantDir, 1024);
        const PersonRecord* sp = scorer()->person;
        // If the way there would cut the scorer's line to the meeting point, the target goes to
        // the other half of the pitch's width.
        if (scrSegmentsCross(p->pos[0], p->pos[2], p->targetX, p->targetZ, sp->pos[0], sp->pos[2],
                             CelebrationState.meetX, CelebrationState.meetZ))
            p->targetZ = -p->targetZ;
        // Taken again from the final target, since the flip may have changed it. Only the first
        // matching opponent is handled.
        p->wantDir = dirToTarget(p);
        return;
    }
}

int scrCelebKeepOffScorerPath(const SceneContext* c, float* x, float* z) {
    const PersonRecord* p = c->person;
    const PersonRecord* s = scorer()->person;
    if (sameTeam(p, s)) return 0;
    const CelebrationStateRecord& cs = CelebrationState;
    const float x0 = *x, z0 = *z;
    // A target within 2048 of the meeting point is moved halfway to the touchline on the person's
    // own side.
    if (dist2(*x, *z, cs.meetX, cs.meetZ) < 2048u * 2048u) *z = p->pos[2] <= 0.0f ? -4364.5f : 4364.5f;
    if (scrSegmentsCross(p->pos[0], p->pos[2], *x, *z, s->pos[0], s->pos[2], cs.meetX, cs.meetZ)) *z = -*z;
    *x = std::fmax(-13465.0f, std::fmin(13465.0f, *x));
    *z = std::fmax(-8729.0f, std::fmin(8729.0f, *z));
    // Returns 1 when the point was changed by any of the steps, clamping included, so the caller
    // can tell whether its target still holds.
    return (*x != x0 || *z != z0) ? 1 : 0;
}

int scrCelebTargetFree(const SceneContext* c) {
    const PersonRecord* p = c->person;
    for (int i = 1; i <= 22; i++) {
        if (i == p->index) continue;
        const PersonRecord* o = scrGetContext(uint32_t(i))->person;
        // 147457 is 384 squared plus 1, so somebody exactly 384 away still makes the target taken.
        if (dist2(o->pos[0], o->pos[2], p->targetX, p->targetZ) < 147457u) return 0;
    }
    return 1;
}

int scrOpponentWithin(const SceneContext* c, uint32_t distance, int place) {
    const PersonRecord* p = c->person;
    // The list has 11 places: a place past it names nobody.
    if (place < 0 || place >= 11) return 0;
    const uint8_t n = p->nearest[(p->side & 1) ^ 1][place];
    if (n == 255) return 0;
    // The square is formed in 64 bits: a distance of 70000 gives 4900000000, too large for 32.
    return uint64_t(p->distTo[n % MT_PERSONS]) < uint64_t(distance) * distance ? 1 : 0;
}

int scrIsSoloRunMotion(uint32_t motion) {
    return motion == 0 || motion == MOTION_STAND || motion == 1161 || motion == 1303 || motion == 1320;
}

void scrCelebRandomAside(SceneContext* c) {
    PersonRecord* p = c->person;
    // Keeps the present target if it is at least 768 away and at least 22.5 degrees off his
    // facing.
    if (adiff(dirToTarget(p), p->facing) >= 4096 && dist2ToTarget(p) >= 589824u) return;
    for (int t = 0; t < 50; t++) {
        // Turns 45 to just under 90 degrees to a random side.
        const int32_t r = 8192 + mtRandom(8192);
        const uint16_t a = mtRandom(2) == 1 ? uint16_t(p->facing + r) : uint16_t(p->facing - r);
        float x, z;
        along(p->pos[0], p->pos[2], a, 2048, &x, &z);
        // A point is accepted if it is no nearer the middle line lengthwise than he is, in whole
        // units, and inside the margins. If he is already past 7449 no draw can pass, and the
        // fixed point below is used.
        if (std::fabs(std::trunc(z)) >= std::fabs(std::trunc(p->pos[2])) && std::fabs(x) < 12185.0f &&
            std::fabs(z) < 7449.0f) {
            p->targetX = x;
            p->targetZ = z;
            return;
        }
    }
    p->targetX = 0.0f;  // the touchline at the half-way line
    p->targetZ = p->pos[2] <= 0.0f ? -8729.0f : 8729.0f;
}

void scrCelebSteerToPoint(SceneContext* c, float fromX, float fromZ, float toX, float toZ, int lean) {
    PersonRecord* p = c->person;
    const uint16_t R = dirTo(fromX, fromZ, toX, toZ);
    const uint32_t B = udist(fromX, fromZ, toX, toZ), A = udist(p->pos[0], p->pos[2], toX, toZ);
    const uint16_t a = adiff(dirTo(p->pos[0], p->pos[2], fromX, fromZ), R);
    const uint16_t b = adiff(p->facing, R);
    int32_t len;
    // He is already past the starting point along the line and faces along it, so the target goes
    // 2560 beyond the end point.
    if (a > 28672 && b < 4096) {
        len = int32_t(B + 2560);
    } else {
        // The worse his place and facing fit the line, the shorter the length. With lean 0, B 1000
        // and A 2000, a and b of 0 give 1000 + 3000 = 4000; a quarter turn in both gives 500 +
        // 2000 = 2500.
        len = int32_t((float(lean) * 0.005f + 1.0f - float(a) / 32768.0f) * float(B) +
                      (1.5f - float(b) / 32768.0f) * float(A));
    }
    targetAlong(p, fromX, fromZ, R, len);
}

void scrCelebSlotPlaceAround(SceneContext* c, float x, float z, uint16_t angle, int count, float out[2]) {
    PersonRecord* p = c->person;
    SceneWorkRecord& w = CelebrationState.work;
    // With a count of 0 this centre remains the result, and activeSlot and scorerMirror keep their
    // old values.
    out[0] = x;
    out[1] = z;
    const uint8_t sideMirror = uint16_t(dirTo(x, z, p->pos[0], p->pos[2]) - angle) < 32768 ? 0 : 1;
    uint32_t best = 0;
    const int n = count < CELEB_SLOTS ? count : CELEB_SLOTS;
    for (int i = 0; i < n; i++) {
        // sideMirror puts the slots on the side where he stands; a slot with negative x needs the
        // opposite mirror to land there.
        const uint8_t m = w.slotX[i] < 0.0f ? sideMirror ^ 1 : sideMirror;
        float pt[2];
        scrOffsetPoint(x, z, angle, m, w.slotX[i], w.slotZ[i], 80.0f, pt);
        const uint32_t d = udist(p->pos[0], p->pos[2], pt[0], pt[1]);
        // The first slot seeds the comparison, and a tie keeps the lower slot.
        if (i == 0 || d < best) {
            best = d;
            out[0] = pt[0];
            out[1] = pt[1];
            w.activeSlot = uint8_t(i);
            w.scorerMirror = m;
        }
    }
    scrCelebSteerToPoint(c, x, z, out[0], out[1], 0);
}

void scrCelebCarryBall(SceneContext* c) {
    PersonRecord* p = c->person;
    // The velocity is added only so that the root point is read where he will be after moving. It
    // is taken off at the end, otherwise he would move twice.
    mtPersonApplyVelocity(p);
    float pt[3];
    scrMotionRootPoint(c, motionOf(p), p->motion ? int(p->motion->frame) : 0, p->facing, mirrorOf(p), 1, pt);
    mtBall->pos[0] = pt[0];
    mtBall->pos[1] = pt[1];
    mtBall->pos[2] = pt[2];
    ballSetHolder(p->index);
    mtPushLastToucher(p->index);
    p->pos[0] -= p->vel[0];
    p->pos[2] -= p->vel[1];
}

void scrPredictSlotPoint(SceneContext* c, int slot, int frames) {
    if (slot < 0 || slot >= CELEB_SLOTS) return;
    PersonRecord* p = c->person;
    const float sx = p->pos[0], sz = p->pos[2];
    const uint16_t sf = p->facing;
    float x, z;
    uint16_t f;
    scrPredictMotionEnd(c, &x, &z, &f, frames);
    // He is placed at the predicted end because the root point is worked out from his record; his
    // own place and facing return below.
    p->pos[0] = x;
    p->pos[2] = z;
    p->facing = f;
    float pt[3];
    // Slot k is read from frame 2k of the motion, so slot 3 uses frame 6.
    scrMotionRootPoint(c, motionOf(p), 2 * slot, f, mirrorOf(p), 1, pt);
    SceneWorkRecord& w = CelebrationState.work;
    w.slotPointX[slot] = pt[0];
    w.slotPointY[slot] = pt[1];
    w.slotPointZ[slot] = pt[2];
    p->pos[0] = sx;
    p->pos[2] = sz;
    p->facing = sf;
}

int scrActorGaitUp(SceneContext* c) {
    const int g = c->actor->gait;
    // Gait 6 is the top: there nothing is set and 6 comes back.
    if (g + 1 < 7) {
        scrActorSetGait(c, g + 1);
        return g + 1;
    }
    return g;
}

void scrMotionPointAtFrame(SceneContext* c, float out[2], uint16_t* facing, int frame, int stop) {
    PersonRecord* p = c->person;
    if (!p->motion) {
        out[0] = p->pos[0];
        out[1] = p->pos[2];
        *facing = p->facing;
        return;
    }
    const float saved = p->motion->frame;
    // The prediction starts from the motion's current frame, so the wanted frame is put in for the
    // call and the real one restored.
    p->motion->frame = float(frame);
    scrPredictMotionEnd(c, &out[0], &out[1], facing, stop);
    p->motion->frame = saved;
}
