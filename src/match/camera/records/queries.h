// Statistic queries over the match report list and the quarter counters:
// a statistic code, a team and player selection and a period.
//
// Selection: team 0 or 1, above 1 both; slot 0..31, 32 and above every slot.
// Period: 0..7 one quarter; 8 the first half (quarters 0..2), 9 the
// second (3..5), 10 the whole match (0..7); any other value that quarter.
#pragma once
#include <cstdint>

constexpr uint32_t REC_PERIOD_MATCH = 10;

// The half-open quarter range of a period.
void recPeriodRange(uint32_t period, int* first, int* last);

int recCountByCode(int team, int slot, uint32_t code, uint32_t period);
int recCountPlayerKind(int team, int slot, int kind, uint32_t period);
int recCountPasses(int team, int slot, int counter, uint32_t period);
int recCountPossession(int team, int slot, int counter, uint32_t period);
int recCountTurnovers(int team, int band, uint32_t period);

int recCountTeamEvents(int team, int kind, int period);
int recCountTeamKind(int team, int kind, uint32_t period);
int recCountTeamFouls(int team, uint32_t code, uint32_t period);
int recCountTeamCards(int team, uint32_t code, uint32_t period);
int recCountTeamSetPlays(int team, uint32_t code, uint32_t period);
int recCountTeamRestarts(int team, uint32_t code, uint32_t period);

// Player-level wrappers; the trailing flag of the event counter is one the
// scenes pass and the count does not read.
int32_t recCountPlayerEvents(int team, int slot, int kind, int period, int flag = 0);
int recCountPlayerShots(int team, int slot, uint32_t code, uint32_t period);
int recCountPlayerPasses(int team, int slot, int counter, uint32_t period);
int recCountPlayerFouls(int team, int slot, uint32_t code, uint32_t period);
int recCountPlayerCards(int team, int slot, uint32_t code, uint32_t period);
int recCountPlayerSetPlays(int team, int slot, uint32_t code, uint32_t period);
int recCountPlayerRestarts(int team, int slot, uint32_t code, uint32_t period);
int recCountPlayerPossession(int team, int slot, int counter, uint32_t period);
int recCountPlayerKeeping(int team, int slot, uint32_t code, uint32_t period);

// The report list's entries in turn: the first entry's unit offset and that
// of the entry after the one at unit u; -1 at a 0 type byte, at the list's
// end, or for an entry that would run past it.
int recReportFirst();
int recReportNext(int u);
// Units the entry of this type and count byte takes.
int recReportEntryUnits(uint8_t type, uint8_t count);
