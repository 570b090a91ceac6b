// What the presentation asks of the camera beyond the scene camera's own
// calls: a path's parameters, the current kind, the end of a camera scene
// mode and the match camera's flag word.
#pragma once
#include <cstdint>

void camSetPathParams(uint32_t a, uint32_t b, uint8_t speed);
int camGetKind();
void camEndSceneMode(int mode);
void mtSetCameraFlags(uint16_t flags);
