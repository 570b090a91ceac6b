// The player camera (type 12): it sits behind the one person a single pad
// controls and turns with him; with more than one pad it gives way to type 2.
#include "match/camera/playercam.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "match/camera/director.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "runtime/motion.h"
#include "runtime/view.h"

// Films one person from behind, or the ball during a replay that asks for it. Each call of
// camPlayerCamera first lets the check hand over to another camera type, then picks the subject
// and its heading, moves gYaw toward that heading through camAngleApproach, and lays eye and
// look-at on one line through the subject. gYaw, gLastPerson and the last ball point carry over
// between calls, and camPlayerReset clears them so that the next picture does not turn in from an
// old one.
uint8_t camReplaySubject;

namespace {
constexpr uint8_t kNoPerson = 255;
constexpr uint8_t kSituationReplay = 11;
constexpr uint16_t kMotionKick = 89;   // the kick motion: the camera turns to the kick at once
constexpr float kYawRate = 25.0f;
constexpr float kPitchX = 13465.0f, kPitchZ = 8729.0f;
constexpr float kEyeBack = 2384.0f, kEyeHeight = -900.0f;
constexpr float kLookAhead = 2304.0f, kLookHeight = -5.0f;
constexpr float kRadiansPerUnit = 9.58738e-05f;
constexpr float kScreenDist = 600.0f;

// Angles run 65536 to a full turn; between calls the yaw stays within 0 to 65536.
int32_t gYaw;
uint8_t gLastPerson = kNoPerson;
int16_t gLastBall[2];
uint16_t gBallHeading;

// The first record a pad drives a person through; null when none does.
const PadControlRecord* controllingRecord() {
    for (const PadControlRecord& r : PadControlRecords)
        if (r.person != kNoPerson && r.padSlot < PAD_INPUT_SLOTS) return &r;
    return nullptr;
}

float clampf(float v, float lim) { return v > lim ? lim : (v < -lim ? -lim : v); }
}  // namespace

int32_t camAngleApproach(int32_t yaw, uint32_t target, float rate, int smooth) {
    if (!smooth) return int32_t(target);
    const int32_t d = yaw - int32_t(target);
    int32_t best = d;
    // Of the three equivalent differences the smallest gives the shorter way round: from 65500 to
    // 1000 the plain difference is 64500, but -1036 wins and the yaw moves up.
    for (int32_t c : {d - 65536, d + 65536})
        if (std::abs(c) < std::abs(best)) best = c;
    // The result can leave the 0 to 65536 range, so the caller wraps it: 65500 + 1036 / 25 gives
    // 65541, which becomes 5. The cast drops the fraction, so at rate 25 a yaw less than 25 units
    // below its target stays where it is.
    return int32_t(float(yaw) - float(best) / rate);
}

int camPlayerCameraCheck(CameraPair& pair) {
    int active = 0;
    // A pad slot in range counts even when its record drives nobody, so a second idle pad is
    // enough to end this view.
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot < PAD_INPUT_SLOTS) ++active;
    if (active == 1 && controllingRecord()) return 1;
    CameraTypeOption = CAM_TYPE_DEFAULT;
    camSceneModeStep();
    // Outside mode 1 the pair keeps what the caller passed in, because camPlayerCamera returns
    // without writing it.
    if (CameraModeByte == 1) {
        for (int i = 0; i < 3; ++i) {
            pair.eye[i] = CameraSavedEye[i];
            pair.target[i] = CameraSavedTarget[i];
        }
    }
    return 0;
}

void camPlayerSideView(int person, CameraPair& pair) {
    const PersonRecord& p = *mtPerson(uint32_t(person));
    const float x = p.pos[0], z = p.pos[2];
    const uint32_t a = z <= kPitchZ ? 0xC000u : 0x4000u;
    // Eye and look-at use the same angle with opposite signs, so he stands on the line between
    // them, 1104 from the eye and 2048 from the look-at point.
    pair.target[0] = x + float(mtCosMul(a, 2048));
    pair.target[1] = -61.57f;
    pair.target[2] = z + float(mtNegSinMul(a, 2048));
    pair.eye[0] = x - float(mtCosMul(a, 1104));
    pair.eye[1] = -806.57f;
    pair.eye[2] = z - float(mtNegSinMul(a, 1104));
}

