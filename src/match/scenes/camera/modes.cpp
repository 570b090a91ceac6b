/*
 * Films the moments after a goal as three camera modes, each a small state machine kept in the
 * camera sub-mode. Mode 19 glides towards the goal, mode 20 cuts between celebration shots, and
 * mode 21 films the scorer and then a path shot. A step starts a shot where its state calls for
 * one, advances it through scrShotStep and moves on when the shot is done or a signal comes.
 * CelebrationCameraState carries mode 20's persons and planned ending from shot to shot. Random
 * draws come from the camera's generator, apart from the set-up made by scrCelebCameraStart.
 */
#include "match/scenes/camera/modes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "match/camera/records/playerevents.h"
#include "match/camera/records/records.h"
#include "match/camera/scenecam.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/scenes/camera/campoints.h"
#include "match/scenes/camera/crowdfx.h"
#include "match/scenes/camera/shots.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movechoices.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/framework/resources.h"
#include "match/scenes/programs/offsidescene.h"
#include "match/teamai/goalline.h"
#include "runtime/file.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/view.h"

// Persons are held by number with 0 for nobody; ending is 0 for none, 1 for the crowd props' shot
// and 2 for the figures' shot.
CelebrationCameraStateRecord CelebrationCameraState;
uint32_t GoalSceneFrame;
uint32_t GoalSceneLength;

namespace {

constexpr float kMouthX = 12953.0f;  // two metres in front of the goal line
constexpr float kBehindGoalX = 21657.0f;
constexpr int32_t kRunning = 3328;
// Values of CelebrationState.crowdPropKind: 3 is also the flags' kind in the crowd props, and 5
// lies past the last kind, so a stopped set isn't stopped twice.
constexpr int kCrowdKindProps = 3;
constexpr int kCrowdKindStopped = 5;
constexpr int kRedrawLimit = 64;
constexpr uint8_t kZoomCueIds[] = {16, 17, 18, 19, 28, 48, 70, 78};
// 1000 stands twice, so it comes up in two draws of six.
constexpr int32_t kShotDistances[6] = {700, 800, 1000, 1000, 2000, 4000};

// A rate of 0 counts as 60, which keeps shot lengths and draw ranges above zero.
int32_t fps() { return mtFramesPerSecond ? mtFramesPerSecond : 60; }
uint8_t sub() { return mtGetCameraSubMode(); }
void setSub(uint8_t v) { mtSetCameraSubMode(v); }

// Both peers film the same shots: online, every choice starts from the
// shared word. The choices draw from the camera's own generator, so filming
// the celebration never moves the match's.
void shotSeed() { camReseedOnline(); }

int scorer() { return scrScenePersonIndex(SetPieceKicker); }

int isActive(int person) {
    const MotionCtrl* m = mtPersons[person].motion;
    return m && m->active;
}

// Gives 0 for a number outside 1 to 22 or a person without an active motion, so callers can store
// the result directly.
int activePlayer(int person) { return person >= 1 && person <= 22 && isActive(person) ? person : 0; }

void orderByBearing(int person, uint16_t bearing, uint8_t order[CAM_POINTS]) {
    ovlCamPointsByBearing(person, bearing, order);
}

// Rule R of the scorer's shots.
void orderRuleR(int person, uint8_t order[CAM_POINTS]) {
    // Bearings count from the way he faces: 0 is ahead of him and 32768 behind. The fourth draw
    // takes the nearest point instead.
    static constexpr uint16_t kBearings[3] = {32768, 16384, 0};
    const int r = camRandom(4);
    if (r < 3) orderByBearing(person, kBearings[r], order);
    else ovlCamPointsByDistance(person, order);
}

// When no point qualifies the shot's present one is kept, which may itself be out of range; later
// uses check for that.
int pickOrKeep(int person, const uint8_t order[CAM_POINTS]) {
    const int point = scrCamPickPoint(person, order, 0);
    return point == CAM_POINT_NONE ? SceneShot.point : point;
}

// Close points film at the nearest distance and follow the person.
int pointIsClose(int person, int point) {
    if (point >= CAM_POINTS || scrCamPointIsWide(point)) return 0;
    const int32_t dist = ovlCamPointDistance(person, point);
    // The bearing is read unsigned, so between 4096 and 8192 units only 0 to 8191 counts as close:
    // -100 reads as 65436 and fails.
    return dist < 4096 || (dist < 8192 && uint16_t(ovlCamPointBearing(person, point)) < 8192);
}

}  // namespace

