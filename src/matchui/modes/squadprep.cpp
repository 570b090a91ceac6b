#include "matchui/modes/squadprep.h"

#include "database/database.h"
#include "match/control/padcontrol.h"
#include "match/core/entrybytes.h"
#include "match/core/frame.h"
#include "match/core/highlight.h"
#include "match/core/match.h"
#include "match/core/setup.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/framework/resources.h"
#include "match/scenes/framework/scenefiles.h"
#include "match/teamai/modefiveattempt.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/modes/setuproutines.h"
#include "matchui/modes/teamsetupbuffers.h"
#include "modes/competition/competition.h"
#include "modes/modefive/modefive.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/view.h"

uint8_t mmSquadConditionBonus;
MmStartBytes mmStartBytes;

// Team set-up's default-tactics tables, filled by the database start-up.
uint8_t tsTeamParams6Table[TS_TEAM_TABLE_ROWS][TS_PARAMS6_BYTES];
uint8_t tsTeamTacticsTable[TS_TEAM_TABLE_ROWS][TS_TACTICS_ENTRY_BYTES];
uint8_t tsTeamParams36Table[TS_TEAM_TABLE_ROWS][TS_PARAMS36_BYTES];
uint8_t tsTeamTablesLoaded;

namespace {

constexpr int kMatchHeap = 12;
constexpr int kSideCount = 2;
// The match settings' condition options: byte 3 side 0, byte 4 side 1; 0 leaves it to chance.
constexpr int kConditionOption[kSideCount] = {3, 4};
// A player's steadiness: bits 10-12 of the packed ability word.
constexpr AbilityField kSteadiness = {9, 10, 3};
// Mode five's sub-modes that fix the conditions.
enum : uint32_t { M5_SUB_0_COMMON = 0, M5_SUB_2_EVEN = 2, M5_SUB_3_UNEVEN = 3, M5_SUB_4_UNEVEN = 4 };
constexpr uint32_t kGameModeFive = 5;
constexpr uint32_t kGameModeShootOut = 7;
// The shoot-out's kicking order starts from the last of the eleven on the
// pitch (roster positions counted from 0).
constexpr int kPitchRows = 11;
// Team set-up's default tactics tables: parts 7, 8 and 9 of database file 1.
constexpr uint32_t kTacticsFile = 1;
constexpr uint32_t kPartParams6 = 7, kPartTactics = 8, kPartParams36 = 9;
// A pad control record before any match: no pad, switching control.
constexpr uint8_t kStartControlMode = 4;
// Both camera view bytes start on view 2.
constexpr uint8_t kStartViewByte = 2;
// Mode five's participation masks before any match: all of side 0, side 1
// its first player only.
constexpr uint32_t kSideOneStartMask = 1;
constexpr uint8_t kFrameRates[2] = {60, 50};  // by the video-rate mode
constexpr uint8_t kFreeSlot = 0xFF;
constexpr uint32_t kNoTeam = 0xFFFF;  // an empty team record's id

SquadParamRecord& player(int side, int slot) { return *mtSquadRecord(uint32_t(side), uint32_t(slot)); }

void setAll(int side, uint8_t condition) {
    for (int i = 0; i < MT_SQUAD_SLOTS; i++) player(side, i).levelByte = condition;
}

uint8_t chanceCondition(int side, const SquadParamRecord& sq) {
    uint32_t c = sysRandom(5);
    // The extremes are drawn back to the middle: the lowest one time in three, the highest two in three.
    if (c == MM_CONDITION_LOWEST && sysRandom(3) == 0) c = MM_CONDITION_MIDDLE;
    if (c == MM_CONDITION_HIGHEST && sysRandom(3) != 0) c = MM_CONDITION_MIDDLE;
    if (side == 1 && mmSquadConditionBonus && c != MM_CONDITION_HIGHEST && sysRandom(100) < 50) c++;
    // A steady player falls back from a good day.
    if ((c == 3 || c == 4) && sysRandom(uint16_t(10 * mtAbilityBits(sq.ability, kSteadiness))) > 24) c--;
    return uint8_t(c);
}

void ratingsOf(uint8_t own[MT_SIDE_RATINGS], uint8_t other[MT_SIDE_RATINGS], int side) {
    mmMatchSideRatings(own, side);
    mmMatchSideRatings(other, side ^ 1);
}

}  // namespace

uint32_t mmSetSquadConditions(int side) {
    side &= 1;
    switch (mtGameModeWord) {
    case 0:
    case 7:
    case 8: {
        const uint8_t* settings = dbGetMatchSettingsRecord();
        const uint8_t option = settings ? settings[kConditionOption[side]] : 0;
        if (!option) return 0;
        setAll(side, uint8_t(option - 1));
        return 1;
    }
    case 1:
    case 2:
    case 4:
        break;
    case 5:
        if (cmpIsCareerMode()) break;
        switch (m5GetSubMode()) {
        case M5_SUB_0_COMMON:
            if (!m5GetCondition()) return 0;
            for (int i = 0; i < MT_SQUAD_SLOTS; i++) player(side, i).levelByte = uint8_t(m5GetCondition() - 1);
            return 1;
        case M5_SUB_2_EVEN: setAll(side, MM_CONDITION_MIDDLE); return 1;
        case M5_SUB_3_UNEVEN:
        case M5_SUB_4_UNEVEN: setAll(side, side == 0 ? MM_CONDITION_LOWEST : MM_CONDITION_HIGHEST); return 1;
        default: return 0;
        }
    default:
        return 0;
    }
    // The competition keeps its players' conditions.
    for (int i = 0; i < MT_SQUAD_SLOTS; i++) player(side, i).levelByte = uint8_t(cmpGetPlayerCondition(uint32_t(side), uint32_t(i)));
    return 1;
}

