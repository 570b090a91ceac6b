/*
 * Runs short scripted moves for the ball holder. aiTryForcedMove goes through the situation in a
 * fixed order and rolls a draw for each move that fits; the first hit goes to aiForcedMove, which
 * records the kind for the side and runs one frame of that move. A move acts through the person's
 * stick, second stick and held command words, and most moves pace themselves by the side's
 * aiMoveCountdown. The count is set and cleared here but not counted down, so the moves rely on it
 * being lowered between calls. Angles are 16-bit, 65536 to the full turn.
 */
#include "match/teamai/forced.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <iterator>

#include "match/actions/basic/run_kit.h"
#include "match/ai/attackcode.h"
#include "match/ai/instruct.h"
#include "match/ai/plans/plan.h"
#include "match/control/queries/sector.h"
#include "match/core/ball.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/ai/schedule.h"  // AiWarmupCount: frames since play restarted
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/ballskill.h"
#include "match/teamai/runangle.h"
#include "match/teamai/setters.h"
#include "match/teamai/teamai.h"

const AbilityField HolderFootFlag{0, 0, 1};

namespace {

constexpr uint32_t kRunBit = 0x200, kDashBit = 0x800, kShieldBits = 0xC00, kKickHeld = 0x8000;


// A person without a squad record, or a field whose word lies past the ability array, reads as 0,
// so flags count as unset and chances as none.
uint32_t param(const PersonRecord* p, const AbilityField& f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    if (!s || f.word >= std::size(s->ability)) return 0;
    return mtAbilityBits(s->ability, f);
}

bool inKickState(const PersonRecord* p) {
    return p->actionState == ACT_4_SHOT || p->actionState == ACT_64_DRIBBLE_MOVE;
}

void stick(int person, uint32_t a) { aiSetStickCommand(person, a & 0xFFFFu, 0); }

// The move's length is set on its first frame only.
void countIfIdle(int s, int n) {
    // A running count is left alone, so a move can call this every frame; once the count is back
    // at 0, another call starts the move afresh.
    if (aiMoveCountdown[s] == 0) aiMoveCountdown[s] = uint8_t(n);
}

int steps(int frames) { return taiFramesToSteps(frames); }

// Holds the command word as the run or dash the move asks for.
void hold(PersonRecord* p, uint32_t bits) { p->aiHeldCmd = p->heldWord = bits; }

// The countdown is also the script. From 20 the second stick is flicked to facing - 16384 at 19
// and 17; from 10 it goes to facing + 16384 at 9 and 7.
void sideStep(int person, PersonRecord* p, int s) {
    stick(person, p->facing);
    if (!inKickState(p)) {
        switch (aiMoveCountdown[s]) {
        case 7: case 9: p->stick2Angle = uint16_t(p->facing + 16384); p->stick2Power = 1; break;
        case 17: case 19: p->stick2Angle = uint16_t(p->facing - 16384); p->stick2Power = 1; break;
        // Ends the run that began at 20 before it reaches 9 and 7, which would flick to the other
        // side. A run begun at 10 must therefore have been lowered to 9 by the next call.
        case 10: aiMoveCountdown[s] = 1; break;
        default: break;
        }
    }
    if (aiMoveCountdown[s] != 0) return;
    // Near a touch line the step goes infield; elsewhere by chance or foot.
    const float x = p->pos[0], z = p->pos[2];
    if (std::fabs(z) > 7449.0f) {
        // The sign of x stands for the way he runs. At x > 0, z < 0 and facing +x, a quarter turn
        // down points to +z, away from the line, hence 20.
        aiMoveCountdown[s] = ((x > 0.0f && z < 0.0f) || (x <= 0.0f && z >= 0.0f)) ? 20 : 10;
    } else if (mtChance(int32_t(param(p, HolderTrickChance)))) {
        aiMoveCountdown[s] = mtRandom(2) ? 10 : 20;
    } else {
        aiMoveCountdown[s] = param(p, HolderFootFlag) ? 10 : 20;
    }
}

// Works in two phases: a held kick marked with kickAlter 3 is asked for while the ball is within
// 512 units (262144 is 512 squared), then the stick is steered once the kick state has come. The
// mark keeps a kick begun for another reason from being steered.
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

// 65535 from aiQuarterTurnDir means no turn, and he is then steered straight on. The run bit is
// added to the held command here, where hold would replace the whole word.
void quarterTurn(int person, PersonRecord* p, int s) {
    const uint32_t a = aiQuarterTurnDir(person);
    if (a != 65535u) {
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
    // The first call only sets the length; from the next one on, standing still ends the move. An
    // opponent within 1280 units ends it even on the first call, because that test comes last.
    if (aiMoveCountdown[s] == 0) aiMoveCountdown[s] = uint8_t(steps(200));
    else if (p->runSpeed == 0) aiMoveCountdown[s] = 0;
    if (mtPersonOpponentWithin(person, 1280)) aiMoveCountdown[s] = 0;
}

// The circle round the ball: five frames of the second stick, a quarter turn
// of the ball's heading at a time.
void circle(int person, PersonRecord* p, int s) {
    // Indexed by the countdown: 5 gives 0, 4 gives 8192, 3 gives 16384, 2 gives 24576 and 1 gives
    // 32768, so the second stick sweeps half a turn from refDir. The length is therefore a plain
    // 5, not converted by steps.
    static constexpr uint16_t kTurn[6] = {0, 32768, 24576, 16384, 8192, 0};
    stick(person, p->facing);
    countIfIdle(s, 5);
    const uint8_t c = aiMoveCountdown[s];
    if (c >= 1 && c <= 5) {
        p->stick2Angle = uint16_t(p->refDir + kTurn[c]);
        p->stick2Power = 4;
    }
}

// Sets no length of its own and only clears the count: when he is running in a step other than 20,
// or when an opponent is within 1024 units.
void turnBack(int person, PersonRecord* p, int s) {
    if (p->actionState == ACT_1_RUN && p->actionStep != 20) {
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
    // These second-stick angles are absolute, not added to his facing: 49152 at count 5, the
    // opposite 16384 at the other counts.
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
        // Must come after aiForcedMove has stored kind 15, which it replaces. The count set with
        // it keeps the 30-frame length below from being applied.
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
    // Tested after the length is set; the other way round, countIfIdle would restart the move just
    // ended.
    if (p->actionState == ACT_2_FIRST_TOUCH && p->actionStep == 241) aiMoveCountdown[s] = 0;
}

}  // namespace

uint32_t aiQuarterTurnDir(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (p->runSpeed < 4096 || p->actionState == ACT_3_DRIBBLE) return 65535u;
    uint32_t a = p->facing + 16384u;
    // Off the middle the turn depends on z and the side. Side 0 at z < 0 facing +x gets facing -
    // 16384, which points to +z, toward the long axis.
    if (std::fabs(p->pos[2]) > 5160.0f) {
        const bool minusZ = p->pos[2] < 0.0f;
        a = (minusZ != ((p->side & 1) == 1)) ? p->facing - 16384u : p->facing + 16384u;
    }
    return a & 0xFFFFu;
}

// The kind is recorded before the move runs, so a move may replace it. Kinds 6 and 10 start no
// countdown here.
void aiForcedMove(int person, int kind) {
    PersonRecord* p = mtPersonAt(person);
    const int s = p->side & 1;
    aiMoveCode[s] = uint8_t(kind);
    switch (kind) {
    case 1:
        if (!inKickState(p)) {
            // Drawn again on each call until the kick state begins, after which the chosen value
            // stays.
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
        // Steers a quarter turn toward the long axis; sp mirrors the test for side 1, which
        // attacks the other way.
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

namespace {

bool within(uint32_t a, uint32_t b, uint32_t n) { return mtAngleDiff(a & 0xFFFFu, b & 0xFFFFu) <= n; }
bool sectorFree(int person, uint32_t dir, int halfWidth, uint32_t range2) {
    return plSectorClear(person, uint16_t(dir), uint16_t(halfWidth), range2) != 0;
}
bool oppWithin(int person, int32_t d) { return mtPersonOpponentWithin(person, d) != 0; }
// One chance in m (a draw of m that comes up 0).
bool draw(int32_t m) { return mtRandom(m) == 0; }
bool start(int person, int kind) {
    aiForcedMove(person, kind);
    return true;
}

// The keeper coming out to a forward bearing down the middle: round him.
bool roundKeeper(const PersonRecord* p) {
    // The first person of the other side. The distance bounds are 1696 and 1824 squared, a band
    // only 128 units deep, so the move starts at one moment of the approach.
    const int o = mtGroupFirstPerson((p->side & 1) ^ 1);
    const PersonRecord* k = mtPersonAt(o);
    return std::fabs(p->pos[2]) < 939.0f && within(p->facing, p->refDir, 2048) && p->distTo[o] > 2876416u &&
           p->distTo[o] < 3326976u && !within(k->moveDir, p->refDir, 24576) && within(p->angleTo[o], p->oppGoalDir, 2048);
}

// The chance weight of the side-step deep in the attacked half by ability.
int32_t deepStepWeight(int32_t a) {
    // Multiplied by 10 - a/10 at the call: ability 85 gives 2 * 10, one chance in 20, while 70
    // gives 3 * 130, one in 390.
    if (a >= 96) return 3;
    if (a >= 91) return 5;
    if (a >= 81) return 10;
    if (a >= 71) return 20;
    if (a >= 51) return 200 - a;
    return 255;
}

}  // namespace

// Returns 1 as soon as one move has started. Each draw is made only if those before it missed, so
// the order of the tests is part of the odds.
int aiTryForcedMove(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = p->side & 1;
    const int32_t a = runkit::abilityA(p);
    if (aiHolderLevel == 0) return 0;
    if (aiHolderLevel == 1 && mtRandom(10) != 0) return 0;
    // These two action steps let a move start even within the first ten frames after a restart.
    const bool atStart = (p->actionState == ACT_1_RUN && p->actionStep == 16) || (p->actionState == ACT_3_DRIBBLE && p->actionStep == 3);
    if (int(AiWarmupCount) <= taiFramesToSteps(10) && !atStart) return 0;
    if (BallHolder == 0 || !within(p->refDir, p->facing, 8192)) return 0;
    if (plGetFieldZone(p->index) == 5 && !oppWithin(person, 1280) && roundKeeper(p)) return start(person, 3);
    // The moves below are only tried with an opponent ahead.
    const bool playCase = mtPlayCase->sideFlag[s] != 0;
    if (playCase || sectorFree(person, p->refDir, 48, 2359296)) return 0;

    // n and q set the odds, smaller being likelier. Ability 75 gives n = 8 and q = 4, so a draw of
    // q * n hits once in 32; the trick flag cuts n to 2 and makes it once in 8. The floor of 2
    // also catches abilities above 99, where n would turn negative.
    int32_t n = (99 - a) / 3;
    if (mtRandom(100) < aiInstructionValue(person, 2)) n /= 3;
    const int trick = int(param(p, HolderTrickFlag));
    if (trick) n /= 3;
    if (n < 2) n = 2;
    // A holder past 110 makes q zero (the draw always hits) and past 129
    // negative: both are the match core's draw, made all the same.
    const int32_t q = (120 - a) / 10;
    const float absX = std::fabs(p->pos[0]), absZ = std::fabs(p->pos[2]);

    if (plGetFieldZone(p->index) == 4 && within(p->facing, p->refDir, 4096) && !sectorFree(person, p->refDir, 32, 2359296)) {
        int u = p->pos[2] >= 0.0f ? 1 : -1;
        if (s == 1) u = -u;
        // The side he would move to must be free as well; u is flipped for side 1 so that both
        // sides look the same way relative to their attack.
        const uint32_t t = p->refDir + uint32_t(16384 * u);
        if (sectorFree(person, t, 32, 2359296)) {
            if (a > 60 && draw(q * n)) return start(person, 3);
            if (a > 60 && draw(q * n)) return start(person, 2);
        }
    }
    // With an opponent ahead inside 1536 units but none within 1280, there is still room to step.
    if (plFocusBeyond3008(person) && !oppWithin(person, 1280) && a > 60 && draw(q * n)) return start(person, 2);
    // 10 - A/10 is 0 from 100 and negative past 109: the match core's draw again.
    if (plFocusBeyond6016(person) && !oppWithin(person, 1024) && draw((10 - a / 10) * deepStepWeight(a)))
        return start(person, 2);
    if (plFocusInAttackHalf(person) && absZ < 5160.0f && !sectorFree(person, p->refDir, 24, 1638400) &&
        within(p->facing, p->refDir, 4096)) {
        // The speed test matches aiQuarterTurnDir, which gives no turn below 4096. At ability 75
        // the draw is one in 64, or one in 8 with the trick flag.
        if (p->runSpeed > 4096 && draw((((6 - trick) * 20 - a) / 10) * n * 2)) return start(person, 5);
        if (draw(q * n * 3)) return start(person, 6);
    }
    if (plFocusBeyond6016(person) && absZ < 5160.0f) {
        if (a > 50 && sectorFree(person, p->facing, 24, 1638400) && draw(q * n)) return start(person, 1);
        if (!sectorFree(person, p->facing, 24, 2359296) &&
            (within(p->facing, p->refDir, 4096) || within(p->facing, mtBall->prevDir, 8192)) && a > 50 && draw(q * n))
            return start(person, 3);
        if (a > 50 && draw(q * n)) return start(person, 2);
        if (BallHolder != 0 && p->actionState != ACT_14_RECEIVE && a > 60 && p->facing == p->refDir && !oppWithin(person, 1024) &&
            draw((120 - a) * n))
            return start(person, 7);
    }
    if (!plFocusBeyond3008(person) || absZ >= 6681.0f || absX >= 11417.0f) return 0;
    if (a > 40 && within(p->facing, p->refDir, 8192)) {
        if (mtCountPlayersInCone(person, p->refDir, 32, 9437184, 1) == 1 && mtChance(int16_t(a - 50))) n /= 2;
        // Must follow the halving, since it overrides n. At ability 75 the draws below go from one
        // in 360 to one in 1350.
        if (!taiSkillMoveChance(person)) n = 30;
        if (!sectorFree(person, p->refDir, 24, 3211264) && !oppWithin(person, 768) && draw((120 - a) * n))
            return start(person, 8);
        if (plFocusBeyond8729(person) && absZ < 4136.0f && aiTurnedFlag[s] == 0 && oppWithin(person, 1024) &&
            !within(p->facing, p->oppGoalDir, 8192) && sectorFree(person, p->facing, 24, 1638400) && draw((120 - a) * n))
            return start(person, 8);
    }
    if (playCase || oppWithin(person, 1024) || mtAngleDiff(p->facing, p->oppGoalDir) >= 4096) return 0;
    // Uses n as the block above left it, so a halved n or the 30 counts here too.
    return draw((120 - a) * n) ? start(person, 15) : 0;
}
