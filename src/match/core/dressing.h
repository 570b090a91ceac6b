// Kit dressing of the 22 players and the referee's model, and the small
// pitch-zone tests the referee and the AI share.
#pragma once
#include <cstdint>

struct EngineObject;

// Engine object type words of the persons.
enum : uint32_t { MT_MODEL_KEEPER = 0, MT_MODEL_OUTFIELD = 1, MT_MODEL_REFEREE = 2 };

// Bytes of a kit descriptor the dressing reads.
constexpr int MT_KITDESC_NUMBER = 0;
constexpr int MT_KITDESC_COLD = 98;  // long sleeves

// The person tail the dressing writes, in order (EngineObject::dressTail).
enum : int {
    DT_T1, DT_T2, DT_T3, DT_T4, DT_T5, DT_T6, DT_T7, DT_T8, DT_T9,
    DT_SLEEVE,  // 1 long sleeves
    DT_D0, DT_D1, DT_D2, DT_D3, DT_D4, DT_D5, DT_D6, DT_D7,
    DT_T10, DT_T11,
    DT_E0, DT_E1, DT_E2, DT_E3, DT_E4, DT_E5, DT_E6,
    DT_COUNT
};
static_assert(DT_COUNT == 27);

// The player's look: nine packed appearance words W0..W8, the ability word
// that holds height and weight (AB), and what the object needs besides.
struct MtAppearanceInput {
    uint32_t w[9];
    uint32_t ab;
    uint8_t side;        // the person's team
    uint8_t cold;        // the match is played in cold weather
    uint8_t marked;      // the roster slot is the one marked in the side's set-up
    const char* name;    // the printed name
};
// Unpacks the look into the object (its type word and sleeve flag as the
// kit left them).
void taiApplyAppearanceTo(EngineObject* obj, const MtAppearanceInput& in);
void taiApplyAppearance(int person);

void taiDressPerson(int person);
void taiSetKitSelector(int person, uint8_t value);
void taiDressAllPlayers();
void taiSetPersonModelType(int person, uint32_t type);
void taiSetAllModelTypes();
void taiDressReferee(int person);
// The object's parameter record from an official's look block (the record's
// bytes past the block clear, none of his profile).
void taiSetOfficialLookParams(EngineObject* obj, int official);
// The referee's model: dressed and bound to its caches; set up with its
// kit texture's handle answered; taken down with its kit textures.
constexpr uint32_t MT_REFEREE_TEX_A = 36120;
constexpr uint32_t MT_REFEREE_TEX_B = 36121;
// His kit number k's two kit files: his atlas (texture A) at
// MT_REFEREE_KIT_FILES + 2 k, his kit (texture B) at + 1, for the eight kits
// 0..7 the match's kit choice gives him (past the fixed face file 0x12324 and
// the preloaded sound and text files after it, which his kits 0 to 7 ran into).
constexpr uint32_t MT_REFEREE_KIT_FILES = 0x12d30;
void taiRefereeObjectSetup(int person);
void* taiRefereeObjectPrepare(int person);
void taiRefereeObjectRetire(int person);

// 0 a single match or a first leg, 1 a second leg (the first leg's goals
// carried); no tie weighting for any other value.
extern uint16_t mtMatchLegWord;
// The side's goal difference for deciding a tie (away goals weigh double
// when the match is level and the venue counts).
int32_t recTieGoalDifference(int side);
void mtTieReset();  // tests: leg word 0

// +1 inside the penalty area at +x, -1 inside the one at -x, else 0; the
// lines themselves are outside.
int recPenaltyAreaSide(float x, float z);
// Along the predicted path for at most n frames: +1 / -1 for the goal at +x /
// -x the ball enters under the bar, 0 when it crosses a goal line elsewhere
// or stays on the pitch.
int ballPredictGoalSide(int n, float dx, float dz, float dy);
// 1 when the person stands strictly beyond its direction's marker person.
int mtAheadOfSideMarker(int person);
