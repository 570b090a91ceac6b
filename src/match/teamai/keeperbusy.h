// Whether a side's goalkeeper is busy with the ball (states 48, 131, 132, 158).
#pragma once

int taiIsOwnKeeperHolding(int person);  // the keeper of the person's own side
int taiIsOppKeeperHolding(int person);  // the keeper of the other side
