// Least body of the restart scene's person until the restart logic names the
// person a scene is played for: nobody (255), kind 0, variant 0, and no
// scorer-like person (255).
#include "match/setpiece/restart.h"

SpScenePersonRecord spScenePerson = {255, 0, 0, 255};
