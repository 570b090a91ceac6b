/*
 * Brings the referee and the 22 players from dressing to set-up display objects over several
 * frames. mpPersonModelsStep keeps its place in the match sequence state: it dresses everyone and
 * binds their files, waits for the file queues to empty, then sets the objects up.
 * mpPersonModelsSetUpEnabled later repeats the per-object part for single players, relying on that
 * earlier dressing.
 */
#include "matchui/personmodels.h"

#include "match/core/dressing.h"
#include "match/core/kits.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "render/scenelight.h"
#include "runtime/file.h"
#include "runtime/light.h"
#include "runtime/objcache.h"
#include "runtime/object.h"

namespace {

constexpr int kLevel = SEQ_2_STEP;  // the inner sub-sequence's step
constexpr int kReferee = 0;
constexpr int kFirstPlayer = 1, kLastPlayer = 22;
constexpr int kFirstOfSecondSide = 12;

EngineObject* objectOf(int person) { return mtMotionCtrlObject(mtPersons[person].motion); }

void dressAndBind() {
    objSetLights(fxGetSceneLighting());
    for (int i = kFirstPlayer; i <= kLastPlayer; i++) {
        if (EngineObject* obj = objectOf(i)) objSetVisible(obj, 1);
        // Persons 1 to 11 get side 0, persons 12 to 22 side 1.
        mtPersons[i].side = i < kFirstOfSecondSide ? 0 : 1;
    }
    mtBuildSideKits(0);
    mtBuildSideKits(1);
    taiSetAllModelTypes();
    taiDressReferee(kReferee);
    taiDressAllPlayers();
    objApplyParamsAll();
    objRebindAllModelFiles();
    objRebindAllTexB();
    objRebindAllTexA();
    objRebindAllAppearances();
    taiRefereeObjectSetup(kReferee);
}

void setUp() {
    for (int i = kFirstPlayer; i <= kLastPlayer; i++)
        if (EngineObject* obj = objectOf(i)) objApplyParams(obj);
    objSetupAll();
    objUpdateAll();
    taiRefereeObjectPrepare(kReferee);
}

}  // namespace

int mpPersonModelsStep() {
    switch (mtGetSeqState(kLevel)) {
    case 0:
        dressAndBind();
        mtAdvanceSeqState(kLevel);
        [[fallthrough]];
    case 1:
        // Returning without an advance leaves the step at 1, so the next call polls again and the
        // dressing is not repeated.
        if (!fileQueuesIdle()) return 0;
        mtAdvanceSeqState(kLevel);
        [[fallthrough]];
    case 2:
        setUp();
        mtAdvanceSeqState(kLevel);
        objTouchTextures();
        mtAdvanceSeqState(kLevel);
        // The call that does the set-up still returns 0; completion is reported by a later call
        // through the default branch.
        return 0;
    case 3:
        objTouchTextures();
        mtAdvanceSeqState(kLevel);
        return 0;
    default:
        return 1;
    }
}

void mpPersonModelsSetUpEnabled() {
    for (int i = kFirstPlayer; i <= kLastPlayer; i++) {
        EngineObject* obj = objectOf(i);
        if (!obj) continue;
        taiSetPersonModelType(i, obj->type);  // marks an enabled model for its set-up
        // Read after the call above, so a model it has just marked is set up in this same pass.
        if (obj->state != OBJ_CREATED) continue;  // set up already, or still disabled
        objApplyParams(obj);
        objSetup(obj);
        objCallUpdate(obj);
    }
}
