// The event walker: it turns the short event ring, a play chain at a time,
// into the statistics record's counters, play lists and match report.
#pragma once
#include <cstdint>

struct MatchEventRecord;
struct EventWalkerState;

// Chain-end decision for the record just written at ring index w: 0 the
// chain goes on, 1 it ends, 2 it is cut in half. Closes the chain as decided.
int recWalkerOnEvent(int w);
// Result 1 stages the open chain and starts the next at its end; 2 stages its
// first half. Nothing for 0 or a null state.
void recWalkerCloseChain(EventWalkerState* state, int result);
void recWalkerStep();
void recWalkerStop();
// Runs a chain still staged to completion, then stages [chainStart, to).
void recWalkerStart(int to);
// The idle stage routine: 0 for a valid state, -1 for none.
int recWalkerIdleStage(const EventWalkerState* state);

// The stages, over the ring range [from, to) (wrapping at 100).
void recBuildPassLists(int from, int to);
void recBuildReport(int from, int to);
void recBuildRuns(int from, int to);
// The chain analysis of the ratings (stage 4).
void recRateChain(int from, int to);

// Role of an event in a shot sequence (18 for none); 2..5 mark the shooter.
int recEventRole(const MatchEventRecord* e);
// Player byte: team << 7 | slot.
uint8_t recPlayerByteOf(const MatchEventRecord* e);
// Quarter of a minute byte: added time counts to the period's last quarter.
int recQuarterOfMinute(uint8_t minute);
void recBumpZoneCount(int team, int slot, int column, int row);
int recGetZoneCount(int team, int slot, int column, int row);
