// Least bodies of what the shoot-out scenes read from subsystems not built
// yet: the squad's personality byte, three match bytes, the state-71 facing
// test and the walk-on's prop list.
#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/proplists.h"
#include "match/scenes/programs/shootout.h"

// Every player may pair off to talk; none is the late runner.
int scrSquadPersonality(const PersonRecord*) { return 1; }
uint8_t MatchPauseAllowed = 1;
uint8_t MatchStoppageKind;
uint8_t matchCondition;

// No walk-on props without the scene's prop list: an empty list in no file.
namespace {
const ScenePropDesc kNoProps[1] = {};
}
extern const ScenePropScene ShootoutWalkOnProps = {0, kNoProps};
