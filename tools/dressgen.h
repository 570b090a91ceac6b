// The dressing files of the default data folder: what the appearance cache
// asks for to dress a match's persons in their teams' kits. Each team with
// kit records (0 to 201 and the default teams 219 and 220) has a block of
// twenty files from DRESS_FIRST + 20 x team, five for each kit descriptor d
// (0 the keeper, 1 the outfield players) and kit choice b, at
// DRESS_FIRST + 10 (d + 2 team) + 5 b + DRESS_*:
//   the face file: the person atlas (head, skin, shorts and socks, 8-bit
//     512 x 256) and its small copy (256 x 128), behind a face-file header;
//   the shorts and the socks overlays (outfield only): the atlas's shorts or
//     socks texels in the colours of kit choice b, drawn over the atlas;
//   the kit file: the shirt (4-bit 256 x 128) and two palette images;
//   the lettering file: the name strip (4-bit 256 x 64).
// The colours are the team's kit records' (record d + 2 b): shirt and
// sleeves word 0, shirt trim word 1, shorts and their trim words 5 and 6, socks
// and their trim words 9 and 10, the printed number word 17 and name word 15.
//
// And the texture sets the object cache composes a body and a head from:
// set B's body parts (part k of side offset s and number n at
// DRESS_PARTS_FIRST[k] + s + 4 n, each a part image of its rectangle's size,
// the torso's carrying the body palette) and set A's heads (DRESS_HEAD_FIRST
// + head: the head's mesh, its large and its small face image).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pack.h"

constexpr uint32_t DRESS_FIRST = 0x111e0;
constexpr uint32_t DRESS_TEAM_FILES = 20;
enum : uint32_t { DRESS_FACE = 0, DRESS_SHORTS = 1, DRESS_SOCKS = 2, DRESS_KIT = 3, DRESS_LETTERS = 4 };
constexpr int DRESS_KIT_BYTES = 62;

constexpr uint32_t DRESS_PARTS_FIRST[7] = {0x10938, 0x109b8, 0x10a38, 0x10a78, 0x10a98, 0x10ae8, 0x10b08};
constexpr uint32_t DRESS_HEAD_FIRST = 0x10b08, DRESS_HEADS = 64;

// The file of a part of the dressing for team, descriptor and kit choice.
constexpr uint32_t dressFileId(uint32_t team, int d, int b, uint32_t part) {
    return DRESS_FIRST + 10u * (uint32_t(d) + 2u * team) + 5u * uint32_t(b) + part;
}
// Teams whose kits are dressed, in order.
const std::vector<uint32_t>& dressTeams();

// A kit's colours as RGB555 words (bit 15 opaque), as the dressing paints them.
struct DressColours {
    uint16_t shirt, shirtTrim, sleeve, shorts, shortsTrim, socks, socksTrim, number, name;
};
DressColours dressColoursOf(const uint8_t kit[DRESS_KIT_BYTES]);
// The palette entry of a colour word: each channel's five bits times 8.
uint32_t dressRgb(uint16_t word);

// Where the person model's pieces take their texels (u0, v0, u1, v1): the
// atlas's head (left half), skin, shorts and socks; the kit's shirt, the
// shirt turned over (its trim at the collar) and the sleeves.
extern const float DRESS_UV_HEAD[4], DRESS_UV_SKIN[4], DRESS_UV_SHORTS[4], DRESS_UV_SOCKS[4];
extern const float DRESS_UV_SHIRT[4], DRESS_UV_YOKE[4], DRESS_UV_SLEEVE[4];
// Atlas palette entries of the shorts and socks of kit choice b.
constexpr int dressShortsEntry(int b) { return 128 + 8 * b; }
constexpr int dressSocksEntry(int b) { return 144 + 8 * b; }
constexpr int DRESS_KIT_SHIRT = 1, DRESS_KIT_TRIM = 2, DRESS_KIT_SLEEVE = 3;

// The atlas texture (8-bit 512 x 256) in the colours of both kit choices
// (shorts and socks drawn in choice `worn`'s), and the kit texture (4-bit
// 256 x 128): game textures of these numbers.
PackBytes dressAtlasTexture(uint32_t number, const DressColours choice[2], int worn, int skinTone);
PackBytes dressKitTexture(uint32_t number, const DressColours& c);

// The kit record n (0 to 3) of a team, false when it has none.
using DressKitSource = std::function<bool(uint32_t team, int n, uint8_t out[DRESS_KIT_BYTES])>;
// Reads the kit records from the generated database's file 3 (the national
// and club appearance records and the default teams' kits).
bool dressKitFromDatabaseFile(const std::vector<uint8_t>& file3, uint32_t team, int n, uint8_t out[DRESS_KIT_BYTES]);

struct DressFile {
    uint32_t id;
    PackBytes bytes;  // as the archive holds it: a face file as read raw, the others stored
};
// Every file of the teams given.
std::vector<DressFile> dressBuild(const DressKitSource& kits, const std::vector<uint32_t>& teams = dressTeams());

