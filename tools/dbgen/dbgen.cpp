// Default database generator. Every name is built from made-up syllables and
// every value from a seeded generator; nothing is taken from any real game.
#include "dbgen/dbgen.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include <zlib.h>

#include "database/player.h"
#include "database/team.h"
#include "commentary/speechclips.h"
#include "teamcolours.h"

namespace {
struct Rng {
    uint32_t s;
    uint32_t next() {  // xorshift32
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1)); }
};

const char* const kGiven[] = {"Aldo", "Bren", "Casim", "Dario", "Emil", "Faben", "Goran", "Hale", "Ilan", "Jaro",
                              "Kiro", "Lenz", "Mato", "Nils", "Orin", "Pavo", "Quen", "Rasmo", "Sten", "Tavi",
                              "Ulmo", "Vero", "Wim", "Yano", "Zeno"};
const char* const kFamA[] = {"Bar", "Cor", "Del", "Fal", "Gor", "Hal", "Ker", "Lom", "Mar", "Nov",
                             "Ost", "Pel", "Ram", "Sol", "Tor", "Val", "Wen", "Zar"};
const char* const kFamB[] = {"ani", "berg", "cic", "dano", "ez", "hoff", "ini", "kov", "lund", "mann",
                             "oni", "quist", "sen", "tis", "ura", "vic"};

void put16(uint8_t* p, uint16_t v) { p[0] = v & 255; p[1] = static_cast<uint8_t>(v >> 8); }
void put32(uint8_t* p, uint32_t v) { put16(p, v & 0xffff); put16(p + 2, static_cast<uint16_t>(v >> 16)); }
void setBits(AbilityBlock& a, int w, int bit, int width, uint32_t v) {
    uint32_t m = ((1u << width) - 1) << bit;
    a.w[w] = (a.w[w] & ~m) | ((v << bit) & m);
}
void ascii16(uint16_t* out, size_t cap, const char* s) {
    size_t n = 0;
    for (; s[n] && n + 1 < cap; ++n) out[n] = static_cast<uint8_t>(s[n]);
    out[n] = 0;
}

// One stored block: 32-byte header (method at byte 2, stored size at 4,
// unpacked size at 8), then the bytes. Large parts are deflated.
std::vector<uint8_t> storedBlock(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out(32);
    uint8_t method = data.size() >= 1024 ? 1 : 0;
    std::vector<uint8_t> body = data;
    if (method == 1) {
        uLongf n = compressBound(data.size());
        body.resize(n);
        compress2(body.data(), &n, data.data(), data.size(), 9);
        body.resize(n);
    }
    out[2] = method;
    put32(&out[4], static_cast<uint32_t>(body.size()));
    put32(&out[8], static_cast<uint32_t>(data.size()));
    out.insert(out.end(), body.begin(), body.end());
    while (out.size() % 4) out.push_back(0);
    return out;
}

// A pack: part count, table offset, offsets of the parts' stored blocks (0 none).
std::vector<uint8_t> pack(const std::vector<std::vector<uint8_t>>& parts) {
    std::vector<uint8_t> out(8 + 4 * parts.size());
    put32(&out[0], static_cast<uint32_t>(parts.size()));
    put32(&out[4], 8);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) continue;
        put32(&out[8 + 4 * i], static_cast<uint32_t>(out.size()));
        std::vector<uint8_t> b = storedBlock(parts[i]);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// The seven-bit abilities of a player record and how far each position
