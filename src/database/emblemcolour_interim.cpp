// Least bodies of a team's composite emblem setting, over the bytes its club
// record keeps until the edit data owns them: the style byte is the variant,
// the two words after it the two colours. Teams without a club record keep
// the plain emblem, variant 0 in white.
#include "database/team.h"

namespace {
constexpr uint8_t kVariants = 12;  ///< styles 0..11; anything else reads as 0
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// The shared answer: the next call overwrites it (callers copy at once).
uint8_t gColours[2][4];
}  // namespace

int dbGetTeamEmblemVariant(uint32_t team) {
    const ClubNameRecord* c = dbGetClubRecord(team);
    return c && c->byte122 < kVariants ? c->byte122 : 0;
}

const uint8_t (*dbGetTeamEmblemColour(uint32_t team))[4] {
    const ClubNameRecord* c = dbGetClubRecord(team);
    for (int n = 0; n < 2; n++) {
        // Each word holds red in its low byte; its alpha is always opaque.
        const uint32_t v = c ? c->value[n] : kWhite;
        gColours[n][0] = uint8_t(v);
        gColours[n][1] = uint8_t(v >> 8);
        gColours[n][2] = uint8_t(v >> 16);
        gColours[n][3] = 255;
    }
    return gColours;
}
