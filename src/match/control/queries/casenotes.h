// Notes of the latest play with the ball, written into the match's play case
// at the moment the play happens.
#pragma once

// A run with the ball (a run-off or a knock-on): case code 4.
void plRefCaseNoteDribble(int person);

// A touch of the ball by the person (kind 1: a ball control's first touch).
void plRefCaseNoteTouch(int person, int kind);
