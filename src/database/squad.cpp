// The match's squads: both teams' rosters turned into squad parameter records.
#include <cstring>

#include "database/database.h"
#include "database/player.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "modes/competition/competition.h"
#include "net/online/online.h"
#include "runtime/modestack.h"

uint16_t dbMatchRoster[2][32];

namespace {
// Special traits: single bits of converted words 8 and 9 that a few players
// of the default database carry, each list the ids of the generated database
// (national players 1 + 23 x team + slot, club players from 1473).
struct TraitList {
    uint8_t word, bit;
    uint16_t ids[8];  // 0 ends a shorter list
};
constexpr TraitList kTraits[] = {
    {8, 17, {1, 24, 47, 1473, 1497, 1521}},        // keepers: the foot they kick out of their hands with
    {8, 18, {21, 44, 113, 1494, 1542}},            // dribblers
    {8, 19, {10, 34, 57, 1482, 1507, 1531}},       // forwards who cut inside to shoot
    {8, 20, {6, 29, 52, 1478, 1502}},              // try their skill moves whenever they can
    {8, 21, {7, 30, 1479, 1503, 1671}},            // bits 21-22: the sole-roll style (1, 2 or 3)
    {8, 22, {2, 25, 48, 1474, 1498}},              // with bit 21 the same field
    {9, 0, {10, 33, 56, 1482, 1506}},              // commit to the tackle
    {9, 1, {11, 34, 1483, 1507}},                  // crossers
    {9, 30, {20, 43, 66, 1492, 1516}},             // stay down after a knock while leading
    {9, 31, {23, 46, 69, 1495, 1520, 1544}},       // the curled run-up of a free kick
};
constexpr uint32_t kTraitMask8 = 0x3fu << 17;
constexpr uint32_t kTraitMask9 = 1u << 0 | 1u << 1 | 1u << 30 | 1u << 31;
constexpr uint32_t kSlotShift = 22;  // roster slot byte in word 9, bits 22-29

bool keepsMatchData(uint32_t mode) { return mode == 1 || mode == 2 || mode == 4 || mode == 14; }


uint8_t rosterSlotByte(uint32_t side, uint32_t team, uint32_t slot) {
    switch (sysModeGet(0)) {
    case SYS_MODE_12_DEMO: return static_cast<uint8_t>(dbGetRosterSlotByte(team, slot, 2));
    case SYS_MODE_15_ONLINE: return side == 0 ? onlGetSentSlot(slot) : onlGetRecvSlot(slot);
    default: return static_cast<uint8_t>(dbGetRosterSlotByte(team, slot, 0));
    }
}
}  // namespace

void dbSpecialTraits(uint32_t id, uint32_t* w8, uint32_t* w9) {
    *w8 &= ~kTraitMask8;
    *w9 &= ~kTraitMask9;
    if (id == 0 || id >= DB_PLAYERS) return;  // only default-database players carry traits
    for (const TraitList& t : kTraits)
        for (uint16_t v : t.ids) {
            if (v == 0) break;
            if (v == id) *(t.word == 8 ? w8 : w9) |= 1u << t.bit;
        }
}

void dbBuildMatchRosters() {
    for (uint32_t side = 0; side < 2; ++side)
        for (uint32_t s = 0; s < 32; ++s)
            dbMatchRoster[side][s] = static_cast<uint16_t>(dbGetRosterPlayerId(mtMatchSetup.teamId[side], s, 0));
}

void dbBuildSquads() {
    const uint32_t mode = mtGameModeWord & 255;
    for (uint32_t side = 0; side < 2; ++side) {
        const uint32_t team = mtMatchSetup.teamId[side];
        const int kind = dbGetTeamKind(team);
        for (uint32_t s = 0; s < 32; ++s) {
            SquadParamRecord& r = *mtSquadRecord(side, s);
            uint32_t p = dbMatchRoster[side][s];
            if (p >= 6000 && p <= 28671) p = 0;
            uint32_t src = dbResolveEditPlayerId(p);
            if (src >= 6000 && src <= 28671) src = 0;
            r.playerId = static_cast<uint16_t>(p);
            r.sourcePlayer = static_cast<uint16_t>(src);
            dbPutText(r.name, sizeof r.name, dbGetPlayerName(p, kind));
            dbPutText(r.shirtName, sizeof r.shirtName, dbGetShirtName(p, kind));
            const uint8_t slotByte = rosterSlotByte(side, team, s);

            r.word14Value = static_cast<uint16_t>(dbGetPlayerWord14Value(p));
            r.usable = 1;
            r.empty = static_cast<uint8_t>(dbIsPlayerEmpty(p));
            r.buildMark = 2;
            std::memset(r.counters, 0, sizeof r.counters);
            if (!keepsMatchData(mode)) std::memset(r.matchData, 0, sizeof r.matchData);
            // The database holds no absences yet: every player starts fit.
            *mtAbsenceOf(&r) = SquadAbsenceState{};

            // The career's extra values are not handed over yet: none and no flags.
            std::memset(r.extraValues, 255, sizeof r.extraValues);
            r.extraFlags = 0;
            const AbilityBlock& a = *dbGetPlayerAbilities(p);
            std::memcpy(r.abilityTail, &a.w[9], sizeof r.abilityTail);
            dbConvertAbilities(a, r.ability);
            dbSpecialTraits(src, &r.ability[8], &r.ability[9]);
            r.ability[9] = (r.ability[9] & ~(0xffu << kSlotShift)) | static_cast<uint32_t>(slotByte) << kSlotShift;
            r.rosterSlotByte = slotByte;
            std::memcpy(r.abilityBase, r.ability, sizeof r.abilityBase);
        }
        for (uint32_t s = 0; s < 32; ++s)
            for (uint32_t t = 0; t < 32; ++t) {
                const uint32_t a = dbMatchRoster[side][s], b = dbMatchRoster[side][t];
                const int rel = mode == 4 ? cmpPairRatingWithGrowth(a, b) : cmpPairRatingById(a, b);
                mtSquadRecord(side, s)->relation[t] = static_cast<uint8_t>(rel);
            }
    }
}

void dbPrepareMatchPlayers() {
    dbBuildMatchRosters();
    dbBuildSquads();
}
