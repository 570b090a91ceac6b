// Match start set-up of persons: which player each of the 22 player records
// stands for in this period, its direction and facing, the movement constants
// from its abilities, and whether it is shown.
#include "match/core/setup.h"
#include "match/core/sharedwords.h"
#include "match/core/actionstates.h"

#include <cstring>

#include "match/ai/behaviour.h"
#include "match/camera/camera.h"
#include "match/camera/records/records.h"
#include "match/camera/records/snapblocks.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "match/setpiece/setpiece.h"
#include "modes/teamsetup/teamsetup.h"
#include "runtime/drawlist.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/resslot.h"
#include "ui/ui.h"

namespace {
uint32_t field7(uint32_t w, int first) { return (w >> first) & 127u; }
int32_t r(uint32_t w, int first, int32_t floor) { return mtRescale(int32_t(field7(w, first)), floor); }

bool showsVisibility() {
    const uint32_t v = mtGetMatchVariant();
    return (v == 0 || v == 4 || v == 6) && mtGameModeWord != 10;
}

uint8_t gMatchOptionByte;

void show(PersonRecord& p, int on) {
    mtMotionCtrlSetInPlay(p.motion, uint8_t(on));
    objSetVisible(mtMotionCtrlObject(p.motion), on);
}
}  // namespace

void mtSetupPersonMovement(PersonRecord& p, const SquadParamRecord& sq) {
    const uint32_t* P = sq.ability;
    p.stepWord = sq.stepWord;
    p.kickBoost = (r(P[2], 21, 40) - 4 * int32_t(p.tiredness)) * 3 + 6160;
    const int32_t turn = r(P[4], 7, 30);
    p.moveB = turn * 80 + 24576 + (turn > 95 ? (turn - 95) * 768 : 0);  // the very agile turn faster still
    p.moveC = 16681 - 3 * r(P[0], 23, 20);
    p.moveD = uint8_t(r(P[1], 0, 50));
    p.moveF = uint8_t(r(P[0], 16, 20));
    p.aerialSkill = p.moveF;  // the heading chance starts from the same ability
    int32_t g = r(P[0], 23, 20) + 5 * (int32_t(sq.levelByte) - 2);
    if (g > 100) g = 100;
    if (g < 0) g = 0;  // a byte: a low level must not wrap round to a high one
    // The chance of the computer's decisions: the tackling ability moved by
    // the squad's level.
    p.aiSkill = uint8_t(g);
}

void mtSetupPersons() {
    for (int i = 1; i <= 22; i++) {
        PersonRecord& p = mtPersons[i];
        if (p.motion) sysMotionBlendDone(p.motion);
        EngineObject* obj = mtMotionCtrlObject(p.motion);
        if (obj) obj->refresh = 1;

        const int block = (i - 1) / 11, place = (i - 1) % 11;
        const int team = (block ^ mtEndSwap) & 1;
        p.team = uint8_t(team);
        p.squadSlot = uint8_t(tsRosterSlot(team, place) % MT_SQUAD_SLOTS);
        p.side = uint8_t(block);
        p.facing = uint16_t(block * 32768);
        p.formationPos = tsFormationSlotCode(team, p.squadSlot);

        const SquadParamRecord& sq = *mtSquadRecord(uint32_t(team), p.squadSlot);
        mtSetupPersonMovement(p, sq);
        p.kickBaseSpeed = MT_KICK_BASE_SPEED;
        p.strikePowerRange = MT_STRIKE_POWER_RANGE;
        if (obj) objApplyParams(obj);

        if (!showsVisibility()) continue;
        if (sq.usable) {
            show(p, 1);
        } else if (!sq.unavailable) {
            show(p, 0);
            p.pos[0] = 32767.0f;  // off the pitch, on the touch line
            p.pos[2] = 8729.0f;
            continue;
        } else {
            show(p, 1);
        }
        if (p.pos[0] == 32767.0f) {
            // Back from off the pitch: nobody to act towards yet.
            p.targetPerson = MT_PERSON_NONE;
            p.actionStep = 0;
        }
    }
    // Each person linked to his match record, each roster slot to its person.
    recRefreshStatsLink();
}

void mtResetTiredness() {
    for (int i = 1; i <= 22; i++) {
        mtPersons[i].tiredness = 0;
        mtPersons[i].paceRate = 129;
    }
}

