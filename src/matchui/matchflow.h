// The match presentation's set-up and tear-down sequences, the result task,
// the overlay's resource loads and the per-frame bridges the match modes
// call. Each step routine answers 1 when its sequence is complete.
#pragma once
#include <cstdint>

#include "matchui/presenter.h"  // the emblem loader the overlay load steps
#include "matchui/result/restask.h"  // the result task the loads start and the tear-down stops

int mpMatchSetup();      // the full load (level 1 of the match sequence state)
int mpOverlaySetup();    // the short load: the overlay only
int mpMatchTearDown();   // level 1
int mpAutoSaveStep();    // the automatic save after a match (level 1)
int mpMatchSoundStop();  // level 2: the commentary, then the crowd and the fade-out; repeats its last step
int mpMatchCleanupCore();  // the immediate part of the tear-down; 1
void mpMatchWorldRelease();  // the scene, objects, kits, ball and persons of the match left behind
// The set-up's inner sub-sequences (level 2).
int mpStadiumStep();
int mpBallStep();
int mpOverlayResourcesStep();
int mpMotionResourcesStep();
void mpBallDrawKeep();   // each frame of the match loop
// Whether mpBallDrawKeep took the ball's draw routine out of the draw list.
extern uint8_t mpBallDrawRemoved;
void resReplaySaveStep();  // each frame of the match loop


// The in-match menu resources (the overlay's caption fonts: matchui/overlay/hudstyle.h).
void hudMenuResLoadArm();
int hudMenuResLoadStep();

// The presentation flow as the sound reads it (in modes 9 and 12): the event
// it plays (1..28, 0 when none plays), whether events remain, and the
// demonstration's program (1 the match, 2 the clip reel) in mode 12.
int mfGetPhase();
int mfRunning();
int mfGetStep();  // the flow's step number (the crowd's codes before the kick-off)
uint8_t mmSceneFlag();

void mpInterimReset();  // tests
