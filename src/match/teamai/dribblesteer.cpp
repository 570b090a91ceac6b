/*
 * Steers a dribbler by turning his surroundings into a stick command. aiDribbleSteer first asks
 * aiDribbleSituation for a fresh case from 1 to 6, and each case picks a heading and leaves a
 * number in the side's aiMoveMemory byte. When no fresh case applies, that number decides whether
 * and how an earlier move is carried on. The threat map has to be built for the person before any
 * heading is weighed by threat. A result of 1 means a stick command was given, 0 that none was.
 * Angles are 65536 to the turn, and the ranges given to the sector tests are squared.
 */
#include "match/teamai/dribblesteer.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <iterator>

#include "match/actions/basic/run_kit.h"
#include "match/ai/attackcode.h"
#include "match/ai/instruct.h"
#include "match/ai/plans/plan.h"
#include "match/control/abilities.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/escape.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/level.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/teamroutines.h"  // aiSpecialFlag
#include "match/teamai/setters.h"
#include "match/teamai/teamai.h"

// Laid out like the field below: word 6, bits 7 to 13.
const AbilityField HolderRunTiming{6, 7, 7};
// The dribbling speed (word 2 bits 21-27): the same field lengthens a running
// dribbler's knock-on, so it is his pace with the ball at his feet.
const AbilityField HolderAbilityF{2, 21, 7};

namespace {


// A person without a squad record, or a field outside the record, counts as 0 and not as an error.
int32_t rescaled(const PersonRecord* p, const AbilityField& f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    if (!s || f.word >= std::size(s->ability)) return 0;
    return int32_t(plRescalePercent(mtAbilityBits(s->ability, f), 40));
}
bool flagSet(const PersonRecord* p, const AbilityField& f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s && f.word < std::size(s->ability) && mtAbilityBits(s->ability, f);
}
// The cast wraps the direction, so callers may add or subtract turns freely.
bool isFree(int person, uint32_t dir, int32_t halfWidth, uint32_t range2) {
    return plSectorClear(person, uint16_t(dir), uint16_t(halfWidth), range2) != 0;
}
// Squared in 64 bits before narrowing, so the product cannot overflow a signed int.
uint32_t sq(int32_t r) { return uint32_t(int64_t(r) * r); }  // r up to 4352 + levels
bool oppWithin(int person, int32_t d) { return mtPersonOpponentWithin(person, d) != 0; }
// Falls with tiredness: at 50 the cap is 6400 - 600 = 5800, so a tired man counts as sprinting at
// a lower speed.
int32_t sprintCap(const PersonRecord* p) { return 6400 - 12 * int32_t(p->tiredness); }
// Turns heading t towards u with a step of 8192, an eighth of a turn; note that the callee takes
// the two in the opposite order.
uint16_t turnToward(uint32_t t, uint32_t u) { return uint16_t(mtAngleApproach(u & 0xFFFFu, t & 0xFFFFu, 8192)); }
int threat(uint32_t dir) { return plDirThreat(uint16_t(dir)); }
void stick(int person, uint32_t a, int flag) { aiSetStickCommand(person, a & 0xFFFFu, flag); }

// The covering opponent (the other side's first active person) and the keeper.
int coverOf(const PersonRecord* p) { return mtPersonIndexOf(taiSideActivePair[(p->side & 1) ^ 1][0]); }
int keeperOf(const PersonRecord* p) { return mtGroupFirstPerson((p->side & 1) ^ 1); }

// Says whether the dribbler takes risks: the side's flag is enough, and under side codes 3 and 13
// a draw that favours a high d, or the trick flag, can also do it.
bool boldFor(const PersonRecord* p, int32_t d) {
    const int s = p->side & 1;
    bool bold = aiTakeOnFlag[s] != 0;
    if (aiSideCode[s] == 3 || aiSideCode[s] == 13) {
        const bool drawn = mtRandom(100) < d;  // drawn whether or not the flag decides
        if (drawn || flagSet(p, HolderTrickFlag)) bold = true;
    }
    return bold;
}

}  // namespace

