// The scene and stoppage cameras of the camera modes: the restart scene
// (16), the scorer-like scene (29), the referee's scene (30) and the
// stoppage shot (35). Each is the mode's routine, stepped by CameraStep.
#pragma once

void camRestartSceneCamera();  // mode 16
void camScorerSceneCamera();   // mode 29
void camRefereeSceneCamera();  // mode 30
void camStoppageShotCamera();  // mode 35

// The presets the scene shots draw from.
extern const int CAM_SCENE_TEN[10];
extern const int CAM_SCENE_FIVE[5];
extern const int CAM_SCENE_FOUR[4];
// 0 for the wide presets 0, 3, 4, 10 and 14; 1 for the close ones.
int camScenePresetIsClose(int preset);
