// Least bodies until player control is built: no pads, no play cases.
#include "match/control/control.h"
#include "match/core/ballowner.h"

void plCaseMarkSameFrame() {}

int plRefCaseCommit() { return 0; }
// The play-case history is not kept yet: the case code and held flag only.
void plRefCaseNoteCode11(uint8_t) {
    mtPlayCase->caseCode = ReceptionGuard ? 16 : 11;
    mtPlayCase->heldFlag = 0;
}

#include <cmath>
#include <cstring>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/pitch.h"
#include "match/teamai/teamai.h"

// Read as "nothing to hold for" until the player control keeps it.
int32_t plGetDword348(int) { return 16777216; }
#include "match/core/random.h"
#include "match/core/shootout.h"
#include "match/setpiece/setpiece.h"
#include "runtime/motion.h"

// The shoot-out's stopping rule: five kicks each, then sudden death in pairs.
int mtScoreMarginTest(int a, int b) {
    const int c = mtShootout.kickCount;
    const int margin = std::abs(a - b);
    if (c < 5) return 0;
    switch (c) {
    case 5: return margin >= 3;
    case 6: return b - a >= 2 || margin >= 3;
    case 7: return margin >= 2;
    case 8: return b > a || margin >= 2;
    default: return (c & 1) ? a != b : 0;
    }
}

void mtSetupPenaltyKicks() {
    ballPlace(-10649.0f + float(mtRandomSpread(8)), 0.0f);
    ballSetNoKicker();
    BallHolder = BallOwner = 0;
    for (int i = 1; i < MT_PERSONS; i++) {
        PersonRecord* p = &mtPersons[i];
        if (p->motion) sysMotionStart(p->motion, MOTION_STAND, 0);
        p->actionState = 74;
        p->actionStep = 0;
        aiSetBehaviour(i, 55);
    }
}
void mtLineUpAtTouchline() {}
void mtAddLossTime(int) {}
void plRefCaseClear() {
    mtPlayCase->caseCode = 0;
    std::memset(mtPlayCase->entries, 0, sizeof mtPlayCase->entries);
    mtPlayCase->bounceCount = 0;
}
