// Small maths shared across the game: square root, normalisation, the 16-bit
// angle of a vector, and the relocation of loaded blocks that carry offsets.
#pragma once
#include <cstdint>

// Angles: unsigned 16 bits, 65536 to a turn.
extern const uint16_t sysAtanTable[257];  // 16 x floor(atan(i / 256) x 4096 / 2 pi)
// The 4 x 4 identity matrix.
extern const float sysIdentityMatrix[16];

double sysSqrtF(float x);
// out = in / |in|, returning |in|; a zero vector gives zeros and 0.
float sysVecNormalize(float out[3], const float in[3]);
// Angle of the vector with components a and b: 0 along +b, 16384 along +a.
uint16_t sysAngleOfVector(int32_t a, int32_t b);

// Relocatable block: u32 count n, u32 offset of the reference table, the table
// of n u32 offsets from the block start (0 = none). Checks that the header and
// the table lie inside the block and that every nonzero reference points
// inside it; returns the block, or null (nothing changed) when one does not.
// References stay block offsets on this platform: sysBlockRef turns one into
// an address.
void* sysRelocateOffsets(void* block, uint32_t size);
// The address of a block offset; null for 0 or an offset outside the block.
void* sysBlockRef(void* block, uint32_t size, uint32_t offset);
