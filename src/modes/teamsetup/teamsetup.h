// Team set-up calls the database makes.
#pragma once
#include <cstdint>

void tsInitTeamRecord(uint8_t* record628, uint32_t teamId);
// What the match set-up reads from a team's side set-up record: the roster
// slot each of the 11 places of its block takes, the formation slot code of a
// roster slot in the current formation, and the roster slot the record marks
// (255 none).
uint8_t tsRosterSlot(int team, int place);
uint8_t tsFormationSlotCode(int team, int slot);
uint8_t tsMarkedSlot(int team);
