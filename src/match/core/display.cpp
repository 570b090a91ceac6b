// The match's draw-list hooks: the ball and person models, their pose from
// the motion controllers (live or replayed), the upper-body layer, the foot
// plant, the body sway, the replay clock and the replay display word.
#include "match/core/display.h"

#include <cmath>
#include <cstring>

#include "match/camera/replay/replay.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "render/scenelight.h"
#include "render/stadiumbounds.h"
#include "render/track.h"
#include "runtime/fade.h"
#include "runtime/motionclip.h"
#include "runtime/object.h"

ObjModel* mtGroundMarker;
const float mtBallLightRamp[3] = {1.6f, 2.4f, 4.0f};
const float mtBallLightRampReplay[3] = {2.0f, 3.0f, 10.0f};

namespace {

uint32_t gReplayDisplayWord;
float gDisplayCounter;  // the replay clock outside playback: one per call
struct UpperLayers {
    MtUpperLayer at[MT_PERSONS];
};
constexpr UpperLayers noUpperLayers() {
    UpperLayers u{};
    for (MtUpperLayer& l : u.at) l = MtUpperLayer{MOTION_NONE, 0.0f};
    return u;
}
UpperLayers gUpperLayers = noUpperLayers();
MtUpperLayer* const gUpper = gUpperLayers.at;

constexpr float kPitchToModel = 0.2f;     // pitch units to model units
constexpr float kSwayScale = -0.03125f;   // -1/32 of the look pass's turn
constexpr float kReplayClockRate = 3.0f;  // clock units per replayed frame
constexpr int kClassAlwaysSpecial = 23;   // scene motions
constexpr int kClassCloseUp = 21;         // close-up motions, special in camera sub-modes 3 and 11
constexpr int kFootPlantMinNodes = 13;    // models with more than 12 bones
// Hip, knee and foot nodes of the left and the right leg.
constexpr uint32_t kLegNodes[2][3] = {{0, 2, 4}, {1, 3, 5}};

const void* trackOfHeader(const MotionHeader* h) {
    return h ? reinterpret_cast<const uint8_t*>(h) + h->trackOffset : nullptr;
}

// The first skeleton of an object's model, with nodes; null without.
ObjSkeletonPair* firstSkeleton(EngineObject* obj) {
    if (!obj || !obj->model || obj->model->skeletonCount == 0 || !obj->model->skeletons) return nullptr;
    ObjSkeletonPair* pair = obj->model->curSkeleton[0];
    const AnimTrack* t = objSkeletonTrack(pair);
    return t && t->first ? pair : nullptr;
}

// Once the controller has posed the nodes the skeleton's own track must not
// pose them again when the model lists update: the track is rewound and
// left without a clip, so the update keeps the pose as it is.
void holdPose(AnimTrack* t) {
    t->clip = nullptr;
    t->time = 0.0f;
    t->started = 0;
}

bool inCloseUpSubMode() {
    const uint8_t s = mtGetCameraSubMode();
    return s == 3 || s == 11;
}

void setSpecialDraw(EngineObject* obj, const MotionHeader* h) {
    if (!h) {
        obj->specialDraw = 0;
        return;
    }
    const int8_t classByte = int8_t(h->kindByte);
    const int motionClass = h->kindByte >> 1;
    if (motionClass == kClassAlwaysSpecial || classByte < 0 || (motionClass == kClassCloseUp && inCloseUpSubMode()))
        obj->specialDraw = 1;
    else
        obj->specialDraw = inCloseUpSubMode() && obj->visible && mtReplayAvailable ? 1 : 0;
}

float dot3(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void sub3(float out[3], const float a[3], const float b[3]) {
    for (int i = 0; i < 3; i++) out[i] = a[i] - b[i];
}
float len3(const float a[3]) { return std::sqrt(dot3(a, a)); }

// Turns the three basis rows of a node matrix so that the bone direction
// from goes to the direction to.
void turnBasis(float* m, const float from[3], const float to[3]) {
    const float lf = len3(from), lt = len3(to);
    if (!(lf > 0.0f) || !(lt > 0.0f)) return;
    const float a[3] = {from[0] / lf, from[1] / lf, from[2] / lf};
    const float b[3] = {to[0] / lt, to[1] / lt, to[2] / lt};
    float q[4];
    quatArc(q, a, b);
    for (int row = 0; row < 3; row++) {
        float r[3];
        quatRotateVector(r, q, m + 4 * row);
        std::memcpy(m + 4 * row, r, sizeof r);
    }
}

}  // namespace

void mtSetUpperLayer(int person, MotionId id, float frame) {
    if (person < 0 || person >= MT_PERSONS) return;
    gUpper[person] = MtUpperLayer{id, frame};
}

const MtUpperLayer* mtGetUpperLayer(int person) {
    return person >= 0 && person < MT_PERSONS ? &gUpper[person] : nullptr;
}

void mtBlendUpperBody(int person) {
    if (person < 0 || person >= MT_PERSONS) return;
    MotionCtrl* c = mtMotionCtrl(person);
    EngineObject* obj = mtMotionCtrlObject(c);
    ObjSkeletonPair* lower = firstSkeleton(obj);
    if (!lower) return;
    const MtUpperLayer& layer = gUpper[person];
    const MotionHeader* upperHeader = sysMotionGetHeader(layer.motionId);
    ObjModel* m = obj->model;
    AnimTrack* upper = m->skeletonCount >= 4 ? objSkeletonTrack(&m->skeletons[1]) : nullptr;
    if (upperHeader && upper && upper->first) {
        // The upper-body track starts on the second skeleton at the layer's
        // frame, its clip built for the lower skeleton's rest pose it blends into.
        const TrackClipRest* rest = objSkeletonRest(lower);
        sysAnimTrackStart(upper, upperHeader, 0.0f, rest);
        upper->time = sysFrameTimeDiv(layer.frame);
        GrTrackMotion upperShown{};
        upperShown.clip = upper->clip;
        upperShown.time = upper->time;
        grTrackPoseClips(upper, &upperShown, rest);
        // The lower pose restarts unless it already shows the same motion at
        // the same frame; then both merge, the controller's blend weight being
        // the lower (current) motion's share as it is in the controller, and
        // mirrored as the controller shows it.
        AnimTrack* track = objSkeletonTrack(lower);
        if (c->shownId != c->motionId || c->shownFrame != c->frame) sysMotionPoseNodes(c, track, rest);
        GrTrackMotion shown{};
        shown.clip = sysMotionClip(trackOfHeader(sysMotionGetHeader(c->motionId)), rest);
        shown.time = sysFrameTimeDiv(c->frame);
        shown.from = upper->clip;
        shown.fromTime = upper->time;
        shown.weight = c->blendWeight;
        shown.blending = 1;
        shown.mirror = c->mirror;
        grTrackPoseClips(track, &shown, rest);
        holdPose(track);
        holdPose(upper);
    }
    // The upper body turns from the facing it showed towards the present one
    // while the blend runs.
    const uint16_t facing = mtPersons[person].facing;
    if (c->blendFrames && c->blendWeight < 1.0f)
        obj->yawOffset = float(int16_t(uint16_t(c->shownWord - facing))) * c->blendWeight;
    else
        obj->yawOffset = float(facing);
}

void mtPersonModelsStep() {
    for (int i = 0; i < MT_PERSONS; i++) {
        MotionCtrl* c = mtMotionCtrl(i);
        if (!mtMotionCtrlInPlay(c)) continue;
        EngineObject* obj = mtMotionCtrlObject(c);
        ObjSkeletonPair* pair = firstSkeleton(obj);
        if (!pair) continue;
        AnimTrack* skel = objSkeletonTrack(pair);
        const TrackClipRest* rest = objSkeletonRest(pair);
        if (rpShowing) {
            // The restored controller holds the recorded motion and frame;
            // the replay refines the pose between the recorded steps.
            c->blendWeight = 1.0f;
            c->blendFrames = 0;
            sysMotionPoseNodes(c, skel, rest);
            holdPose(skel);
            rpPosePerson(i);
        } else {
            sysMotionPoseNodes(c, skel, rest);
            holdPose(skel);
            if (gUpper[i].motionId != MOTION_NONE && sysMotionGetHeader(gUpper[i].motionId)) mtBlendUpperBody(i);
        }
        setSpecialDraw(obj, c->header);
        c->shownId = c->motionId;
        c->shownFrame = c->frame;
        c->shownByte = c->mirror;  // the leading foot of the shown half-cycle
        c->shownWord = mtPersons[i].facing;
    }
}

void mtDrawBallModel() {
    ObjModel* ball = mtBall->model;
    if (!objGetSceneUpdate() || !ball) return;
    const float shade = fxSceneLightByte ? fxShadeInverseAt(mtBall->pos[0], mtBall->pos[2]) : 0.0f;
    ball->lightFactor = shade;
    ball->fade = shade * recWeatherLightFactor();
    ball->pos[0] = mtBall->pos[0] * -kPitchToModel;
    ball->pos[1] = mtBall->pos[1] * kPitchToModel;
    ball->pos[2] = mtBall->pos[2] * kPitchToModel;
    if (mtGroundMarker) {
        mtGroundMarker->drawn = mtMarkerX != 32767;
        mtGroundMarker->pos[0] = float(mtMarkerX) * -kPitchToModel;
        mtGroundMarker->pos[1] = 0.0f;
        mtGroundMarker->pos[2] = float(mtMarkerZ) * kPitchToModel;
    }
}

void mtDrawPersonModels() {
    if (!objGetSceneUpdate()) return;
    mtPersonModelsStep();
    if (!mtBall->model) return;
    const float* ramp = rpShowing ? mtBallLightRampReplay : mtBallLightRamp;
    std::memcpy(mtBall->model->lightRamp, ramp, sizeof mtBall->model->lightRamp);
}

void mtDrawSceneTick() {
    if (!objGetSceneUpdate()) return;
    mtPersonLookPass();
    rpDisplayStep();
}

void mtDrawPersonSway() {
    for (int i = 0; i < MT_PERSONS; i++) {
        MotionCtrl* c = mtMotionCtrl(i);
        EngineObject* obj = mtMotionCtrlObject(c);
        if (!obj || !obj->visible || obj->levelFixed) continue;
        // The look pass keeps its smoothed head turn (yaw, pitch) at bytes 12..19 of its block.
        float turn[2];
        std::memcpy(turn, reinterpret_cast<const uint8_t*>(c->look) + 12, sizeof turn);
        obj->sway[0] = turn[0] * kSwayScale;
        obj->sway[1] = turn[1] * kSwayScale;
    }
}

void mtDrawReplayClock() {
    if (!objGetSceneUpdate()) return;
    float t;
    if (rpShowing) {
        float frames = float(rpCursor.frame) + float(rpCursor.subFrame) * 0.125f;
        // Past the ring's end the frames count on from 300.
        if (rpCursor.frame < rpCursor.oldest) frames += float(RP_RING_FRAMES);
        t = frames * kReplayClockRate;
    } else {
        t = gDisplayCounter;
        gDisplayCounter += 1.0f;
    }
    brSetClock(t);
    brUpdateAll();
    if (objGetSceneActive()) brDrawAll();
}

void mtFootPlant(ObjModel* model, int leg) {
    if (!model || leg < 0 || leg > 1 || !model->curBody[0]) return;
    MeshInstance* inst = model->curBody[0]->inst;
    if (!inst || !inst->nodeMatrices || inst->nodeCount < uint32_t(kFootPlantMinNodes)) return;
    float* hipM = inst->nodeMatrices + 16 * kLegNodes[leg][0];
    float* kneeM = inst->nodeMatrices + 16 * kLegNodes[leg][1];
    float* footM = inst->nodeMatrices + 16 * kLegNodes[leg][2];
    const float hip[3] = {hipM[12], hipM[13], hipM[14]};
    const float knee[3] = {kneeM[12], kneeM[13], kneeM[14]};
    const float foot[3] = {footM[12], footM[13], footM[14]};
    if (!(knee[1] < MT_FOOT_PLANE && foot[1] < MT_FOOT_PLANE)) return;
    // The hip must stand above the plane for the line to it to cross the plane.
    if (!(hip[1] > MT_FOOT_PLANE)) return;
    float thigh[3], shin[3], reach[3];
    sub3(thigh, knee, hip);
    sub3(shin, foot, knee);
    sub3(reach, foot, hip);
    const float a = len3(thigh), b = len3(shin);
    // The foot goes where the hip-to-foot line meets the plane.
    const float cut = (hip[1] - MT_FOOT_PLANE) / (hip[1] - foot[1]);
    float newFoot[3];
    for (int i = 0; i < 3; i++) newFoot[i] = hip[i] + reach[i] * cut;
    newFoot[1] = MT_FOOT_PLANE;
    float axis[3];
    sub3(axis, newFoot, hip);
    const float d = len3(axis);
    if (!(d > 0.0f) || !(a > 0.0f) || !(b > 0.0f)) return;
    for (float& v : axis) v /= d;
    // Law of cosines: the knee's distance along the axis, then its height off
    // the axis from what remains of the thigh's squared length.
    const float along = (a * a - b * b + d * d) / (2.0f * d);
    const float rest = a * a - along * along;
    const float off = rest > 0.0f ? std::sqrt(rest) : 0.0f;
    // The knee keeps bending to the side it bent before.
    float side[3];
    const float k = dot3(thigh, axis);
    for (int i = 0; i < 3; i++) side[i] = thigh[i] - k * axis[i];
    float sl = len3(side);
    if (!(sl > 1e-6f)) {
        side[0] = 0.0f, side[1] = 0.0f, side[2] = 1.0f;
        const float kz = dot3(side, axis);
        for (int i = 0; i < 3; i++) side[i] -= kz * axis[i];
        sl = len3(side);
        if (!(sl > 1e-6f)) return;
    }
    float newKnee[3];
    for (int i = 0; i < 3; i++) newKnee[i] = hip[i] + axis[i] * along + side[i] / sl * off;
    float newThigh[3], newShin[3];
    sub3(newThigh, newKnee, hip);
    sub3(newShin, newFoot, newKnee);
    turnBasis(hipM, thigh, newThigh);
    turnBasis(kneeM, shin, newShin);
    std::memcpy(kneeM + 12, newKnee, sizeof newKnee);
    std::memcpy(footM + 12, newFoot, sizeof newFoot);
}

uint32_t* mtReplayDisplayPtr() { return &gReplayDisplayWord; }
void mtSetReplayDisplayWord(uint32_t v) { gReplayDisplayWord = v; }

void mtMatchDisplayInit() {
    mtLookCameraSetup();
    rpDisplayInit();
    brFreeAll();  // no puffs carried over from the last match
}

int mtSideNearestActive(int side) {
    const int first = side == 0 ? 11 : 22;
    const int last = side == 0 ? 1 : 12;
    int best = 0;
    uint32_t bestDist = 0;
    for (int i = first; i >= last; i--) {
        const PersonRecord* p = &mtPersons[i];
        if (!mtPersonIsActive(p)) continue;
        // Strictly smaller: on a tie the first found (the higher index) stays.
        if (best == 0 || p->oppGoalDist2 < bestDist) {
            best = i;
            bestDist = p->oppGoalDist2;
        }
    }
    return best;
}

void mtDisplayReset() {
    gReplayDisplayWord = 0;
    gDisplayCounter = 0.0f;
    gUpperLayers = noUpperLayers();
    mtGroundMarker = nullptr;
}
