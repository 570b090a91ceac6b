// Least bodies until the main menu, the title menu and the attract loop's
// screens are built: the title waits a while (or a press of pad 0) and, with
// the preset pairing on (the program's own start), hands over to the main
// menu, which starts that pairing, two teams of the
// default data with the keyboard on the first side, through mode 5; after the
// match the main menu hands back to the attract loop. The demonstration
// hands back to the attract loop at once.
#include "matchui/matchui.h"

#include "database/database.h"
#include "database/player.h"
#include "match/camera/director.h"
#include "match/camera/records/records.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/level.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/sidecfg.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "match/core/match.h"
#include "match/core/scenebytes.h"
#include "match/core/situation.h"
#include "matchui/menus/padsides.h"
#include "matchui/modes/matchentry.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/officials.h"
#include "matchui/preset.h"
#include "modes/teamsetup/screen.h"
#include "platform/win32/pad.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "runtime/modestack.h"
#include "runtime/resslot.h"
#include "runtime/motion.h"

uint8_t mmDemoPlayed;
MmPresetPairing mmPreset = {0, 0, 1, 0, 1};
uint32_t mmPresetMatchesStarted;

namespace {
constexpr uint32_t kTitleFrames = 180;  // three seconds of title
constexpr uint32_t kDemoFrames = 180;
constexpr int kAttractGroup = 9;
bool gLogoReady;
uint32_t gTitleFrames;
bool gTitleHandedOver;  // the main menu was entered from the title

// The match core as a fresh start leaves it, the persons keeping the display
// objects the boot made for them.
void freshMatchCore() {
    EngineObject* objects[MT_PERSONS];
    for (int i = 0; i < MT_PERSONS; i++) objects[i] = mtMotionCtrlObject(mtPersons[i].motion);
    mtMatchStateReset();
    mtFrameReset();
    mtHudClearAll();
    mtCfgReset();
    for (int i = 0; i < MT_PERSONS; i++) {
        PersonRecord& p = mtPersons[i];
        p.index = uint8_t(i);
        p.motion = mtMotionCtrl(i);
        mtMotionCtrlSetObject(p.motion, objects[i]);
        if (objects[i]) objects[i]->position = p.pos;
        mtMotionCtrlClearHeader(p.motion);
    }
    mtSetCameraModeHandler(camModeHandler);
}
}  // namespace

void mmPresetPairingStart() {
    mmPresetMatchesStarted++;
    freshMatchCore();
    mtGameModeWord = 0;
    mtSetMatchVariant(0);
    mtMatchSetup.teamId[0] = mmPreset.home;
    mtMatchSetup.teamId[1] = mmPreset.away;
    mtMatchLength = mmPreset.length;
    if (const uint8_t* settings = dbGetMatchSettingsRecord()) LevelSetting = settings[1];
    // A new match stands at 0-0 with a quiet crowd.
    recInterimRecordsReset();
    MatchCrowdMode[0] = MatchCrowdMode[1] = 0;
    // A full ground: the big crowd's sounds, both sides' supporters and their chants.
    mtMatchSetup.crowd[0] = 2;
    mtMatchSetup.crowd[1] = 1;
    GoalPriorSituation = SIT_1_OPEN_PLAY;
    // The referee the match settings name, and three further officials.
    const uint8_t* settings = dbGetMatchSettingsRecord();
    const int value = settings ? settings[16] : 0;
    uint8_t* o = mtSetupOfficials;
    o[0] = uint8_t(value < MT_OFFICIAL_NARROW_COUNT ? mtOfficialNarrowIds[value] : MT_OFFICIAL_COUNT);
    mtOfficialsChoose(mmPreset.home, mmPreset.away, 0, 0, 1, &o[0], &o[1], &o[2], &o[3]);
    if (value >= MT_OFFICIAL_NARROW_COUNT) mtOfficialsChoose(mmPreset.home, mmPreset.away, 0, 1, 0, &o[0], &o[1], &o[2], &o[3]);
    dbPrepareMatchPlayers();
    tsBuildMatchTeamRecords();
    // The motion sets the match reads are found through the match's table.
    sysMotionBankSetFileTable(sysMotionExtraFileTable);
    camLoadOptions();
    mmPadSideReset(0);
    if (!mmPreset.keyboardSide) mmPadSides[0].side = MM_SIDE_MIDDLE;
    mmPadConfigToMatch();
    mmPadSidesToControl(mmPadSides);
    PresentationFlag = 0;
    PreMatchFlowWord = 0;
    sysModeSet(0, SYS_MODE_5_MATCH_SHELL);
}

void mmMainMenuStep() {
    if (gTitleHandedOver) {
        gTitleHandedOver = false;
        mmPresetPairingStart();
        return;
    }
    sysModeSet(0, SYS_MODE_3_ATTRACT);
}
void mmMode9Handler() {}

void mmDemoModeStep() {
    if (sysModeGetCounter(0) + 1 >= kDemoFrames) {
        mmDemoPlayed = 1;
        sysModeSet(0, SYS_MODE_3_ATTRACT);
    }
}

void mmLogoStart() { gLogoReady = false; }
uint32_t mmLogoStep() {
    if (!gLogoReady && sysTitleResourceStep() == 1) gLogoReady = true;
    return gLogoReady ? 1 : 0;
}
void mmLogoEnd() {}

int mmAttractGroupLoad() {
    uint32_t slot = sysGroupGetSlot(kAttractGroup);
    if (sysGroupSlotGetGroup(static_cast<int>(slot)) != kAttractGroup || !sysGroupSlotActive(static_cast<int>(slot))) {
        sysGroupSlotClear(static_cast<int>(slot));
        sysGroupActivate(kAttractGroup);
    }
    return fileQueuesIdle() ? 1 : 0;
}

void mmAttractGroupRelease() {
    uint32_t slot = sysGroupGetSlot(kAttractGroup);
    if (sysGroupSlotGetGroup(static_cast<int>(slot)) == kAttractGroup) sysGroupSlotClear(static_cast<int>(slot));
}

void mmTitleStart() { gTitleFrames = 0; }
int mmTitleStep() { return ++gTitleFrames >= kTitleFrames || padGetTrig(0) != 0 ? 1 : 0; }
int mmTitleResult() {
    if (!mmPreset.enabled) return 0;
    gTitleHandedOver = true;
    return 1;
}

// The scene's frame-time scale, then the resident motion set (slot 0), once, at the data start.
void mtMatchResStart() {
    objSceneReset();
    resLoad(0);
}
void mtMatchResStep() {}

void mmPresetReset() {
    mmPreset = MmPresetPairing{0, 0, 1, 0, 1};
    mmPresetMatchesStarted = 0;
    gTitleHandedOver = false;
}
