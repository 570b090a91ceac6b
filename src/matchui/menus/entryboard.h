// The competition entry screen: the board of a new league or cup (a knockout
// tree, eight groups or a league list), the teams placed on it from the team
// list, the players' cells and profiles, and the transfer into the
// competition. All input comes from pad 0.
#pragma once
#include <cstdint>

enum : uint8_t { ENTRY_KNOCKOUT = 0, ENTRY_GROUPS = 1, ENTRY_LEAGUE = 2 };
constexpr int ENTRY_COLUMNS = 8, ENTRY_ROWS = 16;
constexpr uint16_t ENTRY_OPEN = 229;      ///< a slot to be filled
constexpr uint16_t ENTRY_NO_SLOT = 65535;
constexpr int ENTRY_GRID_TEAMS = 202;
constexpr uint32_t ENTRY_ALL_PLACED = 255;  ///< next free player: every player has a cell
constexpr int ENTRY_PLAYERS = 32, ENTRY_PROFILE_BYTES = 128;
constexpr int ENTRY_PROFILE_CONFIG_AT = 24, ENTRY_PROFILE_NAME_AT = 92, ENTRY_NAME_CHARS = 16;
constexpr int ENTRY_ONE_COLUMN_MAX = 8;

// Modes of a cursor record.
enum : uint32_t { ENTRY_MODE_GRID = 0, ENTRY_MODE_BOARD = 1, ENTRY_MODE_CONFIRM = 2, ENTRY_MODE_PLAYERS = 3 };
enum : uint8_t { ENTRY_HELD_TEAM = 0, ENTRY_HELD_CELL = 1, ENTRY_HELD_NONE = 255 };

struct EntryCell {
    uint16_t team;    ///< team id, ENTRY_OPEN or ENTRY_NO_SLOT
    uint16_t pad;
    uint32_t player;  ///< 0 the computer, n a player
};
struct EntryCursor {
    uint32_t column, row;
    uint32_t heldCode;  ///< the team held from the list
    uint32_t mode;
};
struct EntryState {
    uint8_t format;
    uint8_t freeFormat;
    uint8_t entered;
    uint8_t held;
    int participants, players;
    uint32_t nextPlayer;
    EntryCell cells[ENTRY_COLUMNS][ENTRY_ROWS];
    uint16_t available[ENTRY_GRID_TEAMS + 1];  ///< compacted, ENTRY_NO_SLOT after the last
    int availableCount;
    uint8_t gridMark[ENTRY_GRID_TEAMS];         ///< the grid's cell attribute by team: 1 taken, greyed
    EntryCursor cursor[2];
    uint8_t current;                            ///< 0 browsing, 1 placing
    uint32_t lastBoard[2];
    uint32_t pickColumn, pickRow;               ///< the picked cell
    int setupPlayer;                            ///< 0 no player being set up, else n
    int setupChoice;
    uint8_t profiles[ENTRY_PLAYERS][ENTRY_PROFILE_BYTES];  ///< player n in record n - 1
    uint8_t loaded[ENTRY_PROFILE_BYTES];  ///< where the save service puts a stored profile
};
extern EntryState mmEntry;

// The texts the screen shows by id, read by the text check too.
enum : uint32_t {
    ENTRY_TEXT_PLAYER_LABEL = 0x6c0004,    ///< "player %d" of the info line
    ENTRY_TEXT_COMPUTER = 0x6c0002,
    ENTRY_TEXT_PLAYER_WORD = 0x6c0003,     ///< the question's label, the number after it
    ENTRY_TEXT_QUESTION = 0xc80039,
    ENTRY_TEXT_CONFIRM_ROW = 0x6c00f0,
    ENTRY_TEXT_PLAYER_ROW = 0x6c00f1,
    ENTRY_TEXT_TITLE = 0x6c00f2,
};
inline constexpr uint32_t mmEntryChoiceTexts[3] = {0x10020, 0x12c0064, 0x12c0065};  ///< profile, name, skip
inline constexpr uint32_t mmEntryHelpPages[4] = {0x6c00f3, 0x6c00f4, 0x6c00f5, 0x6c00f6};
inline constexpr uint32_t mmEntryTexts[] = {ENTRY_TEXT_PLAYER_LABEL, ENTRY_TEXT_COMPUTER, ENTRY_TEXT_PLAYER_WORD,
                                            ENTRY_TEXT_QUESTION,     ENTRY_TEXT_CONFIRM_ROW, ENTRY_TEXT_PLAYER_ROW,
                                            ENTRY_TEXT_TITLE};
constexpr uint16_t ENTRY_NO_TEAM_PANEL = 0xffff;

void mmEntryReset();
void mmEntryBuild();
void mmEntryRedraw();
void mmEntryFrame();
void mmEntryFree();
uint32_t mmEntryStep();  // 0, 1 back (leave), 2 done
void mmEntryApplyLeague();
void mmEntryApplyCup();
uint8_t* mmEntryProfileBuffer();

// The board's shape and rules, as the step uses them.
int mmEntryColumns();  // by format
int mmEntryRows();
int mmEntryCellExists(int column, int row);
int mmEntryIsFull();
int mmEntryOpenCells();
void mmEntryRandomFill();
void mmEntryClearBoard();
// The info line of the cell under the cursor ("" when it holds no team).
void mmEntryInfoLine(char* out, int size);
// The team grid of the screen (the team selection's grid, filled with every
// selectable team), null until the screen is built.
struct TeamSelectWork;
TeamSelectWork* mmEntryGrid();
// The grid's code at a place (its teams in row order), ENTRY_NO_SLOT past the last.
uint32_t mmEntryGridCode(int index);
uint16_t mmEntryPanelTeam();
struct MnDialog;
MnDialog* mmEntryQuestionWindow();  // the player set-up's question, null while none is asked  // the team the panel shows, ENTRY_NO_TEAM_PANEL none
int mmEntryGuidePreset();
// What a drawn cell shows beside its team's name: its emblem slot (-1 none)
// and its player's marker with the marker's text (null for the computer's).
int mmEntryCellEmblemSlot(int column, int row);
struct Layout2D;
struct Text2D;
Layout2D* mmEntryCellMarker(int column, int row);
Text2D* mmEntryCellMarkerText(int column, int row);
Text2D* mmEntryCellText(int column, int row);     // the team's name
Layout2D* mmEntryCellPlate(int column, int row);
// A cell's name squeezed to the room its plate leaves: to the plate's end,
// or to the player's marker (marker 1).
void mmEntryFitName(Text2D* name, int marker);
