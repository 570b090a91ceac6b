// Set pieces and team management: the calls the match core makes.
#pragma once

void spFreeKickSituation();
