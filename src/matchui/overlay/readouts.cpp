#include "matchui/overlay/readouts.h"

#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/openplay.h"
#include "match/core/squad.h"
#include "matchui/menus/padsides.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "runtime/modestack.h"
#include "runtime/motion.h"
#include "runtime/object.h"

namespace {

constexpr int kLastPerson = MT_PERSONS - 1;
constexpr int kPads = PAD_CONTROL_RECORDS;
constexpr uint8_t kComputerPad = PAD_SLOT_COMPUTER;  // a pad byte that names no pad of its own
constexpr int kSides = 2;

HudPersonRef gFocus = {-1, nullptr, nullptr, nullptr};
struct PadPerson {
    HudPersonRef ref;
    uint32_t pad;      // the pad index, all ones none
    uint32_t padByte;  // the pad's first control byte, all ones none
};
PadPerson gPad = {{-1, nullptr, nullptr, nullptr}, HUD_PAD_NONE, HUD_PAD_NONE};

// Fills a reference for a person 0..22; otherwise clears it to person 0's
// record without a display record.
bool fill(HudPersonRef& ref, int index) {
    if (index < 0 || index > kLastPerson) {
        ref = {-1, &mtPersons[0], nullptr, nullptr};
        return false;
    }
    PersonRecord* p = &mtPersons[index];
    ref = {index, p, p->motion, p->motion ? p->motion->object : nullptr};
    return true;
}

int shown(const HudPersonRef& ref) { return ref.display && ref.display->active == 1 ? 1 : 0; }

const SquadParamRecord* squadOf(const HudPersonRef& ref) {
    if (!ref.person || ref.person->team >= kSides || ref.person->squadSlot >= MT_SQUAD_SLOTS) return nullptr;
    return mtSquadRecord(ref.person->team, ref.person->squadSlot);
}

bool padSet() { return gPad.pad != HUD_PAD_NONE; }

}  // namespace

int hudFocusPersonSet(int index) { return fill(gFocus, index) ? 1 : 0; }
int hudFocusPersonShown() { return shown(gFocus); }
int hudFocusPersonSlot() { return gFocus.person ? gFocus.person->squadSlot : 0; }
int hudFocusPersonSide() { return gFocus.person ? gFocus.person->team : 0; }
int hudFocusPersonSlotCode() { return gFocus.person ? gFocus.person->formationPos : 0; }
void hudFocusPersonPos(float* x, float* y, float* z) {
    const float* p = gFocus.person ? gFocus.person->pos : nullptr;
    if (x) *x = p ? p[0] : 0.0f;
    if (y) *y = p ? p[1] : 0.0f;
    if (z) *z = p ? p[2] : 0.0f;
}
float hudFocusPersonRatio() {
    const SquadParamRecord* r = squadOf(gFocus);
    if (!r || r->maxStamina == 0) return 0.0f;
    return float(r->stamina) / float(r->maxStamina);
}
const HudPersonRef& hudFocusPerson() { return gFocus; }

int hudPadPersonSet(int pad) {
    if (pad >= 0 && pad < kPads) {
        const PadControlRecord& r = PadControlRecords[pad];
        if (r.person <= kLastPerson && fill(gPad.ref, r.person)) {
            gPad.pad = uint32_t(pad);
            gPad.padByte = r.padSlot;
            return 1;
        }
    }
    gPad = {{-1, nullptr, nullptr, nullptr}, HUD_PAD_NONE, HUD_PAD_NONE};
    return 0;
}
int hudPadPersonShown() { return padSet() ? shown(gPad.ref) : 0; }
int hudPadPersonShownB() {
    if (!hudPadPersonShown() || !gPad.ref.object) return 0;
    // The object's visible byte set and its culled byte clear.
    return gPad.ref.object->visible == 1 && gPad.ref.object->culled == 0 ? 1 : 0;
}
uint32_t hudPadPersonPadByte() { return padSet() ? gPad.padByte : 0; }
uint32_t hudPadPersonPadIndex() {
    if (!padSet()) return 0;
    if (gPad.padByte < kComputerPad) return gPad.padByte;
    return gPad.padByte == kComputerPad ? gPad.pad : 0;
}
int hudPadPersonSlot() { return padSet() && gPad.ref.person ? gPad.ref.person->squadSlot : 0; }
int hudPadPersonSide() { return padSet() && gPad.ref.person ? gPad.ref.person->team : 0; }
int hudPadPersonCautions() {
    const SquadParamRecord* r = padSet() ? squadOf(gPad.ref) : nullptr;
    return r ? r->yellowCards : 0;
}
int hudPadPersonIndex() { return padSet() ? PadControlRecords[gPad.pad].person : 0; }
void hudPadPersonDirection(float* a, float* b) {
    const EngineObject* o = padSet() ? gPad.ref.object : nullptr;
    float x = 0.0f, y = 0.0f;
    if (o) {
        // A point behind the eye projects through it: its screen place is mirrored.
        const float turn = o->depth < 0.0f ? -1.0f : 1.0f;
        x = o->screenX * turn;
        y = o->screenY * turn;
    }
    if (a) *a = x;
    if (b) *b = y;
}
int hudPadFlagByte(int pad) { return pad >= 0 && pad < kPads ? PadControlRecords[pad].setting5 : 0; }

void hudBallPos(float* x, float* y, float* z) {
    const float* p = mtBall ? mtBall->pos : nullptr;
    if (x) *x = p ? p[0] : 0.0f;
    if (y) *y = p ? p[1] : 0.0f;
    if (z) *z = p ? p[2] : 0.0f;
}
int hudBallFlagByte() { return mtBall ? mtBall->drawFlag : 0; }

int hudSideIsCpu(int side) {
    if (side != 0 && side != 1) return 0;
    // The human-side byte: 1 the first side, 2 the second, 3 both.
    const uint8_t other = uint8_t(side == 0 ? 2 : 1);
    if (cmpHumanSide != 0 && cmpHumanSide != other) return 0;
    return mmSideOwner[side] == 0xFF ? 1 : 0;
}

int hudSideIsRemote(int side) {
    if (!netIsActive()) return 0;
    return side != (onlSessionSideByte() & 1) ? 1 : 0;
}

int hudSidePersonToShow(int side) {
    int found[kPads];
    int n = 0;
    // The side is a side of play (a pitch group), as the selected person's
    // pair is kept by: once the ends change, team 0 plays as group 1.
    for (const PadControlRecord& r : PadControlRecords)
        if (r.person <= kLastPerson && mtPersons[r.person].side == side) found[n++] = r.person;
    const int preferred = side == 0 || side == 1 ? mtGetSideSelected(side) : 0xFF;
    int person = preferred;
    if (n == 0) {
        // At a penalty the taker waiting at the spot is the one to show.
        if (sysModeGet(0) == SYS_MODE_8_OFFLINE_MATCH && mtGetSeqState(SEQ_1_SITUATION) == SIT_24_PENALTY &&
            SetPieceKicker <= kLastPerson && mtPersons[SetPieceKicker].side == side)
            person = SetPieceKicker;
    } else {
        person = found[0];
        for (int i = n - 1; i >= 0; i--)
            if (found[i] == preferred) person = found[i];
        for (int i = n - 1; i >= 0; i--)
            if (found[i] == SetPieceKicker) person = found[i];
    }
    return person >= 1 && person <= kLastPerson ? person : 1;
}

void hudReadoutsReset() {
    gFocus = {-1, nullptr, nullptr, nullptr};
    gPad = {{-1, nullptr, nullptr, nullptr}, HUD_PAD_NONE, HUD_PAD_NONE};
}
