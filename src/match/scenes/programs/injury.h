// What the injury scene tells the other scene programs.
#pragma once

// 1 while the person lies treated: action state 70 at step 12.
int scrIsTreatedInjured(int person);
