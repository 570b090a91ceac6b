// Whether a closer whose squad plays with the tackle flag commits to the
// ball (a chase for it) rather than a tackle: the team AI's gate that lets a
// person go for a loose or opposing ball now.
#include "match/control/commit.h"
#include "match/control/motion/continuemotion.h"

#include "match/teamai/contact.h"

int plMayCommitTackle(int person) { return taiCanWinBallNow(person); }
