#include "match/teamai/padsettings.h"

#include <cstddef>
#include <cstring>

#include "net/transport/peerpad.h"

namespace {
// Source bit of each of the 16 mapped bits; the default map sends each to itself.
constexpr uint8_t kMapSource[PAD_MAP_BITS] = {8, 9, 10, 11, 12, 13, 14, 15, 8, 9, 10, 11, 16, 17, 18, 19};
constexpr size_t kMapTail = 5;   // the u32 and the u8 behind the map
constexpr uint32_t kMappedBits = 0x000FFF00u;  // bits 8..19

constexpr MatchPadSettingsRecord defaultRecord() {
    MatchPadSettingsRecord r{};
    r.userKick = 1;
    for (int i = 0; i < PAD_MAP_BITS; i++) r.mapTarget[i] = kMapSource[i];
    return r;
}
constexpr MatchPadSettingsRecord kDefault = defaultRecord();
}  // namespace

// Until the pre-match screens fill them, every pad maps its buttons to themselves.
MatchPadSettingsRecord MatchPadSettings[8] = {kDefault, kDefault, kDefault, kDefault, kDefault, kDefault, kDefault, kDefault};

void taiPadSettingsDefault(uint8_t* record) {
    if (!record) return;
    std::memcpy(record, &kDefault, sizeof kDefault);
}

void taiPadMapDefault(uint8_t* map) {
    if (!map) return;
    std::memcpy(map, kMapSource, sizeof kMapSource);
    std::memset(map + PAD_MAP_BITS, 0, kMapTail);
}

uint32_t taiPadRemap(const uint8_t* map, uint32_t bits) {
    if (!map) return bits;
    uint32_t out = bits & ~kMappedBits;
    for (int i = 0; i < PAD_MAP_BITS; i++)
        if ((bits >> kMapSource[i]) & 1u) {
            const uint8_t t = map[i];
            if (t < 32) out |= 1u << t;  // a target past the word sets nothing
        }
    return out;
}

uint32_t taiPadRemapBySlot(int slot, uint32_t bits) {
    return taiPadRemap(slot >= 0 && slot < 8 ? MatchPadSettings[slot].mapTarget : nullptr, bits);
}

uint32_t taiPadRemapByRecord(int, uint32_t bits, const PeerPadState* holder) {
    return taiPadRemap(holder && holder->settings ? holder->settings->mapTarget : nullptr, bits);
}

void padSettingsReset() {
    for (MatchPadSettingsRecord& s : MatchPadSettings) s = kDefault;
}
