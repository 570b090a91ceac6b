// The stoppage cameras. Both start from the play camera's picture: its last
// motion is carried on and eased out (the glide), the look-at point then
// travels to the stoppage's person, no farther than the touchline depth of
// the camera type, and a shot chosen at random takes over. Mode 14 then
// walks a chain of shots by the scene's kind. Every choice draws from the
// match generator in a fixed order, reseeded online so both peers film
// alike. The camera keeps its own timer: the match's sequence timer is read,
// never written.
#include "match/camera/stoppagecams.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "match/camera/camera.h"
#include "match/camera/director.h"
#include "match/camera/playcam.h"
#include "match/camera/scenecam.h"
#include "match/camera/scenecams.h"
#include "match/camera/shootoutcam.h"
#include "match/camera/campath.h"
#include "match/camera/records/teamrecords.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/camreads.h"
#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/camera/camrandom.h"
#include "match/core/reads.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/scenes/programs/foul/scenerecord.h"
#include "match/teamai/goalline.h"
#include "match/teamai/settle.h"
#include "match/teamai/stoppage.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/view.h"

// Runs two camera modes as state machines that advance with CameraStep, one call of the mode's
// function per frame. Glide and travel steps move the view by hand, while shot steps set up a
// preset or a path and leave the movement to camUpdate. Both modes keep their motion, softness and
// counters in this one record, so a step relies on what the step before it left here. The prepare
// functions must run before their step functions, and camReseedOnline before the first draw of a
// choice. Adding, dropping or reordering a camRandom call changes the result of the draws after
// it.
CamStoppageGlide camStoppageGlide;

