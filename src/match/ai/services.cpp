// Player-AI services for the other subsystems.
#include "match/ai/services.h"

#include "match/actions/shared.h"
#include "match/core/ballowner.h"
#include "match/core/formation.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/squad.h"
#include "runtime/motion.h"

#include <cstdlib>

namespace {

constexpr int kMarkBehaviour = 39;
constexpr int kRestartNowBit = 3;

// Ability word H (the eighth) holds the player's condition in bits 0..6.
constexpr int kConditionWord = 7;

int whole(float v) { return int(v); }
int gap(float a, float b) { return std::abs(whole(a - b)); }

bool outfieldOf(const PersonRecord& q, int side) {
    return q.index != 1 && q.index != 12 && q.side == side && mtPersonIsActive(&q);
}

// The x of the side's second-last player, the keeper counted: its back line.
float backLineX(int side, float s) {
    float deepest = 1e9f, second = 1e9f;
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& q = mtPersons[i];
        if (q.side != side || !mtPersonIsActive(&q)) continue;
        const float a = q.pos[0] * s;
        if (a < deepest) {
            second = deepest;
            deepest = a;
        } else if (a < second) {
            second = a;
        }
    }
    return second >= 1e9f ? 0.0f : second * s;
}

// The form positions behind which a low-level marker's line lies.
bool furtherUpLine(int pForm, int qForm) {
    return (pForm <= 9 && qForm > 9) || (pForm >= 10 && pForm <= 14 && qForm > 14) ||
           (pForm >= 15 && pForm <= 21 && qForm > 21);
}

bool keyListMark(const PersonRecord& q) {
    return q.behaviour == kMarkBehaviour && (q.behaviourSub == 5 || q.behaviourSub == 10);
}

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

bool aiMarkCoveredByOther(int person, int target) {
    const PersonRecord& P = *mtPerson(uint32_t(person));
    const uint8_t tIndex = mtPerson(uint32_t(target))->index;
    if (tIndex == 0) return false;  // the referee is nobody's mark
    const PersonRecord& T = mtPersons[tIndex];
    const float s = P.side ? -1.0f : 1.0f;
    const int pAdv = whole(P.pos[0] * s), tAdv = whole(T.pos[0] * s);
    const int lineAdv = whole(backLineX(P.side, s) * s);
    const int pz12 = std::abs(whole(P.pos[2])) / 12;
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& Q = mtPersons[i];
        if (i == P.index || !outfieldOf(Q, P.side) || Q.markTarget != tIndex) continue;
        const int qAdv = whole(Q.pos[0] * s);
        const int qtZ = gap(Q.pos[2], T.pos[2]);
        if (keyListMark(Q) && !(keyListMark(P) && Q.formationPos >= P.formationPos)) return true;
        if (Q.markLevel <= 1) {
            if (furtherUpLine(P.formationPos, Q.formationPos)) continue;
        } else if (Q.markLevel <= 3) {
            if (tAdv > qAdv && qtZ < pz12 + 1536) return true;
        }
        if (Q.behaviour != kMarkBehaviour) continue;
        if (tAdv < lineAdv || Q.behaviourSub == 5 || Q.behaviourSub == 9 || Q.behaviourSub == 10) return true;
        if (qAdv < tAdv + 1024 && qtZ < pz12 + 2048) {
            if (pAdv >= tAdv + 1024 || gap(P.pos[2], T.pos[2]) >= pz12 + 2048 ||
                gap(P.aiHomeZ, T.pos[2]) >= gap(Q.aiHomeZ, T.pos[2]) ||
                gap(P.aiHomeX, T.pos[0]) >= gap(Q.aiHomeX, T.pos[0]) ||
                ((P.formationPos < 10) != (Q.formationPos < 10)))
                return true;
            continue;
        }
        if (P.formationPos >= 10) {
            const int c = actRoleClass(i, 1);
            if (qAdv < tAdv + 512 + 512 * c && qtZ < (c + 3) * 512 && (Q.formationPos <= 9 || pAdv + 1024 > qAdv))
                return true;
        }
    }
    return false;
}

bool aiKeeperBallUp() {
    // Persons 1 and 12 are the keepers, whatever formation code a set-up left them.
    return ReceptionGuard != 0 && (BallOwner == 1 || BallOwner == 12);
}
