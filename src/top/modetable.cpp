// The top-level mode handlers, by mode number, and the boot's steps in their
// order: both call into every subsystem from the runtime's start-up to the
// online menus, so they sit above them all, beside the program's start; the
// mode stack and the step runner are the runtime's.
#include "runtime/modestack.h"

#include "match/camera/director.h"
#include "match/camera/scenecams.h"
#include "match/core/match.h"
#include "match/core/setup.h"
#include "matchui/matchui.h"
#include "modes/competition/competition.h"
#include "modes/edit/edit.h"
#include "modes/menu/menu.h"
#include "modes/modefive/modefive.h"
#include "net/online/online.h"
#include "platform/win32/pad.h"
#include "render/camcut.h"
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
#include "ui/atlas.h"
#include "top/sceneservices.h"
#include "ui/scntracker.h"
#include "ui/ui.h"

#include <array>

namespace {
// Each mode's handler, row by row; every mode has one.
constexpr std::array<SysModeHandler, SYS_MODES> buildModeTable() {
    std::array<SysModeHandler, SYS_MODES> t{};
    auto at = [&t](SysMode mode, SysModeHandler h) { t[mode] = h; };
    at(SYS_MODE_0_BOOT, sysModeBoot);
    at(SYS_MODE_1_DATA_START, sysModeDataStart);
    at(SYS_MODE_2_DB_START, sysModeDbStart);
    at(SYS_MODE_3_ATTRACT, sysModeAttract);
    at(SYS_MODE_4_MAIN_MENU, mmMainMenuStep);
    at(SYS_MODE_5_MATCH_SHELL, mmMode5Handler);
    at(SYS_MODE_6_EDIT, edModeStep);
    at(SYS_MODE_7_MENU, cmpMenuModeStep);
    at(SYS_MODE_8_OFFLINE_MATCH, mmOfflineMatchMode);
    at(SYS_MODE_9_MATCH_SHELL, mmMode9Handler);
    at(SYS_MODE_10_MATCH, mmMode10Entry);
    at(SYS_MODE_11_MATCH, mmMode11Entry);
    at(SYS_MODE_12_DEMO, mmDemoModeStep);
    at(SYS_MODE_13_SCENE, cerModeStep);
    at(SYS_MODE_14_MODE_FIVE, m5FrameStep);
    at(SYS_MODE_15_ONLINE, onlModeFrame);
    return t;
}
constexpr std::array<SysModeHandler, SYS_MODES> kModeHandlers = buildModeTable();
}  // namespace

SysModeHandler sysModeHandler(uint32_t mode) { return mode < SYS_MODES ? kModeHandlers[mode] : nullptr; }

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
    topInstallSceneServices();
    mtKitBoot();
    fxInit();
}
void personObjects() {
    mtBindPersonObjects();
    // Every motion slot that loads from now on gives its headers the move values.
    mtRegisterMotionLoader();
}
void matchDisplay() {
    mtMatchDisplayInit();
    fxTrailBoot();
}
void emblemColourFade() {
    // The emblem pictures come from the shipped atlases: slots 1 and 2 take
    // their id ranges here, and screens and the match load the files.
    sprAtlasInit(3, sprAtlasShipped);
    sprEmblemInit();
    sysClearColorReset();
    sysFadeInit();
}
void screenBounds() { sprSetScreenBounds(sysFrameInfo.screenWidth, sysFrameInfo.screenHeight); }
}  // namespace

namespace {
// The scene cameras' tracker and stadium clips, above the camera.
constexpr CamSceneServices kCamSceneServices = {
    camDirTrackerReset, camDirTrackerTables, camDirTrackerStart, camDirTrackerEntry, camDirTrackerOut,
    camDirTrackerTick,  fxCutStartLoaded,    fxCutPlayOnce,      fxCutPlayLoop,
};
}  // namespace
void topInstallSceneServices() { camSetSceneServices(&kCamSceneServices); }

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
    {"person objects", personObjects},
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