namespace {
constexpr uint8_t kSituationFoul = 6;
constexpr uint8_t kStepPrepare = 1, kStepShots = 4;  // the situation steps the glide and the shots start in
constexpr uint8_t kTypeStandCorner = 7, kTypePlayer = 12;
constexpr int kReferee = 0;
constexpr uint8_t kPathOption = 10;
constexpr int8_t kStateOnHisWay = -3;
constexpr uint8_t kSquadByteNeutral = 2;
// Scene flags byte: bit 1 the long glide (set here), bits 4-5 the reactions rolled.
constexpr uint8_t kFlagLong = 0x02, kFlagReactions = 0x30;
// Kind word bits.
constexpr uint32_t kKindBit2 = 0x4, kKindBit6 = 0x40, kKindBits910 = 0x600, kKindSign = 0x8000;
constexpr float kNeighbourScale = 0.7f;
constexpr uint8_t kNeighbourSides = 3;
constexpr float kSoftFloor = 0.1f, kSoftStep = 0.005f;
constexpr float kSizeFloor = 900.0f;
constexpr float kOffsetNear = -20.0f, kOffsetFar = -120.0f;
constexpr float kRefereeNear = 1536.0f, kRefereeClose = 1600.0f, kPairClose = 256.0f;
constexpr float kFacingWithin = 4096.0f;  // 0x1000 of a turn
constexpr float kRadiansPerUnit = 9.58738e-05f;  // a turn in 65536 units
// B's motions that may take the first shot from A.
constexpr MotionId kSecondMotions[4] = {1142, 1145, 1146, 1147};

// Look-at depth per camera type 0..8 (16384 for the others).
constexpr float kTouchlineDepth[9] = {7168, 7168, 6656, 5632, 6656, 5632, 8192, 8192, 8192};

// camScenePresetForKicker's rules, tried in order: the kicker's quadrant and
// the facing range, and the three presets of its row. Each row's presets sit
// on the quadrant's own corner of the ground.
struct KickerRule {
    int8_t xSign, zSign;  // +1: at 0 or more, -1: below 0
    uint32_t from, to;    // facing range, to exclusive; to 0x10000 for "from"
    int presets[3];
};
// The sign pairs cover four separate quadrants, so at most one row can hold for a kicker and the
// order of the rows does not affect the result.
constexpr KickerRule kKickerRules[4] = {
    {+1, +1, 0x4000, 0xC000, {4, 17, 1}},
    {-1, -1, 0x1000, 0x7000, {19, 11, 5}},
    {-1, +1, 0x8000, 0xB000, {3, 13, 1}},
    {+1, -1, 0xD000, 0x10000, {21, 15, 1}},
};
constexpr int kNoKickerRule = 6;
// Presets camScenePresetFacing never offers: the wide and the stand ones.
constexpr int kNotFacing[] = {0, 1, 2, 3, 4, 6, 10, 11, 14, 15, 19, 21, 24, 25, 26, 27};

// The timing byte, with 60 standing in for 0. travelPrepare divides by its square and the steps
// measure their lengths in it, so it must not be zero.
uint32_t T() { return mtRateByte ? mtRateByte : 60; }
PersonRecord& person(int n) { return *mtPerson(uint32_t(n)); }
int kicker() { return camPersonSubject(SetPieceKicker); }
int second() { return camPersonSubject(SetPieceSecond); }
float dist2d(int a, int b) {
    const PersonRecord &p = person(a), &q = person(b);
    return std::hypot(p.pos[0] - q.pos[0], p.pos[2] - q.pos[2]);
}
// Read afresh from the option at each call, so a change of the camera type takes effect in the
// middle of a stoppage.
uint8_t cameraType() { return camTypeFromOption(CameraTypeOption); }

// A pad-controlled person who is out (injured, sent off) under the player camera.
bool controlledOut() {
    if (cameraType() != kTypePlayer) return false;
    for (const PadControlRecord& r : PadControlRecords) {
        // A record without a valid person is skipped here, before its number is used as an index
        // into mtPersons.
        if (r.person >= MT_PERSONS) continue;
        const SquadParamRecord* s = mtPersonSquad(&mtPersons[r.person]);
        if (s && s->unavailable) return true;
    }
    return false;
}
bool standCutAway() { return cameraType() == kTypeStandCorner && camStandSubState() != 0; }

// The shorter way round between two angles, 0 to 0x8000. For 0x0100 and 0xFF00 the masked
// difference is 0x0200; for 0 and 0x4000 it is 0xC000, which folds back to 0x4000.
uint16_t angleDiff(uint32_t a, uint32_t b) {
    const uint32_t d = (a - b) & 0xffffu;
    return uint16_t(d > 0x8000u ? 0x10000u - d : d);
}

void playOnCopy() {
    CameraPair pair;
    sysViewGetEye(pair.eye);
    sysViewGetTarget(pair.target);
    camPlayCamera(pair);
}

// The glide: the play camera's motion this frame carried on and eased out
// over len frames.
void glidePrepare(uint32_t len) {
    CamStoppageGlide& g = camStoppageGlide;
    CameraPair kept, play;
    sysViewGetEye(kept.eye);
    sysViewGetTarget(kept.target);
    play = kept;
    camPlayCamera(play);
    // The play camera was run just to learn how far it would move this frame. The view goes back
    // to the kept picture, so the glide's first step starts from there and does not count that
    // movement twice.
    sysViewSetEyeV(kept.eye);
    sysViewSetTargetV(kept.target);
    // At least 1, because the division below uses it: half of a timing byte of 1 would be 0.
    g.glideLen = std::max<uint32_t>(len, 1);
    for (int i = 0; i < 3; i++) {
        g.off[i] = play.eye[i] - kept.eye[i];
        g.off[3 + i] = play.target[i] - kept.target[i];
    }
    // An equal share is taken off per frame. With a length of 30 and an offset of 3.0 the share is
    // 0.1, so the steps run 3.0, 2.9 and so on down to 0.1, about 46.5 in all.
    for (int i = 0; i < 6; i++) g.dec[i] = g.off[i] / float(g.glideLen);
    g.timer = 0;
}

void glideStep(float depth) {
    CamStoppageGlide& g = camStoppageGlide;
    float e[3], t[3];
    sysViewGetEye(e);
    sysViewGetTarget(t);
    // Once the look-at point is at the depth, neither the eye nor the offsets change any more. The
    // caller's timer still runs, so the step ends on time.
    if (t[2] < depth) {
        for (int i = 0; i < 3; i++) e[i] += g.off[i], t[i] += g.off[3 + i];
        t[2] = std::min(t[2], depth);
        for (int i = 0; i < 6; i++) {
            // Shrinks to rest, never turning back.
            const float n = g.off[i] - g.dec[i];
            // A change of sign means the share was larger than what was left. An offset of 0.05
            // less 0.1 gives -0.05, which becomes 0 instead of pulling the camera back. An offset
            // that starts at 0 stays 0.
            g.off[i] = (n > 0.0f) == (g.off[i] > 0.0f) ? n : 0.0f;
        }
        sysViewSetEyeV(e);
        sysViewSetTargetV(t);
    }
}

// The person's point as the look-at point may reach it: at the depth at most.
void goalPoint(int p, float depth, float& x, float& z) {
    x = person(p).pos[0];
    // Only z is held back, so for a person beyond the depth the goal is the point at his x on the
    // depth line.
    z = std::min(person(p).pos[2], depth);
}

// The travel toward person p: from rest, speeding up so that it nears him
// within one timing byte.
void travelPrepare(int p, float depth) {
    CamStoppageGlide& g = camStoppageGlide;
    g.off[0] = g.off[2] = g.off[3] = g.off[5] = 0.0f;
    float t[3], x, z;
    sysViewGetTarget(t);
    goalPoint(p, depth, x, z);
    const float n = float(T());
    // travelStep adds this to the step length each frame, so the distance covered grows with the
    // square of the time. At a distance of 3600 and a timing byte of 60 it is 1.0: the steps are
    // 1, 2, 3 and so on, 1830 after 60 frames, and the whole way takes about 85.
    g.speed = std::hypot(x - t[0], z - t[2]) / (n * n);
    // The direction is taken once and kept for the whole travel; travelStep measures anew only the
    // distance left.
    g.dir = uint16_t(mtAngleTo(t[0], t[2], person(p).pos[0], person(p).pos[2]));
    g.travel = 0.0f;
}

void travelStep(int p, float depth) {
    CamStoppageGlide& g = camStoppageGlide;
    float t[3], x, z;
    sysViewGetTarget(t);
    goalPoint(p, depth, x, z);
    g.travel += g.speed;
    // Along the direction, never past the person nor beyond the depth.
    const float left = std::hypot(x - t[0], z - t[2]);
    // The step length keeps growing, so near the goal it is cut to what is left; otherwise the
    // look-at point would shoot past.
    const float step = std::min(g.travel, left);
    const float a = float(g.dir) * kRadiansPerUnit;
    t[0] += step * std::cos(a);
    // Angles grow from +x toward -z, hence the minus: a direction of 0x4000, a quarter turn, moves
    // the point straight along -z.
    t[2] -= step * std::sin(a);
    t[2] = std::min(t[2], depth);
    sysViewSetTargetV(t);
}

// The settings of one preset shot. A step fills in what differs from these defaults and hands it
// to coreShot. The default subject 0 is the referee's number, so a shot of anyone else must set
// it.
struct Shot {
    int subject = 0, second = -1;  // a second framed subject, -1 none
    int preset = 0;
    float smoothing = 0.0f;
    bool offset = false;
    float offsetY = 0.0f;
    float size = 0.0f;
    uint32_t word200 = 3;
    bool neighbours = false;
    float shake = 0.0f;
};

// Two framed subjects. A slot that already holds the subject is left as it
// is, count and all, so the second slot is emptied first.
void frameTwo(int first, int second) {
    camSetSubject(camPersonSubject(first));
    camSetSubjectSlot(1, CAM_SUBJECT_NONE);
    camSetSubjectSlot(1, camPersonSubject(second));
}

void coreShot(const Shot& s) {
    if (s.second >= 0) frameTwo(s.subject, s.second);
    else camSetSubject(camPersonSubject(s.subject));
    // Written for every shot, with zeros when not wanted, so that neighbours framed by an earlier
    // shot do not carry over into this one.
    camSetNeighbours(s.neighbours ? kNeighbourScale : 0.0f, s.neighbours ? kNeighbourSides : 0);
    camSetShake(s.shake);
    // The caller must have picked the preset before this point: camScenePresetForKicker compares
    // its pick with the preset in force, which this call replaces. The shot's own smoothing,
    // offset and size are written afterwards, so they are the values that stand.
    camStartPreset(s.preset);
    camSetSmoothing(s.smoothing);
    if (s.offset) camSetViewOffset(0.0f, s.offsetY, 0.0f);
    camSetShotSize(s.size);
    sysViewSetWord200(s.word200);
    camSetFlags(3);
}

// Films a person along one path of a group, mirrored when his motion is. Callers pass the first
// group of a pair plus camRandom(2), so 27 means group 27 or 28.
void pathShot(int p, int group) {
    camReset();
    camSetSubject(camPersonSubject(p));
    camPlayPathGroup(kPathOption, group);
    camSetPathFlags(mtMotionMirrored(&person(p)) ? 2 : 0);
    camSetFlags(0);
}

int tenFirstNine() { return CAM_SCENE_TEN[camRandom(9)]; }
int ten() { return CAM_SCENE_TEN[camRandom(10)]; }
int five() { return CAM_SCENE_FIVE[camRandom(5)]; }
// The group number counts as a preset only while the preset flag is set. Otherwise the answer is
// -1, which equals no preset, so a path's number is not mistaken for one.
int presetInForce() { return (CameraState.flags & CAM_FLAG_PRESET) ? CameraState.groupNumber : -1; }

void softenStep() {
    CamStoppageGlide& g = camStoppageGlide;
    // Softness must be set together with a shot's smoothing for this to ease it: from 0.6 it takes
    // about 100 frames to reach 0.1. At 0, as the prepare step of mode 14 leaves it, nothing
    // happens and the shot keeps its own smoothing.
    if (g.softness > kSoftFloor) {
        g.softness = std::max(g.softness - kSoftStep, kSoftFloor);
        camSetSmoothing(g.softness);
    }
}
void shrinkStep(float by) {
    const float s = camGetShotSizeSetting();
    // The size is tested before the step is taken, so it can end a little under the floor: 902
    // less 4 gives 898 and stops there. A shot that starts at 900 or less is left alone.
    if (s > kSizeFloor) camSetShotSize(s - by);
}
void growStep(float by, float below) {
    const float s = camGetShotSizeSetting();
    if (s < below) camSetShotSize(s + by);
}

// The shot steps of mode 14; hold steps count g.frames.
enum : uint8_t {
    // Steps 0 to 5 are handled in camStoppageSceneCamera and all higher ones in stoppageShots.
    // Most shots come as a pair: a step that starts the shot and lasts one frame, then a hold step
    // that counts frames. The touchline camera uses the same CameraStep with plain numbers of its
    // own.
    S14_PREPARE = 0, S14_GLIDE_HALF = 1, S14_GLIDE_LONG = 2, S14_TRAVEL = 3, S14_TRAVEL_ON = 4, S14_CHOOSE = 5,
    S14_WITH_REFEREE = 6, S14_REFEREE_FOLLOW = 7, S14_KICKER_HOLD = 8, S14_REFEREE_PATH = 9,
    S14_PAIR = 10, S14_PAIR_HOLD = 11, S14_KICKER_PATH = 12, S14_KICKER_WIDE = 13, S14_KICKER_WIDE_HOLD = 14,
    S14_SECOND_NEAR = 15, S14_SECOND_NEAR_HOLD = 16, S14_KIND8_PATH = 17, S14_NEIGHBOUR_HOLD = 18,
    S14_KICKER_CLOSE = 19, S14_KICKER_CLOSE_HOLD = 20, S14_KICKER_TEN = 21, S14_KICKER_TEN_HOLD = 22,
    S14_SECOND_TEN = 23, S14_SECOND_TEN_HOLD = 24, S14_SECOND_PATH = 25, S14_REFEREE_FIVE = 26,
    S14_REFEREE_FIVE_HOLD = 27, S14_REFEREE_TEN = 28, S14_REFEREE_TEN_HOLD = 29, S14_SECOND_SOFT = 30,
    S14_SECOND_SOFT_HOLD = 31, S14_SETTLE = 32,
};

// Whether A is settled for the restart. The test itself moves an unsettled
// person on (his state, his blend to the settle pose); the camera only asks,
// so what it changes is put back.
bool settledForRestart(int a) {
    PersonRecord& p = person(a);
    const PersonRecord keep = p;
    MotionCtrl ctrl{};
    uint8_t pose = 0;
    if (p.motion) ctrl = *p.motion;
    if (p.motion && p.motion->object) pose = p.motion->object->poseBuffer;
    const int settled = taiIsPersonSettled(a);
    // Goes through the kept pointer and not through p.motion, since the test may have changed the
    // record, which is put back last. A person without a motion, or a motion without an object,
    // has nothing to restore there.
    if (keep.motion) {
        *keep.motion = ctrl;
        if (keep.motion->object) keep.motion->object->poseBuffer = pose;
    }
    p = keep;
    return settled != 0;
}

bool sideShouldGlideShort(int a) {
    const int side = person(a).side & 1;
    const int32_t mine = recGetTeamScore(side, 0), theirs = recGetTeamScore(side ^ 1, 0);
    // Under the tie rule a side must be ahead, otherwise it is enough not to be behind. At 1-1 the
    // answer is false with the rule and true without it.
    return mtCfgGetTieRule() ? mine > theirs : !(mine < theirs);
}

void stoppagePrepare() {
    const int a = kicker();
    // Any one of these forces the short glide, and online play is among them. The chain stops at
    // the first that holds, so settledForRestart, which has to undo its own changes, runs only
    // when those before it are false.
    const bool half = mtOnlineSession() || scnSceneQuery() || scnSceneCountWord() != 1 ||
                      (FoulSceneState.flags & kFlagReactions) || mtCamReads.heldKick == 1 ||
                      mtCamReads.personState[a] == kStateOnHisWay || !settledForRestart(a) ||
                      mtCamReads.stoppageFlag || mtCamReads.lateStoppage || sideShouldGlideShort(a);
    // Drawn only when the long glide is allowed; 70 to 99 pass, 30 in 100. The flag set here is
    // read again by later shot steps.
    if (!half && camRandom(100) > 69) {
        FoulSceneState.flags |= kFlagLong;
        glidePrepare(T());
        CameraStep = S14_GLIDE_LONG;
    } else {
        glidePrepare(T() / 2);
        CameraStep = S14_GLIDE_HALF;
    }
    CameraYaw = 0;
}

// Step 5's choice by the scene's kind.
void stoppageChoose() {
    CamStoppageGlide& g = camStoppageGlide;
    const int a = kicker();
    const uint32_t word = scnSceneKindWord();
    const int kind = int(word >> 24);
    const bool neutral = mtPersonSquad(&person(a)) && mtPersonSquad(&person(a))->levelByte == kSquadByteNeutral;
    switch (kind) {
    case 1: case 2: case 6: case 9: {
        const int p = camScenePresetFacing();
        // The draw comes before the neutral test, so it is made for a neutral person too. Testing
        // him first would skip the draw and shift the ones that follow. Without a facing preset no
        // draw is made here.
        if (p >= 0 && camRandom(10) < 8 && !neutral) {
            Shot s;
            s.subject = a;
            s.preset = p;
            s.neighbours = true;
            s.smoothing = 0.6f;
            s.offset = true, s.offsetY = kOffsetNear;
            s.size = camRandom(2) == 0 ? float(800 + camRandom(800)) : float(1000 + camRandom(1600));
            // This branch starts its shot at once and goes straight to the hold. The other choices
            // just name a step, whose shot starts on the next frame.
            coreShot(s);
            g.softness = 0.6f;
            CameraStep = S14_NEIGHBOUR_HOLD;
        } else if (camRandom(10) < 6 && dist2d(a, kReferee) < kRefereeNear && !neutral) {
            CameraStep = S14_WITH_REFEREE;
        } else {
            CameraStep = S14_REFEREE_FIVE;
        }
        break;
    }
    case 3: CameraStep = camRandom(2) ? S14_REFEREE_PATH : S14_REFEREE_TEN; break;
    case 4: CameraStep = camRandom(2) ? S14_KICKER_PATH : S14_PAIR; break;
    case 5:
        if (word & kKindSign) CameraStep = camRandom(2) ? S14_KICKER_PATH : S14_PAIR;
        else CameraStep = S14_KICKER_PATH;
        break;
    case 7:
        // The draw is reached only when bit 6 is clear and the scene count is 1; in the other
        // cases the step is settled without using up a random number.
        if (word & kKindBit6) CameraStep = S14_SECOND_PATH;
        else if (scnSceneCountWord() == 1 && camRandom(2) == 0) CameraStep = S14_SECOND_TEN;
        else CameraStep = S14_KICKER_TEN;
        break;
    case 8: {
        static constexpr uint8_t kSteps[3] = {S14_KICKER_WIDE, S14_SECOND_NEAR, S14_KIND8_PATH};
        CameraStep = kSteps[camRandom(3)];
        break;
    }
    // A kind without a case leaves CameraStep at S14_CHOOSE, so the choice is tried again on the
    // next frame.
    default: break;
    }
    // The holds compare this counter with an exact frame number, so it has to start from 0 for
    // each choice.
    g.frames = 0;
    mtApplySceneFog(1);
}

// The kicker's close shot most holds end on.
void kickerClose(int subject, float smoothing, float size, bool offset) {
    Shot s;
    s.subject = subject;
    // The preset follows the kicker's place and facing even when the subject is the referee.
    // Callers draw the size as an argument, so here the size is drawn before the preset, the
    // reverse of the shots that fill a Shot themselves.
    s.preset = camScenePresetForKicker();
    s.smoothing = smoothing;
    s.offset = offset, s.offsetY = kOffsetNear;
    s.size = size;
    coreShot(s);
}

// The half-chance at a hold's end frame of the kicker's close shot.
bool maybeClose(uint32_t at) {
    // True on one single frame of the hold, so there is one draw and not one per frame. The caller
    // must raise the counter by exactly one a frame, or the frame could be missed.
    if (camStoppageGlide.frames != at) return false;
    if (camRandom(10) >= 5) return false;
    CameraStep = S14_KICKER_CLOSE;
    return true;
}

// One frame of mode 14's shot and hold steps.
void stoppageShots() {
    CamStoppageGlide& g = camStoppageGlide;
    const int a = kicker(), b = second();
    const uint32_t word = scnSceneKindWord();
    const uint32_t n = T();
    const bool count1 = scnSceneCountWord() == 1;
    Shot s;
    switch (CameraStep) {
    case S14_WITH_REFEREE:
        s.subject = a, s.second = kReferee;
        s.preset = ten();
        s.smoothing = 0.6f;
        s.offset = true, s.offsetY = kOffsetNear;
        s.size = float(1000 + camRandom(1000));
        s.word200 = 4;
        coreShot(s);
        g.softness = 0.6f;
        CameraStep = S14_REFEREE_FOLLOW;
        break;
    case S14_REFEREE_FOLLOW: {
        const bool longGlide = FoulSceneState.flags & kFlagLong;
        const bool b910 = word & kKindBits910;
        // The draw is made only for a long glide with bit 9 or 10 set; 0 to 70 pass, 71 in 100.
        if (longGlide && (!b910 || camRandom(100) < 71)) {
            camSetSubject(a);
            g.softness = 0.7f;
            camSetSmoothing(0.7f);
            CameraStep = S14_KICKER_HOLD;
        } else if (longGlide && b910 && camScenePresetIsClose(presetInForce()) == 1) {
            camSetSubject(kReferee);
            camSetSmoothing(0.9f);
            CameraStep = S14_SETTLE;
        } else {
            g.timer = (scnSceneVariant() == 1 ? 1 : 2) * n;
            kickerClose(kReferee, 0.7f, float(800 + camRandom(800)), true);
            CameraStep = S14_SETTLE;
        }
        break;
    }
    case S14_KICKER_HOLD:
        g.frames++;
        if (maybeClose(2 * n)) break;
        // Reached when the half-chance failed: from that frame on the shot closes in slowly. With
        // a timing byte of 60 and a size of 1500 it starts at frame 120 and reaches 900 after 150
        // frames.
        if (g.frames >= 2 * n) shrinkStep(4.0f);
        softenStep();
        break;
    case S14_REFEREE_PATH:
        if (scnSceneCountWord() == 1 || scnSceneCountWord() == 2) pathShot(kReferee, 27 + camRandom(2));
        else pathShot(a, 25 + camRandom(2));
        CameraStep = S14_SETTLE;
        break;
    case S14_PAIR:
        s.subject = b, s.second = a;
        s.preset = ten();
        s.smoothing = 0.7f;
        s.size = camRandom(3) == 0 ? float(2300 + camRandom(1500)) : float(1500 + camRandom(1000));
        coreShot(s);
        CameraStep = S14_PAIR_HOLD;
        break;
    case S14_PAIR_HOLD:
        g.frames++;
        // Both tests look at the same frame. If the chance of a close shot fails, the camera turns
        // to the second person and stays with him.
        if (g.frames == 3 * n && !maybeClose(3 * n)) {
            camSetSubject(b);
            camSetSmoothing(0.9f);
        }
        break;
    case S14_KICKER_PATH: {
        int group;
        if (scnSceneVariant() == 4) group = 21;
        else if (word & kKindSign) group = 17;
        else group = 23;
        pathShot(a, group + camRandom(2));
        CameraStep = S14_SETTLE;
        break;
    }
    case S14_KICKER_WIDE:
    case S14_SECOND_NEAR: {
        // The two steps share one body: wide films the kicker alone at 1000 to 2499, the other
        // films the second person with his neighbours at 1000 to 1799. The preset is drawn before
        // the size in both.
        const bool wide = CameraStep == S14_KICKER_WIDE;
        s.subject = wide ? a : b;
        s.neighbours = !wide;
        s.preset = camRandom(100) < 71 ? five() : ten();
        s.smoothing = 0.7f;
        s.size = wide ? float(1000 + camRandom(1500)) : float(1000 + camRandom(800));
        coreShot(s);
        CameraStep = wide ? S14_KICKER_WIDE_HOLD : S14_SECOND_NEAR_HOLD;
        break;
    }
    case S14_KICKER_WIDE_HOLD:
    case S14_SECOND_NEAR_HOLD: {
        const bool wide = CameraStep == S14_KICKER_WIDE_HOLD;
        // At a timing byte of 60 the wide hold lasts 180 frames for a scene count of 1 and 300
        // otherwise; the near hold lasts 120.
        const uint32_t at = wide ? (count1 ? 3 : 5) * n : 2 * n;
        g.frames++;
        if (maybeClose(at)) {
            if (!count1) g.timer = g.glideLen;
            break;
        }
        if (g.frames < at) break;
        if (wide) {
            shrinkStep(4.0f);
        } else {
            // The near shot widens by 5 a frame and passes to the kicker once it is at 1500.
            // Starting from 1200 that takes 60 frames; the widening then goes on to 2300.
            if (camGetShotSizeSetting() >= 1500.0f) {
                camSetSubject(a);
                camSetSmoothing(0.7f);
            }
            growStep(5.0f, 2300.0f);
        }
        break;
    }
    case S14_KIND8_PATH: {
        int group;
        if (count1) group = 31;
        else if (word & kKindSign) group = 1;
        else group = 3;
        pathShot(a, group + camRandom(2));
        CameraStep = S14_SETTLE;
        break;
    }
    case S14_NEIGHBOUR_HOLD:
        if ((FoulSceneState.flags & kFlagLong) && (word & kKindBits910)) {
            camSetSubject(kReferee);
            camSetShake(0.0f);
            camSetSmoothing(0.7f);
            CameraStep = S14_SETTLE;
        } else {
            softenStep();
        }
        break;
    case S14_KICKER_CLOSE:
        camSetNeighbours(0.0f, 0);
        kickerClose(a, 0.7f, float(500 + camRandom(500)), false);
        CameraStep = S14_KICKER_CLOSE_HOLD;
        break;
    case S14_KICKER_CLOSE_HOLD:
    case S14_SECOND_SOFT_HOLD:
        break;
    case S14_KICKER_TEN:
        s.subject = a;
        s.preset = ten();
        s.smoothing = 0.7f;
        s.size = count1 ? float(1500 + camRandom(1000)) : float(2000 + camRandom(1500));
        coreShot(s);
        CameraStep = S14_KICKER_TEN_HOLD;
        break;
    case S14_KICKER_TEN_HOLD:
        g.frames++;
        maybeClose(3 * n);
        break;
    case S14_SECOND_TEN:
    case S14_SECOND_SOFT: {
        const bool soft = CameraStep == S14_SECOND_SOFT;
        s.subject = b;
        s.preset = ten();
        s.smoothing = soft ? 0.2f : 0.7f;
        s.size = float(1000 + camRandom(800));
        coreShot(s);
        CameraStep = soft ? S14_SECOND_SOFT_HOLD : S14_SECOND_TEN_HOLD;
        break;
    }
    case S14_SECOND_TEN_HOLD:
        // Checked every frame. Once the two have come within 256 both are framed, and they stay
        // framed if they part again; just the widening stops.
        if (dist2d(a, b) < kPairClose) {
            frameTwo(a, b);
            camSetSmoothing(0.7f);
            growStep(5.0f, 2000.0f);
        }
        break;
    case S14_SECOND_PATH:
        pathShot(b, 29 + camRandom(2));
        CameraStep = S14_SETTLE;
        break;
    case S14_REFEREE_FIVE:
        s.subject = kReferee;
        s.preset = five();
        s.smoothing = 0.8f;
        s.size = float(1000 + camRandom(1000));
        coreShot(s);
        g.frames = 0;
        CameraStep = S14_REFEREE_FIVE_HOLD;
        break;
    case S14_REFEREE_FIVE_HOLD: {
        g.frames++;
        const bool bit2 = word & kKindBit2;
        // The subject test makes this a single switch: after it the kicker is the subject and his
        // smoothing is not set again.
        if (dist2d(a, kReferee) < kRefereeClose && camGetSubject() != a && !bit2) {
            camSetSubject(a);
            camSetSmoothing(1.0f);
        }
        // Multiplied before halving, so an odd timing byte loses at most half a frame: 25 gives
        // 62. With 60 the two lengths are 240 and 150.
        const uint32_t at = bit2 ? 4 * n : (5 * n) / 2;
        if (g.frames != at) break;
        // With bit 9 or 10 set, 31 in 100 stay in this step. The exact frame has then passed, so
        // the cut to the kicker is not tried again on the following frames.
        if ((word & kKindBits910) && camRandom(100) <= 30) break;
        if (camGetSubject() == a) {
            // Matches the smoothing of 1.0 set when the camera switched to the kicker, so
            // S14_SETTLE eases on from there without a jump.
            g.softness = 1.0f;
        } else {
            kickerClose(a, 0.3f, float(700 + camRandom(600)), false);
            g.softness = 0.3f;
            g.timer = g.glideLen;
        }
        CameraStep = S14_SETTLE;
        break;
    }
    case S14_REFEREE_TEN:
        s.subject = kReferee;
        s.preset = ten();
        s.smoothing = 0.8f;
        s.size = camRandom(2) == 0 ? float(1800 + camRandom(800)) : float(3500 + camRandom(1500));
        s.word200 = 4;
        coreShot(s);
        CameraStep = S14_REFEREE_TEN_HOLD;
        break;
    case S14_REFEREE_TEN_HOLD:
        g.frames++;
        // One draw at the end of the second timing byte. If it fails, the shot shrinks by 8 a
        // frame from this frame on; a size of 4100 needs 400 frames to reach 900.
        if (g.frames == 2 * n && camRandom(10) < 5) {
            kickerClose(kReferee, 0.8f, float(800 + camRandom(800)), false);
            CameraStep = S14_SETTLE;
            break;
        }
        if (g.frames >= 2 * n) shrinkStep(8.0f);
        break;
    case S14_SETTLE:
        softenStep();
        break;
    default:
        break;
    }
}
}  // namespace