// group sits from its team's level: keeper, defender, midfielder, forward.
struct AbilityField {
    uint8_t word, bit;
    int8_t bias[4];
};
const AbilityField kAbilities[] = {
    {0, 16, {5, 15, 5, 0}},        // agility: contests for the ball, getting up
    {0, 23, {0, 15, 5, 5}},        // body: tackling, marking, steering, bursts
    {1, 0, {5, 10, 0, 5}},         // balance and strength in body contact
    {1, 7, {-10, 5, 10, 0}},       // stamina
    {1, 14, {-15, 0, 5, 10}},      // top speed
    {1, 21, {-10, 0, 5, 10}},      // acceleration
    {2, 0, {20, 5, 0, 5}},         // reactions (a keeper's reflexes)
    {2, 7, {-15, -5, 5, 10}},      // turning with the ball
    {2, 14, {-25, -5, 10, 15}},    // ball control
    {2, 21, {-25, -5, 5, 15}},     // dribbling speed
    {3, 0, {-15, 0, 10, 0}},       // short passing
    {3, 7, {-5, 5, 10, -5}},       // long passing
    {3, 14, {-15, 0, 15, 5}},      // pass accuracy
    {3, 21, {0, 5, 10, 0}},        // pass power
    {4, 0, {-20, -5, 5, 15}},      // shot power
    {4, 7, {-5, 0, 5, 15}},        // shot technique; a keeper's kicking
    {4, 14, {-30, -10, 5, 20}},    // shot accuracy
    {4, 21, {-15, -5, 10, 5}},     // set-piece kick accuracy
    {5, 0, {-25, -10, 5, 15}},     // shooting
    {5, 7, {-15, 10, 0, 10}},      // heading
    {5, 14, {10, 10, 0, 5}},       // jumping
    {6, 0, {-10, 0, 10, 10}},      // touch accuracy and composure
    {6, 7, {-20, 0, 5, 15}},       // will to strike
    {6, 14, {-20, -5, 10, 5}},     // curl
    {6, 21, {22, -25, -25, -25}},  // goalkeeping: handling and diving
    {7, 0, {0, 0, 0, 0}},          // form
};
constexpr int kAbilityBase = 50;   // a team of strength 0
constexpr int kAbilitySpread = 8;  // each player's own draw either side
constexpr int kLeftFootedPercent = 25;
constexpr int kFreeKickStyles = 9;  // the free-kick styles the match knows
constexpr int kSpotKickStyles = 5;  // the spot-kick styles
constexpr int kAgeLo = 18, kAgeHi = 35;
constexpr int kShortsLayer = 47, kSocksLayer = 48;  // kit record bytes: the shorts and socks layer patterns
constexpr uint8_t kLayerPatterns = 24;             // the patterns each of those layers has
// Kit record bytes 42 to 46: the shirt's base kind (0 to 2), its first layer
// and its collar (15 patterns each, of every kind) and its two sleeves (27).
struct KitByteRange { uint8_t byte, count; };
constexpr KitByteRange kKitByteRanges[] = {{42, 3}, {43, 15}, {44, 15}, {45, 27}, {46, 27}};

// Kit record words by role: the shirt (word 0, and its trims 12 to 14), the
// simple kit's second colour (word 3; with the trims 1, 2 and 4), the shorts
// (5, 7, 8) and their trim (6), the socks (9, 11) and their trim (10), the
// name and number colours (15 to 20).
enum KitRole : uint8_t { ROLE_SHIRT, ROLE_SECOND, ROLE_SHORTS, ROLE_SOCKS, ROLE_LETTERS };
constexpr KitRole kKitWordRoles[21] = {ROLE_SHIRT,   ROLE_SECOND, ROLE_SECOND, ROLE_SECOND,  ROLE_SECOND,  ROLE_SHORTS, ROLE_SHIRT,
                                       ROLE_SHORTS,  ROLE_SHORTS, ROLE_SOCKS,  ROLE_SECOND,  ROLE_SOCKS,   ROLE_SHIRT,  ROLE_SHIRT,
                                       ROLE_SHIRT,   ROLE_LETTERS, ROLE_LETTERS, ROLE_LETTERS, ROLE_LETTERS, ROLE_LETTERS, ROLE_LETTERS};
// Keepers stand apart from both outfield kits: the first of these colours
// neither outfield kit wears (never black, the referee's).
constexpr uint8_t kKeeperRows[] = {5, 4, 6, 12, 13, 9, 11, 14};
constexpr int kLightLetters = 150;  // a shirt brighter than this carries black letters

