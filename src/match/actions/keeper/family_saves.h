// The handlers of the keeper's saves, dives, holding and getting up, which
// the family dispatcher calls by state.
#pragma once

void gkState129HoldBall(int person);
void gkState132DiveRecover(int person);
void gkState133RiseWithBall(int person);
void gkState134Rise(int person);
void gkSaveStep(int person);  // the body save, state 137
void gkState140Block(int person);  // states 140 and 154
void gkState144(int person);
void gkState145FeetDive(int person);
void gkState147(int person);
void gkState148KickFromHands(int person);
void gkState156Grounded(int person);
void gkState158Recover(int person);