// The limit narrows as the dribbling ability grows: a rescaled value of 50 gives 7193 - 150 =
// 7043. A non-zero flag answers 0 without looking at the person.
int aiInsideWidthLimit(int flag, int person) {
    if (flag) return 0;
    const PersonRecord* p = mtPersonAt(person);
    return std::fabs(p->pos[2]) <= float(7193 - 3 * rescaled(p, HolderAbilityF)) ? 1 : 0;
}

// Classes the dribbler's position, the first matching test winning, so the order of the tests is
// part of the result. Several tests draw random numbers, so asking twice in the same position can
// give different answers and moves the generator on. Callers should ask once and keep the answer.
int aiDribbleSituation(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int s = p->side & 1;
    const PersonRecord* o = mtPersonAt(coverOf(p));
    const int k = keeperOf(p);
    const int32_t a = runkit::abilityA(p), d = rescaled(p, HolderRunTiming), f = rescaled(p, HolderAbilityF);
    const int32_t fo = rescaled(o, HolderAbilityF);
    const bool bold = boldFor(p, d);
    const bool playCase = mtPlayCase->sideFlag[s] != 0;
    const uint32_t v = mtAngleDiff(p->facing, p->refDir);
    const float ax = std::fabs(p->pos[0]), az = std::fabs(p->pos[2]);
    const uint16_t ballDir = mtBall->prevDir;

    // r is the clear distance demanded ahead for case 1: whatever raises it makes that case rarer.
    int32_t r;
    // The limit is 4352 squared, so distTo is compared as a square. Beyond it the demand is fixed
    // by boldness, less 256 when the covering man faces much the same way as the dribbler.
    if (p->distTo[k] >= 18939904u) {
        r = bold ? 3328 : 3840;
        if (mtAngleDiff(o->facing, p->facing) < 12288) r -= 256;
    } else {
        r = 4352 - mtRandom(2 * d);
    }
    if (aiHolderLevel >= 3) {
        r += 320 * int32_t(LevelSetting);
        // A man out wide who has turned away from both his heading and the ball's line gets no
        // case at all.
        if (az > 7193.0f && v >= 4097 && mtAngleDiff(p->facing, ballDir) > 8192) return 0;
    }
    r += plFocusInOwnHalf(person) ? 1024 : -4 * d;
    // Below 50 the demand grows in steps of ten: a = 34 gives (9 - 3) * 128 = 768 more, while 50
    // adds nothing.
    if (a < 50) r += (9 - a / 10) * 128;
    if (ax > 10265.0f) return 0;

    // Near the touchline he must face his heading twice as closely, within 4096 instead of 8192.
    if (v <= (az < 7705.0f ? 8192u : 4096u)) {
        // The else belongs to this outer test: a dribbler who enters here and finds no room does
        // not try the second set of sectors.
        if (p->actionState == ACT_3_DRIBBLE && plFocusBeyond3008(person) && playCase) {
            if (isFree(person, p->refDir, 28, sq(r)) && isFree(person, p->oppGoalDir, 28, sq(r)) &&
                isFree(person, ballDir, 48, 2359296) && !oppWithin(person, (128 - f) * 2))
                return 1;
        } else if (plGetFieldZone(p->index) != 5 && ax < 9241.0f) {
            // A bold man at least 6144 from goal accepts narrower gaps: the half widths 24, 40 and
            // 56 become 20, 34 and 48.
            const int w = p->oppGoalDist2 >= 37748736u && bold ? 1 : 0;
            // The sectors nest like a funnel, narrow far out and wide close in, so a man near the
            // path blocks it sooner than one at a distance.
            if (isFree(person, p->refDir, 24 - 4 * w, sq(r)) && isFree(person, p->refDir, 40 - 6 * w, 9437184) &&
                isFree(person, p->refDir, 56 - 8 * w, 2359296)) {
                // Better dribblers tolerate closer opponents: f = 60 asks for (152 - 60) * 2 = 184
                // of room, f = 20 for 264.
                if (!oppWithin(person, (152 - f) * 2)) return 1;
                if (p->runSpeed > sprintCap(p) && az > 7705.0f) return 1;
                if (playCase && ax < 7705.0f && o->runSpeed < p->runSpeed) return 1;
            }
        }
    }
    if (aiHolderLevel < 4 && !playCase && ax < 7193.0f && mtSideBitSign(p) * p->pos[0] > -2048.0f && v < 7168 &&
        aiInstructionValue(person, 8) == 0 && isFree(person, p->refDir, 24 - d / 10, sq(r)))
        return 1;
    // The negated bracket lets through a man who is bold, already dribbling or above his sprint
    // cap.
    if (isFree(person, p->refDir, 24, 9437184) && isFree(person, p->refDir, 56, 262144) && az > 5160.0f &&
        !(!bold && p->actionState != ACT_3_DRIBBLE && p->runSpeed <= sprintCap(p))) {
        if (v < 8193 && !aiInsideWidthLimit(0, person) && isFree(person, p->oppGoalDir, 32, 2359296) &&
            mtChance(int16_t(d - 10)) && (aiSpecialFlag || f > fo))
            return 2;
    }
    if (!playCase && ax > 9241.0f && az > 4136.0f && p->actionState == ACT_3_DRIBBLE && p->facing == p->refDir) {
        // Case 4 needs someone in the sector behind him, an opponent within 768 and a covering man
        // who is faster; the steer answers it by turning back.
        if (!isFree(person, p->refDir + 32768u, 32, 2359296) && ax < 12057.0f && oppWithin(person, 768) &&
            o->runSpeed > p->runSpeed && (flagSet(p, HolderTrickFlag) || mtRandom(a / 20) != 0))
            return 4;
        if (ax < 10521.0f && (!isFree(person, ballDir, 56, 2359296) || oppWithin(person, 1024))) return 3;
    }
    const bool skipRunOn = az >= 5160.0f && v >= 4096 && mtAngleDiff(p->facing, p->oppGoalDir) >= 4096;
    if (!skipRunOn && plFocusInAttackHalf(person) && !bold && v < 8193) {
        const int32_t l = aiHolderLevel;
        if (!oppWithin(person, 512)) {
            // The clear distance grows with the level: at level 3 the wide sector reaches 1856 and
            // the middle one 2960.
            if (isFree(person, p->facing, 53, sq(192 * l + 1280)) && isFree(person, p->facing, 32, sq(48 * l + 2816)) &&
                isFree(person, p->facing, 20, 12845056))
                return 5;
        } else if (isFree(person, p->facing, 64, 262144) && isFree(person, p->facing, 48, 1638400) &&
                   isFree(person, p->facing, 32, 7929856) && isFree(person, p->facing, 20, 14745600)) {
            return 5;
        }
    }
    // Case 6 is for a bold man facing more than an eighth of a turn off the goal, whose way is
    // blocked ahead but open towards goal.
    if (az > 4136.0f && ax < 8217.0f && plFocusBeyond3008(person) && bold && aiTurnedFlag[s] == 0 &&
        mtAngleDiff(p->facing, p->oppGoalDir) > 8192 && isFree(person, p->oppGoalDir, 32, 7929856) &&
        !isFree(person, p->facing, 32, 1048576))
        return 6;
    return 0;
}

