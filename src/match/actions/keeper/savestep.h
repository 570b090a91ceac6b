// The keeper's save: the frame the ball passes him and the parry beside the
// post. The save state's handler is declared with the family's states.
#pragma once
#include <cstdint>

// The first step (from steps(2) to steps(16)) at which the ball is past the
// goal line or passes the keeper's advanced position; GK_PASS_NONE when it
// still comes at him at the end of that look-ahead.
constexpr int32_t GK_PASS_NONE = -1;
int32_t gkBallPassFrame(int person);
// The step the save measures the ball's arrival at: the pass frame, or the
// end of the look-ahead when the ball has not passed him by then.
int32_t gkSaveMeetFrame(int person);

// Whether the save of lateral class w is the diving variant (draws one
// chance only on its last rule).
bool gkSaveDiveChance(int person, int lateralClass);
// The save kind (0..28) of lateral class w (0..14) and height class h (0..22).
int gkSaveKindOf(int lateralClass, int heightClass);
// The save motion of a kind: `dive` the diving variant, `special` the keeper
// in one of his special motions, yAtPass the ball's height where it passes.
int gkSaveMotionOf(int person, int kind, bool dive, bool special, float yAtPass);
// The dive's run for one frame along dir turned a quarter to the dive side:
// the new run speed; a keeper moving too far off it slows by 1536 and the
// action step advances.
int32_t gkDiveRunStep(int person, uint16_t dir);
