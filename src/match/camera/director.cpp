// The camera director: per shown frame it runs the routine of the camera
// mode in force; a request for a new mode leaves the old one and enters the
// new one by the mode's row of the enter table.
#include "match/camera/director.h"

#include "database/database.h"
#include "match/camera/camera.h"
#include "match/camera/camrandom.h"
#include "match/camera/modefivecamera.h"
#include "match/camera/scenecams.h"
#include "match/camera/shootoutcam.h"
#include "match/camera/stoppagecams.h"
#include "match/camera/playcam.h"
#include "match/camera/replaycam.h"
#include "match/camera/restartcam.h"
#include "match/camera/scenecam.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/scenes/camera/modes.h"
#include "runtime/view.h"

uint8_t camDisplayFlags;
uint16_t camPauseCounter;
uint8_t CameraStep;
uint8_t CameraStep2;
uint8_t CameraTypeOption;  // the options set it (default 2) before a match
uint8_t CameraZoomOption;
int16_t CameraPullBack;
uint16_t CameraYaw;
int16_t CameraLead;
uint8_t CameraCue;
uint32_t CameraLockPad = CAM_LOCK_OFF;
uint8_t camClipSetDone;
uint8_t camMatchCueByte;
float CameraFollowRate;
uint16_t CameraZoomWord;
uint8_t CameraHoldFlag;
uint32_t CameraFreeKickFrames;
namespace {
// The goal scene's modes (19 the opening glide, 20 the celebration's run of
// shots, 21 the kicker then the referee) are the scene camera's own; their
// shots draw from the camera's generator, so filming them never moves play.
void camGoalSceneCamera() { scrCamModeStep(CameraModeByte); }
}  // namespace

// The routines of the modes built outside the director's own switch: the
// foul's stoppage scene (14), the restart scene (16), the shoot-out's opening
// (17) and kick camera (18), the goal scene's (19 to 21), the scene tracker
// (22), the stadium's clip sets (24), the scorer-like (29) and referee's (30)
// scenes, the touchline camera (34) and the stoppage shot (35).
CamModeRoutine camModeRoutines[CAM_MODES] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, camStoppageSceneCamera, nullptr, camRestartSceneCamera, camShootoutOpening,
    camShootoutCamera, camGoalSceneCamera, camGoalSceneCamera, camGoalSceneCamera, camTrackerCamera, nullptr, camStadiumClipCamera, nullptr, nullptr,
    nullptr, nullptr, camScorerSceneCamera, camRefereeSceneCamera, nullptr, nullptr, nullptr, camTouchlineCamera, camStoppageShotCamera,
};

