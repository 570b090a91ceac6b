// Least bodies until the player actions keep their own shot outcome and
// carrier move: a shooter is a person in a shot state, his shot is on target
// while the ball flies at the goal he attacks and undecided until someone
// else touches it or play stops; a side threatens while it holds the ball in
// its attacking third; the carrier move is the kind of dribble move the
// holder starts (on past a man, turned across, or pulled back).
#include "match/actions/attacktests.h"

#include <cstdlib>

#include "match/actions/keeper/keeper.h"
#include "match/core/actionstates.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/pitch.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"

namespace {
constexpr float kThirdX = MT_HALF_LENGTH / 3.0f;  // the attacking third starts here
// The dribble moves' kinds as the move starts them.
constexpr uint8_t kMoveAhead = 0, kMoveBack = 2, kMoveRotate = 3, kMoveFlick = 4, kMovePull = 5;
bool openPlay() {
    return mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY;
}
int person(int p) { return p == MT_PERSON_NONE ? 1 : p % MT_PERSONS; }
}  // namespace

int plIsShooting(int p) {
    const uint8_t s = mtPersonAt(p)->actionState;
    return s == ACT_4_SHOT || s == ACT_39_FIRST_TIME_SHOT || s == ACT_251_FORCED_SHOT ? 1 : 0;
}

int plShotOutcome(int p, uint32_t* detail) {
    if (detail) *detail = 0;
    const int shooter = person(p);
    if (shooter == 0) return PL_SHOT_NONE;
    const uint8_t toucher = LastToucherHistory[0];
    if (toucher != MT_PERSON_NONE && person(toucher) != shooter) return PL_SHOT_NONE;
    if (BallHolder != 0 && person(BallHolder) != shooter) return PL_SHOT_NONE;
    const int keeper = mtPersonAt(shooter)->side & 1 ? 1 : 12;  // the keeper he shoots at
    if (kpShotOnTarget(keeper)) {
        if (detail) *detail = 1;
        return PL_SHOT_ON_TARGET;
    }
    return openPlay() ? PL_SHOT_PENDING : PL_SHOT_OTHER;
}

int plSideThreat(int side) {
    if (!openPlay() || BallHolder == 0 || (mtPersonAt(BallHolder)->side & 1) != (side & 1)) return 0;
    const float x = (side & 1) ? -mtBall->pos[0] : mtBall->pos[0];
    return x > kThirdX ? 1 : 0;
}

int plCarrierMove() {
    if (BallHolder == 0) return 0;
    const PersonRecord* h = mtPersonAt(BallHolder);
    if (h->actionState != ACT_64_DRIBBLE_MOVE || h->actionStep != 0) return 0;
    switch (h->kickMode) {
        case kMoveAhead: case kMoveFlick: return 1;
        case kMoveRotate: case kMovePull: return 2;
        case kMoveBack: return 3;
        default: return 0;
    }
}
