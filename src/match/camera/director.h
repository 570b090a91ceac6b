// The camera director: the camera mode in force, the bytes its routines
// share, and the enter rules of each mode.
#pragma once
#include <cstdint>

// The cue block. CameraModeByte (match/core/match.h), CameraFollowState and
// KickMomentTimer (match/core/ballowner.h) belong to it as well; the match sets
// those at a kick.
extern uint8_t camDisplayFlags;     // set by the match flow; cleared on entering modes 25 and 26
extern uint16_t camPauseCounter;    // the kick-off camera's frame counter
// The kick-off zoom-out's own screen distance and the distance it ends at.
// The kick waits for the zoom's cue, so the zoom runs from these words (kept
// with the cue block) rather than from the view, which a rewind starts afresh.
extern float CameraZoomDist;
extern float CameraZoomEnd;
void camKickoffZoomReset();  // the kick-off shot's zoom back to its opening distances
extern uint8_t CameraStep;          // step of the current mode's routine
extern uint8_t CameraStep2;
extern uint8_t CameraTypeOption;    // camera type 0..12 (options byte 5)
extern uint8_t CameraZoomOption;    // zoom steps (options byte 6)
extern int16_t CameraPullBack;
extern uint16_t CameraYaw;
extern int16_t CameraLead;
extern uint8_t CameraCue;           // 0 none, 1 running, 2 finished, 3 hand over
extern uint32_t CameraLockPad;      // 8 off (options byte 7)
extern uint8_t camClipSetDone;      // 1 when mode 24's stadium clip has finished
extern uint8_t camMatchCueByte;     // the match's own cue byte, cleared with the cues

extern float CameraFollowRate;
extern uint16_t CameraZoomWord;  // written by the director each frame
extern uint8_t CameraHoldFlag;   // set by the in-match menus and mode five
extern uint32_t CameraFreeKickFrames;  // the slow zoom's frame counter of mode 9

constexpr uint32_t CAM_LOCK_OFF = 8;
constexpr uint8_t CAM_MODES = 36;
constexpr uint8_t CAM_TYPE_DEFAULT = 2;

// A camera type as saved in the options or sent by a peer; one past the
// tables (13 rows) takes the default type.
uint8_t camTypeFromOption(uint8_t saved);
// The camera bytes of the game options (type 5, zoom 6, lock-on pad 7): read
// into the cue block, and the type and the pad written back when the camera
// gives them up. Without an options record nothing is read or written.
void camLoadOptions();
void camSaveTypeOption(uint8_t type);
void camSaveLockOption(uint32_t pad);

// Routines of the modes not built in this module; null films nothing.
using CamModeRoutine = void (*)();
extern CamModeRoutine camModeRoutines[CAM_MODES];

void camSceneModeStep();   // once per shown frame
void camRefreshNow();      // a frame's director outside the frame, after an option changed
void camEnterMode(uint8_t mode);
void camModeHandler(int mode);
void camClearCues();
void camClearCueByte();
void camDirectorReset();
float camSavedScreenDist();  // saved by the entry of modes 19 to 21
