// Building game texture headers at run time, and their palette and pixel
// blocks (one builder serves every caller).
#pragma once
#include <cstdint>

#include "render/person.h"

enum : uint32_t { TEXKIND_4BIT = TEXK_4BIT, TEXKIND_8BIT = TEXK_8BIT, TEXKIND_16BIT = TEXK_16BIT, TEXKIND_32BIT = TEXK_32BIT };
