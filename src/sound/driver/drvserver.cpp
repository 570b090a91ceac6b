// The sound driver's server half: requests arrive through sndDrvReceive,
// read-and-set commands are answered at once, the rest wait on two lists
// that sndDrvTick works off every 16 ms on the driver thread.
#include "sound/driver/drvserver.h"

#include <cstring>
#include <mutex>

#include "platform/win32/sound.h"
#include "sound/driver/drvlock.h"
#include "sound/sounddrv.h"

// Holds the server's whole state in one struct and moves it forward once per tick. Setters that
// arrive as queued commands mostly store pending values and raise flags. Later passes of the same
// tick copy those values, recompute the voices behind volumesDirty and send the results to the pc*
// output calls. Stops travel as ids on a stop list or as keyOff flags, and keyPass turns both into
// note-offs. sndDrvReceive, sndDrvInit and sndDrvTick take sndDriverLock; the helpers take no lock
// themselves and rely on their caller holding it.
SndServer sndServer;

namespace {
constexpr SndRequestExtra kDefaultExtra{0, 0, 127, 127, 64, 0, 0};
// Equals 15 x 8, the largest value masterOf gives for an argument below 16.
constexpr uint32_t kMasterFull = 120;

// Bits 25 to 28: 0x22000009 and 0x82000000 both give type 1, because the top bits are masked off.
uint32_t typeOf(uint32_t id) { return id >> 25 & 15; }
// Bits 15 to 17, so the result is 0 to 7 and indexes the groups without a range check.
uint32_t groupOf(uint32_t id) { return id >> 15 & 7; }

void resetGroups() {
    for (SndGroup& g : sndServer.groups) g = SndGroup{0, 127, 127, 127, 127, 0, 64, 64, 0, 0, 0, 0};
}

void resetSlots() {
    for (SndSeqSlot& s : sndServer.slots) {
        std::memset(&s, 0, sizeof s);
        s.fadeStep = 1;
        // 508 is the ceiling slotFades clamps to, so a reset slot stands at full level with no
        // fade running.
        s.fadeLevel = 508;
        s.tempo = 1;
    }
    sndServer.lastPicked = 30;
}

// Stop every active slot and key off voices, as the stop commands choose.
void stopWhere(bool (*slotOk)(const SndSeqSlot&), bool (*voiceOk)(const SndVoice&)) {
    // A slot is stopped by id through the stop list, so keyPass also keys off the active voices
    // that carry the same id.
    for (const SndSeqSlot& s : sndServer.slots)
        if (s.active && slotOk(s)) sndStopListAdd(s.id);
    for (int v = 0; v < SND_VOICES; v++)
        if (sndServer.voices[v].state != 0 && voiceOk(sndServer.voices[v])) sndServer.keyOff[v] = 1;
}
bool unprotectedSlot(const SndSeqSlot& s) { return !sndServer.groups[groupOf(s.id)].protect; }
bool unprotectedVoice(const SndVoice& v) { return !sndServer.groups[groupOf(v.id)].protect; }
bool anySlot(const SndSeqSlot&) { return true; }
bool directVoice(const SndVoice& v) { return v.direct == 1; }
bool anyVoice(const SndVoice&) { return true; }
bool selectedSlot(const SndSeqSlot& s) { return (s.id >> 18 & 7) != 0; }
bool selectedDirect(const SndVoice& v) { return v.direct == 1 && (v.id >> 18 & 7) != 0; }

// An argument of 10 gives 80; 16 and above fall back to full level.
uint32_t masterOf(uint32_t a) { return a < 16 ? a * 8 : kMasterFull; }

}  // namespace

