// The match-environment record: where, when and in what weather a match is played.
#include "database/database.h"
#include "match/core/match.h"
#include "match/teamai/teamai.h"
#include "modes/competition/competition.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"

namespace {
// Fills the environment record from the match setup, or from the home team and the competition
// calendar, and hands it to taiSetEnvironment, then taiUpdateEnvironment. The two entry points
// differ only in the fromOptions flag, which rules out the competition sources.
constexpr uint8_t kWinterMonth = 2, kSummerMonth = 8;
constexpr uint8_t kNightHour = 21, kDayHour = 13;

// Third byte of the chosen stadium's attribute entry; numbers past the 35
// stadiums read the closing entry of 255s.
uint8_t stadiumAttribute(uint32_t stadium) { return dbStadiumTable()[4 * (stadium < 35 ? stadium : 35) + 2]; }

// This table already holds the attribute byte, so no stadium lookup follows; a resolved id past
// its end gives 0.
uint8_t homeStadiumAttribute(uint32_t team) {
    team = dbResolveTeamId(team);
    return team < sizeof dbDefaults.homeStadium ? dbDefaults.homeStadium[team] : 0;
}
}  // namespace

uint32_t sysGetStadiumKind(uint32_t stadium) { return dbStadiumTable()[4 * (stadium < 35 ? stadium : 35) + 1]; }

uint32_t dbBuildMatchEnv(uint8_t out[DB_MATCH_ENV_SIZE], uint8_t a, uint8_t b, uint8_t random, int fromOptions) {
    const uint32_t mode = mtGameModeWord & 255;
    const bool net = netIsActive() != 0;
    // Net play and modes 0 and 7 also take stadium and month from mtMatchSetup.
    const bool competition = !fromOptions && !net && mode != 0 && mode != 7;
    out[0] = competition ? homeStadiumAttribute(mtMatchSetup.teamId[0]) : stadiumAttribute(mtMatchSetup.stadium);
    out[1] = a;
    out[2] = b;
    out[3] = competition ? static_cast<uint8_t>(cmpGetCalendarMonth()) : (mtMatchSetup.winterMonth ? kWinterMonth : kSummerMonth);
    out[4] = mtMatchSetup.night ? kNightHour : kDayHour;
    while (random == 0) random = static_cast<uint8_t>(sysRandom(255));
    // A caller passing 0 gets a drawn value, redrawn until it is not 0, so this byte is never 0.
    out[5] = random;
    out[6] = 0;
    // A net match built outside the options reports mode 0, whatever mtGameModeWord holds.
    return fromOptions || !net ? mode : 0;
}

void dbMakeMatchEnv(uint8_t a, uint8_t b, uint8_t random) {
    uint8_t rec[DB_MATCH_ENV_SIZE];
    uint32_t value = dbBuildMatchEnv(rec, a, b, random, 0);
    taiSetEnvironment(rec, value);
    taiUpdateEnvironment();
}

void dbMakeMatchEnvFromOptions(uint8_t a, uint8_t b, uint8_t random, uint32_t) {
    uint8_t rec[DB_MATCH_ENV_SIZE];
    uint32_t value = dbBuildMatchEnv(rec, a, b, random, 1);
    taiSetEnvironment(rec, value);
    taiUpdateEnvironment();
}
