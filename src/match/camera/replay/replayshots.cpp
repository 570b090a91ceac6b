// The replay's own shots: three broadcast positions and a high one for the
// goal's first replay, six random positions for its second. Each is chosen
// once at its replay's start and then moves the view every frame.
#include "match/camera/replay/replayshots.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/camera/director.h"
#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replaydirector.h"
#include "match/camera/replay/replay.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/goal.h"
#include "match/core/goalnet.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "runtime/mathlib.h"
#include "runtime/view.h"

RpSavedLineup rpSavedLineup;
uint16_t rpAvoidShot18;

namespace {

constexpr uint8_t kCameraReplay = 12;
constexpr int kFrames = RP_RING_FRAMES;
// The goal lines' x: a ball inside them is in play's length of the pitch.
constexpr int kGoalLineX = 13490;
// The broadcast replay starting nearer the halfway line than this films from high up.
constexpr float kNearGoalX = 4000.0f;
// A ball this far towards the near touch line turns the wide shots round.
constexpr int kFarSideZ = 5000;
constexpr float kHighShotClampX = 9800.0f;
// The zooming shots close in over the replay's last 150 frames.
constexpr int kZoomFrames = 150;
constexpr float kZoomPerFrame = 14.0f, kZoomBase = 1430.0f;
// The random replay looks at most this far for the attack's start, and starts this much before it.
constexpr int kScanAhead = 225, kLeadIn = 75;
// A ball within this of the middle of the pitch's width is in front of goal.
constexpr int kCentralZ = 2344;
// Shot 18 needs the replay to start beyond this x on the attacked side.
constexpr float kHalfwayShotX = 4000.71f;
constexpr int kGoalPointMinZ = 64;

// Ball touch kinds that decide the random shots' framing.
enum : int { TOUCH_1 = 1, TOUCH_2 = 2, TOUCH_3 = 3, TOUCH_4 = 4, TOUCH_8 = 8, TOUCH_9 = 9, TOUCH_11 = 11, TOUCH_13 = 13 };

struct Eye {
    float x, y, z;
};
// Shots 9..12, x multiplied by the attack sign.
constexpr Eye kBroadcastEye[4] = {{10447.0f, -2800.0f, 11950.0f}, {-1800.0f, -1733.0f, 0.0f},
                                  {23130.0f, -5095.0f, 0.0f}, {-2000.0f, -4080.0f, 9000.0f}};
// Shots 17 and 18, x multiplied by the attack sign.
constexpr Eye kRandomEye[2] = {{8456.0f, -870.0f, -12000.0f}, {2000.71f, -834.66f, 0.0f}};

// Shot 14, the low camera by the post.
constexpr float kPostEyeX = 13849.0f, kPostEyeY = -576.0f, kPostEyeZ = 939.0f;
constexpr float kPostLookX = 9241.0f, kPostLookY = 2560.0f, kPostLookZ = 4392.0f;
constexpr float kPostRoll = 5.0f * 3.14159265358979f / 180.0f;
constexpr float kPostScreenDist = 357.5f;
constexpr int kBallRadius = 28;
constexpr int kPostZ = 951;          // the post's z, seen from the camera's side
constexpr int kNetBackX = 13906;     // the ball within a radius of the line or beyond it
constexpr int kCrossbarHeight = 624;
constexpr uint16_t kEaseStep = 2048;
constexpr uint16_t kPitchLimit = 4096;

// Shot 15, the far end.
constexpr float kFarEndX = 15900.0f, kFarEndY = -1160.0f, kFarEndClampX = 13000.0f;
constexpr float kFarEndSink = 5.1f;
constexpr int kFarEndLastFrames = 50;

// Shot 16, the orbit.
constexpr int32_t kOrbitEye = 9000, kOrbitLook = 985;
constexpr float kOrbitEyeY = -1537.0f, kOrbitLookY = -337.0f, kOrbitScreenDist = 2600.0f;
constexpr float kOrbitGoalX = 13465.0f;

// Shots 17 and 18.
constexpr float kSideLookY = -360.0f, kSideScreenDist = 1800.0f, kSideLeadX = 250.0f, kSideMaxDist = 4500.0f;

// Shot 19, on the goal line.
constexpr float kLineEyeX = 14421.0f, kLineEyeY = -109.0f, kLineLookY = -372.0f;
constexpr float kLineStartClampX = 11675.0f, kLineTargetClampX = 12465.0f, kLineClampX = 10980.0f;
constexpr float kLineScreenDist = 840.0f;

struct ShotState {
    Eye eye;             // shots 9..12: the eye this replay's first choice set
    bool flipZ;          // shots 9 and 12: the eye on the other touch line
    uint8_t step;        // shots 14 (0 set up, 1 latched) and 15
    Eye postEye;         // shot 14's fixed eye
    Eye lookOffset;      // shot 14's look offset, eased towards the tracked one
    uint16_t baseYaw, basePitch;
    int32_t length;
    bool reaim;          // shot 16
};
ShotState gShot;
// Shot 14's yaw and pitch offsets outlive the replay: the next shot-14
// replay eases out of them.
uint16_t gPostYawOffset, gPostPitchOffset;

int sgn(float v) { return v >= 0.0f ? 1 : -1; }
int sgn16(float v) { return int16_t(int32_t(v)) >= 0 ? 1 : -1; }
int itrunc(float v) { return int(v); }
uint16_t next(uint16_t f) { return f == kFrames - 1 ? 0 : uint16_t(f + 1); }
uint16_t prev(uint16_t f) { return f == 0 ? uint16_t(kFrames - 1) : uint16_t(f - 1); }
const ReplayFrame& frameAt(uint16_t f) { return rpRing.frames[f % kFrames]; }
Eye ballOf(uint16_t f) {
    const ReplayFrame& r = frameAt(f);
    return {float(r.ballX), float(r.ballY), float(r.ballZ)};
}
Eye shownBall() { return ballOf(rpCursor.frame); }
Eye viewEye() {
    float v[3];
    sysViewGetEye(v);
    return {v[0], v[1], v[2]};
}
Eye viewTarget() {
    float v[3];
    sysViewGetTarget(v);
    return {v[0], v[1], v[2]};
}
void setEye(const Eye& e) { sysViewSetEye(e.x, e.y, e.z); }
void setTarget(const Eye& e) { sysViewSetTarget(e.x, e.y, e.z); }
float horizontal(float x0, float z0, float x1, float z1) { return std::hypot(x1 - x0, z1 - z0); }

// The shown frame counted so that the replay's range runs upwards: frames
// at or after the newest come 300 earlier.
int countedFrame() {
    int f = rpCursor.frame;
    if (f >= rpCursor.newest) f -= kFrames;
    return f;
}
bool pastEnd(int frames) { return countedFrame() > int(rpCursor.newest) - frames; }

Eye broadcastEye(uint8_t shot) {
    Eye e = kBroadcastEye[shot - RP_SHOT_9_BROADCAST_WIDE];
    e.x *= float(rpAttackSign());
    if (gShot.flipZ && (shot == RP_SHOT_9_BROADCAST_WIDE || shot == RP_SHOT_12_BROADCAST_CORNER)) e.z = -e.z;
    return e;
}

// An angle offset eases back to 0 by 2048 a frame, the short way round.
uint16_t easeOut(uint16_t a) {
    if (a <= 32768) return a <= kEaseStep ? 0 : uint16_t(a - kEaseStep);
    return int(a) + kEaseStep >= 65536 ? 0 : uint16_t(a + kEaseStep);
}

void postSetup(float x, float side) {
    const int sx = sgn16(x), sz = sgn16(side);
    const Eye e{float(sx) * kPostEyeX, kPostEyeY, float(sz) * kPostEyeZ};
    const Eye l{float(sx) * kPostLookX, kPostLookY, -float(sz) * kPostLookZ};
    setEye(e);
    setTarget(l);
    sysViewSetRoll(float(sx * sz) * kPostRoll);
    sysViewSetScreenDist(kPostScreenDist);
    gShot.postEye = e;
    gShot.baseYaw = sysAngleOfVector(itrunc(-(l.z - e.z)), itrunc(l.x - e.x));
    gShot.basePitch = sysAngleOfVector(itrunc(-(l.y - e.y)), itrunc(l.x - e.x));
    gShot.length = itrunc(std::sqrt((l.x - e.x) * (l.x - e.x) + (l.y - e.y) * (l.y - e.y) + (l.z - e.z) * (l.z - e.z)));
    gShot.lookOffset = {l.x - e.x, l.y - e.y, l.z - e.z};
    gShot.step = 0;
}

// Once the net has the ball the low camera turns after it.
void postStep() {
    if (gShot.step == 0) {
        if (!mtGoal.inNet) return;
        gShot.step = 1;
    }
    const Eye& e = gShot.postEye;
    const Eye b = shownBall();
    const float pe[3] = {e.x, e.y, e.z};
    mtNetPinNear(pe);
    uint16_t turn = 0;
    if (std::abs(itrunc(b.z)) + kBallRadius > kPostZ && itrunc(e.z) * itrunc(b.z) > 0) {
        const float spread = 1.0f + std::fabs(b.y - e.y) * 0.5f / float(std::abs(itrunc(b.x - e.x)) + 1);
        turn = sysAngleOfVector(itrunc((b.z + float(kBallRadius * sgn(b.z)) - e.z) / spread),
                                sgn(e.x) * std::abs(itrunc(e.x - b.x)));
        if (e.x < 0.0f) turn = uint16_t(turn + 32768);
    }
    if (std::fabs(b.x) + float(kBallRadius) < float(kNetBackX)) {
        gPostYawOffset = easeOut(gPostYawOffset);
    } else {
        const float spread = 1.0f + std::fabs(b.y - e.y) * 0.5f / float(std::abs(itrunc(b.z - e.z)) + 1);
        gPostYawOffset = sysAngleOfVector(sgn(e.z) * std::abs(itrunc(e.z - b.z)),
                                          itrunc((e.x - b.x - float(kBallRadius * sgn(b.x))) / spread));
        gPostYawOffset = uint16_t(gPostYawOffset + (e.z <= 0.0f ? 16384 : 49152));
    }
    if (std::abs(itrunc(b.y)) + kBallRadius < kCrossbarHeight) {
        gPostPitchOffset = easeOut(gPostPitchOffset);
    } else {
        const float spread = 1.0f + std::fabs(b.z - e.z) * 1.5f / float(std::abs(itrunc(b.z - e.z)) + 1);
        uint16_t p = sysAngleOfVector(itrunc((e.y - b.y - float(kBallRadius * sgn(b.y))) / spread),
                                      sgn(e.x) * std::abs(itrunc(e.x - b.x)));
        if (e.x > 0.0f) p = uint16_t(-p);
        if (p > kPitchLimit && p <= 32768) p = kPitchLimit;
        else if (p > 32768 && p < 65536 - kPitchLimit) p = uint16_t(65536 - kPitchLimit);
        gPostPitchOffset = p;
    }
    const uint16_t yaw = uint16_t(gShot.baseYaw + turn - gPostYawOffset);
    const uint16_t pitch = uint16_t(gShot.basePitch + gPostPitchOffset);
    const float raw[3] = {float(mtCosMul(yaw, gShot.length)), float(mtNegSinMul(pitch, gShot.length)),
                          float(mtNegSinMul(yaw, gShot.length))};
    Eye& o = gShot.lookOffset;
    o = {(raw[0] * 4.0f + o.x * 6.0f) * 0.1f, (raw[1] * 4.0f + o.y * 6.0f) * 0.1f, (raw[2] * 4.0f + o.z * 6.0f) * 0.1f};
    setTarget({e.x + o.x, e.y + o.y, e.z + o.z});
}

void farEndSetup(float x) {
    const Eye b = shownBall();
    setEye({float(sgn16(x)) * kFarEndX, kFarEndY, ballOf(rpCursor.newest).z});
    setTarget({std::clamp(b.x, -kFarEndClampX, kFarEndClampX), b.y, b.z});
    sysViewSetScreenDist(kZoomBase);
    gShot.step = 1;
}

void farEndStep() {
    const Eye b = shownBall();
    const Eye t = viewTarget();
    if (gShot.step == 2) {
        Eye e = viewEye();
        e.y += kFarEndSink;
        setEye(e);
    }
    const float x = (7.0f * t.x + b.x) / 8.0f;
    setTarget({std::clamp(x, -kFarEndClampX, kFarEndClampX), (7.0f * t.y + b.y) / 8.0f, (7.0f * t.z + b.z) / 8.0f});
    if (gShot.step == 1 && pastEnd(kZoomFrames)) gShot.step = 2;
    else if (gShot.step == 2 && pastEnd(kFarEndLastFrames)) gShot.step = 3;
}

Eye orbitPoint(const Eye& b, int32_t r, float y) {
    return {b.x + float(mtCosMul(CameraYaw, r)), b.y + y, b.z + float(mtNegSinMul(CameraYaw, r))};
}

void orbitSetup() {
    const Eye b = shownBall();
    const int32_t r = mtRandom(16384);
    CameraYaw = uint16_t(ballOf(rpCursor.newest).x < 0.0f ? r - 8192 : r + 24576);
    setEye(orbitPoint(b, kOrbitEye, kOrbitEyeY));
    setTarget(orbitPoint(b, kOrbitLook, kOrbitLookY));
    sysViewSetScreenDist(kOrbitScreenDist);
    gShot.reaim = false;
}

bool keeperTouch(int kind) { return kind == TOUCH_4 || kind == TOUCH_9 || kind == TOUCH_13; }

void orbitStep() {
    const Eye b = shownBall();
    const Eye e = viewEye(), l = viewTarget();
    Eye eyeT, lookT;
    if (keeperTouch(frameAt(rpCursor.frame).ballTouch)) {
        // While the keeper has it the camera holds and turns to the ball from the goal.
        CameraYaw = uint16_t(mtAngleTo(kOrbitGoalX, 0.0f, b.x, b.z));
        eyeT = e;
        lookT = {b.x, kOrbitLookY, b.z};
        gShot.reaim = true;
    } else {
        if (gShot.reaim) CameraYaw = uint16_t(mtAngleTo(b.x, b.z, e.x, e.z));
        gShot.reaim = false;
        eyeT = orbitPoint(b, kOrbitEye, kOrbitEyeY);
        lookT = orbitPoint(b, kOrbitLook, kOrbitLookY);
    }
    setEye({e.x + (eyeT.x - e.x) * 0.1f, e.y + (eyeT.y - e.y) * 0.1f, e.z + (eyeT.z - e.z) * 0.1f});
    setTarget({l.x + (lookT.x - l.x) * 0.1f, l.y + (lookT.y - l.y) * 0.1f, l.z + (lookT.z - l.z) * 0.1f});
}

Eye sideEye(uint8_t shot) {
    Eye e = kRandomEye[shot - RP_SHOT_17_BEHIND_LINE];
    e.x *= float(rpAttackSign());
    return e;
}

void sideSetup(uint8_t shot) {
    const Eye b = shownBall();
    setEye(sideEye(shot));
    setTarget({b.x, kSideLookY, b.z});
    sysViewSetScreenDist(kSideScreenDist);
}

// The wanted distance by how far the eye is from the ball, in four bands.
float band(float d, const float (&v)[4]) {
    if (d < 6000.0f) return v[0];
    if (d < 10000.0f) return v[1];
    if (d < 15000.0f) return v[2];
    return v[3];
}

void sideStep(uint8_t shot) {
    const Eye b = shownBall();
    const Eye p = ballOf(rpCursor.window[1]);
    const float moved = horizontal(p.x, p.z, b.x, b.z);
    // The look-at point follows a fast ball more closely: 10, 5 or 3 frames of
    // smoothing (past 50 units a frame, and again past 100).
    int n = 10;
    if (moved > 50.0f) n -= 5;
    if (moved > 100.0f) n -= 2;
    const Eye e = sideEye(shot);
    const float d = horizontal(e.x, e.z, b.x, b.z);
    float wanted;
    int r;
    switch (frameAt(rpCursor.frame).ballTouch) {
    case TOUCH_1:
    case TOUCH_8: wanted = d * 0.08f + 1300.0f; r = 75; break;
    case TOUCH_2:
    case TOUCH_3: wanted = d * 0.05f + 2000.0f; r = 70; break;
    case TOUCH_4:
    case TOUCH_9:
    case TOUCH_13: wanted = d * 0.08f + 1200.0f; r = 65; n += 10; break;
    case TOUCH_11: wanted = band(d, {1000.0f, 2000.0f, 2500.0f, 3000.0f}); r = 55; n += 20; break;
    default: wanted = band(d, {1800.0f, 3300.0f, 3900.0f, 4500.0f}); r = 45; break;
    }
    const Eye t = viewTarget();
    const float k = float(n), s = float(rpAttackSign());
    setTarget({(k * t.x + b.x + s * kSideLeadX) / (k + 1.0f), (k * t.y + kSideLookY) / (k + 1.0f), (k * t.z + b.z) / (k + 1.0f)});
    const float dist = (float(r) * sysViewGetScreenDist() + wanted) / float(r + 1);
    sysViewSetScreenDist(std::min(dist, kSideMaxDist));
}

void lineSetup() {
    const Eye b = shownBall();
    setEye({float(rpAttackSign()) * kLineEyeX, kLineEyeY, ballOf(rpCursor.newest).z});
    setTarget({std::clamp(b.x, -kLineStartClampX, kLineStartClampX), kLineLookY, b.z});
    sysViewSetScreenDist(kLineScreenDist);
}

void lineStep() {
    const Eye b = shownBall();
    const Eye t = viewTarget();
    const Eye want{std::clamp(b.x, -kLineTargetClampX, kLineTargetClampX), kLineLookY, b.z};
    const float x = t.x + (want.x - t.x) * 0.1f;
    setTarget({std::clamp(x, -kLineClampX, kLineClampX), t.y + (want.y - t.y) * 0.1f, t.z + (want.z - t.z) * 0.1f});
    float k;
    switch (frameAt(rpCursor.frame).ballTouch) {
    case TOUCH_1:
    case TOUCH_8: k = 700.0f; break;
    case TOUCH_2:
    case TOUCH_3:
    case TOUCH_4:
    case TOUCH_9:
    case TOUCH_11:
    case TOUCH_13: k = 510.0f; break;
    default: k = 950.0f; break;
    }
    sysViewSetScreenDist((sysViewGetScreenDist() * 50.0f + k) / 51.0f);
}

}  // namespace

