#include "match/scenes/scenestate.h"

int8_t SceneStateByte;
uint8_t SceneActiveByte;
