/*
 * Finishes a pending redress: taiRedressStep returns 1 while files are still queued, then
 * refreshes all objects once, puts wear and condition on persons 1 to 22, and returns 0.
 */
#include "match/camera/camera.h"
#include "match/camera/records/records.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"
#include "runtime/file.h"
#include "runtime/objcache.h"
#include "runtime/object.h"
#include "runtime/persondetail.h"

int taiRedressWaiting() { return RedressStepPending && !fileQueuesIdle(); }

int taiRedressStep() {
    if (!RedressStepPending) return 0;
    // The rebinding's model, texture and look files come in through the queues.
    if (taiRedressWaiting()) return 1;
    objSetupAll();
    objUpdateAll();
    objTouchTextures();
    for (int i = 1; i <= 22; i++) {
        EngineObject* o = mtMotionCtrlObject(mtPersons[i].motion);
        if (!o) continue;
        objSetMouthStep(o, recGetPersonWear(i));  // the kit's wear
        objSetConditionLook(o, recGetPersonCondition(i)[1]);
    }
    // Cleared last; until it is set again, further calls return 0 at once.
    RedressStepPending = 0;
    return 0;
}
