// The highlight camera: shot choice per showing, and the per-frame eye,
// look-at point and zoom.
#include "match/camera/highlights/hlcamera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "match/camera/highlights/hlscenes.h"
#include "match/camera/highlights/hlshow.h"
#include "match/camera/campath.h"
#include "match/camera/replay/replay.h"
#include "match/core/ball.h"
#include "match/core/highlight.h"
#include "match/core/person.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/object.h"
#include "runtime/objcache.h"
#include "runtime/view.h"

// Turns a highlight scene into a filmed shot. hlCamChoose fills the shared hlCam record with a
// shot and up to two timed switches, and hlCamStep then plays it a step at a time: eye first, then
// look-at point, then zoom, because the later stages measure the view the earlier ones have set.
// The phase field links the stages: a freshly chosen shot snaps, a running one eases, and a switch
// fired at the end of one step shows in the next. The seeded counters have to be set by hlCamReset
// before variants are drawn, and the playback speed travels both ways through hlSpeedCode.
HighlightCamera hlCam;
uint32_t hlCamShowCounter;
uint8_t hlCamSeeded;

namespace {

constexpr float kGoalLineX = 13465.0f;   // the goal lines; also the goals' centres
constexpr float kTouchZ = 8729.0f;       // the touch lines
constexpr float kAimBandX = 8000.0f;
constexpr uint32_t kSeedWrap = 10000;
constexpr uint32_t kFirstSeedRange = 100;
// The count grows by the speed code each step, so a full ease takes 240 steps at code 1 and 80 at
// code 3.
constexpr uint32_t kZoomEaseUnits = 240;
constexpr float kZoomLinearRate = 0.25f * 0.0001f;
// Shares of the remaining gap closed per step, so the eye trails its path: at 0.1, about 35
// percent of a gap is left after ten steps.
constexpr float kClipEase = 0.1f, kDollyEase = 0.05f;
constexpr uint8_t kGoalState = 4;  // a stored frame's ball state while the goal is scored
constexpr uint8_t kNoPerson = 255;
constexpr int kClipPlayer = 2;  // the camera's animation clip player: no other shot runs during the show

// A position for attackEnd 1; loadShot negates x when the other end is attacked.
struct Preset {
    float x, y, z;
};
constexpr Preset kPresets[HLCAM_FIRST_CLIP] = {
    {0, -5000, 16640},     {0, -3584, 16640},    {0, -358, 10240},      {-10240, -3584, 16640},
    {10240, -3584, 16640}, {-9344, -410, 9984},  {9344, -410, 9984},    {-19968, -3000, 0},
    {-14976, -358, 2176},  {-14976, -410, 5120}, {-15000, -1100, 0},    {19968, -3000, 0},
    {14976, -358, 2176},   {14976, -410, 5120},  {15000, -1100, 0},     {-12000, -200, 9000},
    {12000, -200, 9000},
};

// In rows 1 and 4 the x values are distances from the filmed person along the line from the goal,
// not pitch positions, and stepDolly works out z itself. Row 5 takes its starting z from the ball.
struct Dolly {
    float start[4], end[4];
    float zoomStart, zoomEnd;
};
constexpr Dolly kDollies[7] = {
    {{3000, -50, 9500, 0}, {13000, -1000, 8700, 0}, 60, 30},
    {{3000, -500, 0, 0}, {3000, -300, 0, 0}, 50, 30},
    {{13000, -50, 9000, 0}, {7000, -800, 9500, 0}, 50, 15},
    {{14500, -416, 234.75f, 0}, {14500, -208, 156.5f, 0}, 25, 20},
    {{-2000, -500, 0, 0}, {-500, -100, 0, 0}, 30, 60},
    {{10000, -2000, 0, 0}, {6000, -600, 0, 0}, 15, 20},
    {{14900, -500, 5000, 0}, {12500, -300, 8000, 0}, 60, 20},
};

// The variant counters' lengths; counters 0 and 1 index the preset lists.
constexpr uint8_t kCounterLength[HLCAM_COUNTERS] = {14, 12, 2, 3, 3, 3, 2, 2, 3};
// Each row holds the preset for attackEnd 0, then for 1. The numbers differ because loadShot
// mirrors x: in the first row preset 8 has x -14976, negated to 14976 for end 0, and preset 12 is
// already at 14976 for end 1, so both stand on the same side.
constexpr uint8_t kFirstPassList[14][2] = {{8, 12}, {2, 2}, {3, 4}, {9, 13}, {1, 1}, {5, 6}, {7, 11},
                                           {8, 12}, {6, 5}, {3, 4}, {9, 13}, {4, 3}, {5, 6}, {11, 7}};
// The same rotation without the two rows that use presets 7 and 11. Its length has to match entry
// 1 of kCounterLength.
constexpr uint8_t kSecondList[12][2] = {{8, 12}, {2, 2}, {3, 4}, {9, 13}, {1, 1}, {5, 6},
                                        {8, 12}, {6, 5}, {3, 4}, {9, 13}, {4, 3}, {5, 6}};
// Indexed by target mode; hlCamStep scales the value by a quarter of the speed code, so slower
// playback also turns the camera more slowly.
constexpr float kSmoothing[6] = {0.05f, 0.1f, 0.1f, 0.1f, 0.2f, 0.2f};

// Projection distances the zoom keeps to, and how far back the eye goes
// once the widest is reached.
constexpr float kMinProj = 500.0f, kMaxProj = 3000.0f, kZoomScale = 56.0f, kEyeBackScale = 5.0f * 33600.0f;
constexpr float kFarBeyondTarget = 4000.0f;  // the players round the look-at point

HighlightCamera& C = hlCam;

float len3(const float a[3], const float b[3]) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
// A number outside the person table falls back to the ball, so the shots need no check of their
// own.
const float* personPos(int person) {
    return person >= 0 && person < MT_PERSONS ? mtPersons[person].pos : mtBall->pos;
}
int lastFrame() { return rpCursor.newest; }
int readFrame() { return rpCursor.frame; }
// The clamp keeps a look ahead or an early frame inside the ring.
uint8_t stateAt(int f) { return rpRing.frames[std::clamp(f, 0, RP_RING_FRAMES - 1)].ballTouch; }
uint8_t sidePerson(uint8_t forSideZero, uint8_t forSideOne) { return C.attackEnd ? forSideOne : forSideZero; }

// Dolly kinds need nothing here, since stepDolly works out their eye from the current state on
// each step.
void loadShot() {
    if (C.kind < HLCAM_FIRST_CLIP) {
        const Preset& p = kPresets[C.kind];
        C.eye[0] = C.attackEnd ? p.x : -p.x;  // fixed shots face the end attacked
        C.eye[1] = p.y;
        C.eye[2] = p.z;
        C.eye[3] = 1.0f;
    } else if (C.kind < HLCAM_FIRST_DOLLY) {
        // The entry is null while no file is loaded or when the clip failed its check.
        camClipBind(kClipPlayer, C.clips[C.kind - HLCAM_FIRST_CLIP]);
        C.clipCount = 0;
    }
}

// The slot starts as a copy of the present shot, so callers set the shot first and then change
// just what differs. Switches must be added in frame order, because fireSwitches waits on one at a
// time. With the list full, the last slot is overwritten.
HlCamSwitch& addSwitch(uint16_t frame, uint8_t mode) {
    HlCamSwitch& s = C.switches[std::min<int>(C.switchCount, HLCAM_SWITCHES - 1)];
    if (C.switchCount < HLCAM_SWITCHES) C.switchCount++;
    s = HlCamSwitch{C.kind, C.speedCode, mode, C.targetMode, C.targetPerson, C.aimMode, frame, C.zoomDesired, C.blend};
    return s;
}

void choosePass0(const HighlightDesc& d, const HighlightMarks& m, uint8_t kind) {
    if (kind >= 9 && kind <= 13) {
        const uint8_t v = hlCamNextVariant(kind <= 11 ? 2 : 3);
        if (v == 0) {
            C.kind = 0;
            C.targetMode = 0;
            C.zoomDesired = 4;
        } else if (kind <= 11) {
            C.kind = v == 1 ? sidePerson(11, 7) : sidePerson(10, 14);
            C.targetPerson = sidePerson(1, 12);
            C.zoomDesired = v == 1 ? 10.0f : 15.0f;
            C.targetMode = kind == 11 ? 1 : 3;
            C.blend = 0.3f;
        } else if (v == 1) {
            // The crossed numbers cancel loadShot's mirroring: preset 11 is negated for end 0 and
            // preset 7 is kept for end 1, so the eye stands at x -19968 either way.
            C.kind = sidePerson(11, 7);
            C.targetPerson = sidePerson(1, 12);
            C.targetMode = 3;
            C.zoomDesired = 8;
            C.blend = 0.8f;
        }
        // Variant 2 of kinds 12 and 13 keeps the shot before it.
        return;
    }
    if (kind == 19 || kind == 20) {
        C.targetPerson = m.nearestPerson;
        C.targetMode = 3;
        if (mtBall->pos[2] <= 0.0f) {
            C.kind = 1;
            C.zoomDesired = 30;
            C.blend = 0.3f;
        } else {
            C.kind = mtBall->pos[0] < 0.0f ? 15 : 16;
            C.zoomDesired = 25;
            C.blend = 0.2f;
        }
        // Target mode 0 goes with preset 0, so both are set here; fireSwitches holds to the same
        // pairing.
        HlCamSwitch& s = addSwitch(35, HLCAM_SWITCH_0_CUT);
        s.targetMode = 0;
        s.nextKind = 0;
        s.zoom = 4;
        return;
    }
    C.targetMode = 0;
    C.kind = 0;
    // More than 30 frames are needed or the subtraction below would wrap in 16 bits. With newest
    // frame 100 the switch to the person falls at 70.
    if (d.kind == 6 && d.person < MT_PERSONS && lastFrame() > 30) {
        C.zoomDesired = 4;
        HlCamSwitch& s = addSwitch(uint16_t(lastFrame() - 30), HLCAM_SWITCH_1_SOFT);
        s.aimMode = 1;
        s.targetPerson = d.person;
        s.zoom = 4;
    } else if (m.resumeFrame == HL_NO_FRAME) {
        C.zoomMode = 1;
        // With 1 the zoom drifts from 5 to 4, with 0 it stays at 4, otherwise it drifts from 4 to
        // 5. A switch at frame 0 fires at the end of the first step, so the opening zoom is
        // snapped to before the linear drift begins.
        const uint32_t r = sysRandom(3);
        C.zoomDesired = r == 1 ? 5.0f : 4.0f;
        if (r != 0) addSwitch(0, HLCAM_SWITCH_1_SOFT).zoom = r == 1 ? 4.0f : 5.0f;
    } else {
        C.zoomDesired = 5;
        addSwitch(m.resumeFrame, HLCAM_SWITCH_1_SOFT).zoom = 4;
    }
}

void choosePass1(const HighlightDesc& d, const HighlightMarks& m, uint8_t kind) {
    if (kind >= 9 && kind <= 13) {
        C.pullToGoal = 1;
        C.kind = kSecondList[hlCamNextVariant(1)][C.attackEnd ? 1 : 0];
        C.targetMode = 1;
        C.zoomDesired = 15;
        return;
    }
    if (kind == 19 || kind == 20) {
        const uint8_t v = hlCamNextVariant(4);
        const float bx = mtBall->pos[0];
        // Counter 4 runs 0 to 2, giving clips 17 to 19. Clip 17 is driven by how near the aim is
        // to the goal; the others run on a count.
        if (v == 0 || mtBall->pos[2] < 0.0f) {
            C.kind = HLCAM_FIRST_CLIP;
            C.zoomDesired = 10;
            C.clipPull = 1;
            C.pullPoint[0] = bx < 0.0f ? -kGoalLineX : kGoalLineX;
            C.pullPoint[1] = -250.0f;
            C.pullPoint[2] = 0.0f;
            C.pullRadius = 1500.0f;
        } else {
            C.kind = uint8_t(HLCAM_FIRST_CLIP + v);
            C.zoomDesired = 15;
            // Counted in speed-code units: 200 lasts 100 steps at code 2, starting once the read
            // frame has passed 10.
            C.clipDuration = 200;
            C.clipStart = 10;
        }
        // Replaces the scene's own end with the ball's present half, so that stepClip mirrors the
        // clip to the same goal the pull point was put on.
        C.attackEnd = bx >= 0.0f ? 1 : 0;
        C.targetMode = 1;
        return;
    }
    if (kind == 21) {
        C.kind = 1;
        C.targetMode = 1;
        C.zoomDesired = 10;
        HlCamSwitch& a = addSwitch(m.markFrame, HLCAM_SWITCH_1_SOFT);
        a.speedCode = 1;
        a.targetMode = 2;
        a.targetPerson = sidePerson(1, 12);
        a.zoom = 30;
        // A speed switch applies nothing but its speed code, so the close-up on the person carries
        // on while playback goes from code 1 to 2.
        HlCamSwitch& b = addSwitch(uint16_t(m.markFrame + 5), HLCAM_SWITCH_2_SPEED);
        b.speedCode = 2;
        return;
    }
    C.kind = kFirstPassList[hlCamNextVariant(0)][C.attackEnd ? 1 : 0];
    C.targetPerson = d.person;
    // The mark must be at least 20 so that the switch ten frames before it cannot wrap below zero.
    if (kind != 2 && d.person < MT_PERSONS && m.markFrame >= 20 && m.markFrame != HL_NO_FRAME) {
        C.targetMode = 2;
        C.zoomDesired = 10;
        if (sysRandom(2) == 0) {
            C.pullToGoal = 1;
            HlCamSwitch& s = addSwitch(m.markFrame, HLCAM_SWITCH_1_SOFT);
            s.targetMode = 1;
            s.zoom = 10;
        } else {
            // With the mark at frame 50, the shot closes in on the person at 40 and turns to the
            // ball at 50.
            HlCamSwitch& a = addSwitch(uint16_t(m.markFrame - 10), HLCAM_SWITCH_1_SOFT);
            a.targetMode = 2;
            a.targetPerson = d.person;
            a.zoom = 20;
            HlCamSwitch& b = addSwitch(m.markFrame, HLCAM_SWITCH_1_SOFT);
            b.targetMode = 1;
            b.zoom = 15;
        }
    } else {
        C.pullToGoal = 1;
        C.targetMode = 1;
        C.zoomDesired = 10;
    }
}

void choosePass2(const HighlightDesc& d, const HighlightMarks& m, uint8_t kind) {
    // Zero means no mark: the dollies that compare the read frame with it go straight to speed
    // code 3, and movingSpeed can arm itself on its first step.
    C.markFrame = 0;
    if (kind == 9 || kind == 10) {
        if (hlCamNextVariant(7) == 0) {
            C.kind = 23;
            C.targetMode = 1;
        } else {
            C.kind = 21;
            C.targetMode = 2;
            C.targetPerson = d.person;
        }
        return;
    }
    if (kind == 11) {
        C.phase = HLCAM_PHASE_0_CHOSEN;
        C.kind = 23;
        C.targetMode = 1;
        return;
    }
    if (kind == 12 || kind == 13) {
        const uint8_t v = hlCamNextVariant(8);
        if (v == 0) {
            C.kind = 21;
            C.targetMode = 2;
            C.targetPerson = d.person;
        } else if (v == 1) {
            C.kind = 22;
            C.targetMode = 4;
            C.mirror = sysRandom(2) != 0;
        } else {
            C.kind = 23;
            C.targetMode = 1;
        }
        return;
    }
    if (kind == 19 || kind == 20) {
        const bool first = hlCamNextVariant(6) == 0;
        C.kind = first ? 25 : 26;
        C.targetMode = first ? 4 : 5;
        return;
    }
    // The variant is drawn before the mark is tested, so the rotation moves on even when an early
    // mark forces variant 0.
    uint8_t v = hlCamNextVariant(5);
    if (m.markFrame < 20) v = 0;
    C.targetMode = 4;
    C.mirror = sysRandom(2) != 0;
    if (v == 0) {
        C.kind = 22;
        return;
    }
    C.kind = 20;
    C.markFrame = m.markFrame;
    // This cut also sets the length of the opening dolly, as stepDolly ends its travel at the
    // pending switch's frame.
    HlCamSwitch& s = addSwitch(uint16_t(m.markFrame - 10), HLCAM_SWITCH_0_CUT);
    if (v == 1) {
        s.nextKind = sysRandom(2) ? 24 : 21;
        s.targetMode = 2;
        s.targetPerson = d.person;
    } else {
        s.nextKind = 23;
        s.targetMode = 1;
    }
}

// The aim's target by target mode; false in the modes that freeze at a goal
// line once the ball is beyond it.
void desiredAim() {
    float a[3], b[3];
    const float eyeY = C.eye[1];
    switch (C.targetMode) {
    case 0: rpCamAimPoint(C.aimDesired, C.aimMode, C.targetPerson, C.blend); break;
    case 1: rpCamBallLook(C.aimDesired, eyeY); break;
    case 2: rpCamPersonLook(C.aimDesired, C.targetPerson, eyeY); break;
    case 3:
        rpCamBallLook(a, eyeY);
        rpCamPersonLook(b, C.targetPerson, eyeY);
        // Here blend is the person's share: 0 looks at the ball, 1 at the person. rpCamAimPoint
        // counts it the other way round.
        for (int i = 0; i < 3; i++) C.aimDesired[i] = a[i] + (b[i] - a[i]) * C.blend;
        break;
    default:
        C.aimDesired[0] = mtBall->pos[0];
        // Height is negative, so min keeps the point at least 250 above the ground: a ball at -100
        // gives -250, one at -600 stays.
        C.aimDesired[1] = std::min(mtBall->pos[1], -250.0f);
        C.aimDesired[2] = mtBall->pos[2];
        break;
    }
}

// Slides the aim along the ground toward the goal centre by a roughly constant amount on screen.
// While the projection is unclamped the move is 4480 / zoom, so zoom 10 gives 448 units, and it
// never passes the goal.
void pullTowardGoal() {
    const float goal[3] = {C.attackEnd ? kGoalLineX : -kGoalLineX, C.aimDesired[1], 0.0f};
    const float dx = goal[0] - C.aimDesired[0], dz = goal[2] - C.aimDesired[2];
    const float dist = std::sqrt(dx * dx + dz * dz);
    // At the goal centre there is no direction to move in, and the division below would be by
    // zero.
    if (dist <= 0.0f) return;
    // The distance read next must belong to this aim; hlCamStep sets the smoothed target
    // afterwards.
    sysViewSetTargetV(C.aimDesired);
    const float D = sysViewGetDistance();
    const float P = std::clamp(D * C.zoomDesired / kZoomScale, kMinProj, kMaxProj);
    const float move = std::min(dist, 80.0f * D / P);
    C.aimDesired[0] += dx / dist * move;
    C.aimDesired[2] += dz / dist * move;
}

// Lets the clip write the view, then takes just the eye back from it. hlCamStep puts the smoothed
// eye and its own target over the clip's.
void stepClip() {
    const float t = hlCamClipTime();
    CamClipPlayer* player = camClipPlayer(kClipPlayer);
    // When the clip cannot be applied the eye keeps its last position.
    if (!camClipApply(player, t * camClipLength(C.clips[C.kind - HLCAM_FIRST_CLIP]), 0)) return;
    float e[3];
    sysViewGetEye(e);
    // Clips are mirrored for attackEnd 1, the reverse of the presets and dollies, which are
    // mirrored for 0.
    if (C.attackEnd) e[0] = -e[0];
    const float k = C.phase == HLCAM_PHASE_0_CHOSEN ? 1.0f : kClipEase;
    for (int i = 0; i < 3; i++) C.eye[i] += (e[i] - C.eye[i]) * k;
}

// Near the goal the moving shots slow down for the goal frames.
void movingSpeed() {
    // Looking four frames ahead starts the slow motion before the goal is shown: at read frame 40
    // with the goal state in 44, code 1 holds until 44 is read, then becomes 2.
    const int ahead = std::min(readFrame() + 4, lastFrame());
    const uint8_t s = stateAt(ahead);
    if (C.slowPending && s == kGoalState) {
        C.speedCode = 1;
        C.markFrame = uint16_t(ahead);
        C.slowPending = 0;
    } else if (readFrame() >= C.markFrame) {
        // Arms again only when the frame ahead is out of the goal state, so one goal does not
        // trigger the slowdown twice.
        C.slowPending = s != kGoalState;
        if (C.speedCode == 1) C.speedCode = 2;
    }
}

// Quick at first and settling at the end: t 0.5 gives 0.75.
float easeOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

void stepDolly() {
    const int i = C.kind - HLCAM_FIRST_DOLLY;
    const Dolly& d = kDollies[i];
    if (C.phase == HLCAM_PHASE_0_CHOSEN) {
        // The travel is fixed on the first step. It ends at the pending switch if there is one, a
        // switch at frame 40 giving 320 units, otherwise at the newest frame.
        if (C.switchIndex < C.switchCount) {
            C.dollyCount = uint32_t(readFrame()) * 8;
            C.dollyDuration = uint32_t(C.switches[C.switchIndex].frame) * 8;
        } else {
            C.dollyCount = 0;
            C.dollyDuration = uint32_t(std::max(0, lastFrame() - readFrame())) * 8;
        }
        // Decided once, so the camera does not jump sides when the ball crosses the middle during
        // the shot.
        if (i == 6) C.mirror = mtBall->pos[2] < 0.0f;
    }
    C.dollyCount += C.speedCode;
    // A zero duration counts as finished, which also avoids dividing by zero.
    float t = C.dollyDuration && C.dollyCount < C.dollyDuration ? float(C.dollyCount) / float(C.dollyDuration) : 1.0f;
    float s[3] = {d.start[0], d.start[1], d.start[2]}, e[3] = {d.end[0], d.end[1], d.end[2]};
    if (!C.attackEnd) {
        s[0] = -s[0];
        e[0] = -e[0];
    }
    const float goalX = C.attackEnd ? kGoalLineX : -kGoalLineX;
    switch (i) {
    case 2: t = easeOut(t); [[fallthrough]];
    case 0:
        if (C.mirror) {
            s[2] = -s[2];
            e[2] = -e[2];
        }
        break;
    case 4: t = easeOut(t); [[fallthrough]];
    // The eye is placed on the line from the goal through the person and follows as they move.
    // With the goal at x 13465 and the person at (10465, 4000), the unit vector is (-0.6, 0.8), so
    // a distance of 3000 gives (8665, 6400). Negative distances lie on the goal's side of the
    // person.
    case 1: {
        const float* p = personPos(C.targetPerson);
        float ux = p[0] - goalX, uz = p[2];
        const float l = std::sqrt(ux * ux + uz * uz);
        if (l > 0.0f) {
            ux /= l;
            uz /= l;
        } else {
            ux = goalX > 0.0f ? -1.0f : 1.0f;  // into the pitch
            uz = 0.0f;
        }
        s[0] = p[0] + ux * d.start[0];
        s[2] = p[2] + uz * d.start[0];
        e[0] = p[0] + ux * d.end[0];
        e[2] = p[2] + uz * d.end[0];
        // Set after the travel count has advanced, so the dolly uses the new speed from the next
        // step, while this step's aim and zoom already use it.
        C.speedCode = readFrame() < C.markFrame ? 2 : 3;
        break;
    }
    case 3:
        // The ball's side in the newest frame decides, not its present one, and the eye goes to
        // the opposite side of the goal's centre.
        if (rpRing.frames[lastFrame()].ballZ >= 1) {
            s[2] = -s[2];
            e[2] = -e[2];
        }
        C.speedCode = readFrame() < C.markFrame ? 2 : 3;
        break;
    case 5:
        s[2] = -mtBall->pos[2];
        movingSpeed();
        break;
    default:
        if (C.mirror) {
            s[2] = -s[2];
            e[2] = -e[2];
        }
        t = easeOut(t);
        movingSpeed();
        break;
    }
    const float k = C.phase == HLCAM_PHASE_0_CHOSEN ? 1.0f : kDollyEase;
    for (int a = 0; a < 3; a++) C.eye[a] += (s[a] + (e[a] - s[a]) * t - C.eye[a]) * k;
    const float z = d.zoomEnd * t + d.zoomStart * (1.0f - t);
    // The dolly owns the zoom: on the first step this replaces whatever the chooser or a cut had
    // set.
    C.zoomDesired += (z - C.zoomDesired) * k;
}

// Blends toward the desired zoom, with f the new value's share. Squaring makes the eased start
// gentle: a count of 120 gives 0.25. A chosen shot begins with a full count, so it does not drift
// in from the previous shot's zoom.
void stepZoom() {
    float f = 1.0f;
    if (C.zoomMode == 0) {
        if (C.phase == HLCAM_PHASE_0_CHOSEN) C.zoomCount = kZoomEaseUnits;
        else if (C.phase == HLCAM_PHASE_2_REBLEND) C.zoomCount = 0;
        C.zoomCount = std::min<uint32_t>(kZoomEaseUnits, C.zoomCount + C.speedCode);
        f = float(C.zoomCount) / kZoomEaseUnits;
        f *= f;
    } else if (C.zoomMode == 1) {
        if (C.phase == HLCAM_PHASE_0_CHOSEN) C.zoomFactor = 1.0f;
        else if (C.phase == HLCAM_PHASE_2_REBLEND) C.zoomFactor = 0.0f;
        C.zoomFactor = std::min(1.0f, C.zoomFactor + C.speedCode * kZoomLinearRate);
        f = C.zoomFactor;
    }
    C.zoomCurrent = C.phase == HLCAM_PHASE_0_CHOSEN ? C.zoomDesired : C.zoomDesired * f + C.zoomCurrent * (1.0f - f);
    if (C.targetMode == 0) {
        // Relies on the aim point rpCamAimPoint last stored, so the aim must be worked out before
        // the zoom.
        const float z = rpCamZoomForAim(C.zoomCurrent);
        C.zoomApplied = C.phase == HLCAM_PHASE_0_CHOSEN ? z : 0.95f * C.zoomApplied + 0.05f * z;
    } else {
        C.zoomApplied = C.zoomCurrent;
    }
    rpCamApplyZoom(C.zoomApplied);
}

void fireSwitches() {
    if (C.switchIndex >= C.switchCount) return;
    const HlCamSwitch& s = C.switches[C.switchIndex];
    if (readFrame() < s.frame) return;
    C.speedCode = s.speedCode;
    if (s.mode != HLCAM_SWITCH_2_SPEED) {
        C.targetMode = s.targetMode;
        C.targetPerson = s.targetPerson;
        C.aimMode = s.aimMode;
        C.zoomDesired = s.zoom;
        C.blend = s.blend;
        if (s.mode == HLCAM_SWITCH_0_CUT) {
            C.phase = HLCAM_PHASE_0_CHOSEN;
            // Mode 0 films from preset 0 whatever kind the switch names, as hlCamChoose also
            // requires.
            C.kind = C.targetMode == 0 ? 0 : s.nextKind;
            loadShot();
        } else {
            C.phase = HLCAM_PHASE_2_REBLEND;
        }
    }
    // Clearing both after the last switch tells a dolly that starts next to run to the newest
    // frame.
    if (++C.switchIndex >= C.switchCount) C.switchIndex = C.switchCount = 0;
}

}  // namespace

