// The dressing files: a match's home and away players, dressed through the
// game's own appearance cache from the generated files, wear their teams'
// database colours where the person model takes its shirt, shorts and socks;
// the checker names what a damaged file lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <zlib.h>

#include "database/dbtest.h"
#include "check3d.h"
#include "dressgen.h"
#include "objpack.h"
#include "teamcolours.h"
#include "texwrite.h"
#include "match/core/dressing.h"
#include "match/core/kits.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "render/person.h"
#include "runtime/appearance.h"
#include "runtime/objcache.h"
#include "runtime/object.h"
#include "runtime/texture.h"
#include "support/match.h"

namespace {

using Files = std::map<uint32_t, PackBytes>;

bool kitOf(uint32_t team, int n, uint8_t* out) {
    return dressKitFromDatabaseFile(generatedDatabase().file[3], team, n, out);
}

// The teams the tests dress: the first and last of each kind, the match's
// two, and the teams the fault cases change.
const std::vector<uint32_t> kTeams = {0, 3, 4, 5, 7, 9, 10, 32, 63, 64, 70, 201, 219, 220};

const Files& dressFiles() {
    static const Files f = [] {
        Files out;
        for (const DressFile& d : dressBuild(kitOf, kTeams)) out[d.id] = d.bytes;
        return out;
    }();
    return f;
}

// The teams' files and the plain kit's: what a match's data folder holds.
const Files& matchFiles() {
    static const Files f = [] {
        Files out = dressFiles();
        for (const DressFile& d : dressPlainFiles()) out[d.id] = d.bytes;
        return out;
    }();
    return f;
}

uint16_t kitWord(uint32_t team, int record, int w) {
    uint8_t kit[DRESS_KIT_BYTES];
    EXPECT_TRUE(kitOf(team, record, kit));
    uint16_t v;
    std::memcpy(&v, kit + 2 * w, 2);
    return v;
}

// The colour (R, G, B) a registered paletted texture shows at the middle of
// a region of it.
uint32_t shownAt(uint32_t number, const float r[4]) {
    void* t = TexGetHandle(number);
    if (!t) return 0xFFFFFFFFu;
    uint16_t w, h;
    std::memcpy(&w, static_cast<uint8_t*>(t) + 20, 2);
    std::memcpy(&h, static_cast<uint8_t*>(t) + 22, 2);
    const int x = int((r[0] + r[2]) * 0.5f * w), y = int((r[1] + r[3]) * 0.5f * h);
    const uint8_t* px = texGetPixelData(t);
    const bool four = texGetKind(t) == TEXK_4BIT;
    const int v = four ? (px[(y * w + x) / 2] >> ((x & 1) * 4)) & 15 : px[y * w + x];
    const uint8_t* e = texGetPaletteEntry(t, uint32_t(v));
    return e ? uint32_t(e[0]) | uint32_t(e[1]) << 8 | uint32_t(e[2]) << 16 : 0xFFFFFFFEu;
}

// The match of two teams with the dressing in the data folder, the sides'
// kit choice bytes as given: the boot's fixed object textures made, every
// person dressed afresh.
void dressedMatch(uint16_t home, uint16_t away, uint8_t homeKits, uint8_t awayKits) {
    c9MatchStart(home, away, &matchFiles());
    objCreateTextures();
    appCacheReset();
    mtSideKitByte[0] = homeKits;
    mtSideKitByte[1] = awayKits;
    mtBuildSideKits(0);
    mtBuildSideKits(1);
    objRebindAllAppearances();
    for (int n = 0; n < 8; n++) c9RunQueue();
}

TEST(Dressing, HomeAndAwayPlayersWearTheirTeamsDatabaseKits) {
    constexpr uint16_t kHome = 3, kAway = 70;  // a national team and a club
    // The away side wears its second kit: shirt, shorts and socks choice 1.
    dressedMatch(kHome, kAway, 0, 0x3f);
    struct Case {
        int person;
        uint16_t team;
        int record;  // the kit record the choice names: descriptor 1 (outfield) + 2 x choice
        const char* who;
    };
    const Case kCases[] = {{2, kHome, 1, "a home player"}, {13, kAway, 3, "an away player"}};
    uint32_t shirts[2];
    for (const Case& c : kCases) {
        const AppRecord* r = appBinding(c.person);
        ASSERT_TRUE(r) << c.who;
        ASSERT_EQ(r->state, APP_READY) << c.who << ": every dressing file came";
        const uint32_t shirt = shownAt(APP_TEX_KIT1 + r->index, DRESS_UV_SHIRT);
        EXPECT_EQ(shirt, dressRgb(kitWord(c.team, c.record, 0)) & 0xFFFFFF) << c.who << "'s shirt";
        EXPECT_EQ(shownAt(APP_TEX_KIT1 + r->index, DRESS_UV_SLEEVE), dressRgb(kitWord(c.team, c.record, 0)) & 0xFFFFFF)
            << c.who << "'s sleeves, in the shirt's colour";
        EXPECT_EQ(shownAt(APP_TEX_FACE + r->index, DRESS_UV_SHORTS), dressRgb(kitWord(c.team, c.record, 5)) & 0xFFFFFF)
            << c.who << "'s shorts";
        EXPECT_EQ(shownAt(APP_TEX_FACE + r->index, DRESS_UV_SOCKS), dressRgb(kitWord(c.team, c.record, 9)) & 0xFFFFFF)
            << c.who << "'s socks";
        // The head keeps its skin where the model takes it.
        const uint32_t skin = shownAt(APP_TEX_FACE + r->index, DRESS_UV_SKIN);
        EXPECT_GT(skin & 0xFF, (skin >> 16) & 0xFF) << c.who << ": skin is warmer than it is blue";
        shirts[&c - kCases] = shirt;
    }
    EXPECT_NE(shirts[0], shirts[1]) << "the two sides are told apart";
}

// A generated team's kit is shown by its emblem on the kit screen: its
// players wear the emblem's colours, the first kit its shirt colour with
// shorts in its second colour, the second kit the other way round, the
// keepers a colour no outfield kit of theirs wears; none wears the black
// the referee wears when nothing clashes.
TEST(Dressing, PlayersWearTheColoursOfTheEmblemTheirKitIsShownBy) {
    struct Case {
        uint16_t home, away;
        uint8_t awayKits;  // the away side's kit choice byte: 0 its first kits, 0x3f its second
    };
    const Case kCases[] = {{32, 0, 0}, {3, 70, 0x3f}, {64, 201, 0}, {63, 4, 0x3f}};
    const uint32_t black = dressRgb(teamColourWord(TEAM_COLOUR_BLACK)) & 0xFFFFFF;
    for (const Case& c : kCases) {
        dressedMatch(c.home, c.away, 0, c.awayKits);
        const struct {
            int person;
            uint16_t team;
            bool second;
        } sides[] = {{2, c.home, false}, {13, c.away, c.awayKits != 0}};
        for (const auto& side : sides) {
            uint8_t rows[3];
            teamKitColours(side.team, rows);
            const uint32_t shirt = dressRgb(teamColourWord(rows[side.second ? 1 : 0])) & 0xFFFFFF;
            const uint32_t other = dressRgb(teamColourWord(rows[side.second ? 0 : 1])) & 0xFFFFFF;
            const std::string who = "team " + std::to_string(side.team) + (side.second ? " second kit" : " first kit");
            const AppRecord* r = appBinding(side.person);
            ASSERT_TRUE(r && r->state == APP_READY) << who;
            EXPECT_EQ(shownAt(APP_TEX_KIT1 + r->index, DRESS_UV_SHIRT), shirt) << who << ": the shirt";
            EXPECT_EQ(shownAt(APP_TEX_FACE + r->index, DRESS_UV_SHORTS), other) << who << ": the shorts";
            EXPECT_EQ(shownAt(APP_TEX_FACE + r->index, DRESS_UV_SOCKS), shirt) << who << ": the socks";
            EXPECT_NE(shirt, black) << who << ": not the referee's black";
            // The keeper (person 1 or 12) stands apart from his outfield players.
            const AppRecord* k = appBinding(side.person == 2 ? 1 : 12);
            ASSERT_TRUE(k && k->state == APP_READY) << who;
            const uint32_t keeper = shownAt(APP_TEX_KIT1 + k->index, DRESS_UV_SHIRT);
            for (int i = 0; i < 2; i++)
                EXPECT_NE(keeper, dressRgb(teamColourWord(rows[i])) & 0xFFFFFF) << who << ": the keeper's shirt";
            EXPECT_NE(keeper, black) << who << ": the keeper";
        }
    }
}

// The colour (R, G, B) texture `number` shows at the middle of a region when
// drawn in the palette of texture `palette`.
uint32_t shownIn(uint32_t number, uint32_t palette, const float r[4]) {
    void* t = TexGetHandle(number);
    void* p = TexGetHandle(palette);
    if (!t || !p) return 0xFFFFFFFFu;
    uint16_t w, h;
    std::memcpy(&w, static_cast<uint8_t*>(t) + 20, 2);
    std::memcpy(&h, static_cast<uint8_t*>(t) + 22, 2);
    const int x = int((r[0] + r[2]) * 0.5f * w), y = int((r[1] + r[3]) * 0.5f * h);
    const uint8_t* px = texGetPixelData(t);
    const int v = texGetKind(t) == TEXK_4BIT ? (px[(y * w + x) / 2] >> ((x & 1) * 4)) & 15 : px[y * w + x];
    const uint8_t* e = texGetPaletteEntry(p, uint32_t(v));
    return e ? uint32_t(e[0]) | uint32_t(e[1]) << 8 | uint32_t(e[2]) << 16 : 0xFFFFFFFEu;
}
int brightest(uint32_t rgb) { return int(std::max({rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF})); }

// A team without kit records (a select side) wears the plain kit, its white
// or its dark: the plain files come, and the shirt, shorts and socks, drawn
// in the small face the cache tints with the kit's first colour, show that
// colour; the skin keeps its warmth.
TEST(Dressing, ATeamWithoutKitRecordsWearsThePlainKitInItsChoiceOfColour) {
    constexpr uint16_t kSelect = 202, kClub = 70;
    struct Case {
        uint8_t kits;
        bool dark;
    };
    for (const Case& c : {Case{0, false}, Case{0x3f, true}}) {
        dressedMatch(kSelect, kClub, c.kits, 0);
        const char* which = c.dark ? "the dark plain kit" : "the white plain kit";
        for (int person : {1, 2}) {
            const AppRecord* r = appBinding(person);
            ASSERT_TRUE(r) << which << " person " << person;
            ASSERT_EQ(r->state, APP_READY) << which << ": every plain file came";
            ASSERT_EQ(r->data[APPB_FACE_KIND], APP_FACE_FIXED) << which;
            const uint32_t small = APP_TEX_SMALL_FACE + r->index;
            const struct {
                uint32_t texture;
                const float* region;
                const char* what;
            } pieces[] = {{APP_TEX_KIT1 + r->index, DRESS_UV_SHIRT, "shirt"},
                          {APP_TEX_FACE + r->index, DRESS_UV_SHORTS, "shorts"},
                          {APP_TEX_FACE + r->index, DRESS_UV_SOCKS, "socks"}};
            for (const auto& p : pieces) {
                const int level = brightest(shownIn(p.texture, small, p.region));
                if (c.dark)
                    EXPECT_LT(level, 64) << which << " person " << person << ": the " << p.what;
                else
                    EXPECT_GT(level, 160) << which << " person " << person << ": the " << p.what;
            }
            const uint32_t skin = shownIn(APP_TEX_FACE + r->index, small, DRESS_UV_SKIN);
            EXPECT_GT(skin & 0xFF, (skin >> 16) & 0xFF) << which << ": skin is warmer than it is blue";
            EXPECT_GT(brightest(skin), 100) << which << ": the skin is not tinted";
        }
        // The club beside it keeps its own kit.
        const AppRecord* club = appBinding(13);
        ASSERT_TRUE(club);
        EXPECT_EQ(club->data[APPB_FACE_KIND], APP_FACE_FILE);
    }
}

// The outfield players' shorts and socks follow choices of their own: a
// side in its first shirt with its second shorts and socks.
TEST(Dressing, ShortsAndSocksFollowTheirOwnChoice) {
    constexpr uint16_t kHome = 3, kAway = 70;
    dressedMatch(kHome, kAway, 0x06, 0);  // the home outfield: shirt 0, shorts 1, socks 1
    const AppRecord* r = appBinding(2);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->state, APP_READY);
    EXPECT_EQ(shownAt(APP_TEX_KIT1 + r->index, DRESS_UV_SHIRT), dressRgb(kitWord(kHome, 1, 0)) & 0xFFFFFF);
    EXPECT_EQ(shownAt(APP_TEX_FACE + r->index, DRESS_UV_SHORTS), dressRgb(kitWord(kHome, 3, 5)) & 0xFFFFFF);
    EXPECT_EQ(shownAt(APP_TEX_FACE + r->index, DRESS_UV_SOCKS), dressRgb(kitWord(kHome, 3, 9)) & 0xFFFFFF);
}