// A case that returns leaves *answered true, and a case that breaks reaches the tail, which sets
// it false. sndDrvReceive uses this to keep the previous answer word when a plain setter runs.
uint32_t sndDrvSyncCommand(uint32_t code, uint32_t a, uint32_t b, uint32_t c, bool* answered) {
    SndServer& d = sndServer;
    *answered = true;
    switch (code) {
    case 0x2200001B: return d.flag1B;
    case 0x2200001C: d.flag1B = 0; break;
    case 0x2200001F: d.registration = a & 7; break;
    // The first call gets 1 and later calls get 0 while the flag stays set; sndDrvInit clears it.
    case 0x22000023:
        if (d.testSet) return 0;
        d.testSet = 1;
        return 1;
    case 0x22000027: return d.status27;
    // The argument packs four bytes, selector lowest: 0x03020105 sets selector 5 to table 1,
    // header 2 and region 3. An out-of-range selector changes nothing.
    case 0x2200002C:
        if ((a & 0xFF) < SND_SELECTORS) {
            d.selectorTable[a & 0xFF] = uint8_t(a >> 8);
            d.selectorHeader[a & 0xFF] = uint8_t(a >> 16);
            d.selectorRegion[a & 0xFF] = uint8_t(a >> 24);
        }
        break;
    // Group in bits 16 to 18, flag in bit 24: 0x01030000 protects group 3. Pending volumes are
    // overwritten too, so an earlier change still waiting cannot undo the reset; a panChange left
    // set merely copies 64 again.
    case 0x22000031: {
        SndGroup& g = d.groups[a >> 16 & 7];
        g.protect = uint8_t(a >> 24 & 1);
        g.volume = g.volume2 = g.pendingVolume = g.pendingVolume2 = 127;
        g.volumeChange = 0;
        g.pan = g.pendingPan = 64;
        break;
    }
    case 0x22000032: d.voiceCount = SND_VOICES; break;
    case 0x22000033:
    case 0x22000034: {
        // The first code covers voices 0 to 23, the second 24 to 47. Bit v stands for voice first
        // + v and is set only in state 1, so a voice that is merely releasing reads as 0.
        const int first = code == 0x22000033 ? 0 : 24;
        uint32_t mask = 0;
        for (int v = 0; v < 24; v++) mask |= uint32_t(d.voices[first + v].state == 1) << v;
        return mask;
    }
    case 0x22000108: d.timingMode = a; break;
    case 0x2200010D: {
        uint32_t mask = 0;
        for (int s = 0; s < SND_SLOTS; s++) mask |= uint32_t(d.slots[s].active != 0) << s;
        return mask;
    }
    case 0x2200010E:
        if (a <= 30) d.slots[a].reserved = uint8_t(b != 0);
        break;
    case 0x22000109:
        // The comma keeps both assignments under the range check; splitting them into two
        // statements needs braces.
        if ((b >> 24) < SND_VARIATIONS) d.variations[b >> 24].id = a, d.variations[b >> 24].flag = uint8_t(b >> 16);
        break;
    // With a = 0x04020100 the count is 4, the record 2 and the sub-record 1. pitchRange is the one
    // signed byte: 0xFE in the top of c is stored as -2.
    case 0x2200010A: {
        const uint32_t record = a >> 16 & 0xFF, sub = a >> 8 & 0xFF;
        if (record >= SND_VARIATIONS || sub >= SND_VARIATION_SUBS) break;
        SndVariationSub& v = d.variations[record].subs[sub];
        v.count = uint8_t(a >> 24), v.chance = uint8_t(b >> 24), v.channel = uint8_t(b >> 16), v.note = uint8_t(b >> 8);
        v.level = uint8_t(b), v.pitchRange = int8_t(c >> 24), v.volumeRandom = uint8_t(c >> 16), v.panRandom = uint8_t(c >> 8);
        break;
    }
    case 0x2200010B: sndVariationReset(a); break;
    case 0x2200010C: sndVariationResetSubs(a); break;
    case 0x22000110: {
        const uint32_t record = a >> 24, sub = a >> 16 & 0xFF, index = a >> 8 & 0xFF;
        if (record < SND_VARIATIONS && sub < SND_VARIATION_SUBS && index < SND_VARIATION_IDS)
            d.variations[record].subs[sub].ids[index] = b;
        break;
    }
    case 0x22000112: return SND_DRIVER_VERSION;
    case 0x22000113: return d.largestTracks;
    case 0x22000114: return uint32_t(d.startHigh);
    case 0x22000115: return uint32_t(d.commandHigh);
    // Pointer words (effect table, header and body addresses) would carry
    // native pointers: the files are registered by sndRegister* instead.
    case 0x2200000B: case 0x22000039: case 0x22000116: case 0x2200001E: case 0x22000021: case 0x22000024:
    case 0x22000025: case 0x22000026: case 0x22000037: case 0x2200002B: case 0x2200002E: case 0x2200002F:
    case 0x22000030:
        // These codes are accepted without effect and keep the last answer word, whereas the
        // default case replaces it with 0.
        break;
    default: return 0;  // 0x22000035, 0x22000036, 0x22000038, 0x22000102..106
    }
    *answered = false;
    return 0;
}

