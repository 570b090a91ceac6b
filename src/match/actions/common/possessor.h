// Who played the ball last, as the action states ask it.
#pragma once

// 1 when the ball was last played by a team-mate of the person.
int actLastPossessorIsMate(int person);