float camTouchlineDepth(uint8_t type) { return type < 9 ? kTouchlineDepth[type] : 16384.0f; }

int camScenePresetForKicker() {
    const PersonRecord& k = person(kicker());
    // Widened to 32 bits so that it can be compared with an exclusive end of 0x10000, which a
    // 16-bit value could not hold.
    const uint32_t f = k.facing;
    for (const KickerRule& r : kKickerRules) {
        const bool xs = r.xSign > 0 ? k.pos[0] >= 0.0f : k.pos[0] < 0.0f;
        const bool zs = r.zSign > 0 ? k.pos[2] >= 0.0f : k.pos[2] < 0.0f;
        if (!xs || !zs || f < r.from || f >= r.to) continue;
        const int p = r.presets[camRandom(3)];
        const int now = presetInForce();
        // Avoids starting the same preset twice in a row. If 17 is drawn while 17 is in force, the
        // answer is 0.
        if (p == now) return now == 0 ? 2 : 0;
        return p;
    }
    return kNoKickerRule;
}

int camScenePresetFacing() {
    const PersonRecord& k = person(kicker());
    int best = -1;
    uint16_t bestGap = 0;
    for (int n = 0; n < CAM_PRESETS; n++) {
        if (std::find(std::begin(kNotFacing), std::end(kNotFacing), n) != std::end(kNotFacing)) continue;
        const CamPresetPos* e = camGetPresetPos(n);
        if (!e) continue;
        // The gap between the direction to the preset's eye and the kicker's facing. A direction
        // of 0x0200 and a facing of 0xFA00 are 0x0800 apart, which is within the limit; a gap of
        // exactly 0x1000 is not.
        const uint16_t gap = angleDiff(mtAngleTo(k.pos[0], k.pos[2], e->x, e->z), k.facing);
        if (float(gap) >= kFacingWithin) continue;
        // The smallest gap wins, and the lower number on a tie. No random number is used, so
        // callers can ask without shifting the draws.
        if (best < 0 || gap < bestGap) best = n, bestGap = gap;
    }
    return best;
}