int checkProblems(const Files& f, std::vector<std::string>* lines = nullptr,
                  const std::vector<uint32_t>& teams = dressTeams()) {
    int checks = 0;
    const std::vector<std::string> p = dressCheck(
        [&f](uint32_t id) {
            const auto it = f.find(id);
            return it == f.end() ? nullptr : &it->second;
        },
        kitOf, &checks, teams);
    if (lines) *lines = p;
    EXPECT_GT(checks, 0);
    return int(p.size());
}

// The plain kit's files pass their check and come out the same twice; a
// missing one and a shirt in another shade are named.
TEST(Dressing, ThePlainKitsFilesPassTheirCheckAndItsFaultsAreNamed) {
    const auto checkOf = [](const Files& f, int* checks) {
        return dressCheckPlain(
            [&f](uint32_t id) {
                const auto it = f.find(id);
                return it == f.end() ? nullptr : &it->second;
            },
            checks);
    };
    Files plain;
    for (const DressFile& d : dressPlainFiles()) plain[d.id] = d.bytes;
    ASSERT_EQ(plain.size(), 3u);
    int checks = 0;
    const std::vector<std::string> lines = checkOf(plain, &checks);
    EXPECT_EQ(lines.size(), 0u) << (lines.empty() ? "" : lines[0]);
    EXPECT_GT(checks, 6);
    for (const DressFile& d : dressPlainFiles()) EXPECT_TRUE(d.bytes == plain.at(d.id)) << std::hex << d.id;
    Files missing = plain;
    missing.erase(DRESS_PLAIN_LETTERS);
    const std::vector<std::string> gone = checkOf(missing, &checks);
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_NE(gone[0].find("lettering"), std::string::npos) << gone[0];
    Files red = plain;
    DressColours c{};
    c.shirt = c.shirtTrim = c.sleeve = 0x801F;
    red[DRESS_PLAIN_KIT] = packBlock(packReloc({dressKitTexture(4010, c), dressKitTexture(4015, c), dressKitTexture(4015, c)}), 1);
    const std::vector<std::string> wrong = checkOf(red, &checks);
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_NE(wrong[0].find("shirt"), std::string::npos) << wrong[0];
}

