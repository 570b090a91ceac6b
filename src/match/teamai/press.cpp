// The press: who joins it, how long a presser keeps at it, the press slots
// of each team and the team words the chase, close-down and cover read.
#include "match/teamai/press.h"
#include "match/core/actionstates.h"
#include "match/teamai/chasecalls.h"
#include "match/teamai/cpucommand.h"
#include <cstdint>
#include "match/teamai/refcalls.h"  // DirectionLine: each side's line

#include "match/control/motion/personops.h"
#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"

uint8_t TeamAiMatchFlag = 0, TeamAiMatchFlagB = 0;
uint8_t TeamAiSideFlag[2] = {0, 0};
uint8_t PressSlotTable[22] = {};
uint8_t PressPartnerTable[22] = {};
uint16_t SidePressureCount[2] = {0, 0};
// The middle press style until a team set-up names another.
uint8_t TeamPressSetting[2] = {1, 1};

namespace {
constexpr uint32_t kPressReach2 = 0x790000u;  // the support run's reach to the holder, squared

bool inActivePair(const PersonRecord* p) {
    const uint8_t* pair = taiSideActivePair[p->side & 1];
    return pair[0] == p->index || pair[1] == p->index;
}

// The person's side is without the ball and an opponent holds it.
bool opponentHolds(const PersonRecord* p) {
    if (BallHolder == 0 || BallHolder >= MT_PERSONS) return false;
    return mtPerson(BallHolder)->side != p->side;
}

}  // namespace

int taiIsPressCandidate(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t last = LastToucherHistory[0];
    if (BallHolder != 0 && last != 255 && mtPerson(last)->side == p->side) return 1;
    if (taiIsHumanControlled(p->index) || taiIsInSidePairB(p->index)) return 0;
    return inActivePair(p) ? 0 : 1;
}

// A computer presser stays on the holder while the chase keeps its press
// timer running and the holder is within the reach that started the run.
int taiPressHold(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->actionState != ACT_67_PRESS_CHASE || taiIsHumanControlled(p->index)) return 0;
    if (!opponentHolds(p) || p->waitCount == 0) return 0;
    return p->distTo[BallHolder] < kPressReach2 ? 1 : 0;
}

// A computer chaser far from the ball keeps chasing while he leads his side's
// chase and his press timer runs: his run stays on the meet point.
int taiPressStep(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->actionState != ACT_15_CHASE_BALL || taiIsHumanControlled(p->index)) return 0;
    if (p->waitCount == 0 || !taiIsSideLeadPerson(p->index)) return 0;
    plSetTargetClamped(person, mtBall->meetX, mtBall->meetZ);
    return 1;
}

void taiMarkPressSlot(int person, int mode) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int slot = (p->team & 1) * 11 + plSideSlotOf(person);
    if (slot < 0 || slot >= 22) return;
    PressSlotTable[slot] = uint8_t(mode);
    PressPartnerTable[slot] = mode == 2 ? 255 : 0;
}
