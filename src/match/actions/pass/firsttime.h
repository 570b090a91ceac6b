// The first-time kick plan of a prepared kick: a kicking motion that meets
// the ball on its path, picked by the turn T from the run-on direction to the
// kick direction (s the side of that turn). A fit puts the person in state 5.
#pragma once
#include <cstdint>

void actPlanFirstTimeKick(int person, uint32_t dir, int32_t dist, uint32_t runDir, uint32_t T, int s, int32_t carry,
                          float fs);

// The planned run direction of the strike plan (its mirror is TouchChoiceMirror,
// its ready flag TouchChoiceGap).
extern uint16_t& planMoveDir;

// A ground strike of the small-turn tier for the ball at path index k, the
// motion started at frame j: the motion id, or 0 when none fits. Fills the
// plan's mirror and run direction; the ready flag is set when the strike was
// already committed.
int actPickGroundStrike(int person, uint32_t dir, uint32_t dir2, uint32_t runDir, uint32_t T, int side, int k,
                        int32_t carry, float fs, int32_t dist, int j, int sideKnown);