TEST(Dressing, TheGeneratedFilesPassTheCheckAndComeOutTheSameTwice) {
    std::vector<std::string> lines;
    EXPECT_EQ(checkProblems(dressFiles(), &lines, kTeams), 0) << (lines.empty() ? "" : lines[0]);
    const std::vector<DressFile> again = dressBuild(kitOf, kTeams);
    ASSERT_EQ(again.size(), dressFiles().size());
    for (const DressFile& f : again) EXPECT_TRUE(f.bytes == dressFiles().at(f.id)) << std::hex << f.id;
    // Every team's block: keepers three files a choice, outfield players five.
    EXPECT_EQ(dressFiles().size(), kTeams.size() * 16);
    EXPECT_EQ(dressTeams().size(), 204u);
    EXPECT_EQ(dressTeams().back(), 220u);
    // A team missing from the folder is named.
    checkProblems(dressFiles(), &lines, {11});
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "team 11 keeper choice 0 face file 112bc: missing or shorter than its header");
    EXPECT_EQ(dressFileId(1, 0, 0, DRESS_FACE), 0x111f4u);
    EXPECT_EQ(dressFileId(0, 1, 1, DRESS_LETTERS), 0x111f3u);
    EXPECT_FALSE(kitOf(202, 0, nullptr)) << "a team without kit records";
}