// Checks dressing files as the archive holds them (index = id & 0xffff):
// every file of every dressed team there, the face files' headers and
// checks, every image of the size and kind the cache copies it into, and
// the kit colours where the model's pieces take them; of the teams given.
// One line a problem.
std::vector<std::string> dressCheck(const std::function<const PackBytes*(uint32_t id)>& file,
                                    const DressKitSource& kits, int* checks,
                                    const std::vector<uint32_t>& teams = dressTeams());

// Texture sets by dress number: a person of dress kind 1 takes set A's head
// file of his side s and number n (DRESS_A_NUMBERED[s] + n: his mesh, large
// and small face) and set B's body file (DRESS_B1_NUMBERED[s] + n: his body
// mesh and body texture), one of kind 2 set B's body file DRESS_B2_NUMBERED[s]
// + n. A side's numbers run up to the next range's start, side 1's up to
// the object files' (mesh table B's files from 0x11148, its base body pair at
// 0x10937); every id from the first range's start to the end is written.
constexpr uint32_t DRESS_A_NUMBERED[4] = {0x11062, 0x110f4, 0x11042, 0x11030};
constexpr uint32_t DRESS_B1_NUMBERED[4] = {0x10663, 0x106f5, 0x10643, 0x10631};
constexpr uint32_t DRESS_B2_NUMBERED[4] = {0x107a2, 0x108ab, 0x10769, 0x10749};
constexpr uint32_t DRESS_A_NUMBERED_FIRST = 0x11030, DRESS_A_NUMBERED_END = 0x11148;
constexpr uint32_t DRESS_B_NUMBERED_FIRST = 0x10631, DRESS_B_NUMBERED_END = 0x10937;

// Texture sets A and B: every body part file and head file, and the head and
// body files by dress number.
std::vector<DressFile> dressTextureSets();
std::vector<std::string> dressCheckTextureSets(const std::function<const PackBytes*(uint32_t id)>& file, int* checks);

// The images of dressing files as the archive holds them: a face file's
// (behind its header) or a stored file's pack; false when they do not read.
bool dressReadImages(const PackBytes& entry, bool faceFile, std::vector<PackBytes>& images);

// The referee's kit files: for his kit number k, at DRESS_REFEREE_FIRST + 2 k
// his atlas (texture 36120, 8-bit 512 x 256) and at + 1 his kit (texture
// 36121, 4-bit 256 x 128), each a stored single texture. He wears neither
// side's colours: the match's kit choice gives him the one of his eight that
// clashes with neither (0 yellow, 1 green, 2 black, 3 red; 4 to 7 the same
// for two club sides, 4 a paler yellow), black shorts and socks, trimmed in
// white on black and in black on the colours.
constexpr uint32_t DRESS_REFEREE_FIRST = 0x12d30, DRESS_REFEREE_KITS = 8;
constexpr uint32_t DRESS_REFEREE_BLACK = 2;  // the kit he wears when nothing clashes
constexpr uint32_t DRESS_REF_TEX_ATLAS = 36120, DRESS_REF_TEX_KIT = 36121;
constexpr uint32_t dressRefereeFileId(uint32_t kit, int part) { return DRESS_REFEREE_FIRST + 2u * kit + uint32_t(part); }
DressColours dressRefereeColours(uint32_t kit);
std::vector<DressFile> dressRefereeFiles();
// Checks the referee's files as the archive holds them: each there, one
// image of its number, size and kind, in his colours where the model's
// pieces take them. One line a problem.
std::vector<std::string> dressCheckReferee(const std::function<const PackBytes*(uint32_t id)>& file, int* checks);

// The plain kit's files (worn in game mode five, when the edit mode asks, and
// by a team without kit records): the fixed face file DRESS_PLAIN_FACE (the
// atlas with its small copy, behind a face-file header), the kit file of
// first kit number 8 (the shirt and two palette images) and the lettering
// file of second kit number 1. The plain kit is drawn in the small face's
// palette, whose entries 0..63 the appearance cache tints with the kit's
// first colour (white or dark): the shirt and its trims, the shorts and the
// socks take their shades from those entries; skin, hair and eyes lie above.
constexpr uint32_t DRESS_PLAIN_FACE = 0x12324, DRESS_PLAIN_KIT = 0x111d1 + 8 - 1, DRESS_PLAIN_LETTERS = 0x111db + 1 - 1;
constexpr int DRESS_PLAIN_TINTED = 64;  // the small face entries the first colour tints
// The shades (of white) of the plain kit's pieces: shirt, trim, sleeve (the
// kit texture's entries 1 to 3), shorts, shorts trim, socks, socks trim.
enum : int { DRESS_PLAIN_SHORTS = 4, DRESS_PLAIN_SOCKS = 6 };
std::vector<DressFile> dressPlainFiles();
// Checks the plain kit's files as the archive holds them. One line a problem.
std::vector<std::string> dressCheckPlain(const std::function<const PackBytes*(uint32_t id)>& file, int* checks);