int rpAttackSign() { return frameAt(rpCursor.newest).ballX >= 0 ? 1 : -1; }

void rpGoalStart() {
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& p = mtPersons[i];
        rpSavedLineup.persons[i - 1] = {p.pos[0], p.pos[2], p.facing};
    }
    rpSavedLineup.ballX = mtBall->pos[0];
    rpSavedLineup.ballZ = mtBall->pos[2];
    rpKind = RP_KIND_5_GOAL_BROADCAST;
    rpBroadcastSetup();
    rpSeekFrame(rpCursor.oldest);
}

void rpBroadcastSetup() {
    mtRequestCameraMode(kCameraReplay);
    uint8_t shot = uint8_t(RP_SHOT_9_BROADCAST_WIDE + mtRandom(4));
    const Eye start = ballOf(rpCursor.oldest);
    gShot.flipZ = false;
    gShot.eye = broadcastEye(shot);
    if (start.x * float(rpAttackSign()) < kNearGoalX) {
        shot = RP_SHOT_11_BROADCAST_HIGH;  // the eye stays where the first choice put it
    } else if ((shot == RP_SHOT_9_BROADCAST_WIDE || shot == RP_SHOT_12_BROADCAST_CORNER) && start.z > float(kFarSideZ)) {
        gShot.flipZ = true;
        gShot.eye.z = -gShot.eye.z;
    }
    CameraFollowState = shot;
    rpAvoidShot18 = shot == RP_SHOT_10_BROADCAST_LOW ? 1 : 0;
    float x = mtBall->pos[0];
    if (shot == RP_SHOT_11_BROADCAST_HIGH) x = std::clamp(x, -kHighShotClampX, kHighShotClampX);
    setEye(gShot.eye);
    setTarget({x, 0.0f, mtBall->pos[2]});
}