TEST(Dressing, EachFaultOfAFileIsNamedAgainstIt) {
    std::vector<std::string> lines;
    checkProblems(dressFiles(), &lines, {4, 5, 7, 9});
    ASSERT_TRUE(lines.empty()) << lines[0];
    struct Case {
        const char* what;
        std::function<void(Files&)> change;
        const char* expected;
        size_t lines = 1;
    };
    const Case kCases[] = {
        {"a kit file missing", [](Files& f) { f.erase(dressFileId(5, 1, 0, DRESS_KIT)); },
         "team 5 outfield choice 0 kit file 11251: missing"},
        {"a face file's check word spoilt", [](Files& f) { f[dressFileId(7, 0, 1, DRESS_FACE)][APP_FACE_HEADER + 128] ^= 1; },
         "team 7 keeper choice 1 face file 11271: check word does not match"},
        {"a face file cut to its header", [](Files& f) { f[dressFileId(7, 0, 0, DRESS_FACE)].resize(APP_FACE_HEADER); },
         "team 7 keeper choice 0 face file 1126c: stored block past the file"},
        {"a shirt in another team's colours",
         [](Files& f) { f[dressFileId(9, 1, 1, DRESS_KIT)] = dressFiles().at(dressFileId(10, 1, 1, DRESS_KIT)); },
         "team 9 outfield choice 1 kit file 112a6: shirt", 2},  // and its sleeves
        {"a name strip of the right size in 8 bits",
         [](Files& f) {
             TexwImage t;
             t.number = 4020;
             t.width = 256;
             t.height = 64;
             t.format = TEXW_INDEX8;
             t.texels.assign(256 * 64, 0);
             t.palette.assign(256, 0);
             f[dressFileId(5, 0, 0, DRESS_LETTERS)] = packBlock(packReloc({texwBuild(t)}), 1);
         },
         "team 5 keeper choice 0 lettering file 11248: image 256 x 64 of format 19, the cache copies it into 256 x 64 of format 20"},
        {"an overlay that is not stored", [](Files& f) { f[dressFileId(4, 1, 0, DRESS_SOCKS)].assign(20, 0); },
         "team 4 outfield choice 0 socks overlay 1123c: does not unpack"},
    };
    for (const Case& c : kCases) {
        Files f = dressFiles();
        c.change(f);
        std::vector<std::string> lines;
        checkProblems(f, &lines, {4, 5, 7, 9});  // the teams changed, and a team between
        ASSERT_FALSE(lines.empty()) << c.what;
        EXPECT_EQ(lines[0].rfind(c.expected, 0), 0u) << c.what << ": " << lines[0];
        EXPECT_EQ(lines.size(), c.lines) << c.what;
    }
}

}  // namespace