// A pulled clip runs as the aim nears the pull point; a timed one from its
// start frame over its duration.
float hlCamClipTime() {
    // Uses the aim of the previous step, as the eye is placed before the aim. With radius 1500 and
    // the aim 750 away the result is 0.5; on the first step that aim belongs to the old shot, so
    // the answer is 0.
    if (C.clipPull) {
        const float d = len3(C.aimCurrent, C.pullPoint);
        if (C.phase == HLCAM_PHASE_0_CHOSEN || !(C.pullRadius > 0.0f) || d >= C.pullRadius) return 0.0f;
        return 1.0f - d / C.pullRadius;
    }
    if (C.phase == HLCAM_PHASE_0_CHOSEN) C.clipCount = 0;
    if (readFrame() <= C.clipStart) return 0.0f;
    // Each call advances a timed clip, so it must be called once per step.
    C.clipCount += C.speedCode;
    return C.clipDuration ? std::min(1.0f, float(C.clipCount) / float(C.clipDuration)) : 1.0f;
}

void hlCamSetFileId(FileId id) {
    hlCamFreeFile();
    C.fileId = id;
}

void hlCamRequestFile() {
    if (C.file || C.fileRequested) return;
    // A refused request leaves the flag at 0, so a later call tries again.
    C.fileRequested = fileRequestSimple(C.fileId, hlCamFileLoaded, nullptr, 0) != 0;
}

