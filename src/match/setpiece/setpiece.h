// Set pieces and team management: the calls the match core makes.
#pragma once
#include "match/setpiece/restart.h"

void spFreeKickSituation();

#include "match/setpiece/behavioursetters.h"

#include <cstdint>
void spSetupRestartTaker();
// The style of the set-piece kick being taken (8: the keeper stays on his line).
extern uint8_t SetPieceKickStyle;
// Set-piece steps that have no name of their own, under the restart handlers' names.
void spRestartResetKind(int kind);        // the restart reset with its argument
void spTakerPrepare(int person);          // the taker's preparations
void spSidePlacement(int a, int b);       // the sides' restart placement
void spRestartFlags(int flag);
void spRestartPrepare(int person, uint32_t angle);  // the kicker's restart preparation
void spSetPieceHandover();
void spRestartStep();
void spChooseVariant(int person);         // the taker's set-piece variant
void spTakeStyle(int person);             // the taker's set-piece style from its squad parameters
int spTakerCheck();                       // the corner taker check; 0 holds the step
int spSetPieceCondition();                // the goal kick's condition; 0 holds the step
void spAimUpdate(int person);             // the kicker's aim update
// Squared distance of two points after truncating the coordinate differences
// to integers (64 bits: far points pass 32).
int64_t mtDistSqInt(float x0, float z0, float x1, float z1);
