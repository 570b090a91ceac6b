// Least body until the stadium scene's light kind is read from its settings:
// every scene counts as light kind 0 (the day light).
#include "render/scenedata.h"

int fxSceneLightKind() { return 0; }
