// Least body until the team AI is built: no scene holds a person yet, so
// every outfield person takes the standing motion.
#include "match/teamai/stances.h"

#include "match/core/person.h"
#include "runtime/motion.h"

void mtRestartStances() {
    for (int i = 1; i < MT_PERSONS; i++)
        if (mtPersons[i].motion) sysMotionStart(mtPersons[i].motion, 447, 0);
}
