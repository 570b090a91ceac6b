// The team AI's preparation of the kit dressing, before the players are dressed.
#pragma once

void taiPrepareDress();