void camPlayerCamera(CameraPair& pair) {
    sysViewSetScreenDist(kScreenDist);
    CameraYaw = 0x4000;
    // The one-player check comes before any person is read: with no pad
    // driving anybody there is no person to index.
    if (!camPlayerCameraCheck(pair)) return;
    // The check returns 1 only after finding such a record, so the pointer is not null here.
    const PadControlRecord& rec = *controllingRecord();
    uint8_t person = rec.person;
    const bool replay = mtGetSeqState(SEQ_1_SITUATION) == kSituationReplay;
    if (replay) person = camReplaySubject;
    float x, z;
    uint16_t heading;
    if (replay && person == 0) {
        const float* b = mtBall->pos;
        const int16_t bx = int16_t(b[0]), bz = int16_t(b[2]);
        // Positions are compared in whole units; a ball that has not moved gives no direction, so
        // the last heading is kept.
        if (bx != gLastBall[0] || bz != gLastBall[1])
            gBallHeading = uint16_t(mtAngleTo(gLastBall[0], gLastBall[1], b[0], b[2]));
        gLastBall[0] = bx;
        gLastBall[1] = bz;
        x = b[0];
        z = b[2];
        heading = gBallHeading;
    } else {
        const PersonRecord& p = *mtPerson(person);
        x = p.pos[0];
        z = p.pos[2];
        heading = p.facing;
    }
    const PersonRecord& p = *mtPerson(person);
    if (!(replay && person == 0)) {
        const SquadParamRecord* sq = mtPersonSquad(&p);
        // This path returns before gYaw and gLastPerson are written, so when the same person is
        // filmed from behind again the turn goes on from the old yaw.
        if (sq && sq->unavailable) {
            camPlayerSideView(person, pair);
            return;
        }
    }
    // A new subject, or the first one after a reset, gets no smoothing: the yaw jumps to its
    // target instead of sweeping round from the previous person.
    const int smooth = person == gLastPerson ? camPlayShouldSmooth() : 0;
    const bool ballSubject = replay && person == 0;
    if (ballSubject) {
        // The ball has no facing of its own and no line to itself: it is
        // filmed along its travel.
        gYaw = camAngleApproach(gYaw, heading, kYawRate, smooth);
    } else if (person != 0 && BallOwner == person) {
        if (p.motion && p.motion->motionId == kMotionKick)
            gYaw = int32_t(p.kickDirWord & 0xffffu);
        else
            gYaw = camAngleApproach(gYaw, heading, kYawRate, smooth);
    } else {
        // The camera follows his facing only while the switch button is held and neither hold
        // applies; otherwise it looks from him toward the ball.
        const bool turnWithHim = (MatchInputBlock[rec.padSlot].held & PAD_SWITCH) && !CameraHoldFlag && rec.holdCount == 0;
        const uint32_t target = turnWithHim ? heading : (mtAngleTo(x, z, mtBall->pos[0], mtBall->pos[2]) & 0xffffu);
        gYaw = camAngleApproach(gYaw, target, kYawRate, smooth);
    }
    // One correction is enough, since a smoothed step covers at most half a turn divided by 25,
    // about 1311 units.
    if (gYaw > 65536) gYaw -= 65536;
    if (gYaw < 0) gYaw += 65536;
    // Clamping comes after the yaw step because the line to the ball is measured from the true
    // position.
    x = clampf(x, kPitchX);
    z = clampf(z, kPitchZ);
    // Subtracting from 65535 reverses the sense of the angle: yaw 16384 gives about 4.712 radians,
    // cosine near 0 and sine near -1, so the eye sits at z + 2384 and looks toward z - 2304.
    const float b = float(65535 - gYaw) * kRadiansPerUnit;
    pair.eye[0] = x - kEyeBack * std::cos(b);
    pair.eye[1] = kEyeHeight;
    pair.eye[2] = z - kEyeBack * std::sin(b);
    pair.target[0] = x + kLookAhead * std::cos(b);
    pair.target[1] = kLookHeight;
    pair.target[2] = z + kLookAhead * std::sin(b);
    gLastPerson = person;
}

void camPlayerReset() {
    gYaw = 0;
    gLastPerson = kNoPerson;
    gLastBall[0] = gLastBall[1] = 0;
    gBallHeading = 0;
    camReplaySubject = 0;
}
