// The static team table, the scene tables and the placeholder names.
// Every name here is made up from syllables; none belongs to a real team.
#include <cstdio>
#include <cstring>

#include "database/database.h"

namespace {
// Fills dbTeamTable once with made-up names, nations and emblems, and supplies the constant scene
// and stadium tables and the default player names. Team names are formatted into gNames, and the
// table rows point there, so that array has to live as long as the table. National names come from
// dbGetNationName, so it must be able to answer before dbTeamTableInit runs. Scene records are
// handed out only after dbRegisterSceneRecords has packed them.
const char* const kTownA[] = {"Ash", "Bram", "Cal", "Dorn", "Elm", "Frost", "Glen", "Hart", "Ivy", "Kings",
                              "Lark", "Moor", "Nor", "Oak", "Pell", "Quarry", "Rook", "Sand", "Thorn", "Vale"};
const char* const kTownB[] = {"ford", "wick", "mouth", "bury", "dale", "haven", "ton", "field", "gate", "ley"};
const char* const kClubKind[] = {"United", "Rovers", "Athletic", "Wanderers", "City", "Albion", "FC", "Town"};
char gNames[DB_TEAMS][40];
bool gBuilt;

// Takes up to three capitals, then fills with small letters from the second character on, then
// with X. "Elmbury United" gives E and U, then l, so EUL.
void shortOf(const char* name, char out[4]) {
    int n = 0;
    for (const char* c = name; *c && n < 3; ++c)
        if (*c >= 'A' && *c <= 'Z') out[n++] = *c;
    for (const char* c = name + 1; n < 3 && *c; ++c)
        if (*c >= 'a' && *c <= 'z') out[n++] = static_cast<char>(*c - 'a' + 'A');
    while (n < 3) out[n++] = 'X';
    out[3] = 0;
}
}  // namespace

void dbTeamTableInit() {
    // The first call fixes the names; later calls change nothing, even if nation names have
    // changed since.
    if (gBuilt) return;
    for (uint32_t t = 0; t < DB_TEAMS; ++t) {
        StaticTeamRow& r = dbTeamTable[t];
        if (t < 64) {
            uint32_t nation = t;  // national teams carry their nation's id
            std::snprintf(gNames[t], sizeof gNames[t], "%s%s", t >= 57 ? "Classic " : "", dbGetNationName(nation, 0));
            r.nation = static_cast<uint16_t>(nation);
            r.emblem = static_cast<uint16_t>(nation);
        } else if (t <= 220) {
            // The different divisors spread the parts: team 64 takes entries 4, 3 and 0, which
            // makes "Elmbury United".
            std::snprintf(gNames[t], sizeof gNames[t], "%s%s %s", kTownA[t % 20], kTownB[(t / 20) % 10],
                          kClubKind[(t * 7) % 8]);
            // Keeps the nation within 57 to 106, below DB_NATIONS; team 64 gets 71.
            r.nation = static_cast<uint16_t>(57 + t % 50);
            // Clubs get one emblem each, from 111 for team 64 to 248 for team 201; teams 202 to
            // 220 share 108.
            r.emblem = static_cast<uint16_t>(t < 202 ? 111 + (t - 64) : 108);
        } else {
            std::snprintf(gNames[t], sizeof gNames[t], t >= 242 ? "Edit Team %u" : "Select XI %u", t);
            r.nation = 108;
            r.emblem = 108;
        }
        r.fullName = gNames[t];
        // Skips the 8 characters of "Classic " so the short name comes from the nation and does
        // not start with C.
        shortOf(gNames[t] + (t >= 57 && t < 64 ? 8 : 0), r.shortName);
        // dbGetTeamEmblemId adds 111 to this. Team 241 gets 39, and the edit teams wrap round to 0
        // and 1.
        r.specialIndex = static_cast<uint16_t>(t >= 202 ? (t - 202) % 40 : 0);
        r.flags = 0;
    }
    gBuilt = true;
}