void mmPrepareSquads() {
    for (int side = 0; side < kSideCount; side++)
        for (int i = 0; i < MT_SQUAD_SLOTS; i++) {
            SquadParamRecord& sq = player(side, i);
            for (int w = 0; w < 10; w++) sq.ability[w] = sq.abilityBase[w];
        }
    for (int side = 0; side < kSideCount; side++) {
        if (!mmSetSquadConditions(side)) {
            // Mode five's first sub-mode gives both sides the same day.
            const bool copySideZero = side == 1 && mtGameModeWord == kGameModeFive && m5GetSubMode() == M5_SUB_0_COMMON;
            for (int i = 0; i < MT_SQUAD_SLOTS; i++) {
                SquadParamRecord& sq = player(side, i);
                sq.levelByte = chanceCondition(side, sq);
                if (copySideZero) sq.levelByte = player(0, i).levelByte;
            }
        }
        for (int i = 0; i < MT_SQUAD_SLOTS; i++) mmApplySideRating(side, i);
        if (mtGameModeWord == kGameModeShootOut)
            for (int p = 0; p < MT_SQUAD_SLOTS; p++) mtKickOrder[side][p] = uint8_t(p < kPitchRows ? kPitchRows - 1 - p : p);
        MatchTeamBlock& block = mtTeamBlock[side];
        for (SubstitutionEntry& e : block.subs) {
            e.in = e.out = kFreeSlot;
            e.extra[0] = e.extra[1] = kFreeSlot;
        }
        mtSubsPending[side] = 0;
        mtSubsDone[side] = 0;
    }
}

void mmStoreSideRatings() {
    for (int side = 0; side < kSideCount; side++) mmMatchSideRatings(mtSideRatingSummary[side], side);
}

void mmApplySideRating(int side, int player) {
    uint8_t own[MT_SIDE_RATINGS], other[MT_SIDE_RATINGS];
    ratingsOf(own, other, side & 1);
    mtApplyPlayerCondition(own, other, side & 1, player);
}

void mmResetMatchHeap() {
    // The scene blocks the last match left in the heap go with it: freed
    // later into the emptied heap, they would break its free lists.
    scrSlotReleaseInHeap(kMatchHeap);
    memCloseHeap(kMatchHeap);
    memOpenHeap(kMatchHeap);
    hlAllocBuffers();
    memSetHeapAllowance(kMatchHeap, 0);
}

void mmRegisterTeamSetupBuffers() {
    dbSetFileDest(tsTeamParams6Table, kPartParams6);
    dbSetFileDest(tsTeamTacticsTable, kPartTactics);
    dbSetFileDest(tsTeamParams36Table, kPartParams36);
    dbRequestFile(kTacticsFile);
}

void mmTakeTeamSetupBuffers() {
    // A file whose parts are empty leaves every team on the fixed tables.
    tsTeamTablesLoaded =
        uint8_t(dbPartArrived(kPartParams6) && dbPartArrived(kPartTactics) && dbPartArrived(kPartParams36));
}

void mmResetMatchGlobals() {
    mtMatchSetup = MatchSetupRecord{};
    mtSetMatchOptionByte(0);
    mtSideConfig = MatchSideConfig{};
    sysMotionBankSetFileTable(sysMotionExtraFileTable);
    scrInstallDefaultSceneFiles();
    mtResetCounters();
    for (int side = 0; side < kSideCount; side++)
        for (int slot = 0; slot < TS_SAVED_RECORDS; slot++) tsInitTeamRecord(tsSideSavedRecord(side, slot), kNoTeam);
    for (int side = 0; side < kSideCount; side++) {
        for (uint8_t& b : mmStartBytes.sideBytes[side]) b = 0xFF;
        for (MmPlaceRecord& place : mmStartBytes.places[side]) place = MmPlaceRecord{{}, 1};
    }
    mmStartBytes.viewByte = mmStartBytes.secondViewByte = kStartViewByte;
    for (uint8_t& b : mmStartBytes.optionBytes) b = 0;
    for (int side = 0; side < kSideCount; side++) {
        mmStartBytes.subsWord[side] = 0;
        mtSubsPending[side] = mtSubsDone[side] = 0;
    }
    for (PadControlRecord& r : PadControlRecords) {
        r.padSlot = PAD_SLOT_FREE;
        r.controlMode = kStartControlMode;
    }
    for (auto& block : mmStartBytes.blocks)
        for (uint32_t& w : block) w = 0;
    taiMode5SetAllSlots(0, 1);
    taiMode5SetSlotMask(1, kSideOneStartMask);
    const uint32_t rate50 = sysGetVideoRate() == 1 ? 1 : 0;
    scrSetVideoRate(int(rate50));
    MatchFrameRate = kFrameRates[rate50];
}