// Colour words 0 to 20 of kit record k (0 and 2 the keeper's, 1 and 3 the
// outfield's first and second) of team 0..201, in the team's emblem colours:
// the first kit in its shirt colour with second-colour shorts, the second
// kit the other way round; the keepers' in the first and second colours no
// outfield kit wears, with black shorts.
void kitColourWords(uint8_t* body, uint32_t team, int k) {
    uint8_t c[3];
    teamKitColours(team, c);
    uint8_t shirt = k == 3 ? c[1] : c[0], second = k == 3 ? c[0] : c[1];
    uint8_t shorts = second, socks = shirt;
    if (k == 0 || k == 2) {
        int n = k / 2;
        for (uint8_t row : kKeeperRows)
            if (row != c[0] && row != c[1] && n-- == 0) {
                shirt = socks = row;
                break;
            }
        second = TEAM_COLOUR_WHITE;
        shorts = TEAM_COLOUR_BLACK;
    }
    const uint8_t* rgb = teamColourTable[shirt];
    const int light = (30 * rgb[0] + 59 * rgb[1] + 11 * rgb[2]) / 100;
    const uint8_t letters = light > kLightLetters ? TEAM_COLOUR_BLACK : TEAM_COLOUR_WHITE;
    const uint8_t byRole[] = {shirt, second, shorts, socks, letters};
    for (int w = 0; w < 21; ++w) put16(body + 2 * w, teamColourWord(byRole[kKitWordRoles[w]]));
}
// Per group the ranges of word 7's four grades: two kicking grades, the
// weak foot, the outside of the foot.
struct Grade { int8_t lo[4], hi[4]; };
const Grade kGrades[4] = {
    {{0, 0, 0, 0}, {3, 3, 3, 2}},
    {{1, 1, 1, 0}, {5, 5, 5, 4}},
    {{2, 2, 2, 1}, {7, 7, 7, 6}},
    {{2, 2, 2, 1}, {7, 7, 7, 7}},
};
// Stature ranges in cm by group.
struct Stature { int16_t lo, hi; };
const Stature kStature[4] = {{183, 198}, {176, 194}, {166, 186}, {168, 192}};

struct Gen {
    Rng rng;
    std::vector<uint8_t> players = std::vector<uint8_t>(5000 * 124);
    std::vector<uint8_t> nat9 = std::vector<uint8_t>(74 * 23 * 2), club10 = std::vector<uint8_t>(145 * 32 * 2);
    std::vector<uint8_t> nat7 = std::vector<uint8_t>(74 * 23), club8 = std::vector<uint8_t>(145 * 32);
    std::vector<NamePackEntry> names;
    std::vector<uint16_t> nameIds;

    PlayerRecord* rec(uint32_t id) { return reinterpret_cast<PlayerRecord*>(players.data()) + id; }

