// Team AI calls the database makes.
#pragma once
#include <cstdint>

void taiPadSettingsDefault(uint8_t* record54);  // one controller-settings record

void taiSituationKickOff();    // situation 0
void taiThrowInSituation();    // situation 3
void taiSituationPlaceBall();  // situation 13
void taiStepAllPersons();
int taiKickoffReady();
void taiCheckGoalLine();        // the ball-out check of the in-play step
void fxPitchSplashStep();       // hands the ball's position to the scene effects
void taiSetStoppageTime();      // adds the referee's stoppage time
int aiBallIsPlayable();         // the watch test of the attention rule
void taiRequestRedressAll();
void taiSetupPitchSurface();    // the ball's rolling friction from the grass
