// Least body of the walk-on's prop list until the scene data names its three
// hand-held props: an empty list in no file.
#include "match/scenes/framework/proplists.h"
#include "match/scenes/programs/shootout.h"

namespace {
const ScenePropDesc kNoProps[1] = {};
}
extern const ScenePropScene ShootoutWalkOnProps = {0, kNoProps};