    // Abilities by position group and team strength (0..30 added to the base).
    void makePlayer(uint32_t id, int pos, int strength) {
        PlayerRecord& p = *rec(id);
        std::memset(&p, 0, sizeof p);
        p.speechId = 65535;  // the name pack and the commentary default decide
        p.nameVariant = static_cast<uint8_t>(rng.range(0, 4) == 0);
        AbilityBlock& a = p.ab;
        const int base = kAbilityBase + strength;
        for (const AbilityField& f : kAbilities) {
            const int v = base + f.bias[pos] + rng.range(-kAbilitySpread, kAbilitySpread);
            setBits(a, f.word, f.bit, 7, static_cast<uint32_t>(v < 1 ? 1 : v > 99 ? 99 : v));
        }
        // The 3-bit on-ball skill that opens the skill plans (word 5 bits
        // 21-23) comes from a stream of its own.
        Rng aux{(id + 1) * 0x9e3779b1u ^ 0x5bd1e995u};
        if (aux.s == 0) aux.s = 1;
        static const int8_t kSkillTop[4] = {1, 4, 6, 7};
        setBits(a, 5, 21, 3, static_cast<uint32_t>(aux.range(0, kSkillTop[pos])));

        // Word 0's small fields: the foot (0 right, 1 left), the free-kick
        // style, the spot-kick style, the run-off style, the keeper's kicking
        // style and the registered position.
        setBits(a, 0, 0, 1, static_cast<uint32_t>(rng.range(0, 99) < kLeftFootedPercent));
        setBits(a, 0, 1, 4, static_cast<uint32_t>(rng.range(0, kFreeKickStyles - 1)));
        setBits(a, 0, 5, 3, static_cast<uint32_t>(rng.range(0, kSpotKickStyles - 1)));
        setBits(a, 0, 8, 2, static_cast<uint32_t>(rng.range(0, 3)));
        setBits(a, 0, 10, 2, static_cast<uint32_t>(rng.range(0, 3)));
        // Playable positions: kind 0 keeper; 2..4 defence; 5..8 midfield; 9..12 attack.
        static const int8_t kFlag[13][2] = {{0, 30}, {-1, 0}, {0, 31}, {1, 28}, {1, 29}, {1, 30}, {1, 31},
                                            {2, 28}, {2, 29}, {2, 30}, {2, 31}, {3, 28}, {3, 29}};
        static const int8_t kFirst[4] = {0, 2, 5, 9}, kLast[4] = {0, 4, 8, 12};
        const int main = rng.range(kFirst[pos], kLast[pos]);
        setBits(a, 0, 12, 4, static_cast<uint32_t>(main));
        for (int kind = kFirst[pos]; kind <= kLast[pos]; ++kind)
            if (kind == main || rng.range(0, 2) == 0) setBits(a, kFlag[kind][0], kFlag[kind][1], 1, 1);
        // The side he plays: 0 his foot's side, 1 the other, 2 either.
        setBits(a, 3, 30, 2, static_cast<uint32_t>(rng.range(0, 2)));

        // Word 7's grades 0..7 (higher is better): two kicking grades, the
        // weak foot and the outside of the foot; then the injury resistance.
        const Grade& g = kGrades[pos];
        setBits(a, 7, 7, 3, static_cast<uint32_t>(rng.range(g.lo[0], g.hi[0])));
        setBits(a, 7, 10, 3, static_cast<uint32_t>(rng.range(g.lo[1], g.hi[1])));
        setBits(a, 7, 13, 3, static_cast<uint32_t>(rng.range(g.lo[2], g.hi[2])));
        setBits(a, 7, 16, 3, static_cast<uint32_t>(rng.range(g.lo[3], g.hi[3])));
        setBits(a, 7, 19, 2, static_cast<uint32_t>(rng.range(0, 3)));

        // Stature (148 + the 6-bit field, cm) and age (15 + the 5-bit field).
        const Stature& st = kStature[pos];
        setBits(a, 9, 0, 6, static_cast<uint32_t>(rng.range(st.lo, st.hi) - 148));
        setBits(a, 9, 6, 7, static_cast<uint32_t>(rng.range(1, 99)));
        setBits(a, 14, 13, 5, static_cast<uint32_t>(rng.range(kAgeLo, kAgeHi) - 15));
        setBits(a, 14, 18, 9, static_cast<uint32_t>(rng.range(20, 60)));

        NamePackEntry e{};
        char full[64], fam[32] = {}, shirt[16] = {};
        const uint32_t famB = rng.next() % 16;  // drawn in this order since the first database
        const uint32_t famA = rng.next() % 18;
        std::snprintf(fam, sizeof fam, "%s%s", kFamA[famA], kFamB[famB]);
        std::snprintf(full, sizeof full, "%s %s", kGiven[rng.next() % 25], fam);
        ascii16(e.nameA, 23, full);
        ascii16(e.nameB, 23, fam);
        for (size_t i = 0; i < sizeof shirt && fam[i]; ++i) shirt[i] = fam[i] >= 'a' && fam[i] <= 'z' ? static_cast<char>(fam[i] - 32) : fam[i];
        shirt[15] = 0;
        std::memcpy(e.shirtA, shirt, 16);
        std::memcpy(e.shirtB, shirt, 16);
        // The commentator says his family name.
        e.speechA = e.speechB = static_cast<uint16_t>(SPEECH_FAMILY_BASE - SPEECH_CLIP_BASE + famA * 16 + famB);
        names.push_back(e);
        nameIds.push_back(static_cast<uint16_t>(id));
    }
};
}  // namespace

