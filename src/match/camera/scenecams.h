// The scene and stoppage cameras of the camera modes: the restart scene
// (16), the scorer-like scene (29), the referee's scene (30), the stoppage
// shot (35), the scene tracker (22) and the stadium clips (24). Each is the
// mode's routine, stepped by CameraStep.
#pragma once
#include <cstdint>

void camRestartSceneCamera();  // mode 16
void camScorerSceneCamera();   // mode 29
void camRefereeSceneCamera();  // mode 30
void camStoppageShotCamera();  // mode 35
void camTrackerCamera();       // mode 22: the 2D scene tracker's persons
void camStadiumClipCamera();   // mode 24: the stadium's clip sets

// What the scene cameras drive above the camera: the 2D scene tracker of
// mode 22 and the effects layer's stadium clip player of mode 24. The
// program installs them at boot; a missing one films nothing.
struct CamSceneServices {
    // The tracker: reset with the scene's time left (in timing bytes), kind and
    // variant; its tables rebuilt and copied to their working copies or back;
    // started; one person's entry; the out mask; a tick of so many seconds.
    void (*trackerReset)(float time, uint8_t kind, uint8_t variant);
    void (*trackerTables)(int rebuild, int toWork);
    void (*trackerStart)();
    void (*trackerEntry)(int person, int kind, int value);
    void (*trackerOut)(uint32_t mask);
    void (*trackerTick)(float seconds);
    // The clip player: reset, the loaded set played once (1 when done) or looped.
    void (*clipReset)();
    int (*clipPlayOnce)();
    int (*clipPlayLoop)();
};
void camSetSceneServices(const CamSceneServices* services);

// The presets the scene shots draw from.
extern const int CAM_SCENE_TEN[10];
extern const int CAM_SCENE_FIVE[5];
extern const int CAM_SCENE_FOUR[4];
// 0 for the wide presets 0, 3, 4, 10 and 14; 1 for the close ones.
int camScenePresetIsClose(int preset);
