/*
 * Judges readiness from the match situation, the person's action state and the motion he is
 * playing. taiIsPersonSettled first sorts out special motions and the set-piece kicker, then hands
 * the rest to a switch over action states. That switch is no pure query: it can move a person into
 * ACT_24_MOVING, so a later call judges him by that state's tests instead. taiIsKeeperCatchReady
 * is a separate test that changes nothing.
 */
#include "match/teamai/settle.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <initializer_list>

#include "match/actions/common/shared.h"
#include "match/core/ball.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/dressing.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/goalline.h"
#include "match/teamai/personstate.h"
#include "match/teamai/playtests.h"
#include "runtime/motion.h"

namespace {

constexpr int kHeadPart = 12;
constexpr int kSettleMotion = 1161;

int situation() { return mtGetSeqState(SEQ_1_SITUATION); }
bool inAny(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (v == s) return true;
    return false;
}
// The head stands higher than the scaled height (y grows downwards).
bool headAbove(int person, int32_t height) {
    float head[3];
    taiGetBodyPartPoint(person, kHeadPart, head);
    return head[1] < float(actScaleByAbility36(person, height));
}
// No motion counts as finished; a motion of length 40 passes from frame 38 on.
bool nearMotionEnd(const PersonRecord* p) {
    if (!p->motion) return true;
    return p->motion->frame >= float(sysMotionLength(p->motion->motionId) - 2);
}
void toTurn(PersonRecord* p) {
    p->actionState = ACT_24_MOVING;
    p->actionStep = 0;
}

// States 1, 3 and 21 fall through to the switch into ACT_24_MOVING. In situation 2, a runner at
// step 10 matches no early return, is switched and gets 0; if he is still in that state on the
// next call, his head height decides.
int settledByState(PersonRecord* p, int sit) {
    const int n = p->index;
    const int m = mtMotionIdOrNone(p);
    switch (p->actionState) {
    case ACT_0_STAND: return p->runSpeed == 0;
    case ACT_1_RUN:
        if (inAny(sit, {3, 4, 6, 9, 12})) return 1;
        if (p->actionStep == 48 && sit != SIT_8_SHOOTOUT && sit != SIT_10_SCRIPTED_RESTART) return 1;
        [[fallthrough]];
    case ACT_3_DRIBBLE:
    case ACT_21_RUN_IN:
        if (inAny(sit, {3, 4, 9})) return 1;
        [[fallthrough]];
    case ACT_27_RECEIVE_RUN:
        toTurn(p);
        // Answers for this call although the state has just changed, so he can be settled and
        // switched at once.
        return inAny(sit, {3, 4, 6, 9});
    case ACT_2_FIRST_TOUCH:
        // First touch returns here in situations 3, 4 and 9, so the corner and goal-kick test
        // further down serves only state 17.
        if (inAny(sit, {3, 4, 9})) return m == 29 || m == 30;
        [[fallthrough]];
    case ACT_17_DOWN_GET_UP:
        if (sit == SIT_6_FOUL_WHISTLE) {
            // The null test is needed on its own, because nearMotionEnd answers true without a
            // motion and the blend below uses it.
            if (!p->motion || !nearMotionEnd(p)) return 0;
            p->moveDir = p->facing;
            sysMotionBlendToPose(p->motion, kSettleMotion, 0.0f, 8);
            return 1;
        }
        if (sit == SIT_4_CORNER || sit == SIT_9_GOAL_KICK) return (m == 670 || m == 901) && n == SetPieceSecond;
        return 0;
    case ACT_7_MOVE_TO_POSITION:
        if (p->runSpeed == 0 || p->actionStep == 4 || p->actionStep == 5) return 1;
        // Step 11 is waited out; other unfinished steps are cut short by the switch.
        if (p->actionStep == 11) return 0;
        toTurn(p);
        return 0;
    case ACT_11_PASS_RECEIVER: return sit == SIT_12_FOUL_STOPPAGE;
    case ACT_13_STRIKE:
        if (sit != SIT_6_FOUL_WHISTLE) return 0;
        if (taiIsTakerInRunUp(n)) {
            const float sign = (p->side & 1) ? -1.0f : 1.0f;
            // The sign turns the area side into the person's own attack sense. The random draw
            // happens only when the product is not negative, and a failed draw still leaves the
            // motion tests below.
            if (float(recPenaltyAreaSide(RestartPoint[0], RestartPoint[2])) * sign < 0.0f || mtRandom(100) < 6) return 1;
        }
        if (inAny(p->actionStep, {2, 4, 7, 17, 129})) return nearMotionEnd(p);
        return sysMotionGetHeader(m) && nearMotionEnd(p);
    case ACT_24_MOVING:
        if (inAny(sit, {2, 3, 4, 9, 12})) return headAbove(n, -320);
        // An upright head is not enough here: motion 693 and those from 1007 up must also have
        // come to a standstill.
        if (sit == SIT_6_FOUL_WHISTLE) return headAbove(n, -320) && ((m < 1007 && m != 693) || p->runSpeed == 0);
        if (sit == SIT_7_SCRIPTED_STOPPAGE) {
            if (m == 362) return 0;
            return n == SetPieceKicker || p->facing == p->moveDir || p->runSpeed == 0;
        }
        if (sit == SIT_10_SCRIPTED_RESTART) return inAny(m, {17, 704, 908, 915}) || p->runSpeed == 0;
        return p->runSpeed == 0;
    case ACT_26_GUARD_POST: return p->actionStep != 2;
    case ACT_44_THROW_IN:
    case ACT_45_GOAL_KICK_TAKER:
    case ACT_47_CORNER_TAKER:
    // In these states only the kicker himself holds things up.
    case ACT_48_SET_PIECE_TAKER: return n != SetPieceKicker;
    case ACT_71_REACTION: return sit != SIT_12_FOUL_STOPPAGE;
    case GK_130_READY:
    case GK_157_COME_OUT:
        // Answers 0 even after the switch, so he can settle on a later call at the earliest.
        if (sit != SIT_12_FOUL_STOPPAGE) toTurn(p);
        return 0;
    case ACT_253_STOPPAGE_STAND:
        // Step 20 counts only while motion 908 plays; other steps pass at once.
        if (sit == SIT_7_SCRIPTED_STOPPAGE || sit == 21) return !(p->actionStep == 20 && m != 908);
        return sit == SIT_10_SCRIPTED_RESTART || sit == 22 || sit == SIT_23_POST_STOPPAGE_SCENE;
    default: return 0;
    }
}

}  // namespace

