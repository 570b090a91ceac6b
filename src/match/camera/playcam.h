// The play camera: a television camera of the chosen type whose look-at
// point follows the ball, its holder or the restart spot with a lead toward
// the attacked goal.
#pragma once
#include <cstdint>

// One camera type's geometry (pitch units; y negative upward).
struct CameraTypeRecord {
    int16_t lead;
    int16_t targetHeight;
    int16_t eyeXOffset;   // end cameras: eye x = focus x + this
    int16_t eyeHeight;
    int16_t eyeDepthOffset;  // side cameras: eye z = focus z + this
    int16_t depthMin, depthMax;
    int16_t xLimit;
    uint16_t divisor;     // side cameras: eye x = focus x * 128 / (divisor + zoom)
};
static_assert(sizeof(CameraTypeRecord) == 18);
constexpr int CAM_TYPES = 13;
extern const CameraTypeRecord CameraTypeTable[CAM_TYPES];

// A camera pair: eye x, y, z, then look-at x, y, z.
struct CameraPair {
    float eye[3];
    float target[3];
};

extern uint32_t CameraSnapOnce;  // the next step jumps to its picture

const CameraTypeRecord& camTypeRecord();  // the record of CameraTypeOption
void camPlayCamera(CameraPair& pair);
void camPlayCameraView();
void camPlayCameraSnap();
void camPlayCameraSaved();
int camPlayShouldSmooth();
int camIsFollowing();
void camLockOnStep(CameraPair& pair);
void camLockOnFrame(int person, CameraPair& pair);
// The stadium's limits for the eye of other camera routines.
void camStadiumClampSoft(int flag);
void camStadiumClampRay(int flag);

// What the play, stand and restart cameras share: a person byte as an index
// (255 is person 1), the holder the camera films (0 none, or one it stopped
// looking at), the kicker's restart spot, and the lead.
int camPersonIndex(uint8_t p);
uint8_t camHolder();
void camIgnoreHolder(uint8_t holder);  // until the ball has another holder
void camRestartSpot(float& x, float& z);
void camLeadToward(const CameraTypeRecord& r, uint8_t side, float s);  // 24 x s a frame toward the side's full lead
int16_t camFullLead(const CameraTypeRecord& r, uint8_t person);

// The stand cameras (types 6 and 7) and the player camera (type 12).
uint8_t camStandSubState();  // 0 main stand, 1 corner, 2 halfway, 3 long lens
uint8_t camStandPreset();    // the stand preset the eye sits on
void camStandReset(uint8_t preset = 0);
void camStandCamera(CameraPair& pair, int smooth);
void camPlayerCamera(CameraPair& pair);