int scrCamModeStep(int mode) {
    switch (mode) {
    case 19: scrCamMode19Step(); return 1;
    case 20: scrCamMode20Step(); return 1;
    case 21: scrCamMode21Step(); return 1;
    default: return 0;
    }
}

void scrCamMode19Start() {
    shotSeed();
    camClearFlags(0x400);
    float e[3];
    sysViewGetEye(e);
    // Moves the eye 1024 units towards the middle in x; height and z shrink to two thirds.
    const float ex = e[0] > 0.0f ? e[0] - 1024.0f : e[0] + 1024.0f;
    const float tx = mtBall->pos[0] > 0.0f ? kMouthX : -kMouthX;
    const int32_t f = fps();
    // One and a half to two and a half seconds: 90 to 149 frames at 60 a second.
    const int frames = camRandom(f) + (3 * f) / 2;
    scrShotStartGlide(ex, e[1] * 2.0f / 3.0f, e[2] * 2.0f / 3.0f, tx, sysViewGetTargetY(), mtBall->pos[2] * 0.5f,
                      sysViewGetScreenDist() * 1.2f, frames);
}

void scrCamMode19Step() {
    switch (sub()) {
    case 0:
        // Falling through advances the shot on the frame that starts it, so no frame passes
        // without a step.
        scrCamMode19Start();
        setSub(1);
        [[fallthrough]];
    case 1:
        scrShotStep();
        if (scrShotIsDone()) setSub(2);
        break;
    default:
        break;  // the view keeps the last picture
    }
}

// The mode is tested as well because the modes share one sub-mode: in mode 20 a 2 means a shot is
// running.
int scrCamMode19Done() { return mtGetCameraMode() == 19 && sub() == 2; }

void scrCamMode21Start() {
    shotSeed();
    const int p = scorer();
    // Drawn before the point is known, even if a close shot then drops it, so the later draws keep
    // their place in the sequence.
    const int32_t distance = camRandom(1300) + 700;
    uint8_t order[CAM_POINTS];
    switch (camRandom(4)) {
    case 0: orderByBearing(p, 32768, order); break;
    case 1: orderByBearing(p, 16384, order); break;
    case 2: orderByBearing(p, 0, order); break;
    default: ovlCamPointsByDistance(p, order); break;
    }
    const int point = scrCamPickPoint(p, order, 0);
    if (pointIsClose(p, point)) {
        scrShotStartPoint(p, point, 0.0f, 0);
        scrShotStartTracking();
    } else {
        scrShotStartPoint(p, point, float(distance), 0);
    }
}

void scrCamMode21Final() {
    shotSeed();
    scrShotStartPathGroup(0, 1 + camRandom(5));
}

void scrCamMode21Step() {
    switch (sub()) {
    case 0:
        scrCamMode21Start();
        setSub(1);
        [[fallthrough]];
    case 1:
        // Until the signal comes the scorer's shot goes on, even past its own end. On the signal
        // the path shot starts, and its first step comes a frame later.
        if (mtGetSeqState(SEQ_2_STEP) == FLAG_6_SIGNAL) {
            scrCamMode21Final();
            setSub(3);
        } else {
            scrShotStep();
        }
        break;
    case 2:
        scrCamMode21Final();
        setSub(3);
        break;
    default:
        scrShotStep();
        break;
    }
}

