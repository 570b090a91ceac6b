// Players who stop: state 83 stops a person where he stands; state 84 holds
// the persons concerned while the stoppage for a downed player is armed in
// one of its phases 1 to 3. The two command hooks of pad control sit here too.
#pragma once
#include <cstdint>

struct PersonRecord;

void actState83Stop(int person);
void actState84HoldPlay(int person);
// Player AI's per-frame test: may put the person into state 84 step 0.
void actEnterHoldPlay(int person);
// Whether the hold concerns the person: everybody but a side's first active
// person, who is held only by the ball's last touch (or a holder).
bool actHaltQualifies(int person);
// During a hold the marked receiver of states 11 and 27 presses on.
void actForceReceiveButtons(int person);
// Wipes the person's command words, stick words and the forced direction.
PersonRecord* actClearCommand(int person);

// The command part of mode five's record for the guided steps of its
// sub-mode 1 (the step's value word, then the word that, when set, wipes
// every command). Mode five points it at its record while its match runs;
// null otherwise.
extern const uint32_t* Mode5CommandRecord;
// In game mode five's sub-mode 1 hands the person's command to the guided
// steps' filter with the mode record's command part; otherwise does nothing.
void actModeFiveCommandHook(const uint32_t* modeRecord, int person);
