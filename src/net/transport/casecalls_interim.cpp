// Least bodies: no peer sends cases, and a sent case goes nowhere.
#include "net/transport/casecalls.h"

int netCaseBlockReceive(PlayCaseBlock*) { return 0; }
void netCaseBlockSend(const PlayCaseBlock*) {}
void netCaseBlockNotify() {}
