/*
 * Drives one person through a fixed injury sequence held in actionStep: stop, walk, fall, limp,
 * lie down, rest. A call handles the current step, which moves on only once its own end test
 * passes, so the caller has to keep calling. Steps 8 and 9 write the injury to the squad record
 * and set step 10, where only the lie-down check is repeated.
 */
#include "match/actions/common/injurystate.h"

#include "match/actions/actions.h"
#include "match/actions/turn/stopping.h"
#include "match/camera/records/pendingstops.h"
#include "match/control/motion/walk.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/scenes/sceneplayback.h"
#include "match/teamai/injury.h"
#include "match/teamai/injuryrecords.h"
#include "runtime/motion.h"

namespace {

constexpr uint32_t FALL_MOTION = 1087;      // goes down injured
constexpr float FALL_DONE_FRAME = 170.0f;
constexpr uint32_t LIMP_MOTION = 588;       // gets up and limps
constexpr int32_t LIMP_SPEED = 3584;
constexpr uint32_t LIE_MOTION = 901;        // lies injured

// The blend is asked for after the new motion has been started. The start frame is narrowed to 8
// bits, so it must stay below 256; the callers here pass 0 and 4.
void start(PersonRecord* p, uint32_t motion, int frame, int blend) {
    sysMotionStart(p->motion, int(motion), uint8_t(frame));
    sysMotionBlendFromPose(p->motion, blend);
}

// The injury goes into the squad record; the pending status is cleared.
void recordInjury(int person, PersonRecord* p) {
    SquadParamRecord* sq = mtPersonSquad(p);
    if (sq) sq->unavailable = 1;
    taiSetIncidentTime(person, recGetMatchTick(mtPeriod, mtRemainingTicks));
    sqSetStatusByte(sq, 0);
    // Setting the resting step here keeps both callers from recording the injury again on the next
    // call.
    p->actionStep = 10;
    taiLieDownCheck(person);
}

}  // namespace

void st82Injury(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return;
    switch (p->actionStep) {
    case 0:
        actStopAndTurn(person, p->facing);
        p->actionStep = 1;
        break;
    case 1:
        if (actStopToIdle(person, 0)) p->actionStep = 2;
        break;
    case 2:
        // The word counts the walk, so it is cleared once here; the fall through makes this call
        // the first walking one.
        p->stateWordA = 0;
        p->actionStep = 3;
        [[fallthrough]];
    case 3:
        plStepMotion908Dir(person, p->facing);
        // Compared after the count: one second of walking at any rate.
        if (++p->stateWordA >= int32_t(mtFramesPerSecond)) p->actionStep = 4;
        break;
    case 4:
        start(p, FALL_MOTION, 0, 4);
        p->actionStep = 5;
        break;
    case 5:
        scrMotionAdvance(scrGetContext(uint32_t(person)));
        if (sysMotionIsAtFrame(p->motion, FALL_DONE_FRAME)) p->actionStep = 6;
        break;
    case 6:
        start(p, LIMP_MOTION, 4, 12);
        p->motionSpeed = LIMP_SPEED;
        p->actionStep = 7;
        break;
    case 7:
        actApplyMotionMovement(person);
        if (sysMotionEnded(p->motion)) p->actionStep = 8;
        break;
    case 8:
        start(p, LIE_MOTION, 0, 4);
        recordInjury(person, p);
        break;
    case 9:
        // Records without starting LIE_MOTION, so the motion already playing is kept.
        recordInjury(person, p);
        break;
    case 10:
        taiLieDownCheck(person);
        break;
    default:
        break;
    }
}
