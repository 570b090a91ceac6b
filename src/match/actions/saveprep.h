// The keeper's preparation of a save run, which adds to his reaction delay.
#pragma once

// Steps the preparation adds to the keeper's save delay.
int gkSavePrepare(int person);
