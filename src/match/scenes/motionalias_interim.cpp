// Least body until the scene registry is built: no scene runs, so no alias
// has a motion.
#include "match/scenes/scenes.h"

uint16_t scrSceneMotionOfAlias(uint32_t) { return 65535; }
