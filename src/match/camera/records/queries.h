// Statistic queries over the match report list and the quarter counters:
// a statistic code, a team and player selection and a period spec.
//
// Selection: team 0 or 1, above 1 both; slot 0..31, 32 and above every slot.
// Period spec: 0..7 one quarter; 8 the first half (quarters 0..2), 9 the
// second (3..5), 10 the whole match (0..7); any other value that quarter.
#pragma once
#include <cstdint>

constexpr uint32_t REC_SPEC_MATCH = 10;

// The half-open quarter range of a period spec.
void recSpecRange(uint32_t spec, int* first, int* last);

int recCountByCode(int team, int slot, uint32_t code, uint32_t spec);
int recCountPlayerKind(int team, int slot, int kind, uint32_t spec);
int recCountPasses(int team, int slot, int counter, uint32_t spec);
int recCountPossession(int team, int slot, int counter, uint32_t spec);
int recCountTurnovers(int team, int band, uint32_t spec);

int recCountTeamEvents(int team, int kind, int spec);
int recCountTeamKind(int team, int kind, uint32_t spec);
int recCountTeamFouls(int team, uint32_t code, uint32_t spec);
int recCountTeamCards(int team, uint32_t code, uint32_t spec);
int recCountTeamSetPlays(int team, uint32_t code, uint32_t spec);
int recCountTeamRestarts(int team, uint32_t code, uint32_t spec);

// Player-level wrappers; the trailing flag of the event counter is one the
// scenes pass and the count does not read.
int32_t recCountPlayerEvents(int team, int slot, int kind, int spec, int flag = 0);
int recCountPlayerShots(int team, int slot, uint32_t code, uint32_t spec);
int recCountPlayerPasses(int team, int slot, int counter, uint32_t spec);
int recCountPlayerFouls(int team, int slot, uint32_t code, uint32_t spec);
int recCountPlayerCards(int team, int slot, uint32_t code, uint32_t spec);
int recCountPlayerSetPlays(int team, int slot, uint32_t code, uint32_t spec);
int recCountPlayerRestarts(int team, int slot, uint32_t code, uint32_t spec);
int recCountPlayerPossession(int team, int slot, int counter, uint32_t spec);
int recCountPlayerKeeping(int team, int slot, uint32_t code, uint32_t spec);

// The report list's entries in turn: the first entry's unit offset and that
// of the entry after the one at unit u; -1 at a 0 type byte, at the list's
// end, or for an entry that would run past it.
int recReportFirst();
int recReportNext(int u);
// Units the entry of this type and count byte takes.
int recReportEntryUnits(uint8_t type, uint8_t count);
