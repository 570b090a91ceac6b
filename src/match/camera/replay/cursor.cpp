// Replay playback: the ring's position coding turned both ways, the cursor
// that walks the played range in eighths of a step, and the restore of the
// shown state onto the live persons and ball.
#include "match/camera/replay/cursor.h"

#include <cstdlib>

#include "match/camera/replay/recorder.h"
#include "match/camera/replay/replay.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/goal.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/reads.h"
#include "platform/host/gfx/helpers.h"
#include "render/scenefx.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"
#include "runtime/object.h"

// Reloaded with four times the frame rate whenever playback crosses a frame: 60 gives 240, and a
// rate above 63 would no longer fit the byte.
uint8_t rpIdleTimer;

namespace {

constexpr uint16_t kFrames = RP_RING_FRAMES;
// A position in eighths is frame * 8 + subFrame, so frame 10 with subFrame 3 is 83.
constexpr int kEighths = 8;
constexpr int kRingEighths = RP_RING_FRAMES * kEighths;  // 2400
constexpr int kMotionIdMask = 0x7ff;
constexpr int kMirrorFlag = 4;
constexpr int kBlendingFlag = 8;
constexpr int kBlendStartedFlag = 16;
constexpr int kBlendModeMask = 3;
constexpr int kParkedX = 28672;  // beyond it a person is absent or parked off the pitch

uint16_t before(uint16_t f) { return f == 0 ? kFrames - 1 : uint16_t(f - 1); }
uint16_t after(uint16_t f) { return f == kFrames - 1 ? 0 : uint16_t(f + 1); }

int16_t& ballAxis(ReplayFrame& f, int a) { return a == 0 ? f.ballX : a == 1 ? f.ballY : f.ballZ; }

bool personActive(int i) {
    const MotionCtrl* c = mtPersons[i].motion;
    return c && c->active;
}

// Walks one slot backwards from the newest frame, turning differences into
// absolute positions; a frame holding the empty marker ends the walk, and a
// cut frame already holds its own position.
template <typename Axis, typename Cut>
void slotToAbsolute(uint16_t n, uint16_t o, Axis axis, Cut cut) {
    if (axis(before(n), 0) == RP_EMPTY_X) return;
    // The newest frame is absolute and anchors the walk. The running sum keeps the sixteenths that
    // the stored whole number drops: from 1000 a difference of -40 gives 997.5, stored as 997, and
    // the next older frame goes on from 997.5.
    float acc[3] = {float(axis(n, 0)), float(axis(n, 1)), float(axis(n, 2))};
    uint16_t k = n;
    do {
        k = before(k);
        if (axis(k, 0) == RP_EMPTY_X) return;
        for (int a = 0; a < 3; a++) {
            if (cut(k)) {
                // Restarting the sum here makes the frames older than the cut build on its own
                // position, not on the one after it.
                acc[a] = float(axis(k, a));
                continue;
            }
            acc[a] += float(axis(k, a)) / 16.0f;
            axis(k, a) = int16_t(int32_t(acc[a]));
        }
    } while (k != o);
}

// Frame k (absolute) against frame k + 1 (absolute) as a difference, or kept
// absolute and marked a cut when the difference needs more than 16 bits.
void slotToDifference(int16_t* p, const int16_t* q, uint8_t& cut) {
    int32_t d[3];
    bool fits = true;
    // All three axes are worked out before any is written, since one that does not fit keeps the
    // whole entry absolute. A move of 2000 is stored as 32000; one of 3000 would need 48000 and
    // becomes a cut.
    for (int a = 0; a < 3; a++) {
        d[a] = (int32_t(p[a]) - int32_t(q[a])) * 16;
        fits = fits && rpFitsDifference(d[a]);
    }
    if (!fits) {
        cut = RP_CUT;
        return;
    }
    for (int a = 0; a < 3; a++) p[a] = int16_t(d[a]);
    cut = 0;
}

void buildWindow(uint16_t f) {
    uint16_t* w = rpCursor.window;
    w[0] = uint16_t(f - 2);
    w[1] = uint16_t(f - 1);
    w[2] = f;
    w[3] = uint16_t(f + 1);
    w[4] = uint16_t(f + 2);
    // The plain sums above leave the ring near its ends: frame 0 needs 298 and 299 before it,
    // frame 1 needs 299 and 0, frame 298 is followed by 299 and 0, and frame 299 by 0 and 1.
    if (f == 0) {
        w[1] = kFrames - 1;
        w[0] = kFrames - 2;
    } else if (w[1] == 0) {
        w[0] = kFrames - 1;
    }
    if (w[3] == kFrames) {
        w[3] = 0;
        w[4] = 1;
    } else if (w[3] == kFrames - 1) {
        w[4] = 0;
    }
}

void clampWindow() {
    uint16_t* w = rpCursor.window;
    // Entries outside the played range are replaced by frames inside it. At the newest frame both
    // following entries repeat it, so the restore blends that frame with itself instead of with
    // one beyond the range.
    if (w[2] == rpCursor.oldest) w[0] = w[1] = w[2];
    if (w[1] == rpCursor.oldest) w[0] = w[2];
    if (w[2] == uint16_t(rpCursor.newest - 1)) w[4] = rpCursor.newest;
    if (w[2] == rpCursor.newest) w[3] = w[4] = rpCursor.newest;
}

void idleReset() { rpIdleTimer = uint8_t(mtFpsOr60() * 4); }

bool inRange(uint16_t t) {
    const uint16_t o = rpCursor.oldest, n = rpCursor.newest;
    // A range may wrap: with oldest 200 and newest 50, frames 250 and 10 are inside and 100 is
    // not.
    return o <= n ? (t >= o && t <= n) : (t <= n || t >= o);
}

// One person's motion-file walk of the played range: the first frame with a
// motion from `first` on names its file.
uint16_t findMotionFile(int first, bool alias) {
    uint16_t k = rpCursor.oldest;
    // The guard ends the search after one lap even if the newest frame is never met; 0xffff then
    // means no such motion was found.
    for (int guard = 0; guard < RP_RING_FRAMES; guard++) {
        const ReplayFrame& f = rpRing.frames[k % kFrames];
        for (const ReplayPersonEntry& e : f.persons) {
            const int id = int(e.motionWord & kMotionIdMask);
            if (id >= first && (alias ? id < MOTION_EXTRA_FIRST : true)) return alias ? f.bankB : f.bankA;
        }
        if (k == rpCursor.newest) break;
        k = after(k);
    }
    return 0xffff;
}

}  // namespace

