// The scene camera modes 19 (the opening glide), 20 (the goal celebration's
// run of shots) and 21 (the shot on the kicker, then the referee), each with
// its progress in the camera sub-state byte.
#pragma once
#include <cstdint>

struct CelebrationCameraStateRecord {
    uint8_t primary;    // the scorer when he is 1..22 and active, else 0
    uint8_t secondary;  // a player of the conceding side, filmed once
    uint8_t current;
    uint8_t zoomCueDone;
    uint8_t ending;     // 0 none, 1 crowd-reaction ending, 2 figures ending
};
static_assert(sizeof(CelebrationCameraStateRecord) == 5, "five bytes");
extern CelebrationCameraStateRecord CelebrationCameraState;

// The goal scene's frame counter and its length, read by mode 20.
extern uint32_t GoalSceneFrame;
extern uint32_t GoalSceneLength;

// Runs the step of a scene camera mode; 1 when the mode is one of them.
int scrCamModeStep(int mode);
void scrCamMode19Step();
void scrCamMode19Start();
int scrCamMode19Done();  // 1 when the mode is 19 and its glide is over
void scrCamMode21Step();
void scrCamMode21Start();
void scrCamMode21Final();
void scrCamMode20Step();
// A celebration step's restart of mode 20 with the celebration's own shot.
void scrCelebCameraStart();

void scrCamCelebSetup();
void scrCamCelebNextShot();
void scrCamShotOnScorer(int person);
void scrCamShotOnOther(int person);
int scrCamCelebShotOver();
void scrCamCelebZoomCue();
void scrCamCelebIdShot();
