// The highlight camera: for each showing of a highlight scene a shot chosen
// by the scene's kind, the showing and a rotating variant, then each played
// frame the eye, the look-at point and the zoom, its timed cuts and speed
// changes, and the playback speed handed back to the show. Shots are fixed
// presets, camera clips from the camera data file, or dollies.
#pragma once
#include <cstdint>

#include "runtime/file.h"

struct HighlightMarks;

enum : uint8_t {
    HLCAM_PHASE_0_CHOSEN = 0,   ///< the next step snaps everything
    HLCAM_PHASE_1_RUNNING = 1,  ///< smoothed
    HLCAM_PHASE_2_REBLEND = 2,  ///< a soft switch restarts the blends
    HLCAM_PHASE_3_FROZEN = 3,   ///< the look-at point no longer moves
};
enum : uint8_t { HLCAM_SWITCH_0_CUT = 0, HLCAM_SWITCH_1_SOFT = 1, HLCAM_SWITCH_2_SPEED = 2 };
constexpr uint8_t HLCAM_FIRST_CLIP = 17, HLCAM_FIRST_DOLLY = 20, HLCAM_KINDS = 27;
constexpr FileId HLCAM_FILE = (1u << 16) | 518u;  // volume 1, file 518: the show's camera clips
constexpr int HLCAM_COUNTERS = 9, HLCAM_SWITCHES = 2, HLCAM_CLIPS = 3;

// A timed change, fired once the replay's read frame reaches `frame`.
struct HlCamSwitch {
    uint8_t nextKind, speedCode, mode, targetMode, targetPerson, aimMode;
    uint16_t frame;
    float zoom, blend;
};

struct HighlightCamera {
    uint8_t kind;          ///< 0..16 preset, 17..19 clip, 20..26 dolly
    uint8_t phase;         ///< HLCAM_PHASE_
    uint8_t speedCode;     ///< handed to the show every frame
    uint8_t targetMode;    ///< 0 aim point, 1 ball, 2 person, 3 both mixed, 4/5 ball held high
    uint8_t targetPerson;  ///< 255 none
    uint8_t aimMode;       ///< mode 0's source: 0 ball, 1 person, 2 between
    uint8_t pullToGoal;
    uint8_t zoomMode;      ///< 0 eased over 240, 1 linear, other values jump
    uint32_t zoomCount;
    float zoomFactor;
    float eye[4], aimDesired[4], aimCurrent[4];
    float zoomDesired, zoomCurrent, zoomApplied, blend;
    uint32_t attackEnd;  ///< 1: the scene's ball ends in the +x half
    HlCamSwitch switches[HLCAM_SWITCHES];
    uint8_t switchIndex, switchCount;
    FileId fileId;
    void* file;  ///< the loaded camera data block, null none
    uint32_t fileSize;
    const void* clips[HLCAM_CLIPS];  ///< kinds 17, 18, 19
    uint8_t clipPull;
    uint16_t clipStart;
    uint32_t clipDuration, clipCount;
    float pullPoint[4], pullRadius;
    uint32_t dollyDuration, dollyCount;  ///< in eighths of a frame
    uint32_t mirror;
    uint16_t markFrame;
    uint32_t slowPending;
    uint32_t seed;
    uint8_t counter[HLCAM_COUNTERS];
    float aimPoint[3];  ///< the aim point's source, remembered for the zoom
    uint8_t fileRequested;
};
extern HighlightCamera hlCam;
extern uint32_t hlCamShowCounter;  ///< the seed of the next show, kept across matches
extern uint8_t hlCamSeeded;        ///< 0 until the first show after boot

void hlCamSetFileId(FileId id);
void hlCamRequestFile();
void hlCamFileLoaded(FileDone* done);
void hlCamFreeFile();
// A fresh boot made the memory block anew: the file it held went with the
// old one and is dropped, not freed; no request is outstanding.
void hlCamForgetFile();
void hlCamReset();
void hlCamNextSeed();
void hlCamSeedCounters();
uint8_t hlCamNextVariant(int i);
void hlCamChoose(const HighlightMarks& marks);
void hlCamStep();
void hlCamSnapAim();
float hlCamClipTime();  // the clip shot's time 0..1 this frame (a timed clip counts on)

// Aiming helpers, shared with the 2D layer's replay camera.
int rpCamBallOutside();
void rpCamClampPoint(float p[3]);
void rpCamAimPoint(float out[3], int aimMode, int person, float blend);
float rpCamZoomForAim(float f);
void rpCamBallLook(float out[3], float eyeY);
void rpCamPersonLook(float out[3], int person, float eyeY);
void rpCamApplyZoom(float zoom);

void hlCamTestReset();  // tests: a fresh camera and a fresh boot
