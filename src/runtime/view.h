// The game-side camera (view state) handed to the renderer once per drawn
// frame, the language and video-rate words, and the frame timer.
#pragma once
#include <cstdint>

struct ViewState {
    float nearClip;                  // at least 1.0
    float farClip;                   // at least near + 100
    float screenDist;                // projection distance, at least 200
    alignas(16) float projScale[4];  // the renderer divides its projection by x, y, z
    alignas(16) float eye[4];        // w = 1
    alignas(16) float target[4];     // w = 1
    float distance;                  // |target - eye|
    alignas(16) float dir[4];        // (target - eye) / distance, w = 0
    float pitch, yaw, roll;          // radians
    alignas(16) float matrix[16];    // view matrix in the renderer's model space
    uint32_t layersOn;               // depth partitions
    float layerBase;
    float layerFront, layerBack;     // offsets, never negative
    float spacingFront, spacingBack; // never negative
    uint32_t layerMode;              // 0..8: how many front and back partitions
};
static_assert(sizeof(ViewState) == 208);

// View flags: what is derived and still valid.
enum : uint32_t {
    VIEW_DIR_VALID = 1u << 0,
    VIEW_PITCH_VALID = 1u << 1,
    VIEW_YAW_VALID = 1u << 2,
    VIEW_MATRIX_SET = 1u << 3,  // set directly: not rebuilt from eye and target
};

extern ViewState sysView;
extern uint32_t sysViewFlags;

void sysViewInitCopies();
void sysViewReset();
void sysViewFrame();     // per drawn frame: finishes the view and hands it to the renderer
void sysViewDrawStep();  // draw-list entry: the renderer's depth partitions

void sysViewSetClip(float nearClip, float farClip);
void sysViewSetScreenDist(float d);
void sysViewSetEye(float x, float y, float z);
void sysViewSetEyeV(const float v[3]);
void sysViewSetTarget(float x, float y, float z);
void sysViewSetTargetV(const float v[3]);
void sysViewSetDir(const float v[3]);
void sysViewSetAngles(float pitch, float yaw);
void sysViewSetRoll(float angle);
void sysViewSetFrameHook(void (*hook)());
void sysViewSetLayersOn(uint32_t on);
void sysViewSetLayerBase(float base);
void sysViewSetLayerOffsets(float front, float back);
void sysViewSetLayerSpacing(float front, float back);
void sysViewSetWord200(uint32_t mode);
// The renderer's blur strength of a depth-of-field level (-4..2), which the
// camera sets when its depth of field changes.
void sysViewSetBlurBand(int32_t level, float strength);

float sysViewGetScreenDist();
void sysViewGetEye(float out[3]);
float sysViewGetEyeX();
float sysViewGetEyeY();
float sysViewGetEyeZ();
void sysViewGetTarget(float out[3]);
float sysViewGetTargetX();
float sysViewGetTargetY();
float sysViewGetTargetZ();
void sysViewGetDir(float out[3]);
float sysViewGetDirX();
float sysViewGetDirY();
float sysViewGetDirZ();
float sysViewGetDistance();
float sysViewGetPitch();
float sysViewGetYaw();
float sysViewGetRoll();
const float* sysViewGetMatrix();

// What was last handed to the renderer.
const float* sysViewShownMatrix();
float sysViewShownScreenDist();
void sysViewShownEye(float out[3]);
float sysViewShownEyeX();
float sysViewShownEyeY();
float sysViewShownEyeZ();
void sysViewShownDir(float out[3]);
float sysViewShownDirX();
float sysViewShownDirZ();
float sysViewShownPitch();
float sysViewGetLodScale();

// Left-handed look-at: eye and viewing direction, up vector.
void sysLookAtMatrix(float out[16], const float eye[3], const float dir[3], const float up[3]);
// The partition distances of a view, already in model-space units:
// out[2 + i] for partition i, i = -2..2.
void sysViewPartitionDistances(const ViewState* v, float out[5]);

// The renderer's camera/animation clip player, one of the view module's
// records (304 bytes on the console).
struct MdlClipPlayer {
    const void* clip;  // the bound clip, null when none
    uint32_t mode;
    float speed;       // 1.0 after a reset
    float time;
    uint8_t state[284];  // the renderer's own play state
};
// Zeroes a clip player and sets its speed to 1.0.
void mdlClipReset(MdlClipPlayer* player);

// Runtime words. The language kinds: the second (voice and commentary) setting
// and the text language, which picks the text tables' column and archives.
enum : uint32_t { SYS_LANG_VOICE = 0, SYS_LANG_TEXT = 1 };
void sysSetLanguage(uint32_t kind, uint32_t value);
uint32_t sysGetLanguage(uint32_t kind);
// The view's extra resources of a match, released at its tear-down.
void viewReleaseExtra();
uint32_t sysLangArchiveNo(uint32_t index);
void sysSetVideoMode(uint32_t rate, uint32_t scan);
uint32_t sysGetVideoRate();
uint32_t sysGetScanMode();
float sysFrameTickReciprocal();  // frames per timer tick of the video mode

void sysFrameTimerInit();
void sysFrameTimerClear();
uint32_t sysFrameTimerSample();  // frame periods the last frame took
uint32_t sysFrameTimerGet();
