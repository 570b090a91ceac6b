// Generator of the default database: fictional teams and players, written as
// the six database packs and the name pack in their stored format.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct DbgenOutput {
    std::vector<uint8_t> file[6];   // database files 0..5
    std::vector<uint8_t> namePack;  // the language name pack
};

// Same seed, same bytes.
void dbgenBuild(uint32_t seed, DbgenOutput& out);
// Writes dbfile0.bin .. dbfile5.bin and namepack.bin into dir; 0 on success.
int dbgenWrite(const DbgenOutput& out, const std::string& dir);

// Layout facts the generator follows (also read by its tests).
enum : uint32_t {
    DBGEN_NATIONAL_SQUAD = 23,
    DBGEN_CLUB_SQUAD = 24,
    DBGEN_FIRST_CLUB_PLAYER = 1 + 64 * 23,
    DBGEN_LAST_PLAYER = DBGEN_FIRST_CLUB_PLAYER + 138 * 24 - 1,
};
// A player's position group by roster slot: 0 keeper, 1 defender, 2 midfield, 3 forward.
int dbgenPositionOfSlot(uint32_t slot);
// Family name n (0..287) of the generated players, empty past them; a
// player's speech number is SPEECH_FAMILY_BASE - SPEECH_CLIP_BASE + n.
std::string dbgenFamilyName(uint32_t n);