// The file's offset table names the clips of kinds 17, 18 and 19; a block
// of any other shape, or a clip that does not check whole, is not used.
void hlCamFileLoaded(FileDone* done) {
    C.fileRequested = 0;
    if (!done || !done->data) return;
    ObjSpan spans[HLCAM_CLIPS + 1];
    const int n = objBlockSpans(done->data, done->dataSize, spans, HLCAM_CLIPS + 1);
    if (n != HLCAM_CLIPS) {
        // A block that is not kept has to be released here.
        memFreeIfSet(done->data);
        return;
    }
    C.file = done->data;
    C.fileSize = done->dataSize;
    for (int i = 0; i < HLCAM_CLIPS; i++) {
        // The clips point into the loaded block and live as long as it does, which is why freeing
        // it clears them and unbinds the player.
        const uint8_t* clip = static_cast<const uint8_t*>(C.file) + spans[i].offset;
        C.clips[i] = spans[i].length && hlShowCalls.clipCheck && hlShowCalls.clipCheck(clip, spans[i].length) ? clip : nullptr;
    }
}

void hlCamFreeFile() {
    memFreeIfSet(C.file);
    C.file = nullptr;
    C.fileSize = 0;
    for (const void*& c : C.clips) c = nullptr;
    camClipBind(kClipPlayer, nullptr);
}