int32_t mtSpeedCapOf(const PersonRecord& p, const SquadParamRecord& sq) {
    return mtRescale(int32_t(field7(sq.ability[1], 14)), 40) * 12 - 16 * int32_t(p.tiredness) + 7542;
}

void mtSetupStamina() {
    const int32_t t20 = taiFramesToSteps(20), t30 = taiFramesToSteps(30);
    for (int i = 1; i <= 22; i++) {
        PersonRecord& p = mtPersons[i];
        const SquadParamRecord& sq = *mtPersonSquad(&p);
        const int64_t h = sq.maxStamina / 2;
        const int64_t e = sq.stamina;
        if (e == 0) {
            p.tiredness = uint8_t(t20);
            p.paceRate = uint8_t(t30);
        } else if (e < h) {
            // h / steps can be 0 for a tiny maximum: then the player is as tired as can be.
            const int64_t q20 = t20 > 0 ? h / t20 : 0, q30 = t30 > 0 ? h / t30 : 0;
            p.tiredness = uint8_t(q20 ? (h - e) / q20 : t20);
            p.paceRate = uint8_t(q30 ? (h - e) / q30 : t30);
        } else {
            p.tiredness = 0;
            p.paceRate = 0;
        }
        p.speedCap = mtSpeedCapOf(p, sq);
    }
}

int32_t mtBiasPercent(int32_t v, int mode) {
    int32_t out;
    switch (mode) {
    case 0: out = v >= 50 ? 99 : v + 50; break;
    case 1: out = v; break;
    case 2: out = v < 50 ? 0 : v - 50; break;
    default: out = v; break;
    }
    return out > 99 ? 99 : out;
}

uint8_t mtKickoffFlag[2];

void mtMatchStartPersons() {
    mtFillFrameStepTable();
    mtRestartDone = 0;
    aiRoleBytesReset();
    // The team of the restart's kicker kicks off (person 1's when none is named).
    const int kicker = SetPieceKicker >= 1 && SetPieceKicker <= 22 ? SetPieceKicker : 1;
    // Its team from its block and this period's ends: the side bytes are set only below.
    const int team = ((kicker >= 12 ? 1 : 0) ^ mtEndSwap) & 1;
    mtKickoffFlag[team] = 0;
    mtKickoffFlag[team ^ 1] = 1;

    PersonRecord& ref = mtPersons[0];
    if (EngineObject* obj = mtMotionCtrlObject(ref.motion)) objSetVisible(obj, 0);
    ref.actionState = ACT_224_REFEREE;  // the referee waits off stage until the kick-off
    ref.actionStep = 0;

    for (int i = 1; i <= 22; i++) mtPersons[i].index = uint8_t(i);
    mtSetupPersons();
    ballReset();
}

void mtApplySideFormation(int team) {
    team &= 1;
    uint8_t* rec = tsSideSetupRecord(team);
    const uint8_t active = rec[TS_SIDE_ACTIVE_SLOT];
    const uint8_t* slot = rec + TS_SIDE_SLOTS + TS_STRATEGY_SLOT_BYTES * (active <= 2 ? active : 0);
    const int block = (team ^ mtEndSwap) & 1;
    const int first = block ? 12 : 1;
    const int opponents = block ? 1 : 12;  // first person of the other block
    for (int place = 0; place < 11; place++) {
        PersonRecord& p = mtPersons[first + place];
        std::memcpy(p.shapeBytes, slot + TS_SLOT_RUN_CELLS + 9 * place, 9);
        p.shapeBytes[9] = slot[TS_SLOT_LEVEL + place];
        p.shapeBytes[10] = slot[TS_SLOT_MARK_KIND + place];
        // The set-up's man-marking target is the person's link to an opponent
        // (the change of ends moves it), not the mark request the team AI
        // rewrites every frame: the formation is applied every team step.
        // A target outside the eleven places marks nobody rather than a person past the table.
        const uint8_t target = slot[TS_SLOT_MARK_TARGET + place];
        p.linkPerson = target <= 10 ? uint8_t(opponents + target) : 0;
    }
    std::memcpy(rec + TS_SIDE_PATTERNS, slot + TS_SLOT_PATTERNS, 4);
}

