// The draw list's engine entries: every subsystem's per-frame draw step, by
// priority. It sees the renderer, the match and the menus, so it sits above
// them all, beside the program's start; the list itself is the runtime's.
#include "runtime/drawlist.h"

#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/pauseflags.h"
#include "matchui/result/restask.h"
#include "platform/win32/effects.h"
#include "render/renderer.h"
#include "runtime/fade.h"
#include "runtime/object.h"
#include "runtime/trail.h"
#include "runtime/view.h"
#include "ui/ui.h"

namespace {

// The fade's quad (the effect pass, priority 27) covers everything drawn
// before it; only what the draw list walks at 28 stands over it. A result
// screen over the match's highlight show must stay readable while the show
// fades between its scenes, so for that frame its layer is walked at 28,
// just before layer 1 (the loading screen keeps the top). A quit's fade-out
// is the screen's own and covers it as any other layer-3 page.
bool gLayer3OverFade;  // decided at 26 for the frame's walk at 28

bool resultOverShow() {
    return PauseFlags.resultActive != 0 && ResultState.quitState == 0 &&
           mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_14_HIGHLIGHTS;
}

void drawLayer3() {
    gLayer3OverFade = resultOverShow();
    if (!gLayer3OverFade) sprDrawLayer3();
}

void drawLayersOverFade() {
    if (gLayer3OverFade) sprDrawLayer3();
    gLayer3OverFade = false;
    sprDrawLayer1();
}

}  // namespace

// Ascending priority; flags bit 0 clear marks the entries that still draw while paused.
const DrawListEntry EngineCallbackTable[] = {
    {grFrameBegin, 3, 1, 0},        {fxStep, 4, 1, 0},
    {fxDrawPassA, 5, 1, 0},         {sprUpdateAll, 6, 1, 0},
    {mtDrawBallModel, 7, 0, 0},     {mtDrawPersonModels, 8, 0, 0},
    {objDrawPrepare, 9, 0, 0},      {objUpdateModelLists, 10, 1, 0},
    {objDrawShadows, 11, 1, 0},     {mtDrawSceneTick, 12, 1, 0},
    {mtDrawPersonSway, 13, 1, 0},   {fxTrailBuildEntry, 15, 1, 0},
    {fxDrawPassB, 16, 1, 0},        {sprDrawLayer2, 17, 1, 0},
    {objDrawScene, 18, 1, 0},       {fxDrawPassC, 19, 1, 0},
    {fxTrailDrawEntry, 20, 1, 0},   {mtDrawReplayClock, 21, 1, 0},
    {sprDrawLayer0, 22, 1, 0},             {sysFadeStep, 23, 1, 0},
    {grFrameEnd, 24, 1, 0},         {sysViewDrawStep, 25, 1, 0},
    {drawLayer3, 26, 1, 0},        {pcEffectPass, 27, 1, 0},
    {drawLayersOverFade, 28, 1, 0},
};
const int EngineCallbackCount = sizeof EngineCallbackTable / sizeof EngineCallbackTable[0];
