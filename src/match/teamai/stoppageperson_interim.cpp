// Least body of the stoppage's person until the team decisions name whom a
// stoppage is for: nobody (255), which the cameras film as person 1.
#include "match/teamai/stoppage.h"

uint8_t StoppagePerson = 255;
