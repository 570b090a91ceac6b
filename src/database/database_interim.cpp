// Least bodies until the database is built: every start-up step is done at once.
#include "database/database.h"

int dbDataStart() { return 1; }
int dbStartup() { return 1; }
void dbLoadNamePack() {}
void dbRegisterSceneRecords() {}
void dbRegisterStadiumTable() {}