void camTouchlineCamera() {
    CamStoppageGlide& g = camStoppageGlide;
    const int p = camPersonSubject(StoppagePerson);
    const float zt = camTouchlineDepth(cameraType());
    const uint32_t n = T();
    const uint8_t step = mtGetSeqState(SEQ_2_STEP);
    // Raised before the step runs, so the first glide frame sees 1. It is not restarted between
    // steps: with a timing byte of 60 the glide ends at 30, the travel step at 90, and the look-at
    // point may go on moving until 150.
    g.timer++;
    switch (CameraStep) {
    case 0:
        if (controlledOut()) {
            CameraStep = 4;
        } else if (standCutAway()) {
            // The view is left alone and the step stays 0, so the test is made again on the next
            // frame.
            return;
        } else if (step == kStepPrepare) {
            glidePrepare(n / 2);
            CameraStep = 1;
        } else {
            playOnCopy();
        }
        return;
    case 1:
        glideStep(zt);
        if (g.timer >= n / 2) CameraStep = 2;
        return;
    case 2:
        travelPrepare(p, zt);
        CameraStep = 3;
        return;
    case 3:
        if (g.timer < 3 * n / 2) {
            travelStep(p, zt);
            return;
        }
        CameraStep = 4;
        return;
    case 4:
        if (g.timer < 5 * n / 2) travelStep(p, zt);
        // The travel is over or still running, but the shot waits for the match to reach its shot
        // step, however long that takes.
        if (step != kStepShots) return;
        camReseedOnline();
        if (camRandom(2) == 0) {
            pathShot(kicker(), 19 + camRandom(2));
        } else {
            Shot s;
            s.subject = p;
            s.preset = tenFirstNine();
            s.shake = 1.0f;
            s.smoothing = 0.1f;
            s.offset = true, s.offsetY = kOffsetFar;
            s.size = float(1500 + camRandom(1000));
            s.word200 = 8;
            coreShot(s);
        }
        CameraStep = 5;
        return;
    default:
        camUpdate();
        return;
    }
}