namespace {
// The celebration's set-up, its pick of the second person drawn by draw.
void celebSetup(int32_t (*draw)(int32_t)) {
    // Drops the old shot and state, so nothing from an earlier celebration affects the first pick.
    scrShotClear();
    CelebrationCameraState = {};
    const int s = scorer();
    CelebrationCameraState.primary = uint8_t(activePlayer(s));
    int candidate;
    if (OwnGoalFlag) {
        // For an own goal the second person is the first of the scorer's own eleven; otherwise he
        // comes from the other eleven, which starts at g.
        candidate = s < 12 ? 1 : 12;
    } else {
        const int g = s < 12 ? 12 : 1;
        const PersonRecord& sp = mtPersons[s];
        // The nearest person on the other side counts only if he belongs to that eleven.
        int m = sp.nearest[(sp.side ^ 1) & 1][0];
        if (m < g || m > g + 10) m = 0;
        int a = 0, b = 0;
        // Later matches overwrite earlier ones, so a and b end as the highest number that
        // qualifies, or 0. For a he must be drawn and inside the pitch lines; for b his team must
        // not be leading and he must have a counted event.
        for (int i = g; i <= g + 10; i++) {
            const PersonRecord& q = mtPersons[i];
            const MotionCtrl* mc = q.motion;
            const bool drawn = mc && mc->object && !mc->object->culled;
            if (drawn && std::fabs(q.pos[0]) < 13465.0f && std::fabs(q.pos[2]) < 8729.0f) a = i;
            const int lead = recGetTeamScore(q.team, 0) - recGetTeamScore(q.team ^ 1, 0);
            if (lead <= 0 && recCountPlayerEvents(q.team, q.squadSlot, 0, 10, 0) != 0) b = i;
        }
        // The four have equal chances and may name the same person; a 0 leaves the celebration
        // without a second one.
        const int pick[4] = {g, m, a, b};
        candidate = pick[draw(4)];
    }
    CelebrationCameraState.secondary = uint8_t(activePlayer(candidate));
}
}  // namespace

void scrCamCelebSetup() {
    shotSeed();
    celebSetup(camRandom);
}