// The codes of the read-and-set table (every other type 1 code is queued).
constexpr uint32_t kSyncCodes[] = {
    0x2200000B, 0x2200001B, 0x2200001C, 0x2200001E, 0x2200001F, 0x22000021, 0x22000023, 0x22000024, 0x22000025,
    0x22000026, 0x22000027, 0x2200002B, 0x2200002C, 0x2200002E, 0x2200002F, 0x22000030, 0x22000031, 0x22000032,
    0x22000033, 0x22000034, 0x22000035, 0x22000036, 0x22000037, 0x22000038, 0x22000039, 0x22000102, 0x22000103,
    0x22000104, 0x22000105, 0x22000106, 0x22000108, 0x22000109, 0x2200010A, 0x2200010B, 0x2200010C, 0x2200010D,
    0x2200010E, 0x22000110, 0x22000112, 0x22000113, 0x22000114, 0x22000115, 0x22000116,
};
// A new immediate code needs an entry in the table as well as a case in sndDrvSyncCommand. Without
// the entry it is queued and ends in sndDrvControl, which ignores codes it has no case for.
bool sndDrvIsSync(uint32_t code) {
    for (uint32_t c : kSyncCodes)
        if (c == code) return true;
    return false;
}

void sndDrvControl(uint32_t code, uint32_t a, uint32_t b, uint32_t c) {
    SndServer& d = sndServer;
    switch (code) {
    // reverbOff and reverbOn are one-shot flags for pauseResume. Each command clears the other's
    // flag, so a pause and a resume drained in one tick leave only the later one in force.
    case 0x82000000: d.paused = 1, d.reverbOff = 1, d.reverbOn = 0; break;
    case 0x82000001: d.paused = 0, d.reverbOff = 0, d.reverbOn = 1; break;
    case 0x82000002:
        d.paused = d.reverbOff = d.reverbOn = 0;
        stopWhere(unprotectedSlot, unprotectedVoice);
        break;
    case 0x82000003: d.pendingMode = 1; break;
    case 0x82000004: d.pendingMode = 2; break;
    case 0x82000005: stopWhere(anySlot, directVoice); break;
    case 0x82000006: d.pendingA = masterOf(a), d.masterChange |= 1; break;
    case 0x82000007: d.pendingB = masterOf(a), d.masterChange |= 2; break;
    case 0x82000008: sndEffectStop(a); break;
    case 0x8200002A:
        // startFlag must go along with keyOn, or keyPass would raise keyOn again later in the same
        // tick.
        for (SndVoice& v : d.voices) v.state = v.startFlag = v.levelFlag = 0;
        std::memset(d.keyOn, 0, sizeof d.keyOn);
        break;
    case 0x82000117: stopWhere(selectedSlot, selectedDirect); break;
    // Value in the low byte, group in bits 8 to 10: 0x0340 asks for volume 64 on group 3. Several
    // requests in one tick cost one recalculation and the last value wins.
    case 0x22000009: {
        SndGroup& g = d.groups[a >> 8 & 7];
        g.pendingVolume = a & 0xFF, g.volumeChange = 1;
        break;
    }
    case 0x2200000A: {
        SndGroup& g = d.groups[a >> 8 & 7];
        g.pendingVolume2 = a & 0xFF, g.volumeChange = 1;
        break;
    }
    case 0x2200002D: {
        SndGroup& g = d.groups[a >> 8 & 7];
        g.pendingPan = a & 0xFF, g.panChange = 1;
        break;
    }
    case 0x2200010F: {
        SndGroup& g = d.groups[a & 7];
        // b is a magnitude and the second byte of a gives the sign: a = 0x0102 with b = 50 sets
        // group 2 to -50.
        g.pendingPitch = (a & 0xFF00) == 0x100 ? -int32_t(b) : int32_t(b);
        g.pitchChange = 1;
        break;
    }
    case 0x22000111: {
        // The incoming centre is 8191 and the MIDI centre 8192, so c = 8191 goes out as 8192, no
        // bend.
        const int32_t delta = int32_t(c) - 8191;
        for (int v = 0; v < SND_VOICES; v++) {
            const SndVoice& x = d.voices[v];
            // The mask leaves out bits 10 to 14, the slot number keyPass reads from an id, so the
            // bend reaches the sound whichever slot it plays in.
            if ((x.id & ~0x7C00u) == (a & ~0x7C00u) && x.channel == (b & 15) && (x.state || x.releaseState))
                pcMidiBend(v, delta + 8192);
        }
        break;
    }
    // Toggles slot 1 between fading out (255) and fading in (1). At step 3 a full fade-out from
    // 508 takes 170 ticks, after which slotFades stops the slot.
    case 0x2200003A: {
        SndSeqSlot& s = d.slots[1];
        s.fadeState = s.fadeState == 255 ? 1 : 255;
        s.fadeStep = 3;
        break;
    }
    case 0x22000028:
    case 0x22000029: stopWhere(anySlot, anyVoice); break;
    default: break;
    }
}

