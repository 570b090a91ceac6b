// The overlay's resources: its load sequence (the style layout, the text
// font, the language pack), the shared text lists built once per match, the
// overlay task's creation, and the reverse.
#pragma once
#include <cstdint>

struct TextTexList;
struct TextTexture;

constexpr int HUD_TEXT_LISTS = 6;

// The pad owners' names that the online and name-entry code fill; slot 3
// letters them.
constexpr int HUD_PAD_OWNERS = 8;
constexpr int HUD_PAD_OWNER_NAME_BYTES = 52;
extern char hudPadOwnerNames[HUD_PAD_OWNERS][HUD_PAD_OWNER_NAME_BYTES];

uint32_t hudStyleLayoutId();     // by the overlay style; styles 12..15 use style 0's
int hudResLoadStep();            // 1 when every step is done
void hudResLoadStart();          // creates the loader (the style chosen); the steps then load
// The text lists without the loader: font 23 and language pack 11 asked for
// unless they are in, the lists built, and what this load brought in given
// back. The start answers 1 when it began a load (0 while one runs); the
// poll answers 1 once the lists are there.
int hudLangPackLoadStart();
int hudLangPackLoadPoll();
int hudResUnloadStep();          // 1 when nothing is left
uint32_t hudLoaderStyleLayout();  // 0 without a loader
int hudResLoading();             // a loader exists
TextTexList* hudTextList(int n);  // slot n, slot 0 outside 0..5
void* hudDigitGlyph(int n, int font);
void hudDigitListsCreate();
void hudDigitListCreate();  // slot 1 (font 24's digits) alone, when missing
// Slot 5's ball name and referee's name, slot 4's system-data text (null
// while a list is missing).
TextTexture* hudBallNameTexture();
uint32_t hudBallNameId();  // the text of the match ball's name
TextTexture* hudTextListPick();
TextTexture* hudTextListItem();
// Item n of slot 3 (a pad owner's name) with its UV rectangle and size.
void* hudPadNameDraw(int n, const float** uv, uint16_t* width, uint16_t* height);
void hudPadNamesListRebuild();  // slot 3 again, after the pad owners changed
// The overlay's position class (0..15) of a position code 0..31; with a
// formation's two eight-entry position lists, codes 8..19 go by where the
// formation keeps them. Codes outside 0..31 give 0.
int hudPositionClass(const uint8_t (*lists)[8], int code);
void hudTextListsCreate();
void hudTextListsDestroy();
void hudResReset();  // tests
