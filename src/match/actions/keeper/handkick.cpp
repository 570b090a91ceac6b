/*
 * Handles the keeper's kick from his hands. The first frame picks a punt or drop kick from his
 * squad record and from whether he stands in his box, and stores that choice in actionStep. Later
 * frames turn him and play the motion until its event frame, where the launch draws speed, lift,
 * direction and curve and releases the ball. When the motion ends he returns to ready, or goes to
 * a field state after a set-piece drop kick.
 */
#include "match/actions/keeper/handkick.h"
#include "match/actions/keeper/keepermotions.h"
#include "match/core/reads.h"

#include <cstdlib>

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/gkcalls.h"
#include "match/actions/keeper/handrelease.h"
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/teamai/absence.h"   // taiGetInjuryClassFull
#include "match/teamai/injury.h"    // taiMaskPlayersInState70
#include "match/teamai/stoppage.h"  // the downed-player stoppage
#include "sound/sound.h"

using namespace gk;

namespace {

constexpr uint8_t SEQ_SET_PIECE = 7;   // the play situation of a set piece
constexpr uint8_t FIELD_AFTER_SET_PIECE = 51;

// The four kicks: box punt (641), box drop kick (999), open punt (642) and
// open drop kick (998), by step.
enum : uint16_t { STEP_PUNT = 16, STEP_DROP = 32, STEP_FAR_PUNT = 128, STEP_FAR_DROP = 145 };

// Without a squad record the word reads as 0, which gives kick style 0 and foot bit 0.
uint32_t param0(const PersonRecord* k) {
    const SquadParamRecord* r = mtPersonSquad(k);
    return r ? r->ability[0] : 0u;
}
// Style is bits 10 and 11, foot is bit 0: a word of 0xC01 gives style 3 and foot 1. Styles 2 and 3
// punt, 0 and 1 drop kick.
int kickStyle(const PersonRecord* k) { return int((param0(k) >> 10) & 3u); }
int footBit(const PersonRecord* k) { return int(param0(k) & 1u); }
int32_t kickAbility(const PersonRecord* k) { return gkkit::ability(k, ABIL_SHOOTING, 30); }

void choose(PersonRecord* k) {
    const int n = k->index;
    if (k->controlByte != 0)
        k->wantDir = uint16_t(k->refDir + mtRandomSpread(3072));
    else
        k->wantDir = uint16_t(mtAngleApproach(plGetDir8(n), k->refDir, 4096));
    setMirror(k, footBit(k));
    k->touchMode = 0;
    const int style = kickStyle(k);
    const bool high = style >= 2;
    if (std::abs(int32_t(k->pos[0])) >= 10009 && std::abs(int32_t(k->pos[2])) <= 4648) {
        const uint32_t m = high ? 641 : 999;
        // The mirror is read before the motion starts and written back afterwards, so the kicking
        // foot chosen above is kept.
        const uint8_t mirror = k->motion ? k->motion->mirror : 0;
        if (mtMotionIdOf(k) == MOTION_GK_WALK_WITH_BALL) {
            // From a walk the kick starts part-way and the ball settles in his hands.
            start(k, m, high ? 20.0f : 32.0f);
            mtBall->holdSmoothing = uint8_t(F(4));
            setMirror(k, mirror);
            blend(k, 16);
        } else {
            start(k, m);
            setMirror(k, mirror);
            blend(k, 8);
        }
        kpCatchBall(n);
        k->actionStep = high ? STEP_PUNT : STEP_DROP;
    } else {
        const uint8_t mirror = k->motion ? k->motion->mirror : 0;
        start(k, high ? 642 : 998);
        setMirror(k, mirror);
        blend(k, 8);
        k->holdTimer = uint8_t(F(16));
        k->actionStep = high ? STEP_FAR_PUNT : STEP_FAR_DROP;
    }
}

// The launch at the event frame; baseLift was drawn this frame.
void launch(PersonRecord* k, int32_t baseLift) {
    const int n = k->index;
    const uint16_t step = k->actionStep;
    const bool punt = step == STEP_PUNT || step == STEP_FAR_PUNT;
    // The step still says drop kick after kick() has changed the motion to 641, so the motion
    // number is what reveals the switch.
    const bool switched = step == STEP_DROP && mtMotionIdOf(k) == 641;
    const bool setPiece = step == STEP_DROP && mtGetSeqState(SEQ_1_SITUATION) == SEQ_SET_PIECE;
    const int style = kickStyle(k);
    const int32_t a = kickAbility(k);
    const bool strong = a >= 80;
    BallRecord& b = *mtBall;

    int32_t S;
    // Punt speeds are at full scale here, while drop kicks are in the hundreds and multiplied up
    // at the end. The strong and ordinary formulas meet at ability 80, for example (80 + 144) *
    // 128 = 28672, so there is no jump there.
    if (step == STEP_PUNT) S = strong ? 30640 + a : 30720;
    else if (step == STEP_FAR_PUNT) S = strong ? (a + 144) * 128 : 28672;
    else if (step == STEP_DROP) S = (switched ? 248 : 220) + (strong ? a - 80 : 0);
    else S = strong ? a + 140 : 220;

    int32_t curveRate;
    if (punt) curveRate = -3584 - mtRandom(1024);
    else if (switched) curveRate = -(b.speed / 6);
    else curveRate = -(b.speed / 6) * 7 / 10;
    const uint8_t curveSide = punt ? (k->motion ? k->motion->mirror : 0) : uint8_t(mtRandom(2));
    const uint16_t curveTime = uint16_t(punt ? 128 - mtRandom(64) : 144 - mtRandom(48));
    const int32_t r = mtRandom(step == STEP_FAR_PUNT ? 16 : 8);
    int32_t L = baseLift + r;
    int32_t V;
    if (step == STEP_FAR_PUNT) {
        // Extra height costs speed: an r of 10 adds 10 to the lift and takes 940 from the speed. A
        // random cut of up to about an eighth follows.
        const int32_t s2 = S + (r * -188) / 2;
        const int32_t cut = mtRandom(s2 >> 3);
        V = s2 - (cut + mtRandomSpread(1536));
    } else {
        const int32_t s2 = S + (r * -188 / 128) / 2;
        const int32_t cut = mtRandom(s2 >> 3);
        V = punt ? s2 - (cut + mtRandomSpread(1536)) : s2 - cut;
    }
    mtGoalNetSetRestFlag();
    if (!setPiece) {
        if (punt && style == 3) {
            L = L * 9 / 10;  // a flatter, harder punt
            V = V * 11 / 10;
        } else if (!punt && style == 1) {
            L = L * 13 / 10;  // a loftier, softer drop kick
            V = V * 10 / 12;
        }
    }
    uint32_t dir = k->facing + uint32_t(mtRandomSpread(setPiece ? 256 : step == STEP_PUNT ? 2048 : 4096));
    // This replaces the spread direction altogether when controlByte is set and the injury check
    // reports players.
    if (k->controlByte != 0 && taiMaskPlayersInState70() != 0) dir = gkKickOutDirection(n);
    int32_t speed, lift;
    if (setPiece) {
        // The set-piece factor makes a softer kick: 220 becomes 18700 here, against 28160 with the
        // usual 128.
        speed = (V + mtRandomSpread(12)) * 85;
        lift = L + 8;
    } else if (step == STEP_PUNT) {
        speed = V + mtRandomSpread(1536);
        lift = L;
    } else if (step == STEP_FAR_PUNT) {
        speed = V;
        lift = L;
    } else {
        speed = (V + mtRandomSpread(12)) * 128;
        lift = 2 * L;
    }
    ballKick(uint32_t(n), dir & 0xFFFFu, speed, lift, 0);
    b.spin = curveRate;
    b.curveSide = curveSide;
    b.curveCounter = curveTime;
    plRefCaseNotePass(n, 0, 9, 0);
    ballSetSpinFromKickMotion(uint32_t(n));
    refClearPending();
    b.contactCountdown = uint8_t(F(16));
    if (mtGetSeqState(SEQ_1_SITUATION) != SEQ_SET_PIECE) sndPlayMatchEvent(2);
    mtMarkKickMoment();
    if (k->motion) {
        // The ball is moved to the motion's contact point, so its flight starts at the kicking
        // position and not where he held it. BodyPoint has to be copied before something else
        // writes it.
        mtMotionContactPoint(k, int(mtMotionIdOf(k)), int(frameOf(k)), k->facing, k->motion->mirror);
        for (int i = 0; i < 3; ++i) b.pos[i] = BodyPoint[i];
    }
    b.state = 4;
    ballNoteToucher(7);
    plAssignPassReceiver(n, 1, 1, float(BallLandingPoint[0]), float(BallLandingPoint[1]));
}

void kick(PersonRecord* k) {
    const int n = k->index;
    const uint16_t step = k->actionStep;
    actTurnFacing4096(n);
    // The lift is drawn on each frame although just the event frame uses it; drawing it there
    // alone would change how many random numbers the kick consumes.
    int32_t baseLift;
    if (step == STEP_PUNT || step == STEP_FAR_PUNT) baseLift = 56 + mtRandom(8);
    else if (step == STEP_DROP && mtMotionIdOf(k) == 641) baseLift = 34 + mtRandom(4);
    else baseLift = 44 + mtRandom(4);
    actApplyMotionMovement(n);
    // A drop kick may turn into motion 641 at frame 24 if gkSaveMotion asks for it. The new motion
    // starts from its beginning and its own event frame then triggers the launch.
    if (step == STEP_DROP && mtMotionIdOf(k) == 999 && k->gkSaveMotion == 641 && k->motion &&
        sysMotionIsAtFrame(k->motion, 24.0f)) {
        const uint8_t mirror = k->motion->mirror;
        start(k, 641);
        setMirror(k, mirror);
    }
    // The end of the motion is checked only on frames without a launch, so the ball is released
    // before the state changes.
    if (k->motion && sysMotionAtEventFrame(k->motion)) {
        launch(k, baseLift);
    } else if (mtMotionEnded(k)) {
        if (step == STEP_DROP && mtGetSeqState(SEQ_1_SITUATION) == SEQ_SET_PIECE)
            setState(k, FIELD_AFTER_SET_PIECE, 0);
        else
            gkReturnToReady(n);
    }
}

}  // namespace

void gkState148KickFromHands(int n) {
    PersonRecord* k = mtPersonAt(n);
    mtPersonSetAttention(n, 0);
    switch (k->actionStep) {
    case 0: choose(k); break;
    case STEP_PUNT:
    case STEP_DROP:
    case STEP_FAR_PUNT:
    case STEP_FAR_DROP: kick(k); break;
    default: break;
    }
}