// Scene records (id, group, value, class) and the stadium attributes.
namespace {
// The last three rows repeat ids 7, 3 and 9 with other values, so an id alone does not identify a
// row.
const uint16_t kScene[19][4] = {
    {0, 0, 2500, 2}, {1, 1, 2600, 0}, {2, 0, 1700, 0}, {3, 0, 1600, 2}, {4, 0, 1000, 1},
    {5, 12, 1500, 1}, {6, 2, 2300, 2}, {7, 3, 600, 0}, {8, 1, 1200, 3}, {9, 6, 1770, 2},
    {10, 0, 1800, 2}, {11, 0, 1200, 1}, {12, 4, 1400, 1}, {13, 6, 2300, 0}, {14, 0, 1900, 2},
    {15, 0, 2000, 0}, {7, 4, 950, 4}, {3, 0, 1000, 0}, {9, 0, 2300, 0},
};
const uint8_t kStadium[36][4] = {
    {0, 3, 3, 1}, {1, 3, 3, 1}, {0, 4, 5, 1}, {1, 0, 7, 1}, {0, 0, 2, 0}, {0, 2, 16, 1}, {0, 1, 4, 1},
    {0, 0, 4, 1}, {0, 6, 0, 1}, {0, 4, 14, 1}, {0, 0, 0, 1}, {0, 0, 5, 1}, {1, 3, 4, 1}, {1, 3, 5, 1},
    {1, 3, 3, 1}, {1, 0, 7, 1}, {0, 0, 7, 1}, {0, 1, 3, 1}, {0, 1, 5, 1}, {0, 2, 4, 1}, {0, 0, 7, 1},
    {0, 0, 7, 1}, {0, 0, 16, 1}, {0, 2, 15, 1}, {0, 0, 1, 1}, {0, 2, 6, 1}, {0, 4, 5, 1}, {0, 4, 5, 1},
    {0, 5, 2, 0}, {0, 5, 3, 1}, {0, 5, 3, 1}, {0, 5, 4, 1}, {0, 5, 3, 1}, {0, 5, 2, 0}, {0, 5, 5, 1},
    {255, 255, 255, 255},
};
uint8_t gSceneRecords[19 * 8];
bool gRegistered;
}  // namespace

void dbRegisterSceneRecords() {
    for (int i = 0; i < 19; ++i) {
        uint8_t* r = gSceneRecords + 8 * i;
        std::memset(r, 0, 8);
        r[0] = static_cast<uint8_t>(kScene[i][0]);
        r[1] = static_cast<uint8_t>(kScene[i][1]);
        // The value is split low byte first: 2500 becomes 196 and 9. Bytes 5 to 7 of the record
        // stay zero.
        r[2] = kScene[i][2] & 255;
        r[3] = static_cast<uint8_t>(kScene[i][2] >> 8);
        r[4] = static_cast<uint8_t>(kScene[i][3]);
    }
    gRegistered = true;
}
// Builds the team table; the stadium table is constant and can be read without this call.
void dbRegisterStadiumTable() { dbTeamTableInit(); }
// Null until the records are packed, so callers never see an unfilled array.
const uint8_t* dbSceneRecords() { return gRegistered ? gSceneRecords : nullptr; }
const uint8_t* dbStadiumTable() { return &kStadium[0][0]; }

// Placeholder names per text language ("unregistered" and "random").
void dbDefaultNamesForLanguage(uint32_t language) {
    static const char* const kUnnamed[6] = {"MITOUROKU", "NON INSCRIT", "UNREGISTRIERT", "NON REGISTRATO", "SIN REGISTRO", "MITOUROKU"};
    static const char* const kRandom[6] = {"RANDOM", "ALEATOIRE", "ZUFALL", "CASUALE", "ALEATORIO", "RANDOM"};
    // An unknown language falls back to entry 0, and both names are then taken from the same
    // language.
    uint32_t l = language < 6 ? language : 0;
    dbUtf8To16(kUnnamed[l], dbDefaultName, 16);
    dbUtf8To16(kRandom[l], dbRandomName, 16);
}
