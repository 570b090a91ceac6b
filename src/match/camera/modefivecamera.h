// What the match camera asks of mode five; mode five answers.
#pragma once
#include <cstdint>

int m5SubMode2Active();  // mode five runs its sub-mode 2
int m5NoLead();          // 1 when mode five wants the play camera without lead
int m5CameraExtra();     // the camera extras of its step kinds 3 and 4
int m5CameraExtra2();
// Mode five's context, null while mode five runs none, and its camera step
// on that context's camera record (camera mode 27).
uint8_t* m5GetContext();
void m5CameraStep(uint8_t* context);
// Tests: the context mode five's camera is given (none until it is built), and its steps since.
void m5InterimSetCameraContext(uint8_t* context);
int m5InterimCameraSteps();
float mnWrapAngle(float radians);  // wrapped to -pi..pi