namespace {
float gSavedScreenDist = 1430.0f;

// One row of the enter table.
enum : uint8_t { ENTER_CUES = 1, ENTER_CLIP = 2 };
struct EnterRule {
    uint8_t how;      // ENTER_ bits
    int8_t fogKind;   // mtApplySceneFog's kind
};
constexpr EnterRule kEnter[CAM_MODES] = {
    {0, 0},                        // 0
    {ENTER_CUES | ENTER_CLIP, 3},  // 1
    {ENTER_CUES | ENTER_CLIP, 3},  // 2
    {ENTER_CUES | ENTER_CLIP, 3},  // 3
    {0, 3},                        // 4
    {ENTER_CUES | ENTER_CLIP, 1},  // 5
    {ENTER_CUES | ENTER_CLIP, 3},  // 6
    {ENTER_CLIP, 1},               // 7
    {ENTER_CUES | ENTER_CLIP, 1},  // 8
    {ENTER_CUES | ENTER_CLIP, 1},  // 9
    {ENTER_CUES | ENTER_CLIP, 3},  // 10
    {0, 1},                        // 11
    {ENTER_CLIP, 1},               // 12
    {ENTER_CLIP, 1},               // 13
    {ENTER_CUES | ENTER_CLIP, 3},  // 14
    {ENTER_CUES | ENTER_CLIP, 1},  // 15
    {ENTER_CUES | ENTER_CLIP, 1},  // 16
    {ENTER_CUES | ENTER_CLIP, 1},  // 17
    {ENTER_CUES | ENTER_CLIP, 1},  // 18
    {ENTER_CUES | ENTER_CLIP, 3},  // 19
    {ENTER_CUES | ENTER_CLIP, 3},  // 20
    {ENTER_CUES | ENTER_CLIP, 3},  // 21
    {ENTER_CUES | ENTER_CLIP, 3},  // 22
    {ENTER_CUES | ENTER_CLIP, 3},  // 23
    {ENTER_CUES | ENTER_CLIP, 2},  // 24
    {0, 1},                        // 25
    {0, 1},                        // 26
    {ENTER_CUES | ENTER_CLIP, 3},  // 27
    {ENTER_CUES | ENTER_CLIP, 3},  // 28
    {ENTER_CUES | ENTER_CLIP, 3},  // 29
    {ENTER_CUES | ENTER_CLIP, 3},  // 30
    {0, 1},                        // 31
    {0, 1},                        // 32
    {0, 1},                        // 33
    {ENTER_CUES | ENTER_CLIP, 3},  // 34
    {ENTER_CUES | ENTER_CLIP, 3},  // 35
};

// The height fog check of the modes' rows: the kind each mode checks with
// after its routine, 0 for none.
constexpr int8_t kFogCheck[CAM_MODES] = {
    0, 3, 3, 3, 3, 1, 3, 1, 1, 1, 3, 0, 1, 1, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

void runRoutine(uint8_t mode) {
    if (camModeRoutines[mode]) camModeRoutines[mode]();
}
}  // namespace

uint8_t camTypeFromOption(uint8_t saved) { return saved > 12 ? CAM_TYPE_DEFAULT : saved; }

void camLoadOptions() {
    const uint8_t* o = dbGetGameOptions();
    if (!o) return;
    CameraTypeOption = camTypeFromOption(o[5]);
    CameraZoomOption = o[6];
    CameraLockPad = o[7] < CAM_LOCK_OFF ? o[7] : CAM_LOCK_OFF;
}
void camSaveTypeOption(uint8_t type) {
    if (uint8_t* o = dbGetGameOptions()) o[5] = type;
}
void camSaveLockOption(uint32_t pad) {
    if (uint8_t* o = dbGetGameOptions()) o[7] = uint8_t(pad);
}

void camClearCues() {
    camMatchCueByte = 0;
    CameraStep = CameraStep2 = 0;
    CameraCue = 0;
    camClipSetDone = 0;
    camPauseCounter = 0;  // the kick-off shot counts again from its first step
}
void camClearCueByte() { camMatchCueByte = 0; }
// A new match starts from a settled play camera: the last match's follow rate,
// lead, yaw and pull-back would otherwise film (and count) its first frames
// differently.
void camDirectorReset() {
    camReset();
    camSetRandomSeed(mtGetRandomSeed());  // read, not drawn: the match plays on as before
    CameraFollowRate = 0.0f;
    CameraLead = CameraPullBack = 0;
    CameraYaw = 0;
    camKickoffZoomReset();  // the last match's kick-off or stoppage zoom is not the next one's
}
float camSavedScreenDist() { return gSavedScreenDist; }

void camEnterMode(uint8_t mode) {
    if (mode >= CAM_MODES) return;
    const EnterRule& r = kEnter[mode];
    if (r.how & ENTER_CUES) mtCamClearCues();
    mtApplySceneFog(r.fogKind);
    if (r.how & ENTER_CLIP) sysViewSetClip(50.0f, 16000.0f);
    switch (mode) {
    case 6:
        CameraFollowState = 3;
        camPlayCameraView();
        break;
    case 9:
        sysViewSetScreenDist(714.97241f);
        CameraFreeKickFrames = 0;
        break;
    case 14:
        camClearFlags(0x400);
        break;
    case 19: case 20: case 21:
        gSavedScreenDist = sysViewGetScreenDist();
        break;
    case 25: case 26:
        camDisplayFlags = 0;
        break;
    default:
        break;
    }
}

void camModeHandler(int mode) {
    camLeaveMode(CameraModeByte);
    CameraModeByte = uint8_t(mode);
    camEnterMode(uint8_t(mode));
}

void camSceneModeStep() {
    const uint8_t type = camTypeFromOption(CameraTypeOption);
    CameraZoomWord = type == 4 || type == 5 ? 0 : uint16_t(CameraZoomOption * 16);
    const uint8_t mode = CameraModeByte;
    if (mode < 1 || mode >= CAM_MODES) return;
    switch (mode) {
    case 2:
        if (type == 6 || type == 7) {
            float e[3];
            sysViewGetEye(e);
            sysViewSetEye(0.2f * e[0], 0.2f * (e[1] - 14336.0f), 0.2f * (e[2] + 66560.0f));
            CameraYaw = 0x4000;
            CameraPullBack = 0;
            camStandReset();
        }
        camPlayCameraView();
        break;
    case 3:
        camPlayCameraView();
        break;
    case 4:
        if (camGetFlags() != 0) camUpdate();
        else camPlayCameraView();
        break;
    case 15:
        camUpdate();
        break;
    case 1: camKickoffCamera(); break;
    case 5: camKickerCamera(); break;
    case 6: camReturnCamera(); break;
    case 7: camCloseRestartCamera(); break;
    case 8: camFreeKickCamera(1); break;
    case 9: camFreeKickCamera(2); break;
    case 10: camSavedPairCamera(); break;
    case 12: case 13: camReplayCamera(); break;
    case 23: camWideBallCamera(); break;
    case 27:
        if (uint8_t* context = m5GetContext()) m5CameraStep(context);
        break;
    default:
        runRoutine(mode);
        break;
    }
    if (kFogCheck[mode]) mtFogLatchStep(kFogCheck[mode]);
    if (mode == 5) {
        sysViewGetEye(CameraSavedEye);
        sysViewGetTarget(CameraSavedTarget);
    }
}

void camRefreshNow() {
    if (mtMatchOver) return;
    const uint32_t variant = mtGetMatchVariant();
    if (variant != 0 && variant != 6) return;
    const uint8_t situation = mtGetSeqState(SEQ_1_SITUATION);
    const uint8_t mode = CameraModeByte;
    if (situation <= 1 || mode == 2 || mode == 3 || mode == 10) camSceneModeStep();
}
