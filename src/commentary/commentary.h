// Commentary calls the database makes.
#pragma once
#include <cstdint>

int32_t cmtNumberClipBase(uint32_t language, uint32_t kind);  // default speech id, -1 none