void hlCamForgetFile() {
    C.file = nullptr;
    C.fileSize = 0;
    C.fileRequested = 0;
    for (const void*& c : C.clips) c = nullptr;
    camClipBind(kClipPlayer, nullptr);
}

void hlCamReset() {
    sysViewReset();
    if (!hlCamSeeded) {
        C.seed = sysRandom(kFirstSeedRange);  // the first show after boot starts anywhere
        hlCamSeeded = 1;
    } else {
        C.seed = hlCamShowCounter;
    }
    // Holds the seed of the following show, wrapping from 9999 to 0, so successive shows begin at
    // neighbouring variants.
    hlCamShowCounter = C.seed + 1 >= kSeedWrap ? 0 : C.seed + 1;
    hlCamSeedCounters();
}

// Moves on the present seed and leaves hlCamShowCounter alone.
void hlCamNextSeed() {
    C.seed = C.seed + 1 >= kSeedWrap ? 0 : C.seed + 1;
    hlCamSeedCounters();
}

void hlCamSeedCounters() {
    // Seed 100 starts counter 0 at 2 (100 % 14) and counter 1 at 4 (100 % 12). The differing
    // lengths keep the lists from turning over together.
    for (int i = 0; i < HLCAM_COUNTERS; i++) C.counter[i] = uint8_t(C.seed % kCounterLength[i]);
}

