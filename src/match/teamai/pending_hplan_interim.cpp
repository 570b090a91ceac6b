// Least value until its keeper is built: no short delay lets a fast ball in
// the box be cleared at once.
#include "match/teamai/pending_hplan.h"

float aiResumeDelay[MT_PERSONS] = {40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40,
                                   40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40};
