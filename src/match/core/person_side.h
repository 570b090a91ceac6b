// The side byte of a match person, for the overlay's gauge request.
#pragma once
#include <cstdint>

uint8_t mtPersonSideByte(int person);