int taiIsPersonSettled(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int sit = situation();
    const int m = mtMotionIdOrNone(p);
    if (inAny(m, {107, 200, 707, 710, 922})) return 0;
    // Comes before the specialMove test, so the kicker can pass in spite of one. Missing the frame
    // in 595 or 596 is no refusal: he goes on to the ordinary tests.
    if ((sit == SIT_7_SCRIPTED_STOPPAGE || sit == SIT_23_POST_STOPPAGE_SCENE) && !OwnGoalFlag && p->index == SetPieceKicker) {
        if ((m == 595 && sysMotionIsAtFrame(p->motion, 104.0f)) || (m == 596 && sysMotionIsAtFrame(p->motion, 38.0f)) ||
            m == 901)
            return 1;
    }
    // Must precede settledByState, which could otherwise switch the action state in the middle of
    // a special move.
    if (p->specialMove) return 0;
    return settledByState(p, sit);
}

int taiIsKeeperCatchReady(int person) {
    if (mtGameModeWord == 5) return 0;
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->formationPos != 0 || p->actionState != GK_132_DIVE_RECOVER) return 0;
    if (mtBall->touchKind != 9 && mtBall->touchKind != 11) return 0;
    if (situation() == SIT_12_FOUL_STOPPAGE) return 0;
    float head[3];
    taiGetBodyPartPoint(person, kHeadPart, head);
    // Larger y is lower: if scaling left -160 unchanged, a head at -100 would pass and one at -200
    // fail.
    return head[1] >= float(actScaleByAbility36(person, -160));
}