// Hands out the present value, then moves on: length 3 gives 0, 1, 2, 0. An index out of range
// gives 0.
uint8_t hlCamNextVariant(int i) {
    if (i < 0 || i >= HLCAM_COUNTERS) return 0;
    const uint8_t v = C.counter[i];
    C.counter[i] = uint8_t(v + 1 >= kCounterLength[i] ? 0 : v + 1);
    return v;
}

// Needs hlPass, hlSceneIndex and hlSpeedCode set beforehand. Fields not reset here keep the
// previous shot's values, which the variant that leaves the shot unchanged depends on.
void hlCamChoose(const HighlightMarks& marks) {
    const HighlightDesc& d = hlDesc[hlSceneIndex < HL_SLOTS ? hlSceneIndex : 0];
    C.phase = HLCAM_PHASE_0_CHOSEN;
    C.attackEnd = marks.attackEnd;
    C.speedCode = hlSpeedCode;
    C.zoomMode = 0;
    C.pullToGoal = 0;
    C.aimMode = 0;
    C.switchIndex = C.switchCount = 0;
    C.clipPull = 0;
    const uint8_t kind = d.sceneClass;
    if (hlPass == 0) choosePass0(d, marks, kind);
    else if (hlPass == 1) choosePass1(d, marks, kind);
    else choosePass2(d, marks, kind);
    if (C.targetMode == 0) C.kind = 0;
    loadShot();
}

