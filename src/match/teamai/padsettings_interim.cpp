// Least bodies until the team AI is built: the eight records and the button
// map the pad input block needs.
#include "match/teamai/padsettings.h"

#include <cstring>

#include "net/transport/peerpad.h"

namespace {
// Source bit of each of the 16 mapped bits.
constexpr uint8_t kMapSource[PAD_MAP_BITS] = {8, 9, 10, 11, 12, 13, 14, 15, 8, 9, 10, 11, 16, 17, 18, 19};
constexpr MatchPadSettingsRecord kDefault{0, 0, 0, 1, 0, {}, {8, 9, 10, 11, 12, 13, 14, 15, 8, 9, 10, 11, 16, 17, 18, 19}, {}};
}  // namespace

// Until the pre-match screens fill them, every pad maps its buttons to themselves.
MatchPadSettingsRecord MatchPadSettings[8] = {kDefault, kDefault, kDefault, kDefault, kDefault, kDefault, kDefault, kDefault};

void padSettingsDefault(MatchPadSettingsRecord* s) {
    if (!s) return;
    std::memset(s, 0, sizeof *s);
    s->enabled = 1;
    std::memcpy(s->mapTarget, kMapSource, sizeof kMapSource);
}

uint32_t padApplyButtonMap(uint32_t word, const MatchPadSettingsRecord* s) {
    if (!s) return word;
    uint32_t out = word & ~0x000FFF00u;
    for (int j = 0; j < PAD_MAP_BITS; j++)
        if ((word >> kMapSource[j]) & 1u) {
            const uint8_t t = s->mapTarget[j];
            if (t < 32) out |= 1u << t;
        }
    return out;
}

uint32_t padApplyPadButtonMap(int pad, uint32_t word) {
    return padApplyButtonMap(word, pad >= 0 && pad < 8 ? &MatchPadSettings[pad] : nullptr);
}

uint32_t padApplyPeerButtonMap(int, uint32_t word, const PeerPadState* peer) {
    return padApplyButtonMap(word, peer ? peer->settings : nullptr);
}

void padSettingsReset() {
    for (MatchPadSettingsRecord& s : MatchPadSettings) s = kDefault;
}
