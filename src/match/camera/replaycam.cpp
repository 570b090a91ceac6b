// The replay camera (modes 12 and 13): the shot kind in CameraFollowState,
// the yaw and pull-back the replay chose, turned into an eye, a look-at point
// and a projection distance around the replay's subject each frame.
#include "match/camera/replaycam.h"

#include <algorithm>
#include <cmath>

#include "match/actions/common/joints.h"
#include "match/camera/director.h"
#include "match/camera/offsidecam.h"
#include "match/camera/playcam.h"
#include "match/camera/playercam.h"
#include "match/camera/replay/replay.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "match/core/reads.h"
#include "match/core/seqstate.h"
#include "runtime/view.h"

namespace {

// Each frame the replay's subject is reduced to one truncated point, the shot kind picks a
// routine, and that routine writes eye, look-at point and screen distance into the view. The view
// doubles as memory: last frame's look-at height is read back and blended with the new one, so
// several shots depend on what the frame before left there. Kind 4 borrows the play camera by
// swapping shared globals for the length of the call. Two remembered bytes, the shot kind and the
// subject, decide when that borrowed camera has to snap.
constexpr float kTurn = 6.28318530718f / 65536.0f;
constexpr int kHighestLookY = -128;  // y is negative upward: the subject point is never below this
constexpr int kBodyTooClose = 752;
constexpr float kFar = 16000.0f, kNear = 50.0f;

enum : uint8_t {
    SHOT_0_ORBIT = 0, SHOT_1_LOW = 1, SHOT_2_TIGHT = 2, SHOT_3_WIDE = 3, SHOT_4_PLAY = 4, SHOT_6_OFFSIDE = 6,
    SHOT_7_HIGH_START = 7, SHOT_8_HIGH_FOLLOW = 8, SHOT_21_BALL_ORBIT = 21,
};

uint8_t gPrevKind = 255;
uint8_t gPrevSubject = 255;

struct Subject {
    bool ball;
    int person;
    float p[3];
};

float jointY(int person, int joint) {
    // The position arrives in the shared BodyPoint, which the next joint asked for overwrites, so
    // the height is handed back by value.
    actBoneWorldPos(person, joint);
    return BodyPoint[1];
}

Subject subject() {
    Subject s{};
    s.person = camReplaySubject;
    // Slot 0 and numbers past the last person mean the ball, which keeps them from indexing
    // mtPersons below.
    s.ball = s.person == 0 || s.person >= MT_PERSONS;
    if (s.ball) {
        for (int a = 0; a < 3; a++) s.p[a] = std::trunc(mtBall->pos[a]);
    } else {
        const PersonRecord& p = mtPersons[s.person];
        s.p[0] = std::trunc(p.pos[0]);
        s.p[2] = std::trunc(p.pos[2]);
        // With y negative upward, max picks the lower of the two joints: -300 and -200 give -200.
        s.p[1] = std::trunc(std::max(jointY(s.person, 13), jointY(s.person, 12)));
    }
    s.p[1] = std::min(s.p[1], float(kHighestLookY));
    return s;
}

// The look-at height moves in more slowly inside the replay than at its ends.
float blendHeight(float old, float now, bool middleTakesNew) {
    if (mtGetSeqState(SEQ_2_STEP) == 0) return now;
    // From an old height of -1000 towards -500, the oldest and newest frames give -900 and a
    // middle frame -950, or -500 at once with middleTakesNew.
    if (rpCursor.frame == rpCursor.oldest || rpCursor.frame == rpCursor.newest) return (4.0f * old + now) * 0.2f;
    return middleTakesNew ? now : (9.0f * old + now) * 0.1f;
}

void orbit(const float at[3], float d, float eye[3]) {
    // The cast wraps the sum to one turn. Yaw 0 becomes a quarter turn, which puts the eye at
    // distance d on the +x side. Only x and z are written, so each caller sets the height itself.
    const float a = float(uint16_t(CameraYaw + 0x4000)) * kTurn;
    eye[0] = std::trunc(at[0] + d * std::sin(a));
    eye[2] = std::trunc(at[2] + d * std::cos(a));
}

void toView(const float eye[3], const float at[3], float dist) {
    sysViewSetEyeV(eye);
    sysViewSetTargetV(at);
    sysViewSetScreenDist(dist);
}

}  // namespace

