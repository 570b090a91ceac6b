// The camera's paths: key paths of one to four keys (straight for two, a
// spline for three or four), clip paths of the loaded camera-path data, the
// queue of five, the per-frame path step and the splines it uses.
#pragma once
#include <cstdint>

struct CamClipPlayer;

constexpr int CAM_QUEUE_MAX = 5;
constexpr uint8_t CAM_KIND_CLIP = 4;
constexpr uint8_t CAM_KIND_LATE = 0x40;      // a clip applied after the other steps
constexpr uint8_t CAM_KIND_PLAYER_B = 0x80;  // the second clip player, no roll from the clip
// Play flags.
enum : uint8_t { CAM_PLAY_MIRROR_Z = 0x1, CAM_PLAY_MIRROR_X = 0x2, CAM_PLAY_BACKWARDS = 0x4 };

// One key of a caller's key path, 20 bytes.
struct CamKeyRecord {
    int16_t eye[3];     ///< pitch units
    int16_t target[3];  ///< look-at point
    float shot;         ///< projection distance when positive, else the negated shot size
    float time;         ///< fraction 0..1 of the path; the last key 1.0 or more
};
static_assert(sizeof(CamKeyRecord) == 20);

void camLoadKeys(uint8_t kind, const void* data);
uint8_t camCountKeys();
float camLoadPathClip(uint8_t kind, const void* clip);  // the clip's length; 0 refused
void camQueuePath(const void* data);
uint8_t camPathStep();  // 1 in the frame in which the path reaches its end
void camEvalPath();
// The spline parameter of queue-local fraction u over the loaded keys.
float camKeyParam(float u, int n);

// Splines over n points of dims floats each (stride floats apart).
void camSplineN(const float* points, int stride, int dims, int n, float t, float* out);
void camSpline3(const float points[][4], int n, float t, float out[3]);
// Power-form coefficients of a 2D cubic Bezier: c[0..1] = c3, c[2..3] = c2,
// c[4..5] = c1, c[6..7] = c0.
void camBezier2(float c[8], const float p0[2], const float p1[2], const float p2[2], const float p3[2]);
void camCubicEval2(const float c[8], float u, float out[2]);
float camBezierLength2(const float c[8], int n);

// The clip players: path clips A and B, and the camera-animation clip.
CamClipPlayer* camClipPlayer(int which);  // 0 A, 1 B, 2 the animation clip
// Entry i of the loaded data (0 animation, 1 paths) when it holds a whole
// clip within the data; null otherwise.
const void* camTableClip(int which, uint32_t i);
// Binds a clip to a player; one that is not a clip leaves it with none.
void camClipBind(int which, const void* clip);
// Plays a bound player at time t into the view: eye and look-at point
// always; mask 1 the clip planes, 2 the projection distance. 0 when no clip.
int camClipApply(CamClipPlayer* player, float t, uint32_t mask);
float camClipLength(const void* clip);  // 0 for a clip that is not one
