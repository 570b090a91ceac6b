// The stand cameras (types 6 and 7): fixed eyes in the stands whose look-at
// point turns with play like a camera on a tripod. Type 7 cuts low behind a
// corner, low at the halfway line or to a long lens when play stays in a zone
// long enough. Also the lock-on: the camera films one pad's person.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/camera/camview.h"
#include "match/camera/director.h"
#include "match/camera/playcam.h"
#include "match/camera/records/teamrecords.h"
#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/scenes/camera/campoints.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/view.h"

namespace {
// The states of the eye choice. They are separate from the preset, which is the index of the point
// in CameraPointTable; STAND_CORNER covers two presets, one for each sign of x.
enum : uint8_t { STAND_MAIN = 0, STAND_CORNER = 1, STAND_HALFWAY = 2, STAND_LONG = 3 };
constexpr uint8_t kPresetLongLens = 2, kPresetCornerMinus = 5, kPresetHalfway = 6, kPresetCornerPlus = 7;
constexpr float kStandScreenDist = 1960.0f, kLongLensScreenDist = 6050.0f;
constexpr float kCornerX = 9241.0f, kHalfwayX = 3072.0f, kNearZ = 4904.0f;
constexpr float kLookHeightOnCut = -196.0f;
constexpr uint16_t kTouchKindFree = 5;
constexpr int32_t kNoPoint = 32767;

uint8_t gState;        // S
uint8_t gFrames;       // C: frames in a cut; held at its top rather than wrapping
uint8_t gPreset;       // V
// Differs from gPreset only when the eye has changed since the last open-play call, which is how
// openPlay notices a cut.
uint8_t gLastPreset;   // V of the previous frame

int frames(int n) { return taiFramesToSteps(n); }
bool isStand(uint8_t type) { return type == 6 || type == 7; }

void eyeOnPreset(uint8_t n, CameraPair& pair) {
    // The modulo keeps an outside preset number within the table.
    const CamPoint& p = CameraPointTable[n % CAM_POINTS];
    pair.eye[0] = p.x;
    pair.eye[1] = p.y;
    pair.eye[2] = p.z;
}

// Below the near depth limit behind a corner the stand camera looks further
// in, by how far the ball is from the corner.
float cornerDepth(const CameraTypeRecord& r, float bx, float bz, float share) {
    const float ax = float(std::abs(int32_t(bx))), az = float(std::abs(int32_t(bz)));
    const float dx = 8729.0f - ax, dz = 4648.0f - az;
    return float(r.depthMin) - share * std::sqrt(dx * dx + dz * dz);
}

// Type 7's choice of eye in open play; the view's look-at point is t0.
void chooseEye(const CameraTypeRecord& r, int travel, const float* t0, CameraPair& pair) {
    const float bx = mtBall->pos[0], bz = mtBall->pos[2], ax = std::fabs(bx);
    switch (gState) {
    case STAND_MAIN:
        // Zeroed on every call in the main state, so a cut starts counting from 0.
        gFrames = 0;
        gPreset = 0;
        // A ball on this side with x between 3072 and 9241 matches neither zone below and keeps
        // the main eye, however long it stays.
        if (bz > kNearZ && travel > frames(60)) {
            if (ax > kCornerX) {
                gPreset = bx > kCornerX ? kPresetCornerPlus : kPresetCornerMinus;
                gState = STAND_CORNER;
            } else if (ax < kHalfwayX) {
                gPreset = kPresetHalfway;
                gState = STAND_HALFWAY;
            }
        } else if (bz < -kNearZ && travel > frames(100)) {
            gPreset = kPresetLongLens;
            pair.target[2] = t0[2];
            sysViewSetScreenDist(kLongLensScreenDist);
            gState = STAND_LONG;
        }
        break;
    case STAND_CORNER:
        // Both conditions are needed: the ball has left the zone and the cut has lasted more than
        // 90 frames. This keeps a ball near the border from flipping the picture back and forth.
        if ((ax < kCornerX || bz < kNearZ) && gFrames > frames(90)) gPreset = 0, gState = STAND_MAIN;
        break;
    case STAND_HALFWAY:
        if ((ax >= kHalfwayX || bz <= kNearZ) && gFrames > frames(90)) gPreset = 0, gState = STAND_MAIN;
        break;
    default:  // the long lens
        // camStandCamera puts the normal distance back at the start of each call, so the long lens
        // has to be set again every time.
        sysViewSetScreenDist(kLongLensScreenDist);
        // Time running below 100 frames also ends the long lens, and openPlay passes 0 when nobody
        // holds the ball. The minimum hold still applies.
        if ((travel < frames(100) || bz >= -kNearZ) && gFrames > frames(90)) {
            pair.target[2] = bz < float(r.depthMin) ? t0[2] : std::min(bz, float(r.depthMax));
            gState = STAND_MAIN;
            gFrames = 0;
            // Undoes the long distance set a few lines above, so the main eye does not get one
            // frame through the long lens.
            sysViewSetScreenDist(kStandScreenDist);
            gPreset = 0;
        }
        break;
    }
}

// Works in a fixed order: choose the eye, jump on a cut, find the aim point between ball and
// holder, limit it, then filter it from the previous look-at point t0.
void openPlay(const CameraTypeRecord& r, uint8_t type, int smooth, int travel, float* t0, CameraPair& pair) {
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    const uint8_t holder = camHolder();
    // Without a holder no new cut can start, since each one needs more than 60 or 100 frames.
    if (holder == 0) travel = 0;
    if (type == 6) gPreset = 0;
    else chooseEye(r, travel, t0, pair);
    eyeOnPreset(gPreset, pair);
    // The return to preset 0 is left out on purpose of the jump: there the filter eases on from
    // the old look-at point. Writing t0 as well as the target matters, because the filter below
    // reads t0.
    if (gPreset != gLastPreset && gPreset != 0) {
        // A cut: the picture jumps to the ball, and the filter starts there.
        pair.target[0] = t0[0] = bx;
        pair.target[1] = t0[1] = kLookHeightOnCut;
        pair.target[2] = t0[2] = bz;
    }
    gLastPreset = gPreset;
    if (camIsFollowing()) {
        // The lead belongs to the main eye; a cut eye drops it at once.
        if (gState == STAND_MAIN) camLeadToward(r, mtPersons[camPersonIndex(LastTaker)].side, sysMotionBaseStep());
        else CameraLead = 0;
    }
    float fx = bx + CameraLead, fz = bz;
    if (holder != 0 && KickMomentTimer == 0) {
        const PersonRecord& p = mtPersons[camPersonIndex(holder)];
        const float dx = bx - p.pos[0], dz = bz - p.pos[2];
        const int32_t d = int32_t(std::sqrt(dx * dx + dz * dz));
        if (d < 384) {
            fx = p.pos[0] + CameraLead;
            fz = p.pos[2];
        } else {
            // The holder's weight in tenths, falling with his distance from the ball: 10 at 384, 5
            // at 768 and 0 from 1152 on. It meets the branch above at 384, so the aim does not
            // jump when the ball rolls away from his feet.
            const float f = d <= 1152 ? float(1152 - d) / 76.8f : 0.0f;
            if (smooth) {
                fx = ((10.0f - f) * bx + f * p.pos[0]) / 10.0f + CameraLead;
                fz = ((10.0f - f) * bz + f * p.pos[2]) / 10.0f;
            }
            if (d > 640 && mtBall->touchKind == kTouchKindFree) {
                // A high rate makes a slow filter. It loses 1 per call below, so the camera lags
                // at first and gradually catches up with the loose ball.
                CameraFollowRate = 60.0f;
                camIgnoreHolder(holder);
            }
        }
    }
    const uint8_t a = mtGetSeqState(1), b = mtGetSeqState(2);
    if ((a == 3 && b == 13) || (a == 9 && b == 2)) camRestartSpot(fx, fz);
    // The cut eyes may look 1280 units further to each side.
    const float xl = float(r.xLimit) + (gState == STAND_MAIN ? 0.0f : 1280.0f);
    fx = std::clamp(fx, -xl, xl);
    fz = std::min(fz, float(r.depthMax));
    // The lower depth limit binds the main eye alone; a cut eye may follow the ball past it.
    if (gState == STAND_MAIN && fz < float(r.depthMin))
        fz = std::fabs(bx) < kCornerX ? float(r.depthMin) : cornerDepth(r, bx, bz, 0.3f);
    // The rate is the weight of the old look-at point against 1 for the new one: at 10 the view
    // covers 1/11 of the gap per call, at 59 only 1/60. The floor is 16 while the kick timer runs.
    CameraFollowRate = std::max(CameraFollowRate - 1.0f, KickMomentTimer != 0 ? 16.0f : 10.0f);
    const float k = CameraFollowRate;
    if (!smooth) {
        pair.target[0] = fx;
        pair.target[1] = r.targetHeight;
        pair.target[2] = fz;
    } else if (gState == STAND_MAIN) {
        pair.target[0] = (k * t0[0] + fx) / (k + 1.0f);
        pair.target[1] = (k * t0[1] + float(r.targetHeight)) / (k + 1.0f);
        // Deep behind the far corners the depth follows much more slowly.
        const float extra = std::abs(int32_t(bx)) > 7193 && bz < -4648.0f ? 180.0f : 20.0f;
        pair.target[2] = ((k + extra) * t0[2] + fz) / (k + extra + 1.0f);
    } else {
        // Across the pitch a cut eye turns by a third of the gap per call, whatever the follow
        // rate is.
        pair.target[0] = (2.0f * t0[0] + fx) / 3.0f;
        pair.target[1] = (k * t0[1] + float(r.targetHeight)) / (k + 1.0f);
        pair.target[2] = (k * t0[2] + fz) / (k + 1.0f);
    }
}

// Aims between the ball and its landing point. It leaves the target alone while the kick timer
// runs, and without a landing point it goes back to follow state 0, so the next call runs
// openPlay.
void ballInFlight(const CameraTypeRecord& r, int smooth, const float* t0, CameraPair& pair) {
    gPreset = 0;
    if (gState == STAND_LONG) sysViewSetScreenDist(kLongLensScreenDist);
    if (KickMomentTimer != 0) {
        CameraPullBack = 0;
        return;
    }
    if (KickLandingPoint[0] == kNoPoint) {
        CameraFollowState = 0;
        return;
    }
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    // Seven parts ball with lead to three parts landing point: a ball at 1000 without lead that
    // lands at 5000 gives 2200. The depth below is the plain midpoint.
    float fx = ((float(CameraLead) + bx) * 7.0f + 3.0f * float(BallLandingPoint[0])) / 10.0f;
    float fz = (float(BallLandingPoint[1]) + bz) / 2.0f;
    fx = std::clamp(fx, -float(r.xLimit), float(r.xLimit));
    fz = std::min(fz, float(r.depthMax));
    if (gState == STAND_MAIN) fz = std::max(fz, float(r.depthMin));
    // Without smoothing x and height go straight to their values, while the depth keeps a weight
    // of 10 and covers 1/11 of its gap. With smoothing the shares are 1/16 and 1/26.
    const float k = smooth ? 15.0f : 0.0f;
    pair.target[0] = (k * t0[0] + float(int32_t(fx))) / (k + 1.0f);
    pair.target[1] = (k * t0[1] + float(r.targetHeight)) / (k + 1.0f);
    pair.target[2] = ((k + 10.0f) * t0[2] + float(int32_t(fz))) / (k + 11.0f);
    if (gState != STAND_MAIN) {
        // Until the cut has lasted more than 60 frames the function leaves the eye in the pair
        // unwritten.
        if (gFrames <= frames(60)) return;
        eyeOnPreset(0, pair);
        sysViewSetScreenDist(kStandScreenDist);
        gState = STAND_MAIN;
        // The caller has already set the clip for the old state, with a near plane of 512 for the
        // long lens, so it is put back together with the eye and distance.
        sysViewSetClip(50.0f, 16000.0f);
        return;
    }
    eyeOnPreset(0, pair);
}

void restart(const CameraTypeRecord& r, int smooth, const float* t0, CameraPair& pair) {
    const uint8_t a = mtGetSeqState(1), b = mtGetSeqState(2);
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    float fx = bx, fz = bz;
    // In these two states the view is set directly and gets no lead; in the others it takes the
    // full lead of the set-piece kicker and closes a sixth of the gap per call, 100 of 600 units.
    const bool still = a == 3 || a == 0;
    if (still) {
        sysViewSetScreenDist(kStandScreenDist);
        if (a == 3 && b == 13) camRestartSpot(fx, fz);
    } else {
        CameraLead = camFullLead(r, SetPieceKicker);
        if (a == 9 && b == 2) camRestartSpot(fx, fz);
        fx += CameraLead;
    }
    fx = std::clamp(fx, -float(r.xLimit), float(r.xLimit));
    fz = std::min(fz, float(r.depthMax));
    // The larger share of 0.5 looks further past the depth limit than open play's 0.3.
    if (fz < float(r.depthMin)) fz = std::fabs(bx) < kCornerX ? float(r.depthMin) : cornerDepth(r, bx, bz, 0.5f);
    eyeOnPreset(0, pair);
    const float w[3] = {fx, float(r.targetHeight), fz};
    for (int i = 0; i < 3; i++) pair.target[i] = still || !smooth ? w[i] : (5.0f * t0[i] + w[i]) / 6.0f;
    CameraPullBack = 0;
}
}  // namespace

