// Least body until the set pieces are built: the free kick is taken at once.
#include "match/setpiece/setpiece.h"

#include "match/core/seqstate.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"



#include "match/core/person.h"
#include <cmath>

#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/setpiece/manager.h"
#include "match/setpiece/penaltytaker.h"

uint8_t SetPieceKickStyle = 0;

void spRestartResetKind(int) {}
void spTakerPrepare(int) {}
void spSidePlacement(int, int) {}
void spRestartFlags(int) {}
void spRestartPrepare(int person, uint32_t angle) {
    // The spot kicks' base speed is real: the full preparation keeps this call.
    spPreparePenaltyKick(person);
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
