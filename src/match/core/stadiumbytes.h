// The stadiums' attribute entries (first byte, crowd index, third byte, flag),
// read by stadium number once the database has registered their table.
#pragma once
#include <cstdint>

// The flag byte: 1 marks a stadium whose second-weather ball is replaced.
uint8_t sysStadiumByte3(uint32_t stadium);
void sysStadiumByte3InterimSet(uint32_t stadium, uint8_t value);  // tests: until the table is registered
