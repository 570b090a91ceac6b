// The play camera of the side types (0-5, 8) and the end types (9-11); the
// stand types (6, 7) and the player camera (12) have their own module.
#include "match/camera/playcam.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/camera/camera.h"
#include "match/camera/director.h"
#include "match/camera/modefivecamera.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/setpiece/restart.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/view.h"
#include "match/core/later.h"
#include "match/core/situation.h"

// The row number is the camera type that camTypeFromOption gives, so rows can't be reordered. Row
// 12 is all zeros: the player camera is called without this record, and a snap in that type gets a
// lead of 0.
const CameraTypeRecord CameraTypeTable[CAM_TYPES] = {
    {256, -142, 0, -2432, 7417, -4608, 7168, 13056, 144},
    {496, -128, 0, -3835, 9439, -4864, 7168, 12544, 144},
    {656, -100, 0, -5800, 12426, -4608, 6656, 12544, 132},
    {656, -100, 0, -6735, 15894, -2560, 5632, 11776, 132},
    {656, -224, 0, -23552, 16512, -5888, 6656, 11008, 128},
    {656, -128, 0, -3835, 12907, -6144, 5632, 12288, 144},
    {0, -196, 0, -4608, 21376, -6144, 8192, 11520, 144},
    {0, -196, 0, -4608, 21376, -6144, 8192, 13056, 144},
    {416, -228, 0, -2151, 7417, -5376, 8192, 13056, 144},
    {0, 0, -7320, -1894, 0, -8192, 8292, 10831, 49152},
    {0, 100, -10017, -2642, 0, -7936, 7936, 9954, 65535},
    {0, 100, -13485, -4069, 0, -7408, 7408, 9040, 65535},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Asks for one unfiltered step. camPlayShouldSmooth clears it as it reads it, so a second call in
// the same step would answer as if no snap had been asked for.
uint32_t CameraSnapOnce;

namespace {
constexpr int32_t kNoPoint = 32767;
constexpr uint16_t kTouchKindFree = 5;   // the ball's touch kind the camera follows as a free ball
constexpr float kLeadPerFrame = 24.0f;
constexpr float kPullBackPerFrame = 64.0f;
constexpr int16_t kPullBackMax = 0x800;
constexpr float kSideEyeZLimit = 18944.0f;
constexpr uint8_t kFollowRestart = 3;  // the follow state of a hand-over from a restart camera

// The step's inputs: the old pair of the filter and the type's record.
struct Step {
    const CameraTypeRecord* r;
    float oldEye[3], oldTarget[3];
    float s;  // the motion bank's frame step
    int smooth;
    uint8_t situation, seqStep;
};

int personIndex(uint8_t p) { return camPersonIndex(p); }
uint8_t sideOf(uint8_t p) { return mtPersons[personIndex(p)].side; }

uint8_t cameraHolder() { return camHolder(); }

bool isRestartAboutToBeTaken(const Step& st) {
    const uint8_t a = st.situation, b = st.seqStep;
    return (a == 3 && b == 13) || (a == 9 && b == 2) || (a == 28 && b == 9);
}

// Side 0 leads toward positive x, the other side toward negative x. This gives the whole lead at
// once, where leadToward builds it up step by step.
int16_t fullLead(const CameraTypeRecord& r, uint8_t person) {
    return int16_t(sideOf(person) == 0 ? r.lead : -r.lead);
}

void leadToward(const Step& st, uint8_t side) { camLeadToward(*st.r, side, st.s); }

void restartSpot(float& x, float& z) { camRestartSpot(x, z); }

void clampFocus(const CameraTypeRecord& r, float& fx, float& fz) {
    fx = std::clamp(fx, -float(r.xLimit), float(r.xLimit));
    fz = std::clamp(fz, float(r.depthMin), float(r.depthMax));
}

// The zoom word counts as signed 16 bits and is added to the type's divisor: 0xFFF0 is -16, which
// turns 144 into 128.
float zoomedDivisor(const CameraTypeRecord& r) { return float(int32_t(r.divisor) + int16_t(CameraZoomWord)); }

void sideWanted(const CameraTypeRecord& r, float fx, float fz, CameraPair& w) {
    w.target[0] = fx;
    w.target[1] = r.targetHeight;
    w.target[2] = fz;
    // With a divisor of 144 the eye covers only 128/144 of the focus's way from the halfway line:
    // a focus at x 9000 puts the eye at 8000, so the camera turns outward as play nears a goal. At
    // 128 the two move together.
    w.eye[0] = fx * 128.0f / zoomedDivisor(r);
    w.eye[1] = r.eyeHeight;
    w.eye[2] = fz + r.eyeDepthOffset;
}

// new = (k x old + wanted) / (k + 1), or the wanted pair when snapping.
void filterInto(const Step& st, float k, const CameraPair& w, CameraPair& pair) {
    // A larger k means a slower camera: with k = 14 each step covers 1/15 of the remaining way.
    // The old values are the view's, read in camPlayCamera, not those the caller put in the pair.
    // Callers divide k by the frame step, so a longer step moves the picture farther.
    for (int a = 0; a < 3; a++) {
        pair.eye[a] = st.smooth ? (k * st.oldEye[a] + w.eye[a]) / (k + 1.0f) : w.eye[a];
        pair.target[a] = st.smooth ? (k * st.oldTarget[a] + w.target[a]) / (k + 1.0f) : w.target[a];
    }
}

void sideOpenPlay(const Step& st, CameraPair& pair) {
    const CameraTypeRecord& r = *st.r;
    // Outside sub-mode 2 the lead builds toward the last taker's side and freezes while
    // CameraHoldFlag is set. In sub-mode 2 it follows the ball owner's side whatever that flag
    // says, unless mode five wants no lead, which drops it to 0 at once.
    if (!m5SubMode2Active()) {
        if (!CameraHoldFlag) leadToward(st, sideOf(LastTaker));
    } else if (m5NoLead()) {
        CameraLead = 0;
    } else {
        leadToward(st, sideOf(BallOwner));
    }
    const float* ball = mtBall->pos;
    const uint8_t holder = cameraHolder();
    float fx, fz;
    if (isRestartAboutToBeTaken(st)) {
        CameraLead = fullLead(r, SetPieceKicker);
        restartSpot(fx, fz);
        fx += CameraLead;
    } else if (holder == 0 || KickMomentTimer != 0 || mtBall->touchKind == kTouchKindFree) {
        fx = ball[0] + CameraLead;
        fz = ball[2];
    } else {
        const PersonRecord& p = mtPersons[personIndex(holder)];
        // The distance is measured from where the holder will be after eight steps of his present
        // velocity, but the focus below uses his present position.
        const float dx = ball[0] - (p.pos[0] + 8.0f * p.vel[0]);
        const float dz = ball[2] - (p.pos[2] + 8.0f * p.vel[1]);
        const int32_t d = int32_t(std::sqrt(dx * dx + dz * dz));
        if (st.situation == SIT_11_REPLAY || d < 512) {
            fx = p.pos[0] + CameraLead;
            fz = p.pos[2];
        } else {
            // The weight f runs from 10 at distance 512 to 0 at 1280, so the focus slides from
            // holder to ball without a jump at either end. At 896, f is 5 and the focus lies
            // halfway between them.
            const float f = d <= 1280 ? float(1280 - d) / 76.8f : 0.0f;
            fx = (ball[0] * (10.0f - f) + p.pos[0] * f) / 10.0f + CameraLead;
            fz = (ball[2] * (10.0f - f) + p.pos[2] * f) / 10.0f;
            if (d > 640 && mtBall->touchKind == kTouchKindFree) {
                CameraFollowRate = 100.0f;
                camIgnoreHolder(holder);
            }
        }
    }
    clampFocus(r, fx, fz);
    const float base = (KickMomentTimer != 0 ? 18.0f : 14.0f) / st.s;
    // A rate above the base, such as the 20 left by a restart, comes down by one frame step at a
    // time, so the camera quickens gradually. A rate below the base is raised to it at once.
    if (base + st.s < CameraFollowRate) CameraFollowRate -= st.s;
    else CameraFollowRate = base;
    const uint8_t a = st.situation, b = st.seqStep;
    // In these sequence steps the focus keeps the view's present look-at depth, so the picture
    // doesn't drift toward or away from the touchline. This comes after clampFocus, so the kept
    // depth is not limited again.
    if ((a == 4 && b <= 2) || (a == 9 && (b == 0 || b == 3 || b == 4))) fz = st.oldTarget[2];
    else CameraFollowRate = std::min(CameraFollowRate, 60.0f / st.s);
    CameraPair w;
    sideWanted(r, fx, fz, w);
    filterInto(st, CameraFollowRate, w, pair);
}

// The ball in flight after a kick: the focus leans toward where it lands.
void sideBallInFlight(const Step& st, CameraPair& pair) {
    const CameraTypeRecord& r = *st.r;
    // Both early returns leave the pair as the caller filled it, so the picture stands still for
    // that step. Without a landing point, the next step runs as open play.
    if (KickMomentTimer != 0) {
        CameraPullBack = 0;
        CameraFollowRate = 20.0f / st.s;
        return;
    }
    if (KickLandingPoint[0] == kNoPoint) {
        CameraFollowState = 0;
        return;
    }
    const float* ball = mtBall->pos;
    // Along the pitch the ball with its lead weighs 8 parts and the landing point 2: ball 1000,
    // lead 256 and landing 6000 give about 2205. Across the pitch the two count equally.
    float fx = (float(CameraLead + ball[0]) * 8.0f + 2.0f * float(BallLandingPoint[0])) * 0.1f;
    float fz = (float(BallLandingPoint[1]) + ball[2]) * 0.5f;
    clampFocus(r, fx, fz);
    // Heights are negative upward, so the minimum picks the higher point. With a target height of
    // -142, a ball at -1000 lifts the look-at to -200, while a ball on the ground leaves it at
    // -142.
    const float h = std::min(0.2f * ball[1], float(r.targetHeight));
    CameraFollowRate = 10.0f / st.s;
    const uint8_t type = camTypeFromOption(CameraTypeOption);
    const bool lowFlight = mtBall->speed < 128 || mtBall->speed > 512;
    if ((type == 0 || type == 1) && !CameraHoldFlag && lowFlight)
        CameraPullBack = int16_t(std::min<int32_t>(CameraPullBack + int32_t(kPullBackPerFrame * st.s), kPullBackMax));
    else
        CameraPullBack = 0;
    const int32_t fxi = int32_t(fx), fzi = int32_t(fz);
    CameraPair w;
    w.target[0] = float(fxi);
    w.target[1] = h;
    w.target[2] = float(fzi);
    const int32_t div = int32_t(zoomedDivisor(r));
    w.eye[0] = float(div != 0 ? fxi * 128 / div : 0);
    w.eye[1] = r.eyeHeight;
    w.eye[2] = float(fzi + r.eyeDepthOffset + CameraPullBack);
    filterInto(st, CameraFollowRate, w, pair);
    // Replaces the heights the common filter has just written with rates of their own, 1/8 of the
    // way for the look-at and 1/14 for the eye, so it must come after filterInto. These two don't
    // scale with the frame step.
    if (st.smooth) {
        pair.target[1] = (7.0f * st.oldTarget[1] + h) / 8.0f;
        pair.eye[1] = (13.0f * st.oldEye[1] + float(r.eyeHeight)) / 14.0f;
    }
    if (type == 0 || type == 1) {
        float& z = pair.eye[2];
        // A soft limit: each step takes off a sixth of the excess, so an eye at 19544 goes to
        // 19444 instead of being cut to 18944.
        if (z > kSideEyeZLimit) z = (5.0f * z + kSideEyeZLimit) / 6.0f;
        else if (z < -kSideEyeZLimit) z = (5.0f * z - kSideEyeZLimit) / 6.0f;
    }
}

void sideRestart(const Step& st, CameraPair& pair) {
    const CameraTypeRecord& r = *st.r;
    CameraFollowRate = 20.0f;
    const float* ball = mtBall->pos;
    const uint8_t a = st.situation;
    float fx = ball[0], fz = ball[2];
    // Situation 0 frames the ball itself and leaves CameraLead as it was; the others take the
    // kicker's full lead at once.
    if (a != 0) {
        CameraLead = fullLead(r, SetPieceKicker);
        if (a == 3 || a == 9) restartSpot(fx, fz);
        fx += CameraLead;
    }
    clampFocus(r, fx, fz);
    CameraPair w;
    sideWanted(r, fx, fz, w);
    // These situations cut straight to the wanted picture, even when smoothing is on. The rest
    // glide there, a sixth of the way each step.
    if (a == 0 || a == 3 || a == 9) {
        pair = w;
        CameraPullBack = 0;
    } else {
        filterInto(st, 5.0f, w, pair);
    }
}

void sideCamera(const Step& st, CameraPair& pair) {
    sysViewSetScreenDist(1430.0f);
    CameraYaw = 0x4000;
    switch (CameraFollowState) {
    case 0: sideOpenPlay(st, pair); break;
    case 1: sideBallInFlight(st, pair); break;
    case 3: sideRestart(st, pair); break;
    default: break;  // the replay's states
    }
}

void endWanted(const CameraTypeRecord& r, float fx, float fz, float e, CameraPair& w) {
    w.target[0] = fx;
    w.target[1] = float(r.targetHeight) + e;
    w.target[2] = fz;
    // The eye shares the focus's z and stands a fixed distance from it in x, so this camera looks
    // along the pitch and travels with play. No lead is applied here.
    w.eye[0] = fx + r.eyeXOffset;
    w.eye[1] = r.eyeHeight;
    w.eye[2] = fz;
}

void endCamera(const Step& st, CameraPair& pair) {
    const CameraTypeRecord& r = *st.r;
    sysViewSetScreenDist(1430.0f);
    CameraYaw = 0;
    const float* ball = mtBall->pos;
    const uint8_t a = st.situation, b = st.seqStep;
    const bool kickerSpot = (a == 3 && b == 13) || (a == 9 && b == 2);
    float fx = ball[0], fz = ball[2], e = 0.0f, k = 8.0f;
    bool asIs = false;
    switch (CameraFollowState) {
    case 0: {
        const uint8_t holder = cameraHolder();
        // Here the holder is followed with only his depth limited; the type's x limit, which
        // clampFocus applies in the other branch, is left out.
        if ((a == 7 || a == 11) && holder != 0) {
            const PersonRecord& p = mtPersons[personIndex(holder)];
            fx = p.pos[0];
            fz = std::clamp(p.pos[2], float(r.depthMin), float(r.depthMax));
        } else {
            if (kickerSpot) restartSpot(fx, fz);
            clampFocus(r, fx, fz);
        }
        break;
    }
    case 1:
        if (KickMomentTimer != 0) return;
        if (BallLandingPoint[0] == kNoPoint) {
            CameraFollowState = 0;
            return;
        }
        fx = (ball[0] + float(BallLandingPoint[0])) * 0.5f;
        fz = (ball[2] + float(BallLandingPoint[1])) * 0.5f;
        clampFocus(r, fx, fz);
        break;
    case 3:
        if (kickerSpot) restartSpot(fx, fz);
        else e = ball[1];
        clampFocus(r, fx, fz);
        asIs = a == 3 || a == 0;
        k = 5.0f;
        break;
    default:
        return;
    }
    CameraPair w;
    endWanted(r, fx, fz, e, w);
    if (asIs) pair = w;
    else filterInto(st, k, w, pair);
}
}  // namespace

namespace {
// The holder the camera stopped looking at; it stays ignored until the ball
// has another holder. The camera never writes the match's own bytes here.
uint8_t gIgnoredHolder;
}  // namespace

int camPersonIndex(uint8_t p) { return p == 255 ? 1 : p % MT_PERSONS; }
uint8_t camHolder() {
    // A change of owner, including to 0 for nobody, ends the ignoring, so the same person is
    // followed again if he regains the ball. The change is noticed only when this function is
    // called.
    if (BallOwner != gIgnoredHolder) gIgnoredHolder = 0;
    return BallOwner == gIgnoredHolder ? 0 : BallOwner;
}
void camIgnoreHolder(uint8_t holder) { gIgnoredHolder = holder; }
void camRestartSpot(float& x, float& z) {
    // The ball's place is filled in before the call, so it remains the spot if the call writes
    // nothing.
    x = mtBall->pos[0];
    z = mtBall->pos[2];
    taiGetRestartSpot(&x, &z, SetPieceKicker);
}
void camLeadToward(const CameraTypeRecord& r, uint8_t side, float s) {
    // At a frame step of 1 the lead changes by 24, so going from 0 to 256 takes 11 steps. The min
    // and max also bring in a lead left over from a type with a larger one.
    const int32_t step = int32_t(kLeadPerFrame * s);
    const int32_t lead = CameraLead;
    const int32_t full = r.lead;
    CameraLead = int16_t(side == 0 ? std::min(lead + step, full) : std::max(lead - step, -full));
}
int16_t camFullLead(const CameraTypeRecord& r, uint8_t person) {
    return int16_t(mtPersons[camPersonIndex(person)].side == 0 ? r.lead : -r.lead);
}

const CameraTypeRecord& camTypeRecord() { return CameraTypeTable[camTypeFromOption(CameraTypeOption)]; }

int camPlayShouldSmooth() {
    if (CameraSnapOnce) {
        CameraSnapOnce = 0;
        return 0;
    }
    if (CameraHoldFlag) return 0;
    if (!sysFadeInDone()) {
        static constexpr uint8_t kFadePairs[][2] = {{9, 2}, {4, 14}, {2, 1}, {3, 13}, {28, 9}};
        const uint8_t a = mtGetSeqState(SEQ_1_SITUATION), b = mtGetSeqState(SEQ_2_STEP);
        for (const auto& p : kFadePairs)
            if (p[0] == a && p[1] == b) return 0;
    }
    return 1;
}

int camIsFollowing() { return CameraHoldFlag ? 0 : 1; }

void camPlayCamera(CameraPair& pair) {
    Step st;
    st.smooth = camPlayShouldSmooth();
    if (camStandSubState() == 3) sysViewSetClip(50.0f, 16000.0f);
    sysViewGetEye(st.oldEye);
    sysViewGetTarget(st.oldTarget);
    const uint8_t type = camTypeFromOption(CameraTypeOption);
    st.r = &CameraTypeTable[type];
    st.s = sysMotionBaseStep();
    st.situation = mtGetSeqState(SEQ_1_SITUATION);
    st.seqStep = mtGetSeqState(SEQ_2_STEP);
    // The timer counts down before any camera runs, so the step that brings it to 0 already counts
    // as after the kick. The lock-on comes last because it works on the finished pair.
    if (KickMomentTimer != 0) KickMomentTimer--;
    if (type == 6 || type == 7) camStandCamera(pair, st.smooth);
    else if (type >= 9 && type <= 11) endCamera(st, pair);
    else if (type == 12) camPlayerCamera(pair);
    else sideCamera(st, pair);
    if (CameraLockPad != CAM_LOCK_OFF && st.situation != SIT_11_REPLAY) camLockOnStep(pair);
}

void camPlayCameraView() {
    CameraPair pair;
    sysViewGetEye(pair.eye);
    sysViewGetTarget(pair.target);
    camPlayCamera(pair);
    sysViewSetEyeV(pair.eye);
    sysViewSetTargetV(pair.target);
}

void camPlayCameraSnap() {
    CameraLead = fullLead(camTypeRecord(), LastTaker);
    // A running kick timer would make the in-flight camera return early with the old picture, and
    // the snap would be spent on nothing.
    KickMomentTimer = 0;
    CameraSnapOnce = 1;
    camPlayCameraView();
}

// After a replay the view holds the replay's last shot and the follow state
// the replay kinds left: the play camera takes over as from a restart camera,
// jumping straight to its picture.
void camRestorePlayView() {
    // This must be set before the snap: in the replay's own states the side and end cameras leave
    // the pair untouched, and the replay's last shot would stay.
    CameraFollowState = kFollowRestart;
    camPlayCameraSnap();
}

void camPlayCameraSaved() {
    CameraPair pair;
    for (int a = 0; a < 3; a++) {
        pair.eye[a] = CameraSavedEye[a];
        pair.target[a] = CameraSavedTarget[a];
    }
    // The result goes back to the saved pair and not to the view's eye and target, but the side
    // and end cameras still set the view's screen distance.
    camPlayCamera(pair);
    for (int a = 0; a < 3; a++) {
        CameraSavedEye[a] = pair.eye[a];
        CameraSavedTarget[a] = pair.target[a];
    }
}

void camStadiumClampSoft(int flag) {
    const float half[2] = {flag ? 13849.0f : 15257.0f, flag ? 9113.0f : 10521.0f};  // x, z
    float e[3];
    sysViewGetEye(e);
    float most = 0.0f;
    for (int i : {1, 0}) {  // z first, then x
        float& c = e[i == 0 ? 0 : 2];
        const float excess = std::fabs(c) - half[i];
        if (excess <= 0.0f) continue;
        // The blend weight out of 1000: it is full from an excess of 4000, where the axis lands
        // exactly 2048 beyond the limit.
        const float f = std::min(0.25f * excess, 1000.0f);
        const float sign = c < 0.0f ? -1.0f : 1.0f;
        c = ((half[i] + 2048.0f) * sign * f + (1000.0f - f) * c) * 0.001f;
        most = std::max(most, f);
    }
    // Adding to the height lowers the eye, by at most 500.
    if (most != 0.0f) e[1] += 0.5f * most;
    sysViewSetEyeV(e);
}

void camStadiumClampRay(int flag) {
    float half[2] = {flag ? 14565.0f : 15257.0f, flag ? 8857.0f : 10521.0f};  // x, z
    float e[3], t[3];
    sysViewGetEye(e);
    sysViewGetTarget(t);
    if (e[1] < -4000.0f) {
        // The higher the eye, the smaller the box: at a height of -14000 each half loses about
        // 3724.
        const float shrink = (-e[1] - 4000.0f) * 0.37236363f;
        for (float& h : half) h = std::max(h - shrink, 0.0f);
    }
    const int axis[2] = {0, 2};
    for (int i = 0; i < 2; i++) {
        const int a = axis[i];
        const float lim = std::max(half[i] - 256.0f, 0.0f);
        const float kept = std::clamp(t[a], -lim, lim);
        if (kept != t[a]) {
            // The eye shifts by the same amount as the look-at point, so the viewing direction
            // survives the correction.
            e[a] += kept - t[a];
            t[a] = kept;
        }
    }
    // Onto the box edge along the line from the look-at point: the nearer crossing.
    float along = 1.0f;
    for (int i = 0; i < 2; i++) {
        const int a = axis[i];
        if (std::fabs(e[a]) <= half[i]) continue;
        float d = e[a] - t[a];
        if (d == 0.0f) d = 0.00001f;
        const float edge = e[a] < 0.0f ? -half[i] : half[i];
        // The smallest fraction satisfies both axes. With the look-at at x 0, the eye at 20000 and
        // a half of 15257 it is about 0.76; all three coordinates then shrink by it, so the eye
        // comes closer without turning.
        along = std::min(along, (edge - t[a]) / d);
    }
    if (along < 1.0f)
        for (int a = 0; a < 3; a++) e[a] = t[a] + (e[a] - t[a]) * along;
    // The look-at point goes back too: kept inside, it matches the eye's shift.
    sysViewSetEyeV(e);
    sysViewSetTargetV(t);
}
