// The cover (action state 23): the side's second defender holds a point
// between the ball and his own goal while a team-mate closes down, sprints
// back when beaten, and joins in when the ball comes his way.
#pragma once

void st23Cover(int person);
