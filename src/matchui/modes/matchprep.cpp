#include "matchui/modes/matchprep.h"

#include "database/database.h"
#include "database/player.h"
#include "match/camera/director.h"
#include "match/camera/records/records.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/scenebytes.h"
#include "match/core/sidecfg.h"
#include "match/core/situation.h"
#include "matchui/officials.h"
#include "modes/teamsetup/screen.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"

namespace {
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

void mmMatchPairingPrepare() {
    // The fresh start keeps what the menus chose: the teams, the mode, the length.
    const MatchSetupRecord chosen = mtMatchSetup;
    const uint32_t word = mtGameModeWord, variant = mtGetMatchVariant();
    const uint8_t length = mtMatchLength;
    freshMatchCore();
    mtMatchSetup = chosen;
    mtGameModeWord = word;
    mtSetMatchVariant(variant);
    mtMatchLength = length;
    const uint16_t home = chosen.teamId[0], away = chosen.teamId[1];
    if (const uint8_t* settings = dbGetMatchSettingsRecord()) LevelSetting = settings[1];
    // A new match stands at 0-0 with a quiet crowd.
    recInterimRecordsReset();
    MatchCrowdMode[0] = MatchCrowdMode[1] = 0;
    GoalPriorSituation = SIT_1_OPEN_PLAY;
    // The referee the match settings name, and three further officials.
    const uint8_t* settings = dbGetMatchSettingsRecord();
    const int value = settings ? settings[16] : 0;
    uint8_t* o = mtSetupOfficials;
    o[0] = uint8_t(value < MT_OFFICIAL_NARROW_COUNT ? mtOfficialNarrowIds[value] : MT_OFFICIAL_COUNT);
    mtOfficialsChoose(home, away, 0, 0, 1, &o[0], &o[1], &o[2], &o[3]);
    if (value >= MT_OFFICIAL_NARROW_COUNT) mtOfficialsChoose(home, away, 0, 1, 0, &o[0], &o[1], &o[2], &o[3]);
    dbPrepareMatchPlayers();
    tsBuildMatchTeamRecords();
    // The motion sets the match reads are found through the match's table.
    sysMotionBankSetFileTable(sysMotionExtraFileTable);
    camLoadOptions();
}