void camNearestBodyPoint(int person, float x, float z, float out[3]) {
    auto nearer = [&](int j1, int j2, float p[3]) {
        float a[3], b[3];
        actBoneWorldPos(person, j1);
        std::copy(BodyPoint, BodyPoint + 3, a);
        actBoneWorldPos(person, j2);
        std::copy(BodyPoint, BodyPoint + 3, b);
        const float da = (a[0] - x) * (a[0] - x) + (a[2] - z) * (a[2] - z);
        const float db = (b[0] - x) * (b[0] - x) + (b[2] - z) * (b[2] - z);
        std::copy(da <= db ? a : b, (da <= db ? a : b) + 3, p);
    };
    float hands[3], feet[3];
    nearer(12, 13, hands);
    nearer(17, 18, feet);
    const float dh = (hands[0] - x) * (hands[0] - x) + (hands[2] - z) * (hands[2] - z);
    const float df = (feet[0] - x) * (feet[0] - x) + (feet[2] - z) * (feet[2] - z);
    std::copy(dh <= df ? hands : feet, (dh <= df ? hands : feet) + 3, out);
}

void camReplayPlayCamera(int first) {
    // The play camera reads these globals, so the replay's subject is put in as ball holder for
    // the two calls and the real values go back afterwards. A new return between here and the
    // restore would leave the match with the replay's values.
    const uint8_t holder = BallHolder;
    const uint16_t yaw = CameraYaw;
    const uint8_t type = CameraTypeOption;
    const uint16_t touch = mtBall->touchKind;
    if (CameraTypeOption == 7) CameraTypeOption = 6;
    BallHolder = camReplaySubject;
    mtBall->touchKind = 0;
    CameraFollowState = 0;
    if (camReplaySubject != gPrevSubject || first) camPlayCameraSnap();
    camPlayCameraView();
    CameraFollowState = SHOT_4_PLAY;
    BallHolder = holder;
    CameraYaw = yaw;
    CameraTypeOption = type;
    mtBall->touchKind = touch;
    gPrevSubject = camReplaySubject;
}