const uint32_t* sndDrvReceive(uint32_t countWord, const SndRequest* entries, uint32_t size) {
    std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
    SndServer& d = sndServer;
    // Four bits, so one call carries at most 15 requests: 0x00600000 means 3.
    const uint32_t count = countWord >> 21 & 0xF;
    // The loop ends at the last entry that fits wholly inside size, whatever the count claims, and
    // a null pointer gives no entries. The sum is widened to 64 bits before the multiplication.
    for (uint32_t i = 0; entries && i < count && (uint64_t(i) + 1) * sizeof(SndRequest) <= size; i++) {
        const SndRequest& r = entries[i];
        sndDrvLogReceived(r);
        const uint32_t type = typeOf(r.command);
        if (type == 1) {
            if (sndDrvIsSync(r.command)) {
                bool answered = false;
                const uint32_t answer = sndDrvSyncCommand(r.command, r.a, r.b, r.c, &answered);
                // When one batch holds several queries, only the last answer remains.
                if (answered) sndDrvInterimAnswer = answer;
            } else if (d.commandCount < SND_LIST_ENTRIES) {
                uint32_t* e = d.commands[d.commandCount++];
                e[0] = r.command, e[1] = r.a, e[2] = r.b, e[3] = r.c;
                if (d.commandCount > d.commandHigh) d.commandHigh = d.commandCount;
            }
        } else if (type >= 2 && type <= 9) {
            // Starts for unprotected groups are dropped during a pause, not held until the resume.
            if (d.paused && !d.groups[groupOf(r.command)].protect) continue;
            if (d.startCount >= SND_LIST_ENTRIES) continue;
            // Counted after both checks, so a dropped start uses up no serial number.
            d.serial++;
            SndRequestExtra x = kDefaultExtra;
            x.serial = d.serial;
            sndStartListAdd(r.command, r.a, r.b, r.c, x);
        }
    }
    return &sndDrvInterimAnswer;
}

