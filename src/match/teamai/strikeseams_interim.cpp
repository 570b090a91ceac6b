// Least bodies of the team AI's answers to the strike states.
#include "match/teamai/strikeseams.h"

#include <initializer_list>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"

TaiStrikeSeams taiStrikeSeams;

// The ball 15, 10 or 4 frames ahead within 128 of the own goal line (or past it) between the area's sides.


void taiResolveBodyContacts(int) { taiStrikeSeams.bodyContactCalls++; }