void camReplayCamera() {
    const uint8_t kind = CameraFollowState;
    const Subject s = subject();
    float eye[3], at[3];
    sysViewGetEye(eye);
    sysViewGetTarget(at);
    const float oldY = at[1];
    const float d = float(CameraPullBack);
    // This comes before the switch, so the clip range is set even for kinds that leave the view
    // alone.
    sysViewSetClip(kNear, kFar);
    bool clamp = true;
    switch (kind) {
    case SHOT_0_ORBIT: {
        float y = s.ball ? s.p[1] : jointY(s.person, 16);
        const float old = oldY > 0.0f ? 0.0f : oldY;
        at[0] = s.p[0];
        at[1] = blendHeight(old, y, false);
        at[2] = s.p[2];
        float planned[3];
        orbit(s.p, s.ball ? d + 640.0f : d, planned);
        if (!s.ball) {
            float bp[3];
            camNearestBodyPoint(s.person, planned[0], planned[2], bp);
            const float dx = bp[0] - planned[0], dz = bp[2] - planned[2];
            // eye[1] is still last frame's height here, as only x and z have been planned. When
            // the nearest hand or foot is under 500 from it in height and under 300 from the
            // planned eye on the ground, the pull-back becomes 752. That is stored in
            // CameraPullBack, so later frames start from it too.
            if (std::fabs(bp[1] - eye[1]) < 500.0f && dx * dx + dz * dz < 300.0f * 300.0f) {
                CameraPullBack = kBodyTooClose;
                orbit(s.p, float(kBodyTooClose), planned);
            }
        }
        // Read again from CameraPullBack, because the test above may just have replaced it; d
        // still holds the old value.
        const float dd = float(CameraPullBack) + (s.ball ? 640.0f : 0.0f);
        eye[0] = planned[0];
        eye[2] = planned[2];
        // The two heights meet at dd = 2500. Nearer, the eye rises by a tenth of the distance
        // (2000 gives 200 above the subject); farther, the half takes over (4000 gives 1000
        // above).
        eye[1] = std::min(s.p[1] - dd / 2.0f + 1000.0f, s.p[1] - dd / 10.0f);
        toView(eye, at, 1210.0f);
        break;
    }
    case SHOT_1_LOW: {
        float y = s.ball ? s.p[1] - 64.0f : jointY(s.person, 1) - 10.0f;
        // This limit can bite only for a person, since the ball's height is already at -128 or
        // above before the 64 is added.
        y = std::min(y, float(kHighestLookY));
        at[0] = s.p[0];
        at[1] = blendHeight(oldY, y, true);
        at[2] = s.p[2];
        orbit(s.p, d, eye);
        // Level with the subject at a pull-back of 640, and 100 above it at 2640.
        eye[1] = s.p[1] + (640.0f - d) * 0.05f;
        toView(eye, at, 1237.5f);
        break;
    }
    case SHOT_2_TIGHT: {
        const float y = s.ball ? s.p[1] - 80.0f : jointY(s.person, 1);
        at[0] = s.p[0];
        at[1] = blendHeight(oldY, y, false);
        at[2] = s.p[2];
        orbit(s.p, d, eye);
        eye[1] = -106.18f;
        toView(eye, at, 637.5f);
        break;
    }
    case SHOT_3_WIDE: {
        // Here d is the height of the eye, and the higher it is, the tighter the look-at limits:
        // 10000 gives a factor of about 1.68 and an x limit near 13002.
        const float s2 = 2.0f - d * 3.1758129e-05f;
        at[0] = std::clamp(s.p[0], -7728.0f * s2, 7728.0f * s2);
        at[2] = std::clamp(s.p[2], -3819.0f * s2, 3819.0f * s2);
        at[1] = s.ball ? s.p[1] : -float(mtStature(&mtPersons[s.person])) * 388.0f / 183.0f;
        // The eye circles the limited point, not the subject itself, so eye and look-at point stop
        // together at the limits.
        orbit(at, s.ball ? 640.0f : 1152.0f, eye);
        eye[1] = at[1] - d;
        toView(eye, at, 1430.0f);
        clamp = false;
        break;
    }
    case SHOT_4_PLAY:
        camReplayPlayCamera(gPrevKind != SHOT_4_PLAY);
        clamp = false;
        break;
    case SHOT_6_OFFSIDE:
        camOffsideCamera();
        clamp = false;
        break;
    case SHOT_7_HIGH_START: {
        // With the ball as subject there is no person record to use, so person 1 stands in.
        const PersonRecord& p = mtPersons[s.ball ? 1 : s.person];
        const float a[3] = {p.pos[0], -320.0f, p.pos[2]};
        const float e[3] = {p.pos[0], -2048.0f, p.pos[2] - 5632.0f};
        toView(e, a, 1430.0f);
        // The eye is placed once; from the next frame kind 8 turns the look-at point after the
        // person by a tenth of the gap, so 1000 becomes 900, then 810.
        CameraFollowState = SHOT_8_HIGH_FOLLOW;
        clamp = false;
        break;
    }
    case SHOT_8_HIGH_FOLLOW: {
        const PersonRecord& p = mtPersons[s.ball ? 1 : s.person];
        at[0] += (p.pos[0] - at[0]) * 0.1f;
        at[2] += (p.pos[2] - at[2]) * 0.1f;
        sysViewSetTargetV(at);
        clamp = false;
        break;
    }
    case SHOT_21_BALL_ORBIT: {
        at[0] = s.p[0];
        // Repeated each frame, this settles at two thirds of the subject's height: a steady -600
        // ends at -400.
        at[1] = (9.0f * oldY + 2.0f * s.p[1] / 3.0f) * 0.1f;
        at[2] = s.p[2];
        orbit(s.p, d, eye);
        eye[1] = -64.0f - d / 6.0f;
        toView(eye, at, 1237.5f);
        camStadiumClampRay(1);
        // The clamp may have moved the look-at point: it follows the ball again.
        const float b[3] = {std::trunc(mtBall->pos[0]), (9.0f * oldY + 2.0f * std::trunc(mtBall->pos[1]) / 3.0f) * 0.1f,
                            std::trunc(mtBall->pos[2])};
        sysViewSetTargetV(b);
        clamp = false;
        break;
    }
    default:  // the kinds without a routine of their own keep the view
        clamp = false;
        break;
    }
    if (clamp) camStadiumClampRay(1);
    // The kind the frame began with is kept, so a first frame of kind 4 is recognised even after
    // kind 7 has changed the state.
    gPrevKind = kind;
}

void camReplayCameraReset() {
    // 255 equals none of the shot kinds, so the next play shot snaps.
    gPrevKind = 255;
    gPrevSubject = 255;
}
