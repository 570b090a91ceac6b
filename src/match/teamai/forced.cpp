#include "match/teamai/forced.h"

#include <cmath>
#include <iterator>

#include "match/ai/plan.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/runangle.h"
#include "match/teamai/setters.h"
#include "match/teamai/teamai.h"

const HolderAbilityField HolderFootFlag{0, 0, 1};

namespace {

constexpr uint32_t kRunBit = 0x200, kDashBit = 0x800, kShieldBits = 0xC00, kKickHeld = 0x8000;

PersonRecord* per(int person) { return mtPerson(uint32_t(person)); }

uint32_t param(const PersonRecord* p, const HolderAbilityField& f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    if (!s || f.word >= std::size(s->ability)) return 0;
    return (s->ability[f.word] >> f.bit) & ((1u << f.width) - 1u);
}

bool inKickState(const PersonRecord* p) {
    return p->actionState == FORCED_KICK_STATE_A || p->actionState == FORCED_KICK_STATE_B;
}

void stick(int person, uint32_t a) { aiSetStickCommand(person, a & 0xFFFFu, 0); }

// The move's length is set on its first frame only.
void countIfIdle(int s, int n) {
    if (aiMoveCountdown[s] == 0) aiMoveCountdown[s] = uint8_t(n);
}

int steps(int frames) { return taiFramesToSteps(frames); }

// Holds the command word as the run or dash the move asks for.
void hold(PersonRecord* p, uint32_t bits) { p->aiHeldCmd = p->heldWord = bits; }

void sideStep(int person, PersonRecord* p, int s) {
    stick(person, p->facing);
    if (!inKickState(p)) {
        switch (aiMoveCountdown[s]) {
        case 7: case 9: p->stick2Angle = uint16_t(p->facing + 16384); p->stick2Power = 1; break;
        case 17: case 19: p->stick2Angle = uint16_t(p->facing - 16384); p->stick2Power = 1; break;
        case 10: aiMoveCountdown[s] = 1; break;
        default: break;
        }
    }
    if (aiMoveCountdown[s] != 0) return;
    // Near a touch line the step goes infield; elsewhere by chance or foot.
    const float x = p->pos[0], z = p->pos[2];
    if (std::fabs(z) > 7449.0f) {
        aiMoveCountdown[s] = ((x > 0.0f && z < 0.0f) || (x <= 0.0f && z >= 0.0f)) ? 20 : 10;
    } else if (mtChance(int32_t(param(p, HolderTrickChance)))) {
        aiMoveCountdown[s] = mtRandom(2) ? 10 : 20;
    } else {
        aiMoveCountdown[s] = param(p, HolderFootFlag) ? 10 : 20;
    }
}

void dragBack(int person, PersonRecord* p, int s) {
    if (!inKickState(p)) {
        if (BallHolder == person && p->distSqToBall < 262144u) {
            p->commandWord = kKickHeld;
            p->kickAlter = 3;
        }
    } else if (p->kickAlter == 3) {
        uint32_t a = p->oppGoalDir;
        // A keeper's rounding turns off the goal line by the kicking foot.
        if (mtAngleDiff(p->facing, p->oppGoalDir) <= 12288 && plGetFieldZone(p->index) == 5)
            a = param(p, HolderFootFlag) ? p->facing + 8192u : p->facing - 8192u;
        stick(person, a);
    }
    countIfIdle(s, steps(5));
}

void quarterTurn(int person, PersonRecord* p, int s) {
    if (p->runSpeed >= 4096 && p->actionState != 3) {
        uint32_t a = p->facing + 16384u;
        if (std::fabs(p->pos[2]) > 5160.0f) {
            const bool minusZ = p->pos[2] < 0.0f;
            a = (minusZ != (s == 1)) ? p->facing - 16384u : p->facing + 16384u;
        }
        stick(person, a);
        p->aiHeldCmd |= kRunBit;
        p->heldWord = p->aiHeldCmd;
    } else {
        stick(person, p->facing);
    }
    countIfIdle(s, steps(20));
}

void shield(int person, PersonRecord* p, int s) {
    if (BallHolder != 0) hold(p, kDashBit);
    if (aiMoveCountdown[s] == 0) aiMoveCountdown[s] = uint8_t(steps(200));
    else if (p->runSpeed == 0) aiMoveCountdown[s] = 0;
    if (mtPersonOpponentWithin(person, 1280)) aiMoveCountdown[s] = 0;
}

// The circle round the ball: five frames of the second stick, a quarter turn
// of the ball's heading at a time.
void circle(int person, PersonRecord* p, int s) {
    static constexpr uint16_t kTurn[6] = {0, 32768, 24576, 16384, 8192, 0};
    stick(person, p->facing);
    countIfIdle(s, 5);
    const uint8_t c = aiMoveCountdown[s];
    if (c >= 1 && c <= 5) {
        p->stick2Angle = uint16_t(p->refDir + kTurn[c]);
        p->stick2Power = 4;
    }
}

void turnBack(int person, PersonRecord* p, int s) {
    if (p->actionState == 1 && p->actionStep != 20) {
        aiMoveCountdown[s] = 0;
        return;
    }
    if (!mtPersonOpponentWithin(person, 1024)) stick(person, p->facing + 32768u);
    else aiMoveCountdown[s] = 0;
}

void burst(int person, PersonRecord* p, int s) {
    if (p->runSpeed < 2048) stick(person, p->facing);
    else hold(p, kRunBit);
    countIfIdle(s, steps(20));
}

void stickFlick(int person, PersonRecord* p, int s) {
    stick(person, p->facing);
    countIfIdle(s, steps(5));
    if (aiMoveCountdown[s] == 5) {
        p->stick2Power = 4;
        p->stick2Angle = 49152;
    } else {
        p->stick2Power = 8;
        p->stick2Angle = 16384;
    }
}

void slowShield(PersonRecord* p, int s) {
    if (BallHolder != 0) hold(p, kDashBit);
    // Too slow to shield on the move: the turn away follows.
    if (p->runSpeed < 1280) {
        aiMoveCode[s] = 16;
        aiMoveCountdown[s] = uint8_t(steps(10));
    }
    countIfIdle(s, steps(30));
}

void turnAway(int person, PersonRecord* p, int s) {
    stick(person, p->facing + 32768u);
    p->aiHeldCmd |= kRunBit;
    p->heldWord = p->aiHeldCmd;
    countIfIdle(s, steps(20));
    if (p->actionState == 2 && p->actionStep == 241) aiMoveCountdown[s] = 0;
}

}  // namespace

