// Database calls made by the boot.
#pragma once

int dbDataStart();  // language data start; nonzero when done
int dbStartup();    // start-up step machine; 1 when done
void dbLoadNamePack();
void dbRegisterSceneRecords();
void dbRegisterStadiumTable();
