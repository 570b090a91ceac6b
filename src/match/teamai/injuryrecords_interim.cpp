// Least bodies until the team AI's injury records are built: they remember
// what they were told.
#include "match/teamai/injuryrecords.h"

InjuryRecordsInterim taiInjuryRecordsInterim{0, nullptr, -1};

void taiInjuryRecordsInterimReset() { taiInjuryRecordsInterim = InjuryRecordsInterim{0, nullptr, -1}; }

void plInjuryMotionStep(int) { ++taiInjuryRecordsInterim.motionSteps; }

void sqSetStatusByte(SquadParamRecord* status, uint8_t value) {
    taiInjuryRecordsInterim.status = status;
    taiInjuryRecordsInterim.statusByte = value;
}
