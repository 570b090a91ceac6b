// Least body until the team data marks which clubs have their extra emblem
// picture. The extra pictures are the composites (448 for side 0, 449 for
// side 1) the cache makes from the one composite setting, so the answer is
// the team's own setting: a team has its picture when its composite can be
// set (its emblem exists), and the answer leaves that setting in place, so
// that the picture added next is this team's: its emblem on its design in
// its emblem colours for clubs and edit teams, its emblem as it is for the
// others (a team past the table has none). A test may name the one team
// that has it.
#include "ui/emblem.h"

namespace {
constexpr uint32_t kNoTeam = 65535;
}  // namespace

uint32_t sprEmblemInterimTeamWithPicture = kNoTeam;

int sprEmblemListTeamHasPicture(uint32_t team) {
    if (sprEmblemInterimTeamWithPicture != kNoTeam && team != sprEmblemInterimTeamWithPicture) return 0;
    return sprEmblemSetTeamComposite(team);
}