void camStoppageSceneCamera() {
    CamStoppageGlide& g = camStoppageGlide;
    // Outside a foul nothing moves and the timer stands still.
    if (mtGetSeqState(SEQ_1_SITUATION) != kSituationFoul) return;
    const int a = kicker();
    const float zt = camTouchlineDepth(cameraType());
    const uint32_t n = T();
    const uint8_t step = mtGetSeqState(SEQ_2_STEP);
    g.timer++;
    // A case that breaks goes on to camUpdate at the end; one that returns keeps the view that the
    // glide, the travel or the play camera has just written, or leaves it untouched.
    switch (CameraStep) {
    case S14_PREPARE:
        g.softness = 0.0f;
        if (taiHasHeldRestart()) {
            playOnCopy();
            CameraStep = S14_CHOOSE;
        } else if (controlledOut()) {
            CameraStep = S14_CHOOSE;
        } else if (standCutAway()) {
            return;
        } else if (step != kStepPrepare) {
            playOnCopy();
            return;
        } else {
            camReseedOnline();
            stoppagePrepare();
            return;
        }
        break;
    case S14_GLIDE_HALF:
        glideStep(zt);
        if (g.timer >= n / 2) {
            // The travel is timed from its own start: S14_TRAVEL_ON compares the timer with a full
            // timing byte.
            g.timer = 0;
            CameraStep = S14_TRAVEL;
        }
        return;
    case S14_GLIDE_LONG: {
        glideStep(zt);
        if (g.timer < n) return;
        g.timer = 0;
        camReseedOnline();
        Shot s;
        // The long glide cuts straight to a shot, with neither travel nor a choice by kind. The
        // preset is drawn first, then the subject, then the size, and that order has to stay.
        s.preset = camScenePresetForKicker();
        const PersonRecord& b = person(second());
        const bool bMoves = std::find(std::begin(kSecondMotions), std::end(kSecondMotions), mtMotionIdOf(&b)) !=
                            std::end(kSecondMotions);
        // The draw is made only when the second person plays one of the listed motions; 71 in 100
        // then go to him, and otherwise the kicker is filmed.
        s.subject = bMoves && camRandom(100) <= 70 ? second() : a;
        s.smoothing = 0.1f;
        switch (camRandom(3)) {
        case 0: s.size = float(800 + camRandom(1000)), s.word200 = 4; break;
        case 1: s.size = float(2000 + camRandom(1000)), s.word200 = 8; break;
        default: s.size = float(700 + camRandom(500)), s.word200 = 4; break;
        }
        coreShot(s);
        mtHudRequest00Set(0);
        CameraStep = S14_SETTLE;
        break;
    }
    case S14_TRAVEL:
        travelPrepare(a, zt);
        CameraStep = S14_TRAVEL_ON;
        return;
    case S14_TRAVEL_ON:
        if (g.timer < n) {
            travelStep(a, zt);
            return;
        }
        CameraStep = S14_CHOOSE;
        return;
    case S14_CHOOSE:
        if (taiHasHeldRestart()) {
            playOnCopy();
        } else {
            if (g.timer < n && !controlledOut() && !standCutAway()) travelStep(a, zt);
            if (mtCamReads.lateStoppage) return;
        }
        // Until the match reaches its shot step the camera stays here, and neither the reseed nor
        // the choice has taken place yet.
        if (step != kStepShots) return;
        camReseedOnline();
        stoppageChoose();
        break;
    default:
        stoppageShots();
        break;
    }
    camUpdate();
}