uint8_t camStandSubState() { return gState; }
uint8_t camStandPreset() { return gPreset; }
// Unlike camStandSubState this hides a state left over from a stand camera once another type is
// selected.
uint8_t camStandState() { return isStand(camTypeFromOption(CameraTypeOption)) ? gState : 0; }

void camStandReset(uint8_t preset) {
    if (!isStand(camTypeFromOption(CameraTypeOption))) return;
    gFrames = 0;
    gPreset = preset;
    gState = STAND_MAIN;
}

void camStandCamera(CameraPair& pair, int smooth) {
    float t0[3];
    // Read before anything changes the view: this is the previous look-at point, from which the
    // filters blend.
    sysViewGetTarget(t0);
    const int travel = recGetTravelFrames();
    const CameraTypeRecord& r = camTypeRecord();
    const uint8_t type = camTypeFromOption(CameraTypeOption);
    CameraYaw = 0x4000;
    const uint8_t a = mtGetSeqState(1), b = mtGetSeqState(2);
    // These sequence states drop a cut before the distance, clip and frame count below are derived
    // from gState.
    if (type == 7 && ((a == 3 && b == 13) || (a == 4 && b == 14) || (a == 9 && b == 2) || (a == 28 && b == 9)))
        camStandReset(0);
    sysViewSetScreenDist(kStandScreenDist);
    if (type == 6) gState = STAND_MAIN;
    // Counted before the dispatch, so a cut chosen in this call is still at 0 and gets 1 on the
    // next.
    if (gState != STAND_MAIN && gFrames < 255) gFrames++;
    sysViewSetClip(gState == STAND_LONG ? 512.0f : 50.0f, 16000.0f);
    CameraFollowRate = std::min(CameraFollowRate, 60.0f);
    switch (CameraFollowState) {
    case 0: openPlay(r, type, smooth, travel, t0, pair); break;
    case 1: ballInFlight(r, smooth, t0, pair); break;
    case 3: restart(r, smooth, t0, pair); break;
    default: break;  // the replay's states
    }
}

