// Each side's match team block: set-piece takers, captain, roster order and
// the substitution list the match core carries out at stoppages.
#pragma once
#include <cstdint>

struct SubstitutionEntry {
    uint8_t in;        // incoming squad slot, 255 free
    uint8_t out;       // outgoing squad slot, 255 free
    uint8_t extra[18];
};
static_assert(sizeof(SubstitutionEntry) == 20);

constexpr int MT_SUB_ENTRIES = 7;

struct MatchTeamBlock {
    uint8_t takers[5];
    uint8_t captain;
    uint8_t roster[32];  // roster position -> squad slot; 0..10 on the pitch
    SubstitutionEntry subs[MT_SUB_ENTRIES];
};
static_assert(sizeof(MatchTeamBlock) == 178);

extern MatchTeamBlock mtTeamBlock[2];
extern uint8_t mtSubsPending[2];  // open entries: done .. done + pending - 1
extern uint8_t mtSubsDone[2];
extern uint8_t mtSubsLimit;
extern uint8_t mtTeamChanged;     // a captain or a published shape changed
// Per side: order position -> roster position; the first 11 the kicker order
// of a penalty shoot-out.
extern uint8_t mtKickOrder[2][32];

// Each side's four flag bits the overlay shows as icons, and the icon set
// (0 or 1) it draws them from.
uint8_t mtSideIconFlags(int side);
uint8_t mtSideIconSet(int side);
struct MtSideIconsInterim {
    uint8_t flags[2], set[2];
};
extern MtSideIconsInterim mtSideIconsInterim;
void mtTeamBlockReset();  // roster in slot order, lists free (tests)
