// Least body until the team AI's shoulder contact is built.
#include "match/teamai/pending_recvstate.h"

int taiTryShoulderContact(int) { return 0; }
