// Least bodies until the match camera, replay and records are built.
#include "match/camera/camera.h"

#include "match/core/frame.h"
#include "match/core/openplay.h"
#include "match/core/seqstate.h"
#include "match/core/rewind.h"

uint8_t CameraTypeOption;

// The replay of an incident ends at once and play resumes where it left.
void rpSituationStep() {
    if (mtReplayReturn[0] == 0) return;
    const uint8_t situation = mtReplayReturn[0], step = mtReplayReturn[1];
    mtReplayReturn[0] = 0;
    mtSetSeqState(1, situation);
    mtSetSeqState(2, step);
}
void hlShowStep() {}
// The replay ring's step gives mode five's snapshot sampler its turn.
void rpRecordFrame() { rwSnapshotStep(); }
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
namespace {
int gShootoutScore[2];
}
void recResetTeamScore(int team) { gShootoutScore[team & 1] = 0; }
int recGetShootoutScore(int team) { return gShootoutScore[team & 1]; }
void recInterimShootoutGoal(int team) { gShootoutScore[team & 1]++; }
void camClearCues() {}
void camClearCueByte() {}
void camDirectorReset() {}
float camSavedScreenDist() { return 1430.0f; }
uint8_t recInterimWeatherPitch;  // tests set it for a wet pitch
int recIsWeatherPitch() { return recInterimWeatherPitch; }
void ballOffPitchContact() {}
// No replay ring yet: replays run at normal speed over empty frames.
int32_t recGetReplayTime() { return 8; }
uint8_t rpReplayNetByte() { return 1; }
uint16_t rpReplayWriteFrame() { return 0; }
uint32_t recGetMatchClock() { return 0; }

uint8_t spChooseTaker(int person) { return uint8_t(person); }
void rpResetRing() {}
void recMinuteStatsStep() {}
// The restart's entry and exit steps go straight on to the next step.
void recRestartEntryStep() { mtSetSeqState(2, 1); }
void recRestartExitStep() { mtSetSeqState(2, 6); }
