// Team set-up calls the database makes.
#pragma once
#include <cstdint>

void tsInitTeamRecord(uint8_t* record628, uint32_t teamId);
