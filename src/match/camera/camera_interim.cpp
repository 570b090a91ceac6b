// Least bodies until the match camera, replay and records are built.
#include "match/camera/camera.h"

#include "match/core/frame.h"

uint8_t CameraTypeOption;

void rpSituationStep() {}
void hlShowStep() {}
void rpRecordFrame() {}
int taiRedressStep() { return 0; }
void recEventCaptureStep() {}
void recScoreUpdateStep() { mtScoreUpdateByte = 0; }
void recStartPeriod() {}
// A 45-minute half in about 45 seconds of play at 60 frames per second.
uint32_t recGetTicksPerMinute(int) { return 60; }
void camReset() {}
void camPlayCameraSnap() {}
void camEnterMode(uint8_t) {}
void camModeHandler(int mode) {
    mtLeaveCameraMode(mtCameraModeByte);
    mtCameraModeByte = uint8_t(mode);
    camEnterMode(uint8_t(mode));
}
void recResetTeamScore(int) {}
void camClearCues() {}
void camClearCueByte() {}
void camDirectorReset() {}
float camSavedScreenDist() { return 1430.0f; }
int recIsWeatherPitch() { return 0; }
void ballOffPitchContact() {}
// No replay ring yet: replays run at normal speed over empty frames.
int32_t recGetReplayTime() { return 8; }
uint8_t rpReplayNetByte() { return 1; }
uint16_t rpReplayWriteFrame() { return 0; }
uint32_t recGetMatchClock() { return 0; }
