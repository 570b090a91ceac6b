// Least bodies until the edit data keeps each team's composite emblem:
// variant 0 and both colours white, the plain emblem.
#include "database/team.h"

namespace {
constexpr uint8_t kWhite[2][4] = {{255, 255, 255, 255}, {255, 255, 255, 255}};
}  // namespace

int dbGetTeamEmblemVariant(uint32_t) { return 0; }
const uint8_t (*dbGetTeamEmblemColour(uint32_t))[4] { return kWhite; }