void hlCamStep() {
    if (C.phase == HLCAM_PHASE_0_CHOSEN) objRequestRefreshAll();
    if (C.kind >= HLCAM_FIRST_DOLLY && C.kind < HLCAM_KINDS) stepDolly();
    else if (C.kind >= HLCAM_FIRST_CLIP && C.kind < HLCAM_FIRST_DOLLY) stepClip();
    sysViewSetEyeV(C.eye);
    if (C.phase != HLCAM_PHASE_3_FROZEN) {
        // Modes 2 and 5 go on following after the ball crosses the goal line. The first step is
        // exempt, so a shot that starts with the ball already out still gets an aim to hold.
        const bool freezes = C.targetMode <= 1 || C.targetMode == 3 || C.targetMode == 4;
        if (freezes && C.phase != HLCAM_PHASE_0_CHOSEN && rpCamBallOutside()) C.phase = HLCAM_PHASE_3_FROZEN;
        else desiredAim();
    }
    if (C.pullToGoal) pullTowardGoal();
    if (C.phase == HLCAM_PHASE_0_CHOSEN) {
        std::memcpy(C.aimCurrent, C.aimDesired, sizeof C.aimCurrent);
    } else {
        // At speed code 4 the table's rate applies in full, at code 1 a quarter of it.
        const float k = C.speedCode * 0.25f * kSmoothing[std::min<int>(C.targetMode, 5)];
        for (int i = 0; i < 3; i++) C.aimCurrent[i] += (C.aimDesired[i] - C.aimCurrent[i]) * k;
    }
    sysViewSetTargetV(C.aimCurrent);
    stepZoom();
    // Must come before fireSwitches, or the phase a switch sets would be lost before the next step
    // could act on it.
    if (C.phase == HLCAM_PHASE_0_CHOSEN || C.phase == HLCAM_PHASE_2_REBLEND) C.phase = HLCAM_PHASE_1_RUNNING;
    fireSwitches();
    hlSpeedCode = C.speedCode;
}

