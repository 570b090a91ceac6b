// The side strength table the ratings and the result screens read: each
// team's opponent strength from the configuration's strength bytes, and each
// squad slot's player strength from his abilities for his position line.
#include "match/camera/records/ratings.h"

#include <cstring>

#include "match/camera/records/records.h"
#include "match/core/formation.h"
#include "match/core/person.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"

namespace {
constexpr float kByteWeights[5] = {1.2f, 1.1f, 0.9f, 1.0f, 1.0f};
constexpr float kStrengthMax = 100.0f;
constexpr float kFloorStrength = 37.5f;  // a player of 50 or less
constexpr int kFarApart = 100;           // strength byte sums this far apart
constexpr int kApart = 50;
constexpr int kLineOutfield = 2;         // a slot nobody plays in: the outfield's fields

// The 7-bit ability fields each position line averages: the first two, three
// or five in word order.
constexpr AbilityField kFields[] = {ABIL_PASS_VISION, ABIL_PLACEMENT, ABIL_B7, ABIL_B21, ABIL_C7};
constexpr int kFieldsByLine[] = {2, 3, 5, 5};

int lineOf(int team, int slot) {
    const int person = recGetSlotPerson(team, slot);
    if (person < 1 || person >= REC_PERSONS) return kLineOutfield;
    return mtSlotToLine(mtPersons[person].formationPos);  // 0..3, codes past the table 3
}
}  // namespace

float recTeamStrength(int team) {
    float v = 0.0f;
    for (int i = 0; i < 5; ++i) v += kByteWeights[i] * float(mtCfgGetStrengthByte(team, i));
    v *= 0.2f;
    if (v >= kStrengthMax) return kStrengthMax;
    if (v <= 0.0f) return 0.0f;
    return v;
}

float recPlayerStrength(int slot, int team) {
    const SquadParamRecord* sq = mtSquadRecord(uint32_t(team & 1), uint32_t(slot & 31));
    if (!sq) return kFloorStrength;
    const int n = kFieldsByLine[lineOf(team & 1, slot & 31)];
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) sum += float(mtAbilityBits(sq->ability, kFields[i]));
    const float v = sum / float(n);
    if (v >= kStrengthMax) return kStrengthMax;
    if (v > 50.0f) return (v - 20.0f) * 1.25f;
    return kFloorStrength;
}

int recBuildStrengthTable() {
    std::memset(recStrength, 0, sizeof recStrength);
    for (int t = 0; t < 2; ++t) {
        recStrength[t].opponentStrength = float(int(recTeamStrength(t ^ 1)));
        for (int s = 0; s < 32; ++s) recStrength[t].slot[s].strength = recPlayerStrength(s, t);
    }
    return 1;
}

int recTeamFormBand(int team) {
    int d = 0;
    for (int i = 0; i < 5; ++i) d += mtCfgGetStrengthByte(team & 1, i) - mtCfgGetStrengthByte((team & 1) ^ 1, i);
    if (d > kFarApart) return 0;
    if (d > kApart) return 1;
    if (d < -kFarApart) return 4;
    if (d < -kApart) return 3;
    return 2;
}
