// Least bodies until the team AI's formation lands: the formation point is
// the person's own spot and the block sits on the pitch's long axis.
#include "match/teamai/pending_pace.h"

#include "match/ai/behaviour.h"
#include "match/core/angles.h"
#include "match/core/person.h"

uint8_t SideTacticLevel[2] = {2, 2};
uint8_t TeamHoldSetting[2];
float shapeLineX[2], shapeCentreZ[2];

void taiPaceInterimReset() {
    taiBonusSlotReset();
    SideTacticLevel[0] = SideTacticLevel[1] = 2;
    TeamHoldSetting[0] = TeamHoldSetting[1] = 0;
    shapeLineX[0] = shapeLineX[1] = shapeCentreZ[0] = shapeCentreZ[1] = 0.0f;
}

void taiFormationPoint(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    aiPointX = p->pos[0];
    aiPointZ = p->pos[2];
}

