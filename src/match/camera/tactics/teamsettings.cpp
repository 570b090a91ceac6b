/*
 * Keeps two seven-byte records of match settings and guards access to them through small getters
 * and setters. Setters ignore an invalid team, while getters answer it with a fixed fallback, so
 * callers need no check of their own. The level and the match-wide value share a byte in team 0's
 * record, which is why both are written by masking. A separate word holds the weather answer taken
 * from the scene when recInitPitchWeather runs.
 */
#include "match/camera/tactics/teamsettings.h"

#include <cstring>

#include "match/camera/camera.h"
#include "render/scenedata.h"

// Starts with the same bytes as kDefaults, so the getters give default answers even before
// recResetTeamSettings has run. Keep the two in step.
uint8_t TeamSettingsBlock[2][REC_TEAM_SETTINGS_BYTES] = {{3, 1, 1, 1, 0, 255, 255}, {3, 1, 1, 1, 0, 255, 255}};

namespace {

constexpr uint8_t kDefaults[REC_TEAM_SETTINGS_BYTES] = {3, 1, 1, 1, 0, 255, 255};
constexpr int kLevelByte = 0, kAmountByte = 4, kSlotAByte = 5, kSlotBByte = 6;
constexpr uint8_t kLevelMask = 7, kGlobalShift = 6;
constexpr int kLevelCount = 6, kGlobalCount = 4, kOptionCount = 3, kAmountMax = 10;
constexpr int kSlotMax = 31;    // the last roster slot
constexpr int kNoSlot = 255;   // no slot set

bool valid(int team) { return team == 0 || team == 1; }

int option(int team, int byte) { return valid(team) ? TeamSettingsBlock[team][byte] : 1; }
// An out-of-range value leaves the old option standing; it is not clamped, unlike the amount and
// the slots.
void setOption(int team, int byte, int value) {
    if (valid(team) && value >= 0 && value < kOptionCount) TeamSettingsBlock[team][byte] = uint8_t(value);
}

int slot(int team, int byte) { return valid(team) ? TeamSettingsBlock[team][byte] : 255; }
// Slots past the roster (but not "none") are taken as its last slot; 32,
// the first past it, too, so that no reader meets a slot outside 0..31.
void setSlot(int team, int byte, int value) {
    if (!valid(team)) return;
    // The cast comes before the range test, so -1 becomes 255 and is stored as no slot, while 40
    // is stored as 31.
    const uint8_t v = uint8_t(value);
    TeamSettingsBlock[team][byte] = v > kSlotMax && v != kNoSlot ? uint8_t(kSlotMax) : v;
}

}  // namespace

// Byte 0 is replaced whole, so this clears the match-wide value along with the levels.
void recResetTeamSettings() {
    for (uint8_t* t : TeamSettingsBlock) std::memcpy(t, kDefaults, sizeof kDefaults);
}

void recSetTeamLevel(int team, int value) {
    if (!valid(team) || value < 0 || value >= kLevelCount) return;
    uint8_t& b = TeamSettingsBlock[team][kLevelByte];
    // Only the low three bits change: 0x43 with level 5 becomes 0x45, and the match-wide value 1
    // in the top bits survives.
    b = uint8_t((b & ~kLevelMask) | value);
}

void recSetGlobalSetting(int value) {
    if (value < 0 || value >= kGlobalCount) return;
    uint8_t& b = TeamSettingsBlock[0][kLevelByte];
    // Keeps bits 0..5, so team 0's level survives: 0x03 with value 2 becomes 0x83.
    b = uint8_t((b & ((1u << kGlobalShift) - 1)) | (value << kGlobalShift));
}

int recIsLowLevelOrGlobal(int team) {
    if (!valid(team)) return 0;
    if ((TeamSettingsBlock[team][kLevelByte] & kLevelMask) < 2) return 1;
    // Read from team 0 for either team, since team 1's top bits are not used for it.
    return (TeamSettingsBlock[0][kLevelByte] >> kGlobalShift) != 0 ? 1 : 0;
}

int recGetTeamOption1(int team) { return option(team, 1); }
int recGetTeamOption2(int team) { return option(team, 2); }
int recGetTeamOption3(int team) { return option(team, 3); }
void recSetTeamOption1(int team, int value) { setOption(team, 1, value); }
void recSetTeamOption2(int team, int value) { setOption(team, 2, value); }
void recSetTeamOption3(int team, int value) { setOption(team, 3, value); }

int recGetTeamAmount(int team) { return valid(team) ? TeamSettingsBlock[team][kAmountByte] : 0; }
void recSetTeamAmount(int team, int value) {
    if (valid(team) && value >= 0) TeamSettingsBlock[team][kAmountByte] = uint8_t(value < kAmountMax ? value : kAmountMax);
}

int recGetTeamSlotA(int team) { return slot(team, kSlotAByte); }
int recGetTeamSlotB(int team) { return slot(team, kSlotBByte); }
void recSetTeamSlotA(int team, int value) { setSlot(team, kSlotAByte, value); }
void recSetTeamSlotB(int team, int value) { setSlot(team, kSlotBByte, value); }

uint32_t recPitchWeatherWord;

// The scene is asked once here; recIsWeatherPitch keeps giving this answer until the next call.
void recInitPitchWeather() { recPitchWeatherWord = fxSceneHasWeather() ? 1u : 0u; }
int recIsWeatherPitch() { return int(recPitchWeatherWord & 1u); }
