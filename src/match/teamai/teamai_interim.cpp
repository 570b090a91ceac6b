#include "match/teamai/teamai.h"

#include "match/core/dressing.h"
#include "runtime/objmodel.h"

// Dresses the players again (their looks and sizes follow the roster slots
// they now stand for) with the scene off; the looks' cache is not reset and
// the models, textures and looks are not rebound yet: bound models pose the
// players' bodies from their own skeletons, which moves their contact
// points, and the scripted scenes are staged for the unbound ones.
uint8_t RedressStepPending;
void taiRequestRedressAll() {
    objSetSceneActive(0);
    taiDressAllPlayers();
    RedressStepPending = 1;
}
