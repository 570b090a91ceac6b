// The top-level mode handlers, by mode number, and the boot's steps in their
// order: both call into every subsystem from the runtime's start-up to the
// online menus, so they sit above them all, beside the program's start; the
// mode stack and the step runner are the runtime's.
#include "runtime/modestack.h"

#include "match/camera/director.h"
#include "match/core/match.h"
#include "matchui/matchui.h"
#include "modes/competition/competition.h"
#include "modes/edit/edit.h"
#include "modes/menu/menu.h"
#include "modes/modefive/modefive.h"
#include "net/online/online.h"
#include "platform/win32/pad.h"
#include "render/renderer.h"
#include "runtime/drawlist.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "runtime/kit.h"
#include "runtime/memory.h"
#include "runtime/object.h"
#include "runtime/trail.h"
#include "runtime/view.h"
#include "save/save.h"
#include "sound/sound.h"
#include "ui/ui.h"

namespace {
const SysModeHandler kModeHandlers[16] = {
    sysModeBoot,    sysModeDataStart, sysModeDbStart,     sysModeAttract,  mmMainMenuStep, mmMode5Handler,
    edModeStep,     cmpMenuModeStep,  mmOfflineMatchMode, mmMode9Handler,  mmMode10Entry,  mmMode11Entry,
    mmDemoModeStep, cerModeStep,      m5FrameStep,        onlModeFrame,
};
}  // namespace

SysModeHandler sysModeHandler(uint32_t mode) { return mode < 16 ? kModeHandlers[mode] : nullptr; }

namespace {
void heap1() { memSelectHeap(1); }
void heap2() { memSelectHeap(2); }
void padAndCard() {
    padInit();
    svBootInit();
}
void soundOutput() {
    sndStartOutput();
    sndKitStart();
    sndPlayersCreate();
}
void viewBoot() {
    sysViewInitCopies();
    sysViewReset();
}
void cameraKitEffects() {
    mtSetCameraModeHandler(camModeHandler);
    mtKitBoot();
    fxInit();
}
void matchDisplay() {
    mtMatchDisplayInit();
    fxTrailBoot();
}
void emblemColourFade() {
    sprEmblemInit();
    sysClearColorReset();
    sysFadeInit();
}
void screenBounds() { sprSetScreenBounds(sysFrameInfo.screenWidth, sysFrameInfo.screenHeight); }
}  // namespace

const SysStep sysBootSteps[] = {
    {"frame timer", sysFrameTimerInit},
    {"frame info", sysFrameInfoReset},
    {"present state", sysPresentReset},
    {"memory", memInit},
    {"graphics defaults", sysGraphicsDefaults},
    {"frame count", sysFrameCount},
    {"mode stack", sysModeReset},
    {"pads and memory card", padAndCard},
    {"draw list", sysDrawListInit},
    {"heap 2", heap2},
    {"sound output", soundOutput},
    {"heap 1", heap1},
    {"file system", fileSystemStart},
    {"heap 2", heap2},
    {"sound requests", sndRequestInit},
    {"heap 1", heap1},
    {"heap 2", heap2},
    {"data groups", sysGroupInit},
    {"view", viewBoot},
    {"camera, kits and scene effects", cameraKitEffects},
    {"heap 1", heap1},
    {"person objects", mtBindPersonObjects},
    {"heap 2", heap2},
    {"match display", matchDisplay},
    {"heap 2", heap2},
    {"menu core", mnCoreInit},
    {"heap 1", heap1},
    {"button guide", mnBtnGuideInit},
    {"heap 2", heap2},
    {"emblems, clear colour and fade", emblemColourFade},
    {"2D bounds", screenBounds},
    {"heap 1", heap1},
    {"network", onlNetBoot},
};
const int sysBootStepCount = sizeof sysBootSteps / sizeof sysBootSteps[0];
