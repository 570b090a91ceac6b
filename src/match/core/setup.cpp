// Match start set-up of persons: which player each of the 22 player records
// stands for in this period, its direction and facing, the movement constants
// from its abilities, and whether it is shown.
#include "match/core/setup.h"

#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/modefive.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "modes/teamsetup/teamsetup.h"
#include "runtime/motion.h"
#include "runtime/object.h"

namespace {
uint32_t field7(uint32_t w, int first) { return (w >> first) & 127u; }
int32_t r(uint32_t w, int first, int32_t floor) { return mtRescale(int32_t(field7(w, first)), floor); }

bool showsVisibility() {
    const uint32_t v = mtGetMatchVariant();
    return (v == 0 || v == 4 || v == 6) && mtGameModeWord != 10;
}

void show(PersonRecord& p, int on) {
    mtMotionCtrlSetInPlay(p.motion, uint8_t(on));
    objSetVisible(mtMotionCtrlObject(p.motion), on);
}
}  // namespace

void mtSetupPersonMovement(PersonRecord& p, const SquadParamRecord& sq) {
    const uint32_t* P = sq.ability;
    p.stepWord = sq.stepWord;
    p.moveA = (r(P[2], 21, 40) - 4 * int32_t(p.reachReduction)) * 3 + 6160;
    const int32_t turn = r(P[4], 7, 30);
    p.moveB = turn * 80 + 24576 + (turn > 95 ? (turn - 95) * 768 : 0);  // the very agile turn faster still
    p.moveC = 16681 - 3 * r(P[0], 23, 20);
    p.moveD = uint8_t(r(P[1], 0, 50));
    p.moveF = uint8_t(r(P[0], 16, 20));
    int32_t g = r(P[0], 23, 20) + 5 * (int32_t(sq.levelByte) - 2);
    if (g > 100) g = 100;
    if (g < 0) g = 0;  // a byte: a low level must not wrap round to a high one
    p.moveG = uint8_t(g);
}

void mtSetupPersons() {
    for (int i = 1; i <= 22; i++) {
        PersonRecord& p = mtPersons[i];
        if (p.motion) sysMotionBlendDone(p.motion);
        EngineObject* obj = mtMotionCtrlObject(p.motion);
        if (obj) obj->refresh = 1;

        const int block = (i - 1) / 11, place = (i - 1) % 11;
        const int team = (block ^ mtEndSwap) & 1;
        p.side = uint8_t(team);
        p.squadSlot = uint8_t(tsRosterSlot(team, place) % MT_SQUAD_SLOTS);
        p.attackDir = uint8_t(block);
        p.facing = uint16_t(block * 32768);
        p.formationPos = tsFormationSlotCode(team, p.squadSlot);

        const SquadParamRecord& sq = *mtSquadRecord(uint32_t(team), p.squadSlot);
        mtSetupPersonMovement(p, sq);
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
}

void mtResetTiredness() {
    for (int i = 1; i <= 22; i++) {
        mtPersons[i].reachReduction = 0;
        mtPersons[i].accelRate = 129;
    }
}

void mtSetupStamina() {
    const int32_t t20 = taiFramesToSteps(20), t30 = taiFramesToSteps(30);
    for (int i = 1; i <= 22; i++) {
        PersonRecord& p = mtPersons[i];
        const SquadParamRecord& sq = *mtPersonSquad(&p);
        const int64_t h = sq.maxStamina / 2;
        const int64_t e = sq.stamina;
        if (e == 0) {
            p.reachReduction = uint8_t(t20);
            p.accelRate = uint8_t(t30);
        } else if (e < h) {
            // h / steps can be 0 for a tiny maximum: then the player is as tired as can be.
            const int64_t q20 = t20 > 0 ? h / t20 : 0, q30 = t30 > 0 ? h / t30 : 0;
            p.reachReduction = uint8_t(q20 ? (h - e) / q20 : t20);
            p.accelRate = uint8_t(q30 ? (h - e) / q30 : t30);
        } else {
            p.reachReduction = 0;
            p.accelRate = 0;
        }
        p.speedCap = mtRescale(int32_t(field7(sq.ability[1], 14)), 40) * 12 - 16 * int32_t(p.reachReduction) + 7542;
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