void sndDrvInit() {
    std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
    SndServer& d = sndServer;
    std::memset(&d, 0, sizeof d);
    for (SndVoice& v : d.voices) v.request = kDefaultExtra, v.request.serial = 0;
    d.mode = 2;
    // Pending and current masters start out equal because applyPending copies both even when just
    // one was changed.
    d.masterA = d.masterB = d.pendingA = d.pendingB = kMasterFull;
    d.voiceCount = SND_VOICES;
    d.lastVoice = SND_VOICES - 1;
    resetGroups();
    resetSlots();
    sndVariationReset(255);
    d.random = 1;
}
void sndDrvRelease() {}

namespace {

void applyPending() {
    SndServer& d = sndServer;
    if (d.masterChange) {
        d.masterA = d.pendingA, d.masterB = d.pendingB;
        d.masterChange = 0, d.volumesDirty = 1;
    }
    for (SndGroup& g : d.groups) {
        if (g.volumeChange) g.volume = g.pendingVolume, g.volume2 = g.pendingVolume2, g.volumeChange = 0, d.volumesDirty = 1;
        if (g.panChange) g.pan = g.pendingPan, g.panChange = 0, d.volumesDirty = 1;
        if (g.pitchChange) {
            g.pitch = g.pendingPitch, g.pitchChange = 0, d.volumesDirty = 1;
            // Releasing voices are included, so a tail still sounding follows the group's new
            // pitch.
            for (SndVoice& v : d.voices)
                if (&d.groups[groupOf(v.id)] == &g && (v.state != 0 || v.releaseState != 0)) v.pitchFlag = 1;
        }
    }
    if (d.pendingMode) d.mode = d.pendingMode, d.pendingMode = 0, d.volumesDirty = 1;
}

bool active(const SndVoice& v) { return v.state != 0 || v.releaseState != 0; }

// Muted voices stay at level 0 because recalc skips unprotected voices during a pause. On resume
// volumesDirty makes recalc rebuild their levels, so this must run before recalc and levelPass.
void pauseResume() {
    SndServer& d = sndServer;
    if (d.reverbOff) {
        pcReverbEnable(0);
        for (SndVoice& v : d.voices)
            if (active(v) && !d.groups[groupOf(v.id)].protect) v.level = 0, v.levelFlag = 1;
        d.reverbOff = 0;
    }
    if (d.reverbOn) {
        pcReverbEnable(1);
        d.reverbOn = 0, d.volumesDirty = 1;
    }
}

void recalc() {
    SndServer& d = sndServer;
    if (!d.volumesDirty) return;
    d.volumesDirty = 0;
    for (int v = 0; v < SND_VOICES; v++) {
        const SndVoice& x = d.voices[v];
        if (!active(x) || (d.paused && !d.groups[groupOf(x.id)].protect)) continue;
        sndVoicePan(v);
        sndVoiceVolume(v);
    }
}

// Order matters: new starts become keyOn, then the stop list can cancel them, and only then are
// notes sent. A sound stopped in its starting tick can thus be caught before its note-on.
void keyPass() {
    SndServer& d = sndServer;
    for (int v = 0; v < SND_VOICES; v++) {
        SndVoice& x = d.voices[v];
        if (!x.startFlag) continue;
        x.startFlag = x.levelFlag = 0;
        // Levels go out before the note-on, so the new note does not begin with those of the
        // voice's previous note.
        sndVoiceSendLevels(v);
        d.keyOn[v] = 1, d.keyOff[v] = 0;
    }
    for (int i = d.stopCount - 1; i >= 0; i--) {
        const uint32_t id = d.stopIds[i];
        // Bits 10 to 14 of an id name its slot. The comparison leaves the slot alone if another
        // sound has taken it since.
        SndSeqSlot& s = d.slots[id >> 10 & 31];
        if (s.id == id) s.active = 0, s.fadeState = 0;
        for (int v = 0; v < SND_VOICES; v++)
            if (d.voices[v].id == id && active(d.voices[v])) d.keyOn[v] = 0, d.keyOff[v] = 1;
    }
    // Ids added later in this tick, by slotStates or slotFades, wait for the next tick's keyPass.
    d.stopCount = 0;
    for (int v = 0; v < SND_VOICES; v++) {
        SndVoice& x = d.voices[v];
        if (!d.keyOn[v]) continue;
        pcMidiNoteOn(v, int(x.midiNote), int(x.velocity));
        x.state = 1, x.keyedTicks = 0, d.keyOn[v] = 0;
    }
    for (int v = 0; v < SND_VOICES; v++) {
        SndVoice& x = d.voices[v];
        if (!d.keyOff[v]) continue;
        pcMidiNoteOff(v, int(x.midiNote), int(x.velocity));
        // A direct voice gets its hold time in ticks, added to what remains if it was already
        // releasing. For other voices the timer starts at 0, so releaseTimers frees them at the
        // end of this same tick.
        if (x.releaseState != 1 || x.direct) {
            if (x.releaseState != 1) x.releaseTimer = 0;
            if (x.direct) x.releaseTimer += int32_t(sndLookupHold(x.id) * SND_TICKS_PER_SECOND);
        }
        x.releaseState = 1, x.state = 0, d.keyOff[v] = 0;
    }
}

void releaseCount() {
    for (SndVoice& x : sndServer.voices) {
        if (!x.direct || x.state != 1 || x.keyedTicks >= 16) continue;
        // A direct voice with no release under way drops to state 0 on its sixteenth pass, about
        // 256 ms after key-on, without a note-off. One with releaseState 3 keeps its state until
        // releaseTimers keys it off.
        if (++x.keyedTicks == 16 && x.releaseState == 0) x.state = 0;
    }
}

void levelPass() {
    for (int v = 0; v < SND_VOICES; v++) {
        if (sndServer.voices[v].levelFlag) {
            sndVoiceSendLevels(v);
            sndServer.voices[v].levelFlag = 0;
        }
        if (sndServer.voices[v].pitchFlag) sndVoiceSendPitch(v);
    }
}

void releaseTimers() {
    SndServer& d = sndServer;
    for (int v = 0; v < SND_VOICES; v++) {
        SndVoice& x = d.voices[v];
        // State 3 counts down to the note-off, state 1 counts the hold after it, and 0 means free.
        // A timer of 2 in state 3 is lowered on two ticks and keys off on the third.
        if (x.releaseState == 3 && x.releaseTimer < 1) {
            pcMidiNoteOff(v, int(x.midiNote), int(x.velocity));
            x.releaseTimer = int32_t(sndLookupHold(x.id) * SND_TICKS_PER_SECOND);
            x.releaseState = 1, x.state = 0;
        } else if (x.releaseState == 1 && x.releaseTimer < 1) {
            x.releaseState = 0, x.releaseTimer = 0;
        } else if ((x.releaseState == 3 || x.releaseState == 1) && (!d.paused || groupOf(x.id) == 1)) {
            // During a pause only group 1's timers keep running; the protect flag plays no part
            // here.
            x.releaseTimer--;
        }
    }
}

void slotStates() {
    SndServer& d = sndServer;
    for (int n = 0; n < SND_SLOTS; n++) {
        SndSeqSlot& s = d.slots[n];
        // A replacement passes through 3 (stop the old sound), 2 (wait until the slot is inactive)
        // and 1 (start). The stop is carried out by the next keyPass, so the new sound starts a
        // tick later at the earliest.
        if (s.start.state == 3) {
            if (s.playing.id) sndStopListAdd(s.playing.id);
            s.start.state = 2;
        }
        if (s.start.state == 2 && (!s.playing.id || !s.active)) s.start.state = 1;
        if (s.start.state == 1) {
            s.playing = s.start;
            s.playing.state = 0;
            // The copy keeps the request's values after s.start is cleared, so the slot is already
            // open to a new request when sndSlotStart runs.
            const SndSlotRequest r = s.start;
            s.start = SndSlotRequest{};
            sndSlotStart(n, r.id, r.data, r.size, r.volume, s.request);
        }
    }
}

void slotFades() {
    SndServer& d = sndServer;
    for (SndSeqSlot& s : d.slots) {
        if (!s.active || (d.paused && !d.groups[groupOf(s.id)].protect)) continue;
        if (s.fadeState == 1) {
            s.fadeLevel += s.fadeStep, d.volumesDirty = 1;
            if (s.fadeLevel >= 508) s.fadeState = 0, s.fadeLevel = 508;
        } else if (s.fadeState == 255) {
            d.volumesDirty = 1;
            // Comparing before subtracting lands the level on exactly 0 and never below it: at
            // level 1 with step 3 the fade ends here.
            if (s.fadeLevel <= s.fadeStep) {
                s.fadeState = 0, s.fadeLevel = 0;
                sndStopListAdd(s.id);
            } else {
                s.fadeLevel -= s.fadeStep;
            }
        }
    }
}

void seqRun() {
    SndServer& d = sndServer;
    d.frame = (d.frame + 1) & 0xFFFF;
    for (int n = 0; n < SND_SLOTS; n++) {
        const SndSeqSlot& s = d.slots[n];
        // Paused slots are not stepped, so their sequences resume where they stood.
        if (s.active && !(d.paused && !d.groups[groupOf(s.id)].protect)) sndSeqStep(n);
    }
}

void singleNotes() {
    SndServer& d = sndServer;
    const int count = d.singleCount;
    d.singleCount = 0;
    for (int i = 0; i < count; i++) {
        const SndServer::Single& n = d.singles[i];
        sndVoiceNoteOn(n.id, int(n.program), int(n.note), int(n.velocity), &n.request);
    }
}

}  // namespace

