/*
 * Holds rules that stand largely apart: added time, the decision of a shoot-out, the placing of
 * persons for it, and two small helpers for single persons. mtSetupPenaltyKicks and
 * mtLineUpAtTouchline both walk the whole person table from index 1 and leave each one in a
 * shoot-out action at step 0 with the held scene behaviour. LossTicks is a running sum that
 * mtAddLossTime adds to and does not reset.
 */
#include "match/control/queries/matchrules.h"
#include "match/core/actionstates.h"

#include <cstdlib>

#include "match/camera/camera.h"
#include "match/control/control.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/shootout.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/object.h"

uint16_t LossTicks;

void mtAddLossTime(int weight) {
    const float s = float(taiFramesToSteps(400));
    const float step6 = float(FrameStepTable[6]);
    if (s <= 0.0f || step6 <= 0.0f) return;  // no clock to add to
    const float t = float(recGetTicksPerMinute(mtPeriod));
    const float f = float(mtFramesPerSecond);
    // The last divisor shrinks the addition for longer matches: a length of 1 divides by 1, a
    // length of 3 by 2. The cast below drops fractions, so a call worth less than one tick adds
    // nothing.
    const float add = (t / s) * (f / 60.0f) * (float(weight) * f / step6) / ((float(mtMatchLength) + 1.0f) * 0.5f);
    LossTicks = uint16_t(LossTicks + uint16_t(int32_t(add)));
}

// The rule is chosen by the shoot-out's kick count: none before five kicks
// each side could still answer, then the margins that no remaining kicks can
// close, then sudden death after every second kick.
int mtScoreMarginTest(int a, int b) {
    // The margins fit a count one behind the kicks taken, with a kicking first. At 6, seven are
    // taken: a has one left and b two, so b is through with a lead of 2 while a needs 3.
    const int k = mtShootout.kickCount;
    const int margin = std::abs(a - b);
    switch (k) {
    case 0: case 1: case 2: case 3: case 4: return 0;
    case 5: return margin >= 3;
    case 6: return b - a >= 2 || margin >= 3;
    case 7: return margin >= 2;
    case 8: return b > a || margin >= 2;
    default: return (k & 1) && a != b;
    }
}

void mtSetupPenaltyKicks() {
    ballSetActive(1);
    const int32_t spread = mtRandomSpread(8);
    // The spot lies 2816 in front of the goal line at the -x end, give or take the small spread.
    ballPlace(float(spread - 10649), 0.0f);
    ballSetNoKicker();
    BallHolder = BallOwner = 0;
    for (int i = 1; i < MT_PERSONS; i++) {
        PersonRecord* p = &mtPersons[i];
        if (p->motion) sysMotionStart(p->motion, MOTION_STAND, 0);
        p->actionState = ACT_74_SHOOTOUT_PERSON;
        p->actionStep = 0;
        aiSetBehaviour(i, BEH_55_SCENE_HELD);
    }
}

void mtLineUpAtTouchline() {
    for (int i = 1; i < MT_PERSONS; i++) {
        PersonRecord* p = &mtPersons[i];
        // Both sides count from 0 to 3200 in steps of 320, so persons 1 and 12 stand nearest the
        // middle, mirrored in x.
        const int32_t k = 320 * ((i - 1) % 11);
        MotionCtrl* m = p->motion;
        EngineObject* obj = m ? m->object : nullptr;
        if (!mtPersonSquad(p)->usable) {
            if (m) m->active = 0;
            if (obj) objSetVisible(obj, 0);
            p->pos[0] = 13465.0f;  // out of sight behind the goal line
            p->pos[1] = 0.0f;
            p->pos[2] = 12825.0f;
        } else {
            if (m) m->active = 1;
            if (obj) objSetVisible(obj, 1);
            const int32_t x = 2432 + k + mtRandom(128);
            p->pos[0] = float(i <= 11 ? -x : x);
            p->pos[1] = 0.0f;
            p->pos[2] = float(8729 - mtRandom(1280));
        }
        p->facing = p->moveDir = uint16_t(mtRandom(65536));
        if (obj) objSetLodFixed(obj, 0);
        p->actionState = ACT_73_SHOOTOUT_WALK_ON;
        p->actionStep = 0;
        aiSetBehaviour(i, BEH_55_SCENE_HELD);
    }
}

// The direction of movement snaps to the facing when he stops, not before. Speed 300 with amount
// 200 leaves 100, and the next call gives 0.
void plDecelerateToFacing(int person, int32_t amount) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->runSpeed <= amount) {
        p->runSpeed = 0;
        p->moveDir = p->facing;
    } else {
        p->runSpeed -= amount;
    }
}

void plAlertNearbyPersons(int person, uint8_t mode) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const bool throwIn = mtGetSeqState(SEQ_1_SITUATION) == SIT_3_THROW_IN;
    for (int i = 1; i < MT_PERSONS; i++) {
        if (i == p->index) continue;
        // The limit is the square of 6144. A throw-in alerts everybody else at any distance.
        if (throwIn || p->distTo[i] <= 37748736u) mtPersonSetAttention(i, mode);
    }
}
