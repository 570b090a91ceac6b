// The camera's frame (forward, right and up vectors, eye, eye-to-target
// distance), the moves between world and camera space, and the per-frame
// steps of the update that use it: placement and framing, shake, shot.
#pragma once
#include <cstdint>

struct CamFrame {
    float forward[4], right[4], up[4], eye[4];
    float dist;
};

// Half-width, half-height and inner half-height of the picture at the
// subject per unit of shot size (256, 192 and 144 over the reference 1375).
constexpr float CAM_HALF_W = 0.18618181f, CAM_HALF_H = 0.13963637f, CAM_INNER_H = 0.104727276f;
constexpr float CAM_REF_DIST = 1375.0f;

void camBuildFrame(CamFrame* f, const float target[3], const float eye[3]);
// World point p into camera space: x right, y down the picture, z depth.
void camWorldToFrame(const CamFrame* f, float out[3], const float p[3]);
// Camera-space (x, y, z, w) into the world: w 1 a point, w 0 a direction.
void camFrameToWorld(const CamFrame* f, float out[3], const float v[4]);
const CamFrame* camCurrentFrame();

void camUpdateShotFromDistance(float d);
void camUpdateShotFromEye();
float camGroundDistance();
void camShotStep();
void camPlaceStep();
void camShakeStep();

// The follow filter's windowed average and its adaptive tracker of one value.
struct CamAverageFilter {
    int32_t count, prevCount;
    float low, high, sum, prevLow, prevHigh, prevSum, out;
    uint8_t full;  // the first window is complete
};
struct CamAdaptiveFilter {
    float frames, mean, out, low, high;
    int8_t dir;
    uint8_t extremes;  // turning points seen, up to 2
};
// The follow filter's state: per channel (across, up, depth) the measured
// error, its change, the filtered velocity and position (this frame's move
// from the previous frame's line of sight, in picture units across and up,
// in distance for depth); the previous look-at point, the aim point, the
// previous eye and frame; the four averages (across and up change, across
// and up velocity) and the look-at height's tracker.
struct CameraFollowRecord {
    float error[4], change[4], vel[4], pos[4], avgVel[4];
    float prevTarget[4], aim[4], prevEye[4];
    float depth;  // the look-at point's depth in the previous frame
    CamFrame prevFrame;
    CamAverageFilter average[4];
    CamAdaptiveFilter height;
};
extern CameraFollowRecord CameraFollow;

void camFollowStep();
void camFollowError(float out[4], const float frames[2]);
void camApplyFollow(const float frames[2]);
void camClearFollow();  // the follow vectors and filters; the previous frame stays
// How far out a channel's error e lies: below 1 within the margin on its
// side (the slack there less what the weight gives up, at least 0.2), beyond
// it 1 plus the overshoot.
float camFollowReach(float e, float lowSlack, float highSlack, float weight);
// The smoothing in force of the across (0) or up (1) channel from its frames
// f and outer frames o, how far out its error e lies (x) and whether the
// framed set changed this frame; latches the fast mode.
void camFollowSmoothing(int ch, float f, float o, float x, float e, bool changed);
// Moves a channel from start toward distance so that it arrives in *frames
// (seconds, dt off each call): this step's position and velocity.
void camSpringStep(float* outPos, float* outVel, float vel, float start, float distance, float dt, float* frames);
// The time the velocity ramp from v lasts on the way to d within T.
float camSpringSolve(float v, float d, float T);
float camFilterAverage(CamAverageFilter* a, float value, float frames);
float camFilterAdaptive(CamAdaptiveFilter* a, float value, float seconds, float threshold);
void camLateClipStep();
// The look-at point that frames the subjects, and the slack left on each
// side (left, top, right, bottom) as fractions of the inner frame.
void camSolveFraming(float target[4], float slack[4]);
// The close-shot flag from this frame's closeness c (shot size plus
// 1375 x 1024 / projection distance): set below 4000, cleared above 5000.
void camCloseShotStep(float c);
// The shake's current target offset across and up, in camera space.
void camShakeTarget(float out[2]);
// The lift of an anchored path for a framed person of this height byte
// (centimetres): positive upwards in pitch units.
float camAnchorLift(uint8_t heightByte);
