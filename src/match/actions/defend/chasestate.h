// The ball chase (action states 15 and 67): run to the meet point or cut the
// holder off, sprint while it pays, take the ball, and offer the block,
// clearance, commands, receive, slide and tackle every frame.
#pragma once

void st15ChaseBall(int person);