namespace {

// Texture sets A and B: every body part and head there and of the size the
// object cache takes; a missing part and a head without its small image are
// named.
TEST(Dressing, TheTextureSetsHoldEveryPartAndHead) {
    Files f;
    for (const DressFile& d : dressTextureSets()) f[d.id] = d.bytes;
    EXPECT_EQ(f.size(), size_t(DRESS_PARTS_FIRST[6] - DRESS_PARTS_FIRST[0] + DRESS_HEADS +
                               (DRESS_A_NUMBERED_END - DRESS_A_NUMBERED_FIRST) +
                               (DRESS_B_NUMBERED_END - DRESS_B_NUMBERED_FIRST)));
    EXPECT_EQ(f.count(0x1093a), 1u) << "side 0's first torso";
    EXPECT_EQ(f.count(0x10b08), 1u) << "head 0";
    const auto check = [](const Files& files) {
        int checks = 0;
        const std::vector<std::string> p = dressCheckTextureSets(
            [&files](uint32_t id) {
                const auto it = files.find(id);
                return it == files.end() ? nullptr : &it->second;
            },
            &checks);
        EXPECT_EQ(checks > 0, true);
        return p;
    };
    std::vector<std::string> lines = check(f);
    EXPECT_TRUE(lines.empty()) << lines[0];
    Files broken = f;
    broken.erase(0x10a9a);
    std::vector<PackBytes> blocks;
    std::string e;
    PackBytes pack(broken[0x10b10].begin() + 32, broken[0x10b10].end());
    uLongf n = 1 << 20;
    PackBytes out(n);
    ASSERT_EQ(uncompress(out.data(), &n, pack.data(), uLong(pack.size())), Z_OK);
    out.resize(n);
    ASSERT_TRUE(c3dReadPack(out, blocks, e)) << e;
    blocks.pop_back();
    broken[0x10b10] = packBlock(packReloc(blocks), 1);
    broken.erase(DRESS_A_NUMBERED[2] + 5);
    broken[DRESS_B2_NUMBERED[0] + 7] = broken[DRESS_PARTS_FIRST[0]];  // a part image where a body belongs
    lines = check(broken);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "body part 4 10a9a: missing or not stored");
    EXPECT_EQ(lines[1], "head 8 10b10: not a mesh and two images");
    EXPECT_EQ(lines[2], "numbered head 11047: missing or not stored");
    EXPECT_EQ(lines[3].substr(0, 20), "numbered body 107a9:");
}

