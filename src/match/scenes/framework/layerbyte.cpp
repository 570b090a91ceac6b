/*
 * Keeps one global byte, zero until the setter first stores a value.
 */
#include "match/scenes/framework/layerbyte.h"

uint8_t scnLayerByte;
void scnSetLayerByte(uint8_t value) { scnLayerByte = value; }