void mtRebuildMatchRecords() {
    for (int team = 0; team < 2; team++) {
        PlayerMatchRecord* players = recGetTeamPlayers(team);
        uint8_t owner[REC_PLAYER_RECORDS];
        std::memset(owner, 255, sizeof owner);
        for (int slot = 0; slot < MT_SQUAD_SLOTS; slot++) {
            const int k = recGetSlotStats(team, slot);
            if (k >= 0 && k < REC_PLAYER_RECORDS) owner[k] = uint8_t(slot);
        }
        for (int i = 0; i < REC_PLAYER_RECORDS; i++) {
            PlayerMatchRecord& r = players[i];
            const int slot = owner[i];
            if (slot == 255) {
                // No slot leads here: an empty record.
                std::memset(static_cast<void*>(&r), 0, sizeof r);
                r.slot = 255;
                r.flag[0] = r.flag[1] = 255;
                r.minuteOn = r.minuteLeft = 255;
                continue;
            }
            // The record's own counts came back with the snapshot.
            r.slot = uint8_t(slot);
            r.byte1 = recPlayerByte1(team, slot);
            r.byte2 = recPlayerByte2(team, slot);
            for (int s = 0; s < 8; s++) {
                const uint32_t v = recGetPlayerStat(team, slot, 0, s);
                r.stat[s] = uint8_t(v > 255 ? 255 : v);
            }
            r.flag[0] = 0;
            r.flag[1] = 45;
        }
    }
    // The persons and their records linked again, each slot bound to its person.
    recRefreshStatsLink();
}

void mtApplyPlayerCondition(const uint8_t a[5], const uint8_t b[5], int team, int slot) {
    SquadParamRecord& sq = *mtSquadRecord(uint32_t(team & 1), uint32_t(slot) % MT_SQUAD_SLOTS);
    auto reduce = [](uint32_t& word, int first, int num, int den) {
        const uint32_t f = field7(word, first);
        const uint32_t v = f - f * uint32_t(num) / uint32_t(den);
        word = (word & ~(127u << first)) | v << first;
    };
    if (recIsWeatherPitch()) reduce(sq.ability[1], 21, 18, 100);
    int sumA = 0, sumB = 0;
    for (int i = 0; i < 5; i++) {
        sumA += a[i];
        sumB += b[i];
    }
    if (sumA <= sumB) reduce(sq.ability[6], 7, 3, 10);
}

int mtMotionSlotLoaded(uint32_t slot) {
    // The four resident slots and the motion ids they hold; slots 4 and 5
    // hold scene and set-piece motions with no table of their own.
    static const int32_t kRange[4][2] = {{0, 540}, {541, 1006}, {1007, 1207}, {1208, 1433}};
    constexpr uint32_t kLastSlot = 5, kLastTabled = 3;
    if (slot > kLastSlot || !resIsLoaded(int(slot))) return 0;
    if (slot > kLastTabled) return 1;
    const MotionHeader* fallback = sysMotionDefaultHeader();
    for (int32_t id = kRange[slot][0]; id <= kRange[slot][1]; id++) {
        const MotionHeader* h = sysMotionGetHeader(id);
        // The shared default stands in for many ids and is not the slot's to change.
        if (!h || h == fallback) continue;
        const uint32_t v = id <= 1006 ? sysMotionMoveValueLow(id) : sysMotionMoveValueHigh(id);
        const_cast<MotionHeader*>(h)->speedWord = uint16_t(v);
    }
    return 1;
}

void mtRegisterMotionLoader() {
    resSetLoadHook([](uint32_t slot) { mtMotionSlotLoaded(slot); });
}

int mtEnsureSetPieceBank() {
    const uint8_t bank = SetPieceBankByte;
    if (bank >= MOTION_FILE_TABLE) return 1;
    const FileId want = sysMotionBankFileId(bank);
    if (want == 0 || resGetLoadedFileId(4) == want) return 1;
    // Asked again while its load is on the way: wait for it rather than restart it.
    if (resIsNotQueued(4)) taiLoadSetPieceBank(want);
    return 0;
}

float mtCmToUnits(float v) { return v * 2.56f; }
float mtScale064(float v) { return v * 0.64f; }
void mtSetMatchOptionByte(uint8_t v) { gMatchOptionByte = v; }
uint8_t mtGetMatchOptionByte() { return gMatchOptionByte; }
void mtRequestDisplaySetting() { sysFrameStepRequest = 1; }

void mtSetupReset() {
    gMatchOptionByte = 0;
    mtKickoffFlag[0] = mtKickoffFlag[1] = 0;
}