namespace {

// The fresh choice of situation 1: attack the space along the heading, or
// the ball's line when it is wide open, or cut away from a crowded facing.
void attackSpace(int person, PersonRecord* p, uint8_t& counter) {
    const int s = p->side & 1;
    counter = 1;
    int flag = 1;
    uint32_t a = p->refDir;
    // Rounds the ball's direction to the nearest eighth of a turn: 13000 + 4096 = 17096, masked to
    // 16384. The mask also drops the carry, so 63000 becomes 0.
    const uint32_t q = (uint32_t(mtBall->prevDir) + 4096u) & 0xE000u;
    // The ball's line needs a long clear middle and clear flanks at 45 and 67.5 degrees on both
    // sides before it replaces the heading.
    if (plFocusBeyond3008(person) && isFree(person, q, 40, 11075584) && isFree(person, q + 8192u, 16, 1638400) &&
        isFree(person, q - 8192u, 16, 1638400) && isFree(person, q + 12288u, 16, 589824) &&
        isFree(person, q - 12288u, 16, 589824)) {
        counter = 49;
        a = q;
    } else if (!(isFree(person, p->facing, 32 + aiHolderLevel, 9437184) &&
                 (aiHolderLevel < 4 || isFree(person, p->facing, 40, 9437184)))) {
        if (aiInsideWidthLimit(0, person)) {
            // Picks a diagonal an eighth of a turn off the near touchline's direction: for z >= 0
            // that direction is 49152, giving 57344 for side 0 and 40960 for side 1.
            const uint32_t b = p->pos[2] < 0.0f ? (s == 0 ? 8192u : 24576u) : (s == 0 ? 57344u : 40960u);
            if (isFree(person, b, 48, 5308416)) {
                counter = 17;
                a = b;
            }
        }
    }
    if (std::fabs(p->pos[2]) > 7193.0f && mtAngleDiff(p->refDir, p->facing) > 6144) {
        flag = 0;
    } else if (aiHolderLevel >= 4 && p->actionState != ACT_3_DRIBBLE && !isFree(person, a, 56, 2359296)) {
        a = p->facing;
    }
    if (threat(p->facing) >= 99 || threat(p->moveDir) >= 99) flag = 0;
    const uint32_t b = mtAngleApproach(p->ownGoalDir, a & 0xFFFFu, 8192);
    // The bend towards his own goal is taken only for strictly less threat; a tie keeps the chosen
    // heading.
    if (threat(b) < threat(a)) a = b;
    stick(person, a, flag);
}

void beatOutside(int person, PersonRecord* p, const PersonRecord* o, uint8_t& counter, uint32_t centre, uint32_t touch) {
    counter = 1;
    int flag = p->actionState == ACT_2_FIRST_TOUCH ? 0 : 1;
    uint32_t b = p->refDir;
    const float s = mtSideBitSign(p);
    // A covering man standing as wide as the dribbler, give or take 32, closes the outside, so the
    // turn goes to the centre.
    if (std::fabs(o->pos[2]) >= std::fabs(p->pos[2]) - 32.0f) {
        b = turnToward(p->refDir, centre);
        // Otherwise the touchline side is taken if the cover is ahead, or at most 128 behind, and
        // within 1536 across, and there is still width left.
        counter = 33;
    } else if (s * p->pos[0] - 128.0f <= s * o->pos[0] && std::fabs(p->pos[2] - o->pos[2]) <= 1536.0f &&
               aiInsideWidthLimit(0, person)) {
        b = turnToward(p->refDir, touch);
        counter = 17;
    }
    // Applies only when neither turn above changed the heading; a sprinting man running into a
    // crowd is bent towards his own goal.
    if (p->runSpeed > sprintCap(p) && b == p->refDir && threat(p->facing) >= 99) {
        b = mtAngleApproach(p->ownGoalDir, p->refDir, 8192);
        flag = 0;
    }
    stick(person, b, flag);
}

void towardGoalTail(int person, const PersonRecord* p, uint32_t b) {
    stick(person, b, mtAngleDiff(p->facing, b) > 6144 ? 0 : 1);
}

// A plain distance, which the caller squares for the sector test.
int levelReach(int level) {
    if (level <= 1) return 2048;
    if (level == 2) return 2816;
    if (level == 3) return 3328;
    return 4096;
}

}  // namespace