std::string dbgenFamilyName(uint32_t n) {
    if (n >= SPEECH_FAMILIES) return {};
    return std::string(kFamA[n / 16]) + kFamB[n % 16];
}

// Squads: 1-3 keepers, then defence, midfield and attack.
int dbgenPositionOfSlot(uint32_t slot) {
    static const uint8_t kPos[32] = {0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 0, 1, 1, 2, 2, 3,
                                     1, 2, 3, 0, 1, 2, 3, 1, 2, 3, 1, 2, 3, 2, 1};
    return slot < 32 ? kPos[slot] : 2;
}

void dbgenBuild(uint32_t seed, DbgenOutput& out) {
    Gen g;
    g.rng.s = seed ? seed : 0x9e3779b9u;
    // National teams 0..63: 23 own players each.
    for (uint32_t t = 0; t < 64; ++t) {
        int strength = g.rng.range(0, 30);
        for (uint32_t s = 0; s < DBGEN_NATIONAL_SQUAD; ++s) {
            uint32_t id = 1 + 23 * t + s;
            g.makePlayer(id, dbgenPositionOfSlot(s), strength);
            put16(&g.nat9[2 * (23 * t + s)], static_cast<uint16_t>(id));
            g.nat7[23 * t + s] = static_cast<uint8_t>(s + 1);  // shirt number
        }
    }
    // Clubs 64..201: 24 players each, slots 24..31 free.
    for (uint32_t c = 0; c < 138; ++c) {
        int strength = g.rng.range(0, 25);
        for (uint32_t s = 0; s < DBGEN_CLUB_SQUAD; ++s) {
            uint32_t id = DBGEN_FIRST_CLUB_PLAYER + 24 * c + s;
            g.makePlayer(id, dbgenPositionOfSlot(s), strength);
            put16(&g.club10[2 * (32 * c + s)], static_cast<uint16_t>(id));
            g.club8[32 * c + s] = static_cast<uint8_t>(s + 1);
        }
    }
    // Special clubs (rows 138..144): select sides of existing club players.
    for (uint32_t r = 138; r < 145; ++r)
        for (uint32_t s = 0; s < 23; ++s) {
            uint32_t c = (r * 17 + s * 5) % 138;
            put16(&g.club10[2 * (32 * r + s)], static_cast<uint16_t>(DBGEN_FIRST_CLUB_PLAYER + 24 * c + s));
            g.club8[32 * r + s] = static_cast<uint8_t>(s + 1);
        }
    // Row 64 (team 221) from national players; rows 66..73 hold the created players.
    for (uint32_t s = 0; s < 23; ++s) put16(&g.nat9[2 * (23 * 64 + s)], static_cast<uint16_t>(1 + 23 * ((s * 7) % 57) + s));
    for (uint32_t i = 0; i < 184; ++i) put16(&g.nat9[2 * (23 * 66 + i)], static_cast<uint16_t>(32768 + i));

    // Appearances: four kits each, valid (picture kits), in the team's emblem colours.
    auto kits = [&](uint8_t* rec, int teamSeed) {
        auto* a = reinterpret_cast<TeamAppearanceRecord*>(rec);
        for (int k = 0; k < 4; ++k) {
            for (int i = 0; i < 57; ++i) a->kit[k].body[i] = static_cast<uint8_t>(g.rng.next());
            // The shorts and socks layers name one of the 24 patterns the
            // kit pictures draw for them; any other number is another part's cell.
            a->kit[k].body[kShortsLayer] %= kLayerPatterns;
            a->kit[k].body[kSocksLayer] %= kLayerPatterns;
            // The shirt's base kind and its four layers name patterns the
            // kit pictures hold (the draws stay, so the rest is unchanged).
            for (const KitByteRange& r : kKitByteRanges) a->kit[k].body[r.byte] %= r.count;
            kitColourWords(a->kit[k].body, static_cast<uint32_t>(teamSeed), k);
            a->kit[k].valid = 1;
        }
        a->header[0] = 0x00010000u | static_cast<uint32_t>('A' + teamSeed % 26);
        for (auto& c : a->colour) c[3] = 88;
    };
    std::vector<uint8_t> ap11(64 * 352), ap12(138 * 544), kit1920(496);
    for (int t = 0; t < 64; ++t) kits(&ap11[352 * t], t);
    for (int c = 0; c < 138; ++c) kits(&ap12[544 * c], c + 64);
    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 4; ++k) {
            auto* kit = reinterpret_cast<Kit*>(&kit1920[248 * t + 62 * k]);
            kit->body[0] = static_cast<uint8_t>(219 + t);
            kit->valid = 1;
        }
    // Nine flag designs in RGB555 with the alpha flag.
    std::vector<uint8_t> flags(828);
    for (int d = 0; d < 9; ++d) {
        for (int c = 0; c < 36; ++c) put16(&flags[92 * d + 2 * c], static_cast<uint16_t>(0x8000 | (g.rng.next() & 0x7fff)));
        for (int l = 0; l < 9; ++l) flags[92 * d + 72 + l] = static_cast<uint8_t>((d + l) % 6);
    }
    // Per-team tables.
    std::vector<uint8_t> value(976), colour(248), byteQ(248), crowdIdx(976), crowdCode(976), home(248);
    for (uint32_t t = 0; t < 244; ++t) {
        put32(&value[4 * t], static_cast<uint32_t>(g.rng.range(100, 900)));
        colour[t] = static_cast<uint8_t>(g.rng.range(0, 15) | g.rng.range(0, 15) << 4);
        byteQ[t] = static_cast<uint8_t>(g.rng.range(0, 3));
        put32(&crowdIdx[4 * t], t % 8);
        put32(&crowdCode[4 * t], 0x2000000u + t);
        home[t] = static_cast<uint8_t>(g.rng.range(0, 16));
    }

    out.file[0] = pack({g.players, g.nat9, g.club10, g.nat7, g.club8, {}, {}});
    out.file[1] = pack({{}, {}, {}});
    out.file[2] = pack({{}, {}, {}});
    out.file[3] = pack({ap11, ap12, {}, {}, kit1920});
    out.file[4] = pack({flags});
    out.file[5] = pack({value, colour, byteQ, crowdIdx, crowdCode, home});

    // Name pack: count at 8, ids from 12, then the 128-byte entries.
    const size_t n = g.names.size();
    std::vector<uint8_t>& np = out.namePack;
    np.assign(12 + 2 * n + 128 * n, 0);
    put16(&np[8], static_cast<uint16_t>(n));
    for (size_t i = 0; i < n; ++i) {
        put16(&np[12 + 2 * i], g.nameIds[i]);
        std::memcpy(&np[12 + 2 * n + 128 * i], &g.names[i], 128);
    }
}

int dbgenWrite(const DbgenOutput& out, const std::string& dir) {
    std::string path;
    for (size_t i = 0; i <= dir.size(); ++i)  // make the folder and its parents
        if (i == dir.size() || dir[i] == '/') {
            path = dir.substr(0, i);
            if (!path.empty()) mkdir(path.c_str(), 0755);
        }
    auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
        if (!f) return 1;
        bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        return (std::fclose(f) == 0 && ok) ? 0 : 1;
    };
    int bad = 0;
    for (int i = 0; i < 6; ++i) bad |= write("dbfile" + std::to_string(i) + ".bin", out.file[i]);
    bad |= write("namepack.bin", out.namePack);
    return bad;
}