void rpBroadcastStep() {
    const uint8_t shot = CameraFollowState;
    if (shot < RP_SHOT_9_BROADCAST_WIDE || shot > RP_SHOT_12_BROADCAST_CORNER) return;
    setEye(broadcastEye(shot));
    const Eye b = shownBall();
    const float bx = shot == RP_SHOT_11_BROADCAST_HIGH ? std::clamp(b.x, -kHighShotClampX, kHighShotClampX) : b.x;
    const Eye t = viewTarget();
    setTarget({(7.0f * t.x + bx) / 8.0f, 0.0f, (7.0f * t.z + b.z) / 8.0f});
    if ((shot == RP_SHOT_10_BROADCAST_LOW || shot == RP_SHOT_12_BROADCAST_CORNER) && pastEnd(kZoomFrames))
        sysViewSetScreenDist(float(countedFrame() - int(rpCursor.newest) + kZoomFrames) * kZoomPerFrame + kZoomBase);
}

void rpRandomRangeStart() {
    uint16_t f = rpCursor.oldest;
    for (int k = 0; k < kScanAhead && f != rpCursor.newest; k++) {
        const ReplayFrame& r = frameAt(f);
        if (r.ballTouch == TOUCH_3 || r.ballTouch == TOUCH_4 || std::abs(int(r.ballZ)) < kCentralZ) break;
        f = next(f);
    }
    for (int k = 0; k < kLeadIn && f != rpCursor.oldest; k++) f = prev(f);
    rpSeekFrame(f);
    rpRandomShotChoose();
}

