#include "match/core/dressing.h"
#include "match/teamai/teamai.h"
#include "runtime/appearance.h"
#include "runtime/objmodel.h"
#include "runtime/object.h"

uint8_t RedressStepPending;

// The players are dressed as the roster slots they now stand for with the
// scene off; the looks' cache starts afresh and every object's model file,
// textures and look are bound again. The re-dressing step sets the models up
// once their files are in.
void taiRequestRedressAll() {
    objSetSceneActive(0);
    taiDressAllPlayers();
    appCacheReset();
    objRebindAllModelFiles();
    objRebindAllTexA();
    objRebindAllTexB();
    objRebindAllAppearances();
    RedressStepPending = 1;
}