void camLockOnFrame(int person, CameraPair& pair) {
    const CameraTypeRecord& r = camTypeRecord();
    const uint8_t type = camTypeFromOption(CameraTypeOption);
    // Has to precede the test for types from 9 up, which would also catch 12; the pair stays
    // unchanged.
    if (type == 12) return;
    const PersonRecord& p = mtPersons[camPersonIndex(uint8_t(person))];
    const float x = std::clamp(p.pos[0], -float(r.xLimit), float(r.xLimit));
    const float z = std::clamp(p.pos[2], float(r.depthMin), float(r.depthMax));
    if (type >= 9) {
        CameraYaw = 0;
        pair.target[0] = x;
        pair.target[1] = 0.0f;
        pair.target[2] = z;
        pair.eye[0] = float(r.eyeXOffset) + x;
        pair.eye[1] = r.eyeHeight;
        pair.eye[2] = z;
        return;
    }
    pair.target[0] = x;
    pair.target[1] = r.targetHeight;
    pair.target[2] = z;
    // The stand cameras keep their fixed eye and just turn toward the person.
    if (isStand(type)) return;
    // The eye follows the person sideways by a share that shrinks as the divisor and zoom word
    // grow: a sum of 256 puts it at 500 for x 1000, a sum of 128 at 1000.
    pair.eye[0] = x * 128.0f / float(int32_t(r.divisor) + int16_t(CameraZoomWord));
    pair.eye[1] = r.eyeHeight;
    pair.eye[2] = float(r.eyeDepthOffset) + z;
    CameraYaw = 0x4000;
}

void camLockOnStep(CameraPair& pair) {
    const PadControlRecord* found = nullptr;
    for (const PadControlRecord& rec : PadControlRecords)
        if (rec.padSlot == CameraLockPad) {
            found = &rec;
            break;
        }
    if (found && found->person != 255) {
        camLockOnFrame(found->person, pair);
        return;
    }
    // A pad without a person yet at the kick-off's opening keeps its lock.
    if (found && CameraModeByte == 1) return;
    // Reached when no record has the locked pad, or when its person is 255 outside mode 1. The
    // live lock and the saved option are cleared together, and camSceneModeStep then takes over
    // this step.
    CameraLockPad = CAM_LOCK_OFF;
    camSaveLockOption(CAM_LOCK_OFF);
    camSceneModeStep();
}
