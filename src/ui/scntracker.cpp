// The tracker camera's calls go to the director: a scene is the director's
// sequence, its persons' scene data the records command 39 reads, the
// persons out of the picture its excluded modes.
#include "ui/scntracker.h"

#include <cstring>

#include "ui/camdir.h"

// The scene's kind has no field of the director's, and the option byte its
// variant clears is a path group base the reset has left 0.
void camDirTrackerReset(float secondsLeft, uint8_t /*kind*/, uint8_t /*variant*/) {
    camDirReset();
    std::memset(CamDirPersons, 0, sizeof CamDirPersons);
    CamDirState.sequenceEnd = secondsLeft;
}

void camDirTrackerTables(int rebuild, int toWork) {
    CamDirStateRecord& d = CamDirState;
    if (rebuild) {
        // No rule of the scene weighs its persons: all alike, in their own order.
        std::memset(d.interest, 0, sizeof d.interest);
        for (int i = 0; i < CAM_DIR_CANDIDATES; i++) d.order[i] = uint8_t(i);
    }
    if (toWork) {
        std::memcpy(d.interest2, d.interest, sizeof d.interest);
        std::memcpy(d.order2, d.order, sizeof d.order);
    } else {
        std::memcpy(d.interest, d.interest2, sizeof d.interest);
        std::memcpy(d.order, d.order2, sizeof d.order);
    }
}

void camDirTrackerStart() { camDirSetScript(&camDirMainScript); }

void camDirTrackerEntry(int person, int kind, int value) {
    if (person < 0 || person >= CAM_DIR_CANDIDATES) return;
    CamDirPersons[person].flag = uint8_t(kind);
    CamDirPersons[person].word = value;
}

void camDirTrackerOut(uint32_t mask) { CamDirState.excludedModes = mask; }

void camDirTrackerTick(float /*seconds*/) { camDirTick(); }
