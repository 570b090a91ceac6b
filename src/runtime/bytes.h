// Little-endian reads of stored records (files, packs, archives), safe at any
// alignment.
#pragma once
#include <cstdint>
#include <cstring>

inline uint16_t rd16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
inline uint32_t rd32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline float rdf32(const uint8_t* p) {
    float v;
    std::memcpy(&v, p, 4);
    return v;
}