void aiForcedMove(int person, int kind) {
    PersonRecord* p = per(person);
    const int s = p->side & 1;
    aiMoveCode[s] = uint8_t(kind);
    switch (kind) {
    case 1:
        if (!inKickState(p)) {
            p->stateWordB = mtRandom(2) ? 2 : 8;
            countIfIdle(s, steps(5));
        }
        stick(person, taiChooseRunAngle(person, 0));
        return;
    case 2: return sideStep(person, p, s);
    case 3: return dragBack(person, p, s);
    case 4:
        if (!inKickState(p)) p->stateWordB = 4;
        countIfIdle(s, steps(5));
        return;
    case 5: return quarterTurn(person, p, s);
    case 6: {
        const float sp = s == 0 ? 1.0f : -1.0f;
        aiSetStickCommand(person, (sp * p->pos[2] < 0.0f ? p->facing - 16384u : p->facing + 16384u) & 0xFFFFu, 1);
        return;
    }
    case 7: return shield(person, p, s);
    case 8: return circle(person, p, s);
    case 10: return turnBack(person, p, s);
    case 11: return burst(person, p, s);
    case 12:
        hold(p, kShieldBits);
        countIfIdle(s, steps(10));
        return;
    case 13:
        stick(person, mtAngleApproach(p->ownGoalDir, p->oppGoalDir, 10240));
        p->heldWord = p->aiHeldCmd;
        countIfIdle(s, steps(10));
        return;
    case 14: return stickFlick(person, p, s);
    case 15: return slowShield(p, s);
    case 16: return turnAway(person, p, s);
    default: return;  // 9 and unknown kinds only record the kind
    }
}
