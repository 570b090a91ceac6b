// Least bodies until the 2D camera director is built: the record keeps what
// its driver hands it, the tables are the persons in their own order with no
// interest, starting only marks it started and a tick only advances the
// timers; nothing is drawn and no shot is chosen.
#include "ui/scntracker.h"

#include <cstring>

CamDirStateRecord CamDirState;

void camDirReset(float time, uint8_t kind, uint8_t variant) {
    CamDirState = CamDirStateRecord{};
    CamDirState.time = time;
    CamDirState.kind = kind;
    CamDirState.options[variant & 1] = 0;
}
void camDirTables(int rebuild, int toWork) {
    CamDirStateRecord& t = CamDirState;
    if (rebuild) {
        for (int i = 0; i < CAM_DIR_ENTRIES; i++) {
            t.interest[i] = 0;
            t.order[i] = uint8_t(i);
        }
    }
    if (toWork) {
        std::memcpy(t.interestWork, t.interest, sizeof t.interest);
        std::memcpy(t.orderWork, t.order, sizeof t.order);
    } else {
        std::memcpy(t.interest, t.interestWork, sizeof t.interest);
        std::memcpy(t.order, t.orderWork, sizeof t.order);
    }
}
void camDirSetScript() { CamDirState.started = 1; }
void camDirSetEntry(int person, int kind, int value) {
    if (person < 0 || person >= CAM_DIR_ENTRIES) return;
    CamDirState.entryKind[person] = kind;
    CamDirState.entryValue[person] = value;
}
void camDirSetOut(uint32_t mask) { CamDirState.outMask = mask; }
void camDirTick(float seconds) {
    CamDirState.timers[0] += seconds;
    CamDirState.timers[1] += seconds;
    CamDirState.ticks++;
}