void rpConvertPositions(uint8_t toDifferences) {
    if (mtGameModeWord == 10) return;
    // The ring is taken as full, so the frame after the last written one is the oldest. The
    // restore functions blend stored values as positions and therefore need the absolute form.
    const uint16_t n = uint16_t(rpCursor.lastWritten % kFrames);
    const uint16_t o = after(n);
    if (!toDifferences) {
        for (int i = 0; i < MT_PERSONS; i++)
            slotToAbsolute(
                n, o, [i](uint16_t k, int a) -> int16_t& { return (&rpRing.frames[k].persons[i].x)[a]; },
                [i](uint16_t k) { return rpRing.frames[k].persons[i].cut == RP_CUT; });
        slotToAbsolute(
            n, o, [](uint16_t k, int a) -> int16_t& { return ballAxis(rpRing.frames[k], a); },
            [](uint16_t k) { return rpRing.frames[k].ballCut == RP_CUT; });
        return;
    }
    // Oldest first, so frame k + 1 is still absolute when frame k takes its difference.
    for (int i = 0; i < MT_PERSONS; i++) {
        if (!personActive(i)) continue;
        // The newest frame is left out and stays absolute, as the anchor for turning the
        // differences back.
        for (uint16_t k = o; k != n; k = after(k)) {
            ReplayPersonEntry& e = rpRing.frames[k].persons[i];
            if (e.x == RP_EMPTY_X) continue;
            // Passing the address of x relies on x, y and z lying next to each other in the entry,
            // as the ball's three do in the frame.
            slotToDifference(&e.x, &rpRing.frames[after(k)].persons[i].x, e.cut);
        }
    }
    for (uint16_t k = o; k != n; k = after(k)) {
        ReplayFrame& f = rpRing.frames[k];
        if (f.ballX == RP_EMPTY_X) continue;
        slotToDifference(&f.ballX, &rpRing.frames[after(k)].ballX, f.ballCut);
    }
}

int rpHasPreviousFrame() {
    // While recording, the cursor names the frame to write next, so the one before it is the last
    // written; an empty ball marks it as unused.
    if (!mtReplayRecording) return 0;
    return rpRing.frames[before(uint16_t(rpCursor.frame % kFrames))].ballX != RP_EMPTY_X ? 1 : 0;
}

