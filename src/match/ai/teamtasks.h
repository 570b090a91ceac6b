// Team steps of the player AI that the schedule runs beside the marking:
// the pickers of the special behaviours, the runner timers, and the restart
// marking.
#pragma once
#include <cstdint>

void aiPickDefenderFor48();
void aiPickGoalCover();
void aiPickRunnerFor28();
void aiPickRunnerFor15();
void aiPickKeyAttackers();
void aiPickRunnerFor23();
void aiPickRunnersFor21And22();
void aiPickDefenderFor51();
void aiPickRunnerFor30();
void aiPickRunnerFor13();
void aiPickSupportFour();
void aiMarkBallSideCone();
void aiPickForwardRunner();
void aiPickBackLinePair();
void aiRunTimers();
void aiPickLooseBallCover();
void aiRestartMarking(int enable);
