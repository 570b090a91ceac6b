// The stadium's shots behind a result board: the board's build films the
// stadium's cut list of the break (half time, the way into extra time, full
// time with its fireworks, paper and streamers), played once; the highlight
// show behind the board waits until it has played through, so the stadium
// shot is what the player sees first.
#pragma once
#include <cstdint>

constexpr int HUD_SHOTS_CAMERA = 24;  ///< the camera mode of the stadium's clip sets
// The camera cues naming the stadium's lists (clip set = cue - 1); no cue
// leaves the looped kick-off list.
enum : uint8_t {
    HUD_SHOTS_CUE_LOOPED = 0,
    HUD_SHOTS_CUE_HALF_TIME = 2,   ///< clip set 1
    HUD_SHOTS_CUE_FULL_TIME = 3,   ///< clip set 2
    HUD_SHOTS_CUE_EXTRA_TIME = 4,  ///< clip set 3
};
enum : uint8_t {
    HUD_SHOTS_0_WAITING = 0,  ///< a result sequence without its board yet: the show waits
    HUD_SHOTS_1_PLAYING = 1,  ///< the board's stadium shots play
    HUD_SHOTS_2_PLAYED = 2,   ///< played through, or the camera taken: the show may begin
};
extern uint8_t hudResultShots;

// The cue of a board's stadium shots: full time for a final result (not for
// a quit), else by the period end's outcome.
uint8_t hudResultShotsCue(int final, uint8_t outcome, int quitting);
// The board's build: the stadium's shots of this result asked of the camera
// and its first step taken; before a show that waits for them the picture
// fades in on them.
void hudResultShotsStart();
// Once a frame from the match loop: true while the match (and with it the
// show behind the board) holds for the stadium's shots, which the camera
// films then. The state goes back to waiting when the result sequence ends.
bool hudResultShotsHold();