// Sorts the points by where the scorer is and how he moves, picks one, then chooses distance,
// length and any tracking or zoom. The draws depend on the branches taken, so adding or moving one
// shifts all that follow it.
void scrCamShotOnScorer(int p) {
    const PersonRecord& per = mtPersons[p];
    const int32_t f = fps();
    const float d0 = camGetShotSizeSetting();
    const bool odd = ((per.team + per.side) & 1) != 0;
    const float dx = std::fabs(13465.0f - std::fabs(per.pos[0]));
    const float dz = std::fabs(8729.0f - std::fabs(per.pos[2]));
    // The turn from his facing to the direction of the nearer goal line, unsigned: with x above 0,
    // facing 60000 gives 5536 and passes the test below 8192, while facing 3000 gives 62536 and
    // fails.
    const uint16_t g = uint16_t((per.pos[0] <= 0.0f ? 32768u : 0u) - per.facing);
    const uint32_t touchDir = per.pos[2] <= 0.0f ? 16384u : 49152u;
    const uint16_t s = uint16_t(touchDir - per.facing);
    const bool running = per.runSpeed >= kRunning;
    uint8_t order[CAM_POINTS];
    if (running && g < 8192 && dx < 8192.0f) {
        orderByBearing(p, odd && camRandom(2) != 0 ? 32768 : 16384, order);
    } else if (running && s < 8192 && dz < 8192.0f) {
        // One time in eight, with a file in slot 5 and no path shot just before, a path shot
        // replaces the point shot. If it can't start, the normal choice goes on.
        if (SceneResourceSlots[5].fileId != 0 && SceneShot.kind != SHOT_PATH && camRandom(8) == 0 &&
            scrShotStartPath(p, 1)) {
            scrShotStartTracking();
            return;
        }
        orderByBearing(p, odd && camRandom(2) != 0 ? 16384 : 0, order);
    } else if (dx < 2048.0f && dx < dz) {
        if (odd && camRandom(2) != 0) {
            // The heading runs from behind the goal through him, which favours points on the pitch
            // side with the goal in the background.
            const float bx = per.pos[0] < 0.0f ? -kBehindGoalX : kBehindGoalX;
            ovlCamPointsByHeading(p, uint16_t(mtAngleTo(bx, 0.0f, per.pos[0], per.pos[2])), order);
        } else {
            orderRuleR(p, order);
        }
    } else if (dz < 2048.0f) {
        if (odd && camRandom(2) != 0) {
            const float tz = per.pos[2] <= 0.0f ? -8729.0f : 8729.0f;
            // Half a turn from the touchline's direction favours points infield of him.
            ovlCamPointsByHeading(p, uint16_t(mtAngleTo(per.pos[0], per.pos[2], per.pos[0], tz) + 32768), order);
        } else {
            orderRuleR(p, order);
        }
    } else {
        // Six draws in eight film him from ahead, one from behind and one from 16384.
        const int r = camRandom(8);
        orderByBearing(p, r == 0 ? 32768 : r == 1 ? 16384 : 0, order);
    }
    const int point = pickOrKeep(p, order);
    enum { FOLLOW_NONE, FOLLOW_TRACK, FOLLOW_ZOOM } follow = FOLLOW_NONE;
    int32_t distance, zoomGoal = 0, zoomFrames = 0;
    if (pointIsClose(p, point)) {
        distance = 0;
        follow = FOLLOW_TRACK;
    } else if (d0 < 4000.0f && scrCamPointIsWide(point) && camRandom(3) == 0) {
        const int32_t dd = std::min(ovlCamPointDistance(p, point), int32_t(SHOT_DIST_MAX));
        // Takes 40 to 79 percent of the way from 700 to the point's distance: with 4700 and 50
        // percent that is 2700, and the zoom then ends at 2160 or 3240.
        distance = int32_t(float(camRandom(40) + 40) * float(dd - 700) * 0.01f) + 700;
        zoomGoal = camRandom(2) != 0 ? distance * 4 / 5 : distance * 6 / 5;
        zoomFrames = 5 * f;
        follow = FOLLOW_ZOOM;
    } else {
        distance = kShotDistances[camRandom(6)];
        // Redraws a distance equal to the present shot's size so that the cut shows a change; the
        // limit makes sure the loop ends.
        for (int n = 0; float(distance) == d0 && n < kRedrawLimit; n++) distance = kShotDistances[camRandom(6)];
        // The draw comes before the test for 800, so 700 and 800 use one up although they never
        // zoom.
        if (distance <= 2000 && camRandom(20) == 0 && distance > 800) {
            zoomGoal = distance > 1000 ? 1000 : 800;
            zoomFrames = camRandom(f / 3) + 10;
            follow = FOLLOW_ZOOM;
        }
    }
    // Near shots last three to eight seconds, far ones two to five.
    const int frames = distance <= 2000 ? camRandom(5 * f) + 3 * f : camRandom(3 * f) + 2 * f;
    scrShotStartPoint(p, point, float(distance), frames);
    if (follow == FOLLOW_TRACK) scrShotStartTracking();
    else if (follow == FOLLOW_ZOOM) scrShotStartZoom(zoomGoal, zoomFrames);
}

