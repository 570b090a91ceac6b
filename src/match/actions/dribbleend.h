// The end of a dribble move: the state the person runs on in.
#pragma once

void actEndDribbleMove(int person);
