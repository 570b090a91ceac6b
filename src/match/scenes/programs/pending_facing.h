// The reaction programs' facing test.
#pragma once

struct SceneContext;

// 1 when the facing lies within 100 degrees of the target angle (wantDir).
int scrFacingNearWant(const SceneContext* c);