void scrCamShotOnOther(int p) {
    const PersonRecord& s = mtPersons[scorer()];
    const PersonRecord& per = mtPersons[p];
    const int32_t f = fps();
    uint8_t order[CAM_POINTS];
    bool byHeading = false;
    uint16_t h = 0;
    if (camRandom(2) != 0) {
        // Where the scorer will be in a second.
        const float factor = mtFrameRateFactor > 0.0f ? mtFrameRateFactor : 256.0f;
        // The way covered in one second: run speed 3328 at 60 frames and a factor of 256 gives 780
        // units.
        const int32_t k = int32_t(float(s.runSpeed) * float(f) / factor);
        const float a = float(s.moveDir) * 6.2831853f / 65536.0f;
        // The sine is subtracted because angles grow towards -z.
        const float ax = s.pos[0] + float(k) * std::cos(a), az = s.pos[2] - float(k) * std::sin(a);
        h = uint16_t(mtAngleTo(ax, az, per.pos[0], per.pos[2]));
        ovlCamPointsByHeading(p, h, order);
        byHeading = true;
    } else {
        orderByBearing(p, uint16_t(camRandom(12288)), order);
    }
    const int point = pickOrKeep(p, order);
    int32_t distance;
    // Entry 0 merely gives the reference something valid when the point is out of range; the test
    // below then skips it.
    const CamPoint& q = CameraPointTable[point < CAM_POINTS ? point : 0];
    if (byHeading && point < CAM_POINTS &&
        uint16_t(h - mtAngleTo(float(q.x), float(q.z), per.pos[0], per.pos[2])) <= 4096) {
        // distTo is used as a square: 1000000 gives a root of 1000 and a distance of 1400.
        const int32_t root = int32_t(std::sqrt(double(s.distTo[p])));
        distance = int32_t(float(root) * 0.7f + 700.0f);
    } else {
        static constexpr int32_t kOther[4] = {700, 800, 1000, 2000};
        distance = kOther[camRandom(4)];
    }
    scrShotStartPoint(p, point, float(distance), camRandom(2 * f) + 2 * f);
}

void scrCamCelebNextShot() {
    shotSeed();
    CelebrationCameraStateRecord& st = CelebrationCameraState;
    int film = st.primary;
    // The second person gets his shot only after another has been filmed and while his action step
    // is 115 to 123. Clearing him here limits it to one shot per set-up.
    if (st.current && scrGetSceneSubKind() != 2 && st.secondary) {
        const uint16_t step = mtPersons[st.secondary].actionStep;
        if (step >= 115 && step <= 123) {
            film = st.secondary;
            st.secondary = 0;
        }
    }
    if (film == scorer()) scrCamShotOnScorer(film);
    else scrCamShotOnOther(film);
    st.current = uint8_t(film);
    // Lets the new shot have its own zoom cue.
    st.zoomCueDone = 0;
    scrRebuildPose(scrGetContext(uint32_t(film)));
}

// The limit is signed: a scene of 100 frames at 60 a second gives -20, so its shot is held
// throughout instead of the limit wrapping to a huge number.
int scrCamCelebShotOver() {
    // In the last two seconds the current shot is held.
    return scrShotIsDone() && int64_t(GoalSceneFrame) < int64_t(GoalSceneLength) - 2 * fps();
}

void scrCamCelebZoomCue() {
    CelebrationCameraStateRecord& st = CelebrationCameraState;
    if (OwnGoalFlag || st.zoomCueDone || SceneShot.zoomState != SHOT_ZOOM_NONE || scrGetSceneSubKind() != 2) return;
    const uint8_t id = CelebrationState.CelebrationId;
    if (std::find(std::begin(kZoomCueIds), std::end(kZoomCueIds), id) == std::end(kZoomCueIds)) return;
    shotSeed();
    // With the joints raised, each frame has one chance in thirty at 60 frames a second; without
    // them nothing is drawn.
    if (scrPersonJointsRaised(st.current) && camRandom(fps() / 2) == 0) {
        if (camGetShotSizeSetting() < 2000.0f) scrShotStartZoom(2000, fps() / 3);
        // Set even when the shot was already 2000 or wider and no zoom started, which ends the
        // checks for this shot.
        st.zoomCueDone = 1;
    }
}

