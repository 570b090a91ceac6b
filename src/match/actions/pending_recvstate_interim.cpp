// Least body until the follow-through contact is built: no contact.
#include "match/actions/pending_recvstate.h"

int actKickFollowThroughContact(int) { return 0; }