uint16_t rpFindExtraMotionFile() { return findMotionFile(MOTION_EXTRA_FIRST, false); }
uint16_t rpFindAliasMotionFile() { return findMotionFile(MOTION_ALIAS_FIRST, true); }

void rpStepPlayback(int32_t eighths, uint8_t backward, int32_t doubled) {
    if (eighths < 0 || eighths > kEighths) return;
    ReplayCursor& c = rpCursor;
    // Saved before the move so that rpStepDistance can tell how far this step went.
    c.mark = uint16_t(c.frame * kEighths + c.subFrame);
    rpPlaybackRate = doubled == 1 ? eighths * 2 : eighths;
    if (!backward) {
        // A step is at most eight eighths, so one call crosses at most one frame. Forward, 5 + 6 =
        // 11 leaves subFrame 3 in the next frame; backward, 2 - 5 = -3 becomes 5 in the frame
        // before.
        if (c.subFrame + eighths >= kEighths) {
            c.subFrame = uint8_t((c.subFrame + eighths) % kEighths);
            if (c.frame != c.newest) c.frame = after(c.frame);
            idleReset();
            buildWindow(c.frame);
            if (c.frame == c.newest) c.subFrame = 0;  // playback rests on the last frame
        } else {
            c.subFrame = uint8_t(c.subFrame + eighths);
        }
    } else if (c.subFrame - eighths < 0) {
        c.subFrame = uint8_t((c.subFrame - eighths + kEighths) % kEighths);
        if (c.frame != c.oldest) c.frame = before(c.frame);
        idleReset();
        buildWindow(c.frame);
    } else {
        c.subFrame = uint8_t(c.subFrame - eighths);
    }
    clampWindow();
    fxSetAnimating(!backward && eighths > 0 ? 1 : 0);
}

void rpSeekFrame(uint16_t target) {
    if (!inRange(target)) return;
    ReplayCursor& c = rpCursor;
    const uint16_t mark = uint16_t(c.frame * kEighths + c.subFrame);
    c.subFrame = 0;
    // The target is reached by a full step from its neighbour, which rebuilds the window on the
    // way. The oldest frame is entered from the one after it, because the frame before it lies
    // outside the range.
    if (target == c.oldest) {
        c.frame = after(target);
        rpStepPlayback(kEighths, 1, 0);
        fxSetAnimating(0);
    } else {
        c.frame = before(target);
        rpStepPlayback(kEighths, 0, 0);
        fxSetAnimating(1);
    }
    rpPlaybackRate = kEighths;
    // The step above overwrote the mark; putting back the position from before the seek makes
    // rpStepDistance cover the whole jump.
    c.mark = mark;
    mtGoalNetSetRestFlag();
    objRequestRefreshAll();
    mtPersonFxRequest();
}

int32_t rpStepDistance() {
    const ReplayCursor& c = rpCursor;
    int32_t pos = c.frame * kEighths + c.subFrame;
    // In a wrapped range the lap is added or taken off when mark and cursor lie on different sides
    // of the wrap. From mark 2396 (frame 299, subFrame 4) to position 2, the distance is 2 + 2400
    // - 2396 = 6; the way back gives -6.
    if (c.newest < c.oldest) {
        const bool markAfterWrap = c.mark / kEighths < c.oldest;
        if (markAfterWrap && c.frame >= c.oldest) pos -= kRingEighths;
        if (!markAfterWrap && c.frame < c.oldest) pos += kRingEighths;
    }
    return pos - int32_t(c.mark);
}

void rpDecodeQuat(const int16_t in[4], float out[4]) {
    for (int a = 0; a < 4; a++) out[a] = float(in[a]) * (1.0f / 32768.0f);
}

