// Memory mapped below 4 GiB: the game's loaded files and heap records carry
// 32-bit addresses, so everything they point into must fit in 32 bits.
#pragma once
#include <cstddef>
#include <cstdint>

// Zero-filled, page-aligned memory whose every byte lies below 4 GiB, or null.
void* hostMemMapLow(size_t size);
void hostMemUnmap(void* p, size_t size);

// Fault injection for tests of the refusal paths.
struct HostMemFaults {
    bool mapFails;  // every low mapping is refused
};
extern HostMemFaults hostMemFaults;
void hostMemReset();  // clears the faults
