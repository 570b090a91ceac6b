// Play case notes the first touch of a ball control writes.
#pragma once

// Notes a touch of the ball by the person in the play case record (kind 1: a first touch).
void plRefCaseNoteTouch(int person, int kind);
