// Least body of the foul cut-scene's other players: they stay as the
// settle left them.
#include "match/scenes/programs/foulparts.h"

void scrFoulSetupOthers() {}