void hlCamSnapAim() {
    C.phase = HLCAM_PHASE_1_RUNNING;
    std::memcpy(C.aimCurrent, C.aimDesired, sizeof C.aimCurrent);
    sysViewSetTargetV(C.aimCurrent);
}

// Tests the goal lines alone; a ball over a touch line does not count, and one exactly on the goal
// line does.
int rpCamBallOutside() { return std::fabs(mtBall->pos[0]) >= kGoalLineX ? 1 : 0; }

void rpCamClampPoint(float p[3]) {
    p[0] = std::clamp(p[0], -kGoalLineX, kGoalLineX);
    // Keeps the point 500 to 1000 above the ground, so a rolling ball is aimed at as if it were
    // 500 up.
    p[1] = std::clamp(p[1], -1000.0f, -500.0f);
    p[2] = std::clamp(p[2], -kTouchZ, kTouchZ);
}

void rpCamAimPoint(float out[3], int aimMode, int person, float blend) {
    float p[3];
    const float* b = mtBall->pos;
    const float* q = personPos(person);
    // In mode 2 blend is the ball's share: 0 gives the person, 1 the ball.
    for (int i = 0; i < 3; i++) p[i] = aimMode == 0 ? b[i] : aimMode == 1 ? q[i] : q[i] + (b[i] - q[i]) * blend;
    rpCamClampPoint(p);
    std::memcpy(C.aimPoint, p, sizeof p);
    // Draws x toward 8000 on its own side with a weight of up to 0.4: 4000 becomes 4800 and 12000
    // becomes 10400.
    const float a = std::min(std::fabs(p[0]) / kAimBandX, 1.0f) * 0.4f;
    out[0] = a * (p[0] < 0.0f ? -kAimBandX : kAimBandX) + (1.0f - a) * p[0];
    out[1] = p[1] / 2.0f;
    // Draws z toward 4000, harder the farther it lies on the negative side: 0 becomes 1400 and
    // -4000 becomes 800.
    const float c = p[2] < 4000.0f ? 0.1f + 0.5f * std::min((4000.0f - p[2]) / 8000.0f, 1.0f) : 0.1f;
    out[2] = c * 4000.0f + (1.0f - c) * p[2];
}