// The referee's atlas and kit: written at his kit number's ids as textures
// 36120 and 36121, one pair for each of the eight kits the match's kit
// choice gives him (a kit without its files left him undressed); a missing
// file, a player's kit in his place and a texture of another number are
// each named.
TEST(Dressing, TheRefereesKitFilesCarryHisOwnTexturesAndColours) {
    Files f;
    for (const DressFile& d : dressRefereeFiles()) f[d.id] = d.bytes;
    ASSERT_EQ(f.size(), size_t(2 * DRESS_REFEREE_KITS));
    EXPECT_EQ(DRESS_REFEREE_KITS, 8u) << "the kit choice's kits 0 to 7";
    for (uint32_t k = 0; k < DRESS_REFEREE_KITS; k++)
        EXPECT_EQ(f.count(MT_REFEREE_KIT_FILES + 2 * k) + f.count(MT_REFEREE_KIT_FILES + 2 * k + 1), 2u) << "kit " << k;
    EXPECT_EQ(dressRefereeFileId(0, 0), MT_REFEREE_KIT_FILES) << "where the game's referee set-up asks";
    const auto check = [](const Files& files, int* checks) {
        return dressCheckReferee(
            [&files](uint32_t id) {
                const auto it = files.find(id);
                return it == files.end() ? nullptr : &it->second;
            },
            checks);
    };
    int checks = 0;
    std::vector<std::string> lines = check(f, &checks);
    EXPECT_TRUE(lines.empty()) << lines[0];
    EXPECT_EQ(checks, int(12 * DRESS_REFEREE_KITS));
    // Each kit's shirt in the colour the kit choice tested (palette entries
    // blue, green, red from the top byte down); shorts and socks black in
    // every kit; the trims white on black and black on the colours.
    struct Shirt {
        uint32_t kit, rgb, trim;
    };
    constexpr uint32_t kWhite = 0xf8f8f8;
    const Shirt kShirts[] = {{0, 0x00f8f8, 0}, {1, 0x00f800, 0}, {2, 0x000000, kWhite}, {3, 0x0000f8, 0},
                             {4, 0x50f8f8, 0}, {5, 0x00f800, 0}, {6, 0x000000, kWhite}, {7, 0x0000f8, 0}};
    for (const Shirt& c : kShirts) {
        const DressColours d = dressRefereeColours(c.kit);
        EXPECT_EQ(dressRgb(d.shirt) & 0xFFFFFFu, c.rgb) << "kit " << c.kit;
        EXPECT_EQ(dressRgb(d.sleeve) & 0xFFFFFFu, c.rgb) << "kit " << c.kit;
        EXPECT_EQ(dressRgb(d.shorts) & 0xFFFFFFu, 0u) << "kit " << c.kit;
        EXPECT_EQ(dressRgb(d.socks) & 0xFFFFFFu, 0u) << "kit " << c.kit;
        for (uint16_t trim : {d.shirtTrim, d.shortsTrim, d.socksTrim})
            EXPECT_EQ(dressRgb(trim) & 0xFFFFFFu, c.trim) << "kit " << c.kit;
    }
    EXPECT_EQ(dressRefereeColours(8).shirt, dressRefereeColours(DRESS_REFEREE_BLACK).shirt) << "past the eight: black";
    // Kit 2's shirt reads back black from its stored texture.
    const uint32_t atlasId = dressRefereeFileId(DRESS_REFEREE_BLACK, 0), kitId = atlasId + 1;
    PackBytes bytes(f[kitId].begin() + 32, f[kitId].end());
    uLongf n = 1 << 20;
    PackBytes out(n);
    ASSERT_EQ(uncompress(out.data(), &n, bytes.data(), uLong(bytes.size())), Z_OK);
    C3dReadTexture kit;
    std::string e;
    ASSERT_TRUE(c3dReadTexture(out.data(), n, kit, e)) << e;
    EXPECT_EQ(kit.number, 36121u);
    const int x = int((DRESS_UV_SHIRT[0] + DRESS_UV_SHIRT[2]) * 0.5f * 256), y = int((DRESS_UV_SHIRT[1] + DRESS_UV_SHIRT[3]) * 0.5f * 128);
    EXPECT_EQ(kit.rgba[size_t(y) * 256 + size_t(x)] & 0xFFFFFFu, 0u);

    Files broken = f;
    broken.erase(atlasId);
    DressColours red = dressRefereeColours(DRESS_REFEREE_BLACK);
    red.shirt = 0x801F;
    broken[kitId] = packBlock(dressKitTexture(36121, red), 1);  // a player's red shirt
    lines = check(broken, nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "referee file 0x12d34: missing or not stored");
    EXPECT_EQ(lines[1], "referee file 0x12d35: shirt 0000f8, the kit record's 000000");
    broken = f;
    broken[kitId] = packBlock(dressKitTexture(4010, dressRefereeColours(DRESS_REFEREE_BLACK)), 1);  // record 0's number
    lines = check(broken, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "referee file 0x12d35: texture 4010, his is 36121");
    broken[kitId] = f[atlasId];  // the atlas where the kit belongs
    lines = check(broken, nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(0, 27), "referee file 0x12d35: image");
}

