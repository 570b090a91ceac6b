// Least bodies until the match core is built.
#include "match/core/match.h"
#include "runtime/drawlist.h"

void mtMatchDisplayInit() {}
void mtKitBoot() {}
void mtRequestDisplaySetting() { sysFrameStepRequest = 1; }
void mtDrawBallModel() {}
void mtDrawPersonModels() {}
void mtDrawSceneTick() {}
void mtDrawPersonSway() {}
void mtDrawReplayClock() {}