void rpRandomShotChoose() {
    mtRequestCameraMode(kCameraReplay);
    const int s = rpAttackSign();
    uint8_t shot = uint8_t(RP_SHOT_14_LOW_POST + mtRandom(6));
    if (shot == RP_SHOT_14_LOW_POST) shot = uint8_t(RP_SHOT_14_LOW_POST + mtRandom(6));  // 14 comes up less often
    // Against the sign times the constant, not the sign times x.
    if ((shot == RP_SHOT_18_HALFWAY && shownBall().x < float(s) * kHalfwayShotX) || rpAvoidShot18) {
        static constexpr uint8_t kInstead[3] = {RP_SHOT_17_BEHIND_LINE, RP_SHOT_19_GOAL_LINE, RP_SHOT_15_FAR_END};
        shot = kInstead[mtRandom(300) % 3];
        rpAvoidShot18 = 0;
    }
    // The goal point: where the ball last came to the keeper's touch.
    float gx = float(s), gz = 0.0f;
    uint8_t before = 0;
    uint16_t f = rpCursor.oldest;
    for (int k = 0; k < kFrames; k++, f = next(f)) {
        const ReplayFrame& r = frameAt(f);
        if (r.ballTouch == TOUCH_4 && (k == 0 || before != TOUCH_4) && r.ballX != RP_EMPTY_X) {
            gx = float(r.ballX);
            gz = float(r.ballZ);
        }
        before = r.ballTouch;
    }
    CameraFollowState = shot;
    switch (shot) {
    case RP_SHOT_14_LOW_POST: postSetup(gx, std::abs(int(gz)) >= kGoalPointMinZ ? -gz : shownBall().z); break;
    case RP_SHOT_15_FAR_END: farEndSetup(gx); break;
    case RP_SHOT_16_ORBIT: orbitSetup(); break;
    case RP_SHOT_17_BEHIND_LINE:
    case RP_SHOT_18_HALFWAY: sideSetup(shot); break;
    default: lineSetup(); break;
    }
}

void rpRandomShotStep() {
    const uint8_t shot = CameraFollowState;
    switch (shot) {
    case RP_SHOT_14_LOW_POST: postStep(); break;
    case RP_SHOT_15_FAR_END: farEndStep(); break;
    case RP_SHOT_16_ORBIT: orbitStep(); break;
    case RP_SHOT_17_BEHIND_LINE:
    case RP_SHOT_18_HALFWAY: sideStep(shot); break;
    case RP_SHOT_19_GOAL_LINE: lineStep(); break;
    default: break;
    }
}

uint16_t rpFirstFrameInsideGoalLines() {
    uint16_t f = rpCursor.oldest;
    for (int k = 0; k < kFrames; k++, f = next(f)) {
        if (std::abs(int(frameAt(f).ballX)) < kGoalLineX) return f;
        if (f == rpCursor.newest) break;
    }
    return kFrames;
}

void rpShotsReset() {
    gShot = ShotState{};
    gPostYawOffset = gPostPitchOffset = 0;
    rpAvoidShot18 = 0;
    rpSavedLineup = RpSavedLineup{};
}
