// Least body until the set pieces are built: the free kick is taken at once.
#include "match/setpiece/setpiece.h"

#include "match/core/seqstate.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"

void spFreeKickSituation() { mtSetSeqState(1, 1); }

int taiIsRestartSituation() {
    const uint8_t s = mtGetSeqState(1);
    return s == 2 || s == 3 || s == 4 || s == 9;
}

#include "match/core/person.h"
#include <cmath>

#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/squad.h"

// The restart chain lets every restart go ahead at once.
void taiBeginStoppage() {}
void taiStepRestartPlacement() {}
int spRestartCheck() { return 0; }
int spRestartReady() { return 1; }
int taiCheckSceneRequest() { return 1; }
int taiCheckInjuredLeavesStep() { return 1; }
int taiCheckPendingSubstitution() { return 1; }
int taiCheckInjuries() { return 1; }
int spKickerCheck() { return 1; }
void spSetupRestartTaker() {}
uint32_t taiGetNeededSetPieceBank(int) { return 0; }
uint8_t SetPieceBankByte = 160;
uint8_t SetPieceKickStyle = 0;
// Records the bank and starts its load into resource slot 4.
void taiLoadSetPieceBank(uint32_t fileId) {
    SetPieceBankByte = uint8_t(sysMotionBankFindFile(FileId(fileId)));
    resSetFileId(4, FileId(fileId));
    resLoad(4);
}
int taiIsSetPieceBankLoaded() { return 1; }
void taiRequestRestartCamera() {}
void taiResetAllPersons() { mtSetSeqState(1, 1); }

// The restart spots of the situations; the foul spot is where the ball lies.
void taiGetRestartSpot(float* x, float* z, int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    const float sx = bx < 0.0f ? -1.0f : 1.0f, sz = bz < 0.0f ? -1.0f : 1.0f;
    float rx = bx, rz = bz;
    switch (mtGetSeqState(1)) {
    case 3:
        rx = std::fmax(-13337.0f, std::fmin(13337.0f, bx));
        rz = sz * 9049.0f;
        break;
    case 4:
    case 26: {
        const float x0 = sx * 13433.0f, z0 = sz * 8665.0f;
        const int group = person >= 12 ? 1 : 0;
        const SquadParamRecord* sq = mtPersonSquad(p);
        const int foot = sq ? int(sq->ability[0] & 1u) : 0;
        if ((foot == group) == (z0 < 0.0f)) {
            rx = x0;
            rz = z0 - sz * 208.0f;
        } else {
            rx = x0 + (group == 1 ? 96.0f : -96.0f);
            rz = z0 - sz * 112.0f;
        }
        break;
    }
    case 8:
        rx = -10649.0f;
        rz = 0.0f;
        break;
    case 9:
        rx = sx * (12057.0f + 160.0f);
        rz = sz * (2344.0f - 256.0f);
        break;
    case 24:
        rx = person >= 12 ? -10649.0f : 10649.0f;
        rz = 0.0f;
        break;
    default:
        break;
    }
    if (x) *x = rx;
    if (z) *z = rz;
}

void spRestartResetKind(int) {}
void spTakerPrepare(int) {}
void spSidePlacement(int, int) {}
void spRestartFlags(int) {}
void spRestartPrepare(int person, uint32_t angle) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->restartFacing = angle & 0xffffu;
    p->facing = uint16_t(angle);
}
void spSetPieceHandover() {}
void spRestartStep() {}
void spChooseVariant(int) {}
void spTakeStyle(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const SquadParamRecord* sq = mtPersonSquad(p);
    p->setPieceStyle = sq ? (sq->ability[0] >> 5) & 7u : 0;
}
int spTakerCheck() { return 1; }
int spSetPieceCondition() { return 1; }
void spAimUpdate(int) {}
