// Least bodies until the team AI is built: the ball never goes out, nobody is
// locked or injured and no knock is carried.
#include "match/teamai/refcalls.h"

#include <cstring>

#include "match/core/ballowner.h"
#include "match/core/person.h"

float DirectionLine[2];
uint8_t LineBeatenFlag[2];
uint8_t DirectionMarker[2] = {255, 255};
uint8_t taiInterimOutReason;
uint8_t taiInterimLocked[23];

void taiNotifyStoppage(int, int) {}
int taiIsPersonLocked(int person) { return person >= 0 && person < 23 ? taiInterimLocked[person] : 0; }
int taiTeamLacksBall(int person) {
    const uint8_t last = LastToucherHistory[0];
    if (last == 0 || last == 255) return 1;
    return mtPerson(last)->side != mtPerson(uint32_t(person))->side;
}
int taiClassifyBallOut() { return taiInterimOutReason; }
int taiCheckBallOut() { return taiInterimOutReason; }
int taiInjuryFromFoul(int) { return 0; }
void taiIncidentStart(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->actionState = 82;
    p->actionStep = 0;
}
void taiQueueTreatment(int, int) {}
int taiCarriedKnock(int, uint32_t*) { return 0; }
int taiInjuryMayPlayOn(uint32_t, uint32_t, int) { return 0; }

void taiRefCallsReset() {
    DirectionLine[0] = DirectionLine[1] = 0.0f;
    LineBeatenFlag[0] = LineBeatenFlag[1] = 0;
    DirectionMarker[0] = DirectionMarker[1] = 255;
    taiInterimOutReason = 0;
    std::memset(taiInterimLocked, 0, sizeof taiInterimLocked);
}
