// Whether a closer whose squad plays with the tackle flag commits to the
// ball (a chase for it) rather than a tackle: the team AI's gate that lets a
// person go for a loose or opposing ball now.
#pragma once

int plMayCommitTackle(int person);
