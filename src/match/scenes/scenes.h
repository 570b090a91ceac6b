// Scripted-scene calls made by the boot.
#pragma once
#include <cstdint>

void scrSetSlotVariant(uint8_t variant);
uint8_t scrGetSlotVariant();
