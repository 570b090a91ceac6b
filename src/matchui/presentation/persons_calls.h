// What the presentation's sequence and phases call of the persons, the
// loader, the set-ups and the officials.
#pragma once
#include <cstdint>

// Person frame step.
void mmPresMotionAdvanceAll();
void mmPresPersonStepAll();
void mmPresMoveAll();

// Resource loader.
void mmPresLoaderReset();
int mmPresLoaderStep();  // 1
int mmPresLoaderPrefetchNext();
void mmPresLoaderRequest(uint32_t mask);
void mmPresLoaderCancel();  // the request mask cleared
int mmPresLoaderNextReady();
int mmPresLoaderCurrentReady();
int mmPresLoaderBusy();     // 1 while the requested kinds are not all done
int mmPresLoaderPending();  // 1 while the loader has work left
int mmPresLoaderCommitCurrent();
void mmPresLoaderRelease(uint32_t kind);
uint32_t mmPresSceneMotionFileForPhase(int which);  // 0 current, 1 next; 0 none
uint32_t mmPresDecorKindForPhase(int which);        // 0..30

// Set-ups and per-phase steps.
void mmPresSetupPhase(int phase, uint8_t p0, uint8_t p2);
void mmPresStepPhase(int phase, uint8_t p0, uint8_t p2);

// Officials, ball and resets.
void mmPresPersonsReset();
void mmPresResetMotions(int which);
void mmPresEndBlendsAll();
void mmPresReshow(int phase, uint8_t p0, uint8_t p2);
void mmPresStartOfficials(int phase, uint8_t p1);
void mmPresEndOfficials(int phase);
void mmPresBallStep(int phase);

// The away side's presentation class from the team class table (ids 0..56):
// bits 12-15 the line-up style, 4-7 the photo class, 2-3 the walk-out choice.
uint16_t mmPresTeamClass(uint32_t team);
// Each person's presentation word, cleared when the persons are handed back.
extern uint32_t mmPresPersonWords[23];
