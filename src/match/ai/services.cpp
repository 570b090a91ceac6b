// Player-AI services for the other subsystems.
#include "match/ai/services.h"

#include "match/core/formation.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/squad.h"
#include "runtime/motion.h"

namespace {

constexpr int kMarkBehaviour = 39;
constexpr int kRestartNowBit = 3;

// Ability word H (the eighth) holds the player's condition in bits 0..6.
constexpr int kConditionWord = 7;

}  // namespace

uint8_t aiSlotPositionRating(int team, int slot, int formationCode) {
    return uint8_t(mtSlotSuitability(mtSquadRecord(uint32_t(team), uint32_t(slot))->ability, formationCode));
}

bool aiSlotCanPlayPosition(int team, int slot, int positionKind) {
    return mtPlayerCanPlayPosition(mtSquadRecord(uint32_t(team), uint32_t(slot))->ability, positionKind) != 0;
}

uint8_t aiConditionLevel(const PersonRecord* person) {
    const SquadParamRecord* sq = mtPersonSquad(person);
    if (!sq) return 0;
    int v = mtSlotSuitability(sq->ability, person->formationPos);
    const int c = int(sq->ability[kConditionWord] & 127u) / 10;
    // A player short of condition rates lower than his position alone says.
    static constexpr int kLoss[6] = {4, 3, 2, 2, 1, 1};
    if (c < 6) v -= kLoss[c];
    return uint8_t(v < 0 ? 0 : v > 9 ? 9 : v);
}

bool aiPersonCanPlayPosition(const PersonRecord* person, int positionKind) {
    const SquadParamRecord* sq = mtPersonSquad(person);
    return sq && mtPlayerCanPlayPosition(sq->ability, positionKind) != 0;
}

// The markers of V are stepped again next frame so that they keep the mark
// after V has played the ball.
void aiReleaseMarkersOf(int v) {
    if (v < 1 || v > 22) return;
    const uint8_t side = mtPersons[v].side;
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& q = mtPersons[i];
        if (q.side == side || !q.motion || !q.motion->active) continue;
        if (q.behaviour == kMarkBehaviour && q.aiTargetPerson == uint32_t(v)) mtPersonSetFlagBit(i, kRestartNowBit, 1);
    }
}
