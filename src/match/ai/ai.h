// Player AI: the calls the match core makes.
#pragma once
#include <cstdint>

void aiSetPieceChoice(int person);  // the computer taker's set-piece choice
