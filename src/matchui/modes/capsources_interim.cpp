// Least bodies until the match-flow shell's caption services are built: the
// squad order's members play when usable and not out, the group is the first
// one lettered or numbered by the rule bit, no round has a caption, and the
// sprite's corner alphas follow the side's corner order.
#include <cstring>

#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "matchui/overlay/capsources.h"
#include "ui/sprite.h"
#include "ui/textpack.h"

namespace {
constexpr int kSquadOrder = 32;
constexpr TextId kGroupNameText = 0x00360053;
}  // namespace

int mmRosterSlotAvailable(int side, int position) {
    if (side < 0 || side > 1 || position < 0 || position >= kSquadOrder) return 0;
    const SquadParamRecord* r = mtSquadRecord(uint32_t(side), mtTeamBlock[side].roster[position]);
    return r && r->usable && r->unavailable != 1 ? 1 : 0;
}

int mmRosterCountAvailable(int side) {
    const int n = mtCfgGetByte3();
    int count = 0;
    for (int k = 0; k < n && k < kSquadOrder; k++) count += mmRosterSlotAvailable(side, k);
    return count;
}

void mmCaptionSetCornerColours(Sprite2D* sprite, int which, const uint8_t (*colours)[4]) {
    static constexpr int kOrder[2][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}};
    if (!sprite || !colours) return;
    for (int c = 0; c < 4; c++) sprSetCornerAlpha(sprite, kOrder[which & 1][c], colours[c][0]);
}

size_t mmFormatGroupName(char* out, size_t outSize) {
    const char* format = sprTextGet(kGroupNameText);
    const char label[2] = {cmpGetRuleBit26() ? 'A' : '1', 0};
    const char* strs[1] = {label};
    return sprTextFormat(out, outSize, format ? format : "%s", nullptr, 0, strs, 1);
}

const char* mmRoundNameText() { return ""; }