// A person of dress kind 1 takes his head and body by his side and dress
// number, one of kind 2 his body: the caches find each file in the folder
// and make its textures (the face 128 x 64, the body 64 x 128).
TEST(Dressing, DressKindsOneAndTwoFindTheirFilesByDressNumber) {
    Files f = dressFiles();
    for (const DressFile& d : dressTextureSets()) f[d.id] = d.bytes;
    c9MatchStart(3, 70, &f);
    struct Case {
        uint8_t kind, side;
        uint16_t number;
        uint32_t head, body;  // the files asked for (0: none)
    };
    const Case kCases[] = {
        {1, 0, 0, DRESS_A_NUMBERED[0], DRESS_B1_NUMBERED[0]},
        {1, 1, 83, DRESS_A_NUMBERED[1] + 83, DRESS_B1_NUMBERED[1] + 83},  // side 1's last head
        {1, 3, 17, DRESS_A_NUMBERED[3] + 17, DRESS_B1_NUMBERED[3] + 17},
        {2, 2, 56, 0, DRESS_B2_NUMBERED[2] + 56},
        {2, 1, 139, 0, DRESS_B2_NUMBERED[1] + 139},  // the last body before the base body pair
    };
    for (const Case& c : kCases) {
        EngineObject* o = mtMotionCtrlObject(mtPersons[5].motion);
        ASSERT_NE(o, nullptr);
        o->params[OBJP_DRESS_KIND] = c.kind;
        o->params[OBJP_SIDE] = c.side;
        o->params[OBJP_DRESS_NUMBER] = uint8_t(c.number);
        o->params[OBJP_DRESS_NUMBER + 1] = uint8_t(c.number >> 8);
        EXPECT_EQ(texBFileId(o), c.body) << int(c.kind) << "/" << int(c.side) << "/" << c.number;
        EXPECT_EQ(f.count(c.body), 1u) << std::hex << c.body;
        objRebindTexB(o);
        if (c.head) {
            uint8_t variant = 0;
            EXPECT_EQ(texAFileId(o, &variant), c.head);
            EXPECT_EQ(f.count(c.head), 1u) << std::hex << c.head;
            objRebindTexA(o);
        }
        for (int n = 0; n < 8; n++) c9RunQueue();
        const TexBRecord* b = texBBinding[o->index];
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->state, CACHE_READY) << std::hex << c.body;
        EXPECT_NE(b->large, nullptr) << std::hex << c.body << ": the body texture made";
        EXPECT_NE(b->body[0].data, nullptr) << std::hex << c.body << ": the body mesh kept";
        if (c.head) {
            const TexARecord* a = texABinding[o->index];
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->state, CACHE_READY) << std::hex << c.head;
            EXPECT_NE(a->large, nullptr) << std::hex << c.head << ": the face made";
            EXPECT_NE(a->small, nullptr) << std::hex << c.head;
            EXPECT_NE(a->head.data, nullptr) << std::hex << c.head << ": the head mesh kept";
        }
    }
}

}  // namespace
