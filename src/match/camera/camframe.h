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
void camFollowStep();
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
