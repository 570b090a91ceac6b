// The idle variants persons play while a goal kick is prepared.
#pragma once

int taiIsGoalKickBankLoaded();  // 1 when the goal kick's extra set is in slot 4
void taiStartRestartIdleMotion(int person, int blend);
