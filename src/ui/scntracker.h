// The scene tracker camera mode 22 drives is the camera director: these are
// the calls the tracker camera makes, each the director's own routine on its
// own record (CamDirState).
#pragma once
#include <cstdint>

// A scene starts the director's sequence: reset, with the scene's seconds
// left as the sequence's end and no person's record set. The scene's kind
// has no field of the director's; the option byte its variant clears is one
// of the two path group bases, which the reset leaves 0.
void camDirTrackerReset(float secondsLeft, uint8_t kind, uint8_t variant);
// The interest and order tables rebuilt (or not), then copied to the second
// pair (toWork) or back from it.
void camDirTrackerTables(int rebuild, int toWork);
void camDirTrackerStart();  // the director's main script on timer A
// One person's scene data (a flag byte and a word) into the person's record.
void camDirTrackerEntry(int person, int kind, int value);
// Persons out of the picture: modes the director does not pick.
void camDirTrackerOut(uint32_t mask);
// A frame: the director's clock; its own step gives the seconds.
void camDirTrackerTick(float seconds);
