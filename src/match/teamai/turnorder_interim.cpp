// Least body of the team AI's turn order as the scenes ask it.
#include "match/scenes/programs/concede.h"

// No person has his turn: nobody is moved by it.
int taiIsPersonsTurn(int) { return 0; }
