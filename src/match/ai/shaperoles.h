// The per-line adjusters of the shape points: each moves aiPointX/aiPointZ
// for one group of formation codes.
#pragma once
#include <cstdint>

// Frame flags of the shape: points held where the shape puts them (no pull
// back to where the player stands), and the block kept deep.
extern uint8_t ShapeHoldFlag, ShapeDeepFlag;
// Set while the backs of the side with the ball step up close behind it:
// the attacking shape sets it for each player from his team's attacking
// level (all forward, 4 or more).
extern uint8_t ShapeModeFlag;
// Frames of open play the shape has run since the kick-off (held at its top
// value); the back line's limits wait for its first 16.
extern uint16_t ShapeRunFrames;
void aiShapeRunFramesStep();  // one frame more while in open play

void aiRoleAtkBack(int person);       // codes 0-7 and above 40
void aiRoleAtkWide(int person);       // 8, 9
void aiRoleAtkMid(int person);        // 10-14
void aiRoleAtkWideMid(int person);    // 15, 16, 22, 23
void aiRoleAtkCentreMid(int person);  // 17-21
void aiRoleAtkLink(int person);       // 24-28
void aiRoleAtkForward(int person);    // 29-40
void aiRoleDefBack(int person);       // 1, 2, 3, 6, 7
void aiRoleDefCentreBack(int person); // 4, 5
void aiRoleDefWide(int person);       // 8, 9, 15, 16
void aiRoleDefMid(int person);        // 10-14
void aiRoleDefWideMid(int person);    // 17-23
void aiRoleDefLink(int person);       // 24-28
void aiRoleDefForward(int person);    // 0 and 29-40
// The two steps the back adjusters share: the cover of the opponents'
// foremost man (duty 0 of the full and wide backs) and the line's limits
// (run last by all three).
void aiRoleDefBackCover(int person);
void aiRoleDefLineLimits(int person);
