// The reactions to an opponent at the ball: built from the starters the
// states already have (the one-touch play, the shield turn on the run, the
// stand state's shield, the tackle, the flick of the dribble moves).
#include "match/actions/common/reactions.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdint>

#include "match/actions/turn/ballturnmoves.h"  // actNearestOppTo
#include "match/actions/basic/stand.h"    // actStartShield
#include "match/actions/dribble/dribble.h"        // actTryFlickMove
#include "match/actions/fall/fallhelpers.h"    // abilityField
#include "match/actions/receive/receivecalls.h"  // actTryOneTouchPlay
#include "match/actions/command/statecalls.h"     // actTryTackle
#include "match/control/abilities.h"
#include "match/control/motion/opponents.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/turns.h"  // taiStartShieldTurn

namespace {

constexpr uint32_t kReactReach2 = 384u * 384u;  // an opponent (and the ball) this close calls for a reaction
constexpr uint32_t kShieldBall2 = 272u * 272u;  // the ball at his feet: the stand state's shield reach
constexpr uint32_t kShieldOpp2 = 256u * 256u;   // the opponent's reach the stand state shields against
constexpr uint32_t kComingAt = 48;              // 1/256 turns: an opponent running at him
constexpr float kLowBall = -96.0f;              // below this height (negative up) the ball is at the feet
constexpr float kBouncing = 3760.0f;            // vertical speed of a ball that bounces
constexpr uint32_t kTrickCone = 32;             // 1/256 turns: the flick plays the ball the way he faces
constexpr int32_t kTrickSkillFloor = 50;    // the dribbling rating (40..100) below which he never tries it
constexpr int kFlickStep = 5;
// Nobody but the person himself controls the ball.
bool ballFreeFor(int person) { return BallHolder == 0 || BallHolder == person; }
bool ballLow() { return mtBall->predY[0] > kLowBall && std::fabs(mtBall->vertSpeed) < kBouncing; }

// The shield of a low ball at the person's feet against opponent o coming
// for it while the person is the nearer.
int tryShield(int person, int o) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (o == 255) return 0;
    const PersonRecord* q = mtPerson(uint32_t(o % MT_PERSONS));
    if (!mtPersonIsActive(q) || !ballLow()) return 0;
    if (p->distSqToBall >= kShieldBall2 || p->distSqToBall >= q->distSqToBall) return 0;
    if (p->distTo[q->index] >= kShieldOpp2 || mtAngleDiffAbs(q->moveDir, q->angleTo[person]) > kComingAt) return 0;
    actStartShield(person, q->index);
    return 1;
}

}  // namespace

int actEvadeNearestOpp(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (person == BallOwner || !mtInOpenPlay() || !ballFreeFor(person)) return 0;
    if (p->distSqToBall >= kReactReach2) return 0;
    const int o = actNearestOppTo(person, p->pos[0], p->pos[2]);
    const PersonRecord* q = mtPerson(uint32_t(o));
    if (!mtPersonIsActive(q) || p->distTo[o] >= kReactReach2) return 0;
    if (actTryOneTouchPlay(person)) return 1;  // the play first time he was asked for
    if (taiStartShieldTurn(person)) return 1;  // the turn that puts his back to the man ahead
    return tryShield(person, o);
}

int actTryTackleOrShield(int person) {
    if (!mtInOpenPlay()) return 0;
    const int o = plOppActivePerson(person);
    if (o == 255) return 0;  // nobody of theirs to tackle or shield from
    // The tackle goes for a ball he does not control himself.
    if (BallHolder != person && actTryTackle(person)) return 1;
    if (!ballFreeFor(person)) return 0;
    return tryShield(person, o);
}

int plTryDribbleTrick(int person, unsigned direction, int flag) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!flag || !mtInOpenPlay() || !ballFreeFor(person) || ballLow()) return 0;
    if (mtAngleDiffAbs(direction, p->facing) > kTrickCone) return 0;
    // Only a dribbler tries it, and a better one more often.
    const int32_t skill = int32_t(plRescalePercent(falls::abilityField(p, 2, 14), 40));
    if (!mtChance(int16_t(skill - kTrickSkillFloor))) return 0;
    if (!actTryFlickMove(person)) return 0;
    p->actionState = ACT_64_DRIBBLE_MOVE;
    p->actionStep = kFlickStep;
    return 1;
}

int actTryLooseBallAction(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (actTryTackleOrShield(person)) return 1;
    return !ballLow() && plTryDribbleTrick(person, p->angleToBall, 1);
}

ActReactionCalls actReactionCalls = {actEvadeNearestOpp, plTryDribbleTrick};

void actReactionCallsReset() { actReactionCalls = ActReactionCalls{actEvadeNearestOpp, plTryDribbleTrick}; }