void rpRestorePerson(int person, uint16_t index, const ReplayRing* ring) {
    if (person < 0 || person >= MT_PERSONS || !ring) return;
    PersonRecord& p = mtPersons[person];
    p.index = uint8_t(index);
    MotionCtrl* c = p.motion;
    if (!c || !c->active) return;
    const int s = rpCursor.subFrame;
    const ReplayPersonEntry& ec = ring->frames[rpCursor.window[2] % kFrames].persons[person];
    const ReplayPersonEntry& en = ring->frames[rpCursor.window[3] % kFrames].persons[person];
    const int16_t* a = &ec.x;
    // No blend into an absent frame (it would draw the person half way to
    // the marker) nor across a cut.
    const int16_t* b = en.x == RP_EMPTY_X || ec.cut == RP_CUT ? a : &en.x;
    // Whole-number division drops the fraction: from 100 to 103 at subFrame 3 the sum is 809 and
    // the result 101, where rpRestoreBall would give 101.125.
    for (int k = 0; k < 3; k++) p.pos[k] = float(((8 - s) * a[k] + s * b[k]) / 8);
    // A parked person gets the new position but keeps the previous motion, blend and facing.
    if (p.pos[0] > float(kParkedX)) return;
    c->motionId = MotionId(ec.motionWord & kMotionIdMask);
    c->frame = ec.frame;
    c->mirror = ec.flags & kMirrorFlag ? 1 : 0;
    c->header = sysMotionGetHeader(int(c->motionId));
    // One word holds two ids: the motion in bits 0..10 and the blend's source in bits 13..23.
    c->blendSrcId = MotionId((ec.motionWord >> 13) & kMotionIdMask);
    c->blendSrcFrame = ec.srcFrame;
    c->startFlag = en.flags & kBlendStartedFlag ? 1 : 0;
    c->poseBlend = uint8_t(en.flags & kBlendModeMask);
    const bool cb = ec.flags & kBlendingFlag, nb = en.flags & kBlendingFlag;
    const float wc = ec.blendW / 255.0f, wn = en.blendW / 255.0f;
    float w = 1.0f;
    // With weights 0.4 now and 0.8 next, subFrame 4 gives 0.6. A blend that starts in the next
    // frame rises from 0 and gives 0.4; one that ends there rises to 1 and gives 0.7. Without a
    // blend the weight stays 1.
    if (cb && nb) w = c->startFlag ? s * wn / 8.0f : ((8 - s) * wc + s * wn) / 8.0f;
    else if (cb) w = (wc * (8 - s) + s) / 8.0f;
    else if (nb) w = s * wn / 8.0f;
    c->blendWeight = w;
    p.facing = ec.facing;
}

void rpRestoreBall(const ReplayRing* ring) {
    ObjModel* model = mtBall ? mtBall->model : nullptr;
    if (!ring || !model || !model->drawn) return;  // the model's first byte is the ball's active flag
    const int s = rpCursor.subFrame;
    const ReplayFrame& ec = ring->frames[rpCursor.window[2] % kFrames];
    const ReplayFrame& en = ring->frames[rpCursor.window[3] % kFrames];
    const int16_t* a = &ec.ballX;
    const int16_t* b = en.ballX == RP_EMPTY_X || ec.ballCut == RP_CUT ? a : &en.ballX;
    for (int k = 0; k < 3; k++) {
        // The previous position is the current frame's own, unblended, while pos moves on towards
        // the next frame.
        mtBall->prevPos[k] = float(a[k]);
        mtBall->pos[k] = (float(8 - s) * float(a[k]) + float(s) * float(b[k])) / 8.0f;
    }
    float qa[4], qb[4], q[4];
    rpDecodeQuat(ec.ballQuat, qa);
    rpDecodeQuat(en.ballQuat, qb);
    hostGfxQuaternionSlerp(q, qa, qb, float(s) / 8.0f);  // the short way round
    for (int k = 0; k < 4; k++) model->quat[k] = q[k];
    mtBall->touchKind = ec.ballTouch;
}

void rpRestoreAll(const ReplayRing* ring) {
    for (int i = 0; i < MT_PERSONS; i++) rpRestorePerson(i, uint16_t(i), ring);
    rpRestoreBall(ring);
    rpShowing = 1;
}

void rpRestoreAllSideBFirst(const ReplayRing* ring) {
    rpRestorePerson(0, 0, ring);
    // Persons from 12 up are restored before 1 to 11; otherwise this matches rpRestoreAll.
    for (int i = 12; i < MT_PERSONS; i++) rpRestorePerson(i, uint16_t(i), ring);
    for (int i = 1; i < 12; i++) rpRestorePerson(i, uint16_t(i), ring);
    rpRestoreBall(ring);
    rpShowing = 1;
}

// Eighths per step, up to 16 when doubled; rpSeekFrame sets it back to one whole frame.
int32_t rpPlaybackRate = kEighths;
