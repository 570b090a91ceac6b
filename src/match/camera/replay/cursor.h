// Replay playback over the ring: position coding both ways, the cursor in
// eighths of a recorded step (normal, slow, frozen, backwards) and the
// restore of the shown state onto the live persons and ball.
#pragma once
#include <cstdint>

struct ReplayRing;

extern uint8_t rpIdleTimer;     // frames per second x 4 whenever a step crosses a frame
extern int32_t rpPlaybackRate;  // the display services' step rate of the last step (doubled when asked)

// 0: the coded ring to absolute positions; 1: back to differences. Nothing in game mode 10.
void rpConvertPositions(uint8_t toDifferences);
int rpHasPreviousFrame();          // recording on and the frame before the write frame filled
uint16_t rpFindExtraMotionFile();  // bankA of the first frame with a motion from 1482 on; 65535 none
uint16_t rpFindAliasMotionFile();  // bankB of the first frame with a motion 1434..1481; 65535 none

void rpStepPlayback(int32_t eighths, uint8_t backward, int32_t doubled);  // eighths outside 0..8 ignored
void rpSeekFrame(uint16_t target);                                        // outside the played range ignored
int32_t rpStepDistance();  // eighths from the mark to the cursor, unwrapped across the ring's end

void rpDecodeQuat(const int16_t in[4], float out[4]);
void rpRestorePerson(int person, uint16_t index, const ReplayRing* ring);
void rpRestoreBall(const ReplayRing* ring);
void rpRestoreAll(const ReplayRing* ring);
void rpRestoreAllSideBFirst(const ReplayRing* ring);
