// Least body: the answer tests set (no period decides the match by default).
#include "match/scenes/pending_period.h"

int scnInterimMatchDecided;
int mtMatchIsDecided() { return scnInterimMatchDecided; }
