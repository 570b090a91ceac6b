// Match modes, the title and the attract loop's screens, as the runtime calls them.
#pragma once
#include <cstdint>

// Top-level mode handlers.
void mmMainMenuStep();      // 4
void mmMode5Handler();      // 5
void mmOfflineMatchMode();  // 8
void mmMode9Handler();      // 9
void mmMode10Entry();       // 10
void mmMode11Entry();       // 11
void mmDemoModeStep();      // 12
// The pre-match team set-up step, once per frame until it answers 1.
int mmTeamSetupStep();

// Title stage of the database start-up.
void mmLogoStart();
uint32_t mmLogoStep();  // bit 0: ready
void mmLogoEnd();

// Attract loop.
int mmAttractGroupLoad();
void mmAttractGroupRelease();
void mmTitleStart();
int mmTitleStep();
int mmTitleResult();
extern uint8_t mmDemoPlayed;

void mtMatchResStart();
void mtMatchResStep();
