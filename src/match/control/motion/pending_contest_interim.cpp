// Until the ball touch keeps them: the contact answers as plain words.
#include "match/control/motion/pending_contest.h"

int32_t ContactSpeed;
uint16_t ContactDir;