void scrCamCelebIdShot() {
    shotSeed();
    // Each listed celebration has three path groups of its own, 2 to 4 for 106 up to 11 to 13 for
    // 109; any other takes group 0.
    const int r = camRandom(3);
    int group;
    switch (CelebrationState.CelebrationId) {
    case 106: group = 2 + r; break;
    case 107: group = 5 + r; break;
    case 108: group = 8 + r; break;
    case 109: group = 11 + r; break;
    default: group = 0; break;
    }
    scrShotStartPathGroup(scorer(), group);
}

void scrCelebCameraStart() {
    CelebrationCameraState.ending = 0;
    mtRequestCameraMode(20);
    // A step of the celebration scene, so of play: its pick has always drawn
    // from the match's generator (online from the shared word), and keeps
    // to it, so the celebration plays the same whoever films it.
    mtReseedOnline();
    celebSetup(mtRandom);
    // Entering at 3 opens with the celebration's own path shot and skips state 0, whose set-up
    // would replace the persons just picked.
    setSub(3);
}

// State 0 sets up, 1 starts a shot and 2 runs it, returning to 1 for the next. States 3 and 4 are
// the opening path shot, 5 and 6 the crowd props' ending, 7 and 8 the figures' ending.
void scrCamMode20Step() {
    CelebrationCameraStateRecord& st = CelebrationCameraState;
    uint32_t& crowd = CelebrationState.crowdPropKind;
    switch (sub()) {
    case 0: {
        scrCamCelebSetup();
        if (crowd == uint32_t(kCrowdKindProps)) {
            const PersonRecord& s = mtPersons[scorer()];
            // An odd sum of team and side takes the figures' ending three times in four; otherwise
            // it is the crowd props' ending.
            st.ending = ((s.team + s.side) & 1) ? (camRandom(4) != 0 ? 2 : 1) : 1;
        }
        [[fallthrough]];
    }
    case 1:
        // With no ending left to play, the crowd props are freed once and marked stopped before
        // the next shot.
        if (st.ending == 0 && crowd == uint32_t(kCrowdKindProps)) {
            scrCrowdFxStop();
            crowd = kCrowdKindStopped;
        }
        scrCamCelebNextShot();
        setSub(2);
        [[fallthrough]];
    case 2:
        scrCamCelebZoomCue();
        scrShotStep();
        if (scrCamCelebShotOver()) {
            // While files are still being read, ending 1 stays planned: another ordinary shot runs
            // and this is tried again after it.
            if (st.ending == 1 && crowd == uint32_t(kCrowdKindProps) && fileQueuesIdle()) setSub(5);
            else if (st.ending == 2) setSub(7);
            else setSub(1);
        }
        break;
    case 3:
        scrCamCelebIdShot();
        setSub(4);
        [[fallthrough]];
    case 4:
        scrShotStep();
        if (scrShotIsDone()) setSub(1);
        break;
    case 5:
        // The flags need no person, so no context is passed.
        scrCrowdFxStart(kCrowdKindProps, 0, nullptr);
        shotSeed();
        scrShotStartPathGroup(0, 14 + camRandom(6));
        camSetSubject(24);
        camSetFixedTargetModel(0.0f, 2000.0f, 0.0f);
        camSetAnchorAngle(0.0f);
        camSetPathFlags(0);
        scrCrowdFxStep(kCrowdKindProps, nullptr);
        setSub(6);
        // Jumps into the last case so that all four ending states share one step and one way out.
        goto shotRuns;
    case 6:
        scrCrowdFxStep(kCrowdKindProps, nullptr);
        goto shotRuns;
    case 7:
        scrShotStartFigures(scorer());
        setSub(8);
        goto shotRuns;
    case 8:
    shotRuns:
        scrShotStep();
        if (scrShotIsDone()) {
            // The ending is used up, so state 1 on the next frame stops the crowd props if they
            // are still marked 3 and goes back to ordinary shots.
            st.ending = 0;
            setSub(1);
        }
        break;
    default:
        break;
    }
}