// Starts are handled before commands, so a stop command also sees sounds started in the same tick,
// whichever was sent first. keyPass runs ahead of seqRun and singleNotes, so a startFlag raised by
// those waits for the next tick.
void sndDrvTick() {
    std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
    SndServer& d = sndServer;
    sndDrvCountTick();
    for (int i = 0; i < d.startCount; i++) sndEffectStart(d.startIds[i][0], d.startExtra[i]);
    d.startCount = 0;
    for (int i = 0; i < d.commandCount; i++) sndDrvControl(d.commands[i][0], d.commands[i][1], d.commands[i][2], d.commands[i][3]);
    d.commandCount = 0;
    keyPass();
    releaseCount();
    slotStates();
    slotFades();
    applyPending();
    pauseResume();
    recalc();
    levelPass();
    seqRun();
    singleNotes();
    releaseTimers();
}

// A full list drops the id without notice. A duplicate is harmless, since keyPass just sets the
// same flags twice, but it takes up an entry.
void sndStopListAdd(uint32_t id) {
    if (sndServer.stopCount < SND_STOP_IDS) sndServer.stopIds[sndServer.stopCount++] = id;
}

void sndStartListAdd(uint32_t id, uint32_t a, uint32_t b, uint32_t c, const SndRequestExtra& extra) {
    SndServer& d = sndServer;
    // sndDrvReceive has made this check already; it is repeated for callers that add starts
    // directly.
    if (d.startCount >= SND_LIST_ENTRIES) return;
    uint32_t* e = d.startIds[d.startCount];
    e[0] = id, e[1] = a, e[2] = b, e[3] = c;
    d.startExtra[d.startCount++] = extra;
    if (d.startCount > d.startHigh) d.startHigh = d.startCount;
}