int aiDribbleSteer(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = p->side & 1;
    // Leaves the side's memory untouched, so a remembered move outlasts such a call.
    if (aiHolderLevel < 2 || BallHolder == 0) return 0;
    plThreatMapFor(person);  // the steer reads his own crowding
    // A reference: every write below, including those in the helpers, lasts into later calls and
    // is shared by the whole side.
    uint8_t& counter = aiMoveMemory[s];
    const PersonRecord* o = mtPersonAt(coverOf(p));
    const PersonRecord* k = mtPersonAt(keeperOf(p));
    const uint32_t centre = p->pos[2] >= 0.0f ? 16384u : 49152u;
    const uint32_t touch = centre + 32768u;
    const float sg = mtSideBitSign(p);

    // A moving keeper must be more than 4096 away, a standing one 3584, for a fresh choice to be
    // made.
    const uint32_t keeperRoom = k->runSpeed != 0 ? 16777216u : 12845056u;
    if (p->distTo[keeperOf(p)] > keeperRoom && std::fabs(p->pos[0]) < 10777.0f && !plFocusOwnBeyond3008(person)) {
        switch (aiDribbleSituation(person)) {
        case 1: attackSpace(person, p, counter); return 1;
        case 2: beatOutside(person, p, o, counter, centre, touch); return 1;
        case 3:
            counter = 1;
            // Leaves the switch without a command but with the memory at 1, so the carry-on part
            // below decides.
            if (std::fabs(p->pos[2]) <= std::fabs(o->pos[2])) break;
            if (sg * p->pos[0] - 128.0f > sg * o->pos[0] || std::fabs(p->pos[2] - o->pos[2]) > 768.0f) {
                stick(person, p->refDir, 1);
            } else if (aiInsideWidthLimit(0, person)) {
                stick(person, turnToward(p->refDir, touch), 1);
                counter = 17;
            } else {
                stick(person, p->refDir, 1);
            }
            return 1;
        case 4:
            counter = 65;
            stick(person, p->refDir + 32768u, 0);
            return 1;
        case 5: {
            counter = 129;
            uint32_t b = p->facing;
            if (aiSpecialFlag && isFree(person, p->refDir, 32, 9437184) && isFree(person, p->refDir, 48, 1048576)) {
                const bool goalOpen = isFree(person, p->oppGoalDir, 32, 9437184) && isFree(person, p->oppGoalDir, 48, 2359296);
                // Turns to the goal when both sectors towards it are open, else towards the
                // heading, by one step from the facing.
                b = turnToward(p->facing, goalOpen ? p->oppGoalDir : p->refDir);
            }
            if (p->actionState == ACT_3_DRIBBLE) stick(person, b, 1);
            else towardGoalTail(person, p, b);
            return 1;
        }
        case 6:
            counter = 49;
            towardGoalTail(person, p, p->oppGoalDir);
            return 1;
        default: break;
        }
    }
    // A committed run in the middle with room ahead and a man close: run on.
    const int32_t reach = levelReach(aiHolderLevel);
    const bool acrossPitch = mtAngleDiff(p->facing, 16384) <= 2048 || mtAngleDiff(p->facing, 49152) <= 2048;
    if (std::fabs(p->pos[2]) < 2344.0f && o->runSpeed < sprintCap(p) && acrossPitch &&
        isFree(person, p->facing, 48, sq(reach)) && oppWithin(person, 512))
        counter = 129;
    const bool laneOk = mtPlayCase->sideFlag[s] != 0 || isFree(person, p->refDir, 32, 12845056);
    // The remembered move is dropped when the lane closes, the covering man comes within 5120 or
    // the goal line gets near.
    if (counter == 0 || !laneOk || p->distTo[coverOf(p)] < 26214400u || std::fabs(p->pos[0]) > 10393.0f) {
        counter = 0;
        return 0;
    }
    const uint8_t c = counter;
    // The memory value picks the heading. Values 1 to 4 keep the run going, while 5 to 17 give one
    // last command and clear it.
    if (c >= 1 && c <= 17) {
        stick(person, p->refDir, threat(p->facing) < 91 ? 1 : 0);
        if (c >= 5) counter = 0;
        return 1;
    }
    // This band and the next lie just above the starting values 17 and 33, and repeat the turn to
    // the touchline or the centre that set them.
    if (c >= 18 && c <= 20) return stick(person, turnToward(p->refDir, touch), 1), 1;
    if (c >= 34 && c <= 36) return stick(person, turnToward(p->refDir, centre), 1), 1;
    if (c >= 50 && c <= 52) return stick(person, p->oppGoalDir, 1), 1;
    if (c >= 66 && c <= 129) {
        stick(person, p->refDir + 32768u, 1);
        if (c >= 69) counter = 0;
        return 1;
    }
    if (c >= 130 && c <= 132 && std::fabs(p->pos[2]) <= 7193.0f) return stick(person, p->facing, 1), 1;
    // Values between the bands end the move, and the caller gets 0.
    counter = 0;
    return 0;
}
