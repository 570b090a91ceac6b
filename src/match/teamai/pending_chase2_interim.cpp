// Least bodies until the team AI lands: no urgency and no command; the
// ball-line test and the press slots as the team AI describes them.
#include "match/teamai/pending_chase2.h"

#include "match/core/angles.h"
#include "match/control/motion/support.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"

uint8_t TeamAiMatchFlag = 0, TeamAiMatchFlagB = 0;
uint8_t TeamAiSideFlag[2] = {0, 0};
uint8_t PressSlotTable[22] = {};
uint8_t PressPartnerTable[22] = {};

int taiTeamUrgent(int) { return 0; }
int taiPickCpuCommand(int) { return 0; }

int taiOppInBallLine(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t n = taiSideActivePair[(p->side ^ 1) & 1][0];
    const int k = n == 255 ? 1 : n % 23;
    if (mtAngleDiffAbs(p->angleTo[k], p->angleToBall) > 48) return 0;
    return p->distTo[k] < p->distSqToBall || p->distTo[k] < 288u * 288u ? 1 : 0;
}

void taiMarkPressSlot(int person, int mode) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int slot = (p->team & 1) * 11 + plSideSlotOf(person);
    if (slot < 0 || slot >= 22) return;
    PressSlotTable[slot] = uint8_t(mode);
    PressPartnerTable[slot] = mode == 2 ? 255 : 0;
}

uint16_t SidePressureCount[2] = {0, 0};
uint8_t TeamPressSetting[2] = {1, 1};
