// The team AI's answer on a dribbler's skill.
#pragma once

// 1 when the person keeps the ball through a hard move: a skill flag, a
// skill of 90 or more, or one of two chances on his skills (draws in order).
int taiSkillMoveChance(int person);