// Near the touch lines the requested zoom gives way to fixed ones: 5 on the negative z side, and
// on the positive side 9 at midfield falling to 7 at the goal lines. At z 0 the request passes
// unchanged.
float rpCamZoomForAim(float f) {
    const float* p = C.aimPoint;
    const float s = p[2] / kTouchZ, s2 = s * s;
    if (p[2] <= 0.0f) return (1.0f - s2) * f + 5.0f * s2;
    const float c = p[0] / kGoalLineX, c2 = c * c;
    return ((1.0f - c2) * 9.0f + 7.0f * c2) * s2 + (1.0f - s2) * f;
}

namespace {
// Stays between -300 and -250: an eye at -200 gives -300, one at -320 gives -280, and a high eye
// at -5000 gives -250.
float lookHeight(float eyeY) { return eyeY >= -300.0f ? -300.0f : std::min(-600.0f - eyeY, -250.0f); }
}  // namespace

void rpCamBallLook(float out[3], float eyeY) {
    out[0] = mtBall->pos[0];
    out[1] = lookHeight(eyeY);
    out[2] = mtBall->pos[2];
}

void rpCamPersonLook(float out[3], int person, float eyeY) {
    const float* p = personPos(person);
    out[0] = p[0];
    out[1] = lookHeight(eyeY);
    out[2] = p[2];
}

void rpCamApplyZoom(float zoom) {
    // A zero, negative or NaN zoom leaves the view as it was.
    if (!(zoom > 0.0f)) return;
    const float D = sysViewGetDistance();
    // Scaling with distance holds the subject's size on screen as the eye moves: distance 16800 at
    // zoom 4 gives 1200. Eye and target must be set first.
    float P = D * zoom / kZoomScale;
    if (P < kMinProj) {
        P = kMinProj;
    } else if (P > kMaxProj) {
        P = kMaxProj;
        // The eye comes in along its line of sight until the widest lens frames it.
        float t[3], dir[3];
        sysViewGetTarget(t);
        sysViewGetDir(dir);
        // This is the distance at which the limit of 3000 gives exactly the wanted zoom, 16800 for
        // zoom 10, so there is no jump on reaching it. Only the view's eye moves; hlCam's own
        // stays on its path.
        const float back = kEyeBackScale / zoom;
        sysViewSetEye(t[0] - dir[0] * back, t[1] - dir[1] * back, t[2] - dir[2] * back);
    }
    sysViewSetScreenDist(P);
    // Runs from 0 to 1 over the allowed projection range, moving the near plane from 10 to 100.
    const float t = (P - kMinProj) * 0.0004f;
    const float u = std::max(0.0f, (sysViewGetDirY() - 0.2f) * 1.25f);
    // The far plane never falls short of the play filmed: from the presets
    // behind the touchlines the pitch's middle lies past 15000.
    const float reach = sysViewGetDistance() + kFarBeyondTarget;
    sysViewSetClip(10.0f + 90.0f * t, std::max(15000.0f - 5000.0f * u, reach));
}

void hlCamTestReset() {
    // Freed before the record is wiped, since the wipe would lose the pointer; the file id is
    // carried over.
    hlCamFreeFile();
    const FileId id = C.fileId;
    std::memset(&C, 0, sizeof C);
    C.fileId = id;
    C.targetPerson = kNoPerson;
    hlCamSeeded = 0;
    hlCamShowCounter = 0;
}
