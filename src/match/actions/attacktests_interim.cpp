// Least bodies until the player actions keep their own shot outcome and
// carrier move: a shooter is a person in a shot state, his shot is on target
// while the ball flies at the goal he attacks and undecided until someone
// else touches it or play stops; a side threatens while it holds the ball in
// its attacking third; the carrier move is the holder's run against the
// line he attacks.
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
constexpr int kStraightArc = 8192;                // an eighth of a turn either side
constexpr int kAcrossArc = 24576;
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
    if (h->runSpeed <= 0) return 0;
    const int ahead = (h->side & 1) ? 32768 : 0;  // the heading of his attack
    int off = int(uint16_t(h->facing - ahead));
    if (off > 32768) off = 65536 - off;
    return off <= kStraightArc ? 1 : off <= kAcrossArc ? 2 : 3;
}
