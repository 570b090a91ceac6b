// Least bodies until the save service is built: the card is ready and the folders examined at once.
#include "save/save.h"

void svBootInit() {}
void mcStep() {}
int svBootCheckStep() { return 1; }
