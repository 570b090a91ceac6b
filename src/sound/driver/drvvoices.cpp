// The driver's voices on the synth, the effect tables and the sequence
// player. Every read of a bank header, effect table or sequence stays
// inside the bytes the file has.
#include <cstring>

#include "platform/win32/sound.h"
#include "sound/driver/drvserver.h"
#include "sound/sndtables.h"
#include "sound/sounddrv.h"

namespace {
// Joins the bytes in little-endian order one at a time, so the offset need not be aligned: 34 12
// gives 0x1234. Nothing is checked here; a caller first proves that the bytes are inside the file.
uint32_t rd16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t rd32(const uint8_t* p) { return rd16(p) | rd16(p + 2) << 16; }

// The code reads an id as packed fields: bits 0-9 the effect's index in its table, 10-14 the
// sequence slot, 15-17 the group, 18-20 the selector of bank and table, 25-28 the type. For
// example, 0x04000005 is type 2, index 5.
uint32_t typeOf(uint32_t id) { return id >> 25 & 15; }
// These types play through a sequence slot, so their ids carry a slot number that can change from
// start to start.
bool sequenceType(uint32_t type) { return type >= 2 && type <= 5; }
constexpr uint32_t kSlotBits = 0x7C00;

struct Bytes {
    const uint8_t* h;
    size_t n;
    // Tests at <= n first, so n - at cannot wrap, and compares without adding, so a huge length
    // cannot overflow. A null pointer is never inside.
    bool inside(uint64_t at, uint64_t len) const { return h && at <= n && len <= n - at; }
    // Finds record i of a chunk. The word at +12 is the highest valid index, not a count, and the
    // offsets that start at +16 are relative to the chunk. With chunkAt 100 and i 2 the offset is
    // read at 124; if it holds 40, the record is at 140. On false, *at is left as it was.
    bool record(uint32_t chunkAt, uint32_t i, uint32_t len, uint32_t* at) const {
        if (!inside(chunkAt, 16)) return false;
        if (i > rd32(h + chunkAt + 12) || !inside(uint64_t(chunkAt) + 16 + uint64_t(i) * 4, 4)) return false;
        const uint64_t r = uint64_t(chunkAt) + rd32(h + chunkAt + 16 + 4 * uint64_t(i));
        if (!inside(r, len)) return false;
        *at = uint32_t(r);
        return true;
    }
};

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The first match wins. The ignored bits are masked on both sides, and rows with id 0 count as
// empty.
const SndIdRow* rowOf(uint32_t id, uint32_t ignore) {
    for (const SndIdRow& r : sndIdTable)
        if (r.id != 0 && (r.id & ~ignore) == (id & ~ignore)) return &r;
    return nullptr;
}

}  // namespace

// Linear between the curve's known points; never decreasing.
const uint8_t sndVolumeCurve[128] = {
    0, 16, 20, 23, 25, 28, 31, 33, 36, 38, 40, 41, 43, 45, 46, 48, 50, 51, 52, 53, 54, 55,
    56, 57, 58, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 69, 70, 71, 72, 72, 73, 74, 75, 76,
    76, 77, 78, 79, 80, 80, 81, 82, 83, 83, 84, 85, 86, 87, 87, 88, 89, 90, 90, 91, 92, 93,
    93, 94, 94, 95, 96, 96, 97, 98, 98, 99, 100, 100, 101, 101, 102, 103, 103, 104, 104, 105, 106, 106,
    107, 108, 108, 109, 110, 110, 111, 111, 112, 112, 113, 113, 114, 114, 115, 115, 116, 116, 117, 117, 118, 118,
    118, 119, 119, 120, 120, 121, 121, 122, 122, 123, 123, 124, 124, 125, 126, 126, 127, 127,
};

uint32_t sndLookupVolume(uint32_t id) {
    const SndIdRow* r = rowOf(id, 0);
    // An id without a row gets 127, which leaves the level unscaled in sndVoiceSendLevels.
    return r ? r->volume : 127;
}
uint32_t sndLookupKeyOff(uint32_t id) {
    const SndIdRow* r = rowOf(id, 0);
    // Seconds, which the caller turns into ticks. A 0 in the row is raised to 1, so a timed voice
    // always gets some time; an id without a row gets 15.
    return r ? (r->keyOff == 0 ? 1 : r->keyOff) : 15;
}
uint32_t sndLookupHold(uint32_t id) {
    // sndSlotPick may have written another slot number into a sequence id, so the slot bits must
    // not take part in the match.
    const SndIdRow* r = rowOf(id, sequenceType(typeOf(id)) ? kSlotBits : 0);
    return r ? r->hold : 15;
}

// Searches from the voice after the last one handed out, so a voice just freed is reused as late
// as possible. It reserves nothing: the caller must set releaseState before the next call, or the
// same voice can be found again after a full round. Returns -1 when all are taken.
int sndVoiceAlloc() {
    SndServer& d = sndServer;
    int next = d.lastVoice;
    for (int tries = 0; tries < SND_VOICES; tries++) {
        next++;
        // The voice number is also the synth channel, and channel 9 of each 16 is percussion in
        // General MIDI. That leaves 120 of the 128 voices in use.
        if (next % 16 == 9) next++;
        if (next >= SND_VOICES) next = 0;
        if (d.voices[next].releaseState == 0) {
            d.lastVoice = next;
            return next;
        }
    }
    return -1;
}

namespace {
// The slot a sequence voice belongs to: its id and serial.
SndSeqSlot* slotOf(const SndVoice& v) {
    SndSeqSlot& s = sndServer.slots[v.id >> 10 & 31];
    // The serial tells two starts of the same id apart: a voice left from an earlier start no
    // longer follows the slot's volume, pan and fade.
    return s.id == v.id && s.request.serial == v.request.serial ? &s : nullptr;
}
}  // namespace

// Adds the offsets from centre 64 to the voice's own pan and clamps only the sum. Base 80, channel
// pan 32 and group pan 64 give 80 - 32 + 0 = 48. The result is stored; sndVoiceSendLevels sends
// it.
void sndVoicePan(int v) {
    SndVoice& x = sndServer.voices[v];
    int pan = x.basePan;
    if (!x.direct) {
        const SndSeqSlot* s = slotOf(x);
        if (s && x.channel < 16) pan += int(s->channels[x.channel].pan) - 64;
    }
    pan += int(sndServer.groups[x.id >> 15 & 7].pan) - 64;
    x.pan = uint32_t(clamp(pan, 0, 127));
}

// Works the level out anew from baseVolume each time, so repeated changes do not pile up rounding
// losses. Sequence voices also take their track, channel, slot and fade volumes.
void sndVoiceVolume(int v) {
    SndServer& d = sndServer;
    SndVoice& x = d.voices[v];
    uint64_t level = x.baseVolume;
    const uint32_t type = typeOf(x.id);
    if (sequenceType(type)) {
        const SndSeqSlot* s = slotOf(x);
        if (s && x.track < SND_SEQ_TRACKS && x.channel < 16) {
            const SndSeqChannel& c = s->channels[x.channel];
            // Track volume is on a scale where 508 is the starting value, hence the shift by 9;
            // the later factors use 127 as full. Base 8000 gives 8000 * 508 >> 9 = 7937, then
            // channel volume 127 gives 7874.
            level = level * s->tracks[x.track].volume >> 9;
            level = level * c.volume >> 7;
            level = level * c.expression >> 7;
            level = level * s->volume >> 7;
            level = level * (s->fadeLevel >> 2) >> 7;
        }
    }
    const bool b = type == 4 || type == 5 || type == 8 || type == 9 || type == 12 || type == 13;
    const uint64_t master = b ? d.masterB : d.masterA;
    const SndGroup& g = d.groups[x.id >> 15 & 7];
    // Both master and level are 64 bits wide, so the products are taken in 64 bits and lose no
    // high bits before each shift.
    x.level = uint32_t((g.volume * ((master * level) >> 7) >> 7) * g.volume2 >> 7);
    // Marks that the level was worked out again; nothing is sent from here.
    x.levelFlag = 1;
}

void sndVoiceSendLevels(int v) {
    const SndVoice& x = sndServer.voices[v];
    // Outside mode 2 every voice is sent to the centre, while x.pan keeps its value for a later
    // change of mode.
    pcMidiPan(v, sndServer.mode == 2 ? int(x.pan) : 64);
    // Brings the 0-16383 level down to 0-127. Level 8000 gives 62, and a table volume of 100 makes
    // that 48, the index into the curve. The test for full scale comes first, so the product stays
    // within 32 bits.
    const uint32_t linear = x.level >= 16383 ? 127 : x.level * 127 / 16383;
    pcMidiVolume(v, sndVolumeCurve[clamp(int(linear * x.tableVolume / 127), 0, 127)]);
}

void sndVoiceSendPitch(int v) {
    SndServer& d = sndServer;
    // The offset is read as 16 bits; a channel is only sent a change.
    const int32_t pitch = int16_t(d.groups[d.voices[v].id >> 15 & 7].pitch);
    // Cleared even when nothing is sent, since the request has been dealt with either way.
    d.voices[v].pitchFlag = 0;
    if (d.channelPitch[v] == pitch) return;
    // Kept per synth channel and not in the voice, because sndVoiceNoteOn wipes the voice record
    // while the synth keeps its tuning.
    d.channelPitch[v] = pitch;
    pcMidiTuning(v, pitch);
}

// Walks from program to splits to sample sets to samples and starts one voice for each sample that
// fits the key and velocity, so one note may take several voices. A record outside the file ends
// the walk, but voices already set up stay. The bank and tables come from the selector in the id.
void sndVoiceNoteOn(uint32_t id, int program, int note, int velocity, const SndRequestExtra* extra) {
    SndServer& d = sndServer;
    const uint32_t type = typeOf(id);
    // Velocity is raised by 30 for types 6 to 9 and by 20 for the others, with 127 as the ceiling:
    // 100 becomes 120, and 110 becomes 127. The velocity ranges below are tested against this
    // raised value.
    const int vel = velocity + (type >= 6 && type <= 9 ? 30 : 20) > 127 ? 127 : velocity + (type >= 6 && type <= 9 ? 30 : 20);
    const uint32_t sel = id >> 18 & 7;
    const int bank = d.selectorHeader[sel];
    const Bytes h{static_cast<const uint8_t*>(sndRegisteredBankHeader(bank)), sndRegisteredBankHeaderBytes(bank)};
    // The three chunk offsets lie at 36 to 47, so the header must be present first. A negative
    // program would turn into a huge index in the cast below.
    if (!h.inside(0, 52) || program < 0) return;
    const uint32_t programs = rd32(h.h + 36), sets = rd32(h.h + 40), samples = rd32(h.h + 44);
    uint32_t pa = 0;
    if (!h.record(programs, uint32_t(program), 10, &pa)) return;
    SndSeqSlot* slot = nullptr;
    if (sequenceType(type)) {
        slot = &d.slots[id >> 10 & 31];
        // Relies on sndSeqStep having set currentTrack before the event was read. A track at
        // volume 0 takes no voices at all.
        if (slot->currentTrack >= SND_SEQ_TRACKS || slot->tracks[slot->currentTrack].volume == 0) return;
    }
    // Only the values 0 and 1 name a region bank of their own; with any other value the regions
    // come from the bank of the header.
    const int regionBank = d.selectorRegion[sel] < 2 ? d.selectorRegion[sel] : bank;
    const uint64_t splits = uint64_t(pa) + rd32(h.h + pa);
    const uint32_t splitCount = h.h[pa + 4];
    // Checks all 20-byte splits at once, so the reads through sp in the loop need no test of their
    // own.
    if (!h.inside(splits, uint64_t(splitCount) * 20)) return;
    for (uint32_t s = 0; s < splitCount; s++) {
        const uint8_t* sp = h.h + splits + 20 * s;
        uint32_t set = 0;
        // Takes two steps: the first 4 bytes hold the sample count, and only then is the size of
        // the list behind them known.
        if (!h.record(sets, rd16(sp), 4, &set)) return;
        const uint32_t inSet = h.h[set + 3];
        if (!h.inside(uint64_t(set) + 4, uint64_t(inSet) * 2)) return;
        // Both ends of the key range and of the velocity ranges are inclusive.
        const bool keyIn = sp[2] <= note && note <= sp[4];
        const bool setIn = h.h[set + 1] <= vel && vel <= h.h[set + 2] && inSet > 0;
        if (!keyIn || !setIn) continue;
        for (uint32_t k = 0; k < inSet; k++) {
            uint32_t sa = 0;
            if (!h.record(samples, rd16(h.h + set + 4 + 2 * k), 42, &sa)) return;
            const uint8_t* sm = h.h + sa;
            if (sm[2] > vel || vel > sm[4]) continue;
            const int v = sndVoiceAlloc();
            // With no voice free, only this sample is dropped.
            if (v < 0) continue;
            // Without a region the voice is left as it was: still free.
            const SndRegion* region = sndFindRegion(regionBank, sm[0], program, int(s), int(k));
            if (!region) continue;
            SndVoice& x = d.voices[v];
            // Clears all that the voice's last use left behind, such as flags, timers and its slot
            // link, before the new values go in.
            x = SndVoice{};
            x.state = 2, x.id = id, x.program = uint8_t(program), x.note = uint8_t(note);
            x.request = *extra;
            if (slot) {
                x.track = uint8_t(slot->currentTrack);
                x.channel = uint8_t(slot->tracks[slot->currentTrack].channel & 15);
            } else {
                // 127 lies outside the 16 tracks and channels, so the range tests for sequences
                // leave these voices out.
                x.track = x.channel = 127;
            }
            x.direct = slot ? 0 : 1;
            // Three pans centred on 64 are added and two centres taken off: 64 + 80 + 64 - 128 =
            // 80. The request's pan is added after the clamp, so basePan may lie outside 0 to 127;
            // sndVoicePan clamps the final sum.
            x.basePan = int16_t(clamp(int(h.h[pa + 7]) + sp[17] + sm[13] - 128, 0, 127) + extra->pan - 64);
            // Multiplies the program, split and sample volumes, then widens to the 14-bit scale.
            // Three times 127 gives 126, 125 and then 15999; velocity 120 makes that 14999 and a
            // request volume of 127 makes it 14881.
            uint32_t vol = (uint32_t(h.h[pa + 6]) * sp[16] >> 7) * sm[16] >> 7;
            vol = (vol > 127 ? 127 : vol) * 16383 >> 7;
            vol = vol * uint32_t(vel) >> 7;
            vol = vol * extra->volume >> 7;
            x.baseVolume = uint16_t(vol);
            // Both read the voice record back, so id, request, track, channel, direct and the two
            // base values must be set by now.
            sndVoicePan(v);
            sndVoiceVolume(v);
            x.patch = region->patch;
            x.bendRange = uint32_t(region->bendUp);
            // Only the key sent to the synth is transposed. x.note keeps the note as asked for, so
            // sndVoiceStopNote still finds it: note 60 with transpose 3 sounds as 63 but stops as
            // 60.
            x.midiNote = uint32_t(clamp(note + extra->transpose, 0, 127));
            x.velocity = uint32_t(vel);
            x.reverb = region->reverb;
            if (type == 6 || type == 8) {
                // Types 6 and 8 end by their own time; the others last until they are stopped. A
                // key-off of 15 seconds is 900 ticks. The non-zero releaseState also marks the
                // voice as taken for the next sndVoiceAlloc in this loop.
                x.releaseTimer = int32_t(sndLookupKeyOff(id) * SND_TICKS_PER_SECOND);
                x.releaseState = 3;
            } else {
                x.releaseTimer = int32_t(sndLookupHold(id) * SND_TICKS_PER_SECOND);
                x.releaseState = 2;
            }
            pcMidiBendRange(v, int(x.bendRange));
            // 8192 is the centre of a MIDI bend. A note that starts after a bend event must take
            // over the channel's current bend, as that event only reached voices already there.
            pcMidiBend(v, 8192 + (slot ? slot->channels[x.channel].bend : 0));
            sndVoiceSendPitch(v);
            pcMidiPatch(v, x.patch);
            pcMidiReverbSend(v, x.reverb ? 40 : 0);
            x.tableVolume = sndLookupVolume(id);
            // The note is not keyed on here; the flag leaves that to whoever works off the voices.
            x.startFlag = 1;
        }
    }
}

void sndVoiceStopNote(uint32_t id, int note) {
    SndServer& d = sndServer;
    for (int v = 0; v < SND_VOICES; v++) {
        const SndVoice& x = d.voices[v];
        // Only raises the key-off mark, on every layer the note started. Free voices with an old
        // id and note are passed over by the state tests.
        if (x.id == id && x.note == note && (x.state != 0 || x.releaseState == 2 || x.releaseState == 3)) d.keyOff[v] = 1;
    }
}

// Walks the chunks behind the 16-byte header until the index matches. Each step is checked against
// the smaller of the stated end and the real size, and any malformed chunk ends the search with 0.
int sndFindEffect(const uint8_t* table, size_t bytes, uint32_t index, SndEffect* out) {
    const Bytes t{table, bytes};
    if (!t.inside(0, 16)) return 0;
    const uint64_t area = rd32(table + 12);
    const uint64_t limit = area < bytes ? area : bytes;
    uint64_t at = 16;
    while (at + 8 <= limit) {
        const uint8_t* c = table + at;
        if (std::memcmp(c, "tvag", 4) == 0) {
            if (at + 32 > limit) return 0;
            if (rd32(c + 8) == index) {
                *out = SndEffect{c[16], c[17], c[18], nullptr, 0, 0};
                return 1;
            }
            at += 32;
        } else if (std::memcmp(c, "tmid", 4) == 0) {
            // The size word does not count the 8 bytes of tag and size: 1000 makes a chunk of
            // 1008, with 976 bytes of sequence after its 32-byte head. The sum is 64 bits wide so
            // it cannot wrap, and the minimum of 32 keeps len - 32 from going negative.
            const uint64_t len = 8 + uint64_t(rd32(c + 4));
            if (len < 32 || at + len > limit) return 0;
            if (rd32(c + 8) == index) {
                *out = SndEffect{0, 0, 0, c + 32, uint32_t(len - 32), c[16]};
                return 2;
            }
            at += len;
        } else {
            // An unknown tag has no known length, so there is no next chunk to go on to.
            return 0;
        }
    }
    return 0;
}

void sndSingleNoteQueue(uint32_t id, int program, int note, int velocity, const SndRequestExtra& extra) {
    SndServer& d = sndServer;
    // A full queue drops the new note and keeps those already waiting.
    if (d.singleCount >= SND_SINGLE_NOTES) return;
    d.singles[d.singleCount++] = SndServer::Single{id, uint32_t(program), uint32_t(note), uint32_t(velocity), extra};
}

// Looks through slots 0 to 30 in turn, starting after the last pick; slot 31 is never chosen. On
// success the slot number is written into *id, so slot 4 puts 0x1000 there. On -1 the id is
// unchanged.
int sndSlotPick(uint32_t* id) {
    SndServer& d = sndServer;
    int n = d.lastPicked;
    for (int tries = 0; tries < 31; tries++) {
        n = n >= 30 ? 0 : n + 1;
        // A slot with a start still waiting counts as taken, though it is not active yet.
        if (!d.slots[n].reserved && !d.slots[n].active && d.slots[n].start.state == 0) {
            *id = (*id & ~kSlotBits) | uint32_t(n) << 10;
            d.lastPicked = n;
            return n;
        }
    }
    return -1;
}

namespace {
const uint8_t* effectTable(uint32_t id, size_t* bytes) {
    const int t = sndServer.selectorTable[id >> 18 & 7];
    *bytes = sndRegisteredEffectTableBytes(t);
    return static_cast<const uint8_t*>(sndRegisteredEffectTable(t));
}
}  // namespace

// Does not start anything itself: a single note goes to the queue, a sequence becomes a request in
// its slot. An unknown index does nothing.
void sndEffectStart(uint32_t id, const SndRequestExtra& extra) {
    size_t bytes = 0;
    const uint8_t* table = effectTable(id, &bytes);
    SndEffect e{};
    const int kind = sndFindEffect(table, bytes, id & 0x3FF, &e);
    if (kind == 1) {
        sndSingleNoteQueue(id, e.program, e.note, e.velocity, extra);
    } else if (kind == 2) {
        // Slot numbers 30 and 31 in the id ask for whichever slot is free. sndSlotPick changes id,
        // so the slot must be looked up again from it below.
        if ((id >> 10 & 31) >= 30 && sndSlotPick(&id) < 0) return;
        SndSeqSlot& s = sndServer.slots[id >> 10 & 31];
        s.start = SndSlotRequest{id, e.data, e.size, uint16_t(e.volume), uint8_t((id >> 10 & 31) >= 30 ? 1 : 3)};
        s.request = extra;
    }
}

void sndEffectStop(uint32_t id) {
    size_t bytes = 0;
    const uint8_t* table = effectTable(id, &bytes);
    SndEffect e{};
    const int kind = sndFindEffect(table, bytes, id & 0x3FF, &e);
    if (kind == 1) {
        sndVoiceStopNote(id, e.note);
    } else if (kind == 2) {
        // The caller's id does not tell which slot was picked at the start, so every active slot
        // with the same effect is stopped under its own full id.
        if ((id >> 10 & 31) >= 30) {
            for (const SndSeqSlot& s : sndServer.slots)
                if (s.active && (s.id & ~kSlotBits) == (id & ~kSlotBits)) sndStopListAdd(s.id);
        } else {
            sndStopListAdd(id);
        }
    }
}

// Lays out the tracks from the 16-bit lengths behind the 16-byte head. With three tracks the data
// begins at 22; lengths of 100 and 50 put them at 22, 122 and 172. The data is not copied, so it
// must outlive the playing slot.
void sndSlotStart(int n, uint32_t id, const uint8_t* data, uint32_t size, uint32_t volume, const SndRequestExtra& extra) {
    SndServer& d = sndServer;
    if (!data || size < 16 || std::memcmp(data, "ZDT1", 4) != 0) return;
    const uint32_t count = rd16(data + 12);
    if (count < 1 || count > SND_SEQ_TRACKS || 16 + 2 * uint64_t(count) > size) return;
    SndSeqSlot& s = d.slots[n];
    uint64_t start = 16 + 2 * uint64_t(count);
    for (uint32_t k = 0; k < count; k++) {
        const uint32_t len = rd16(data + 16 + 2 * k);
        if (start + len > size) return;  // a track past the data plays nothing
        // Each track begins with a delta to read, not an event, and 508 is the full track volume.
        s.tracks[k] = SndTrack{0, len, uint32_t(start), {1, 0, 0, 0}, {1, 0, 0, 0}, 508, 0};
        start += len;
    }
    s.id = id, s.data = data, s.size = size, s.trackCount = count, s.header = rd16(data + 8);
    s.volume = volume, s.selector = id >> 18 & 7, s.currentTrack = 0;
    // Tempo 1 means a single step per call until the sequence sets its own.
    s.tempo = s.loopTempo = 1, s.finished = s.loopFinished = 0, s.loopSet = 0, s.loopJumped = 0;
    for (SndSeqChannel& c : s.channels) c = SndSeqChannel{0, 127, 127, 64, 0};
    s.request = extra;
    s.active = 1, s.fadeState = 0, s.fadeStep = 1, s.fadeLevel = 508;
    if (count > d.largestTracks) d.largestTracks = count;
}

namespace {

// The slot's voices on one channel that still sound.
template <typename F>
void eachChannelVoice(const SndSeqSlot& s, uint32_t channel, F f) {
    for (int v = 0; v < SND_VOICES; v++) {
        const SndVoice& x = sndServer.voices[v];
        if (x.id == s.id && x.request.serial == s.request.serial && x.channel == channel && (x.state || x.releaseState))
            f(v);
    }
}

// One track's events until its next wait; false when the slot stops here.
bool readTrack(SndSeqSlot& s, SndTrack& t) {
    const uint8_t* p = s.data + t.start;
    // Refuses to read past the track's length, so a track cut short finishes as if it had ended.
    auto next = [&](uint8_t* b) {
        if (t.now.position >= t.length) return false;
        *b = p[t.now.position++];
        return true;
    };
    while (t.now.wait == 0 && !t.now.finished) {
        uint8_t b = 0;
        if (t.now.readDelta) {
            uint32_t delta = 0;
            // Seven bits per byte, high bit set while more follow: 81 40 gives 1 * 128 + 64 = 192.
            // A fourth byte always ends the number.
            for (int i = 0; i < 4; i++) {
                if (!next(&b)) goto end;
                delta = delta << 7 | (b & 0x7F);
                if (!(b & 0x80)) break;
            }
            // Works together with the step count in sndSeqStep. A delta of 480 becomes 3600 steps;
            // at tempo 120 that is 30 calls.
            t.now.wait = sndServer.timingMode == 1 ? delta : delta * 60 * 60 / 480;
            t.now.readDelta = 0;
            // Shows the loop end that time has passed since the loop start.
            if (t.now.wait > 0) s.loopWaited = 1;
            continue;
        }
        if (!next(&b)) goto end;
        if (b == 0xFF) {
            next(&b);
            goto end;
        }
        if (b == 0xCA || b == 0xCB) {
            sndVoiceStopNote(s.id, t.lastNote);
            // These events have no data byte whose high bit could tell what follows, so the code
            // itself does: after CA comes a delta, after CB another event at once.
            t.now.readDelta = b == 0xCA;
            continue;
        }
        uint8_t a = 0;
        if (!next(&a)) goto end;
        // The data byte's high bit is not part of the value: when it is set, the next event
        // follows directly without a delta.
        t.now.readDelta = !(a & 0x80);
        const uint32_t ch = t.channel & 15;
        SndSeqChannel& c = s.channels[ch];
        if (b < 0x80) {
            // Velocity 0 is a note-off. Otherwise the variations are asked first, and the note
            // plays only when they neither replaced nor dropped it.
            if ((a & 0x7F) == 0) sndVoiceStopNote(s.id, b);
            else if (!sndVariationNote(s, b, int(ch))) sndVoiceNoteOn(s.id, int(c.program), b, a & 0x7F, &s.request);
            t.lastNote = b;
        } else if (b == 0xC6) {
            t.channel = a & 15;
        } else if (b == 0xC8) {
            // The 7-bit value is centred on 64: 96 gives 4096, sent as 12288. It is stored for
            // later notes and sent to the voices already there.
            c.bend = (int32_t(a & 0x7F) - 64) * 128;
            eachChannelVoice(s, ch, [&](int v) { pcMidiBend(v, c.bend + 8192); });
        } else if (b == 0xC9) {
            c.program = a & 0x7F;
        } else if (b == 0xCC || b == 0xCD) {
            // Seven bits are too few for the tempo, so the second code adds 128: CC covers 0 to
            // 127, CD 128 to 255.
            s.tempo = (a & 0x7Fu) + (b == 0xCD ? 128 : 0);
        } else if (b == 0xC7 || b == 0xCE) {
        } else {
            // All remaining codes are controllers with the high bit set: 87 is 7, 8A is 10, E3 is
            // 99.
            const uint32_t number = b & 0x7F, value = a & 0x7F;
            if (number == 7 || number == 11) {
                (number == 7 ? c.volume : c.expression) = value;
                eachChannelVoice(s, ch, [](int v) { sndVoiceVolume(v); });
            } else if (number == 10) {
                c.pan = value;
                eachChannelVoice(s, ch, [](int v) {
                    sndVoicePan(v);
                    sndVoiceVolume(v);
                });
            } else if (number == 99 && value == 20) {
                // Saves every track, not just this one, since the jump back must bring all of them
                // to the same moment.
                for (uint32_t k = 0; k < s.trackCount; k++) s.tracks[k].loop = s.tracks[k].now;
                s.loopTempo = s.tempo, s.loopFinished = s.finished;
                // Steps back over the two bytes of this marker, so every pass reads the loop start
                // again and clears loopWaited for its own check.
                t.loop.position = t.now.position - 2;
                t.loop.readDelta = 0;
                s.loopSet = 1, s.loopWaited = 0;
            } else if (number == 99 && value == 30 && s.loopSet) {
                // A loop body that never waits would repeat for ever: it stops its slot.
                if (!s.loopWaited) {
                    sndStopListAdd(s.id);
                    s.active = 0;
                    return false;
                }
                // The finished count goes back with the positions, as tracks that ended inside the
                // loop play again. Returning false ends the slot's work for this call.
                for (uint32_t k = 0; k < s.trackCount; k++) s.tracks[k].now = s.tracks[k].loop;
                s.tempo = s.loopTempo, s.finished = s.loopFinished;
                s.loopJumped = 1;
                return false;
            }
        }
    }
    return true;
end:
    t.now.finished = 1;
    // The slot stays active until its last track ends; only then is false returned from here.
    if (++s.finished >= s.trackCount) s.active = 0;
    return s.active != 0;
}

}  // namespace

void sndSeqStep(int n) {
    SndSeqSlot& s = sndServer.slots[n];
    // Taken once, so a tempo event changes the number of steps from the next call on.
    const uint32_t steps = sndServer.timingMode == 1 ? 16 : s.tempo;
    s.loopJumped = 0;
    for (uint32_t step = 0; step < steps && s.active; step++) {
        for (uint32_t k = 0; k < s.trackCount && s.active; k++) {
            SndTrack& t = s.tracks[k];
            if (t.now.finished) continue;
            s.currentTrack = k;
            // The step that brings the wait to 0 also reads the next events; a track with no wait,
            // as at the start, reads at once.
            if (t.now.wait > 0 && --t.now.wait > 0) continue;
            if (!readTrack(s, t)) return;
        }
    }
}

uint32_t sndDrvRandom() {
    // A linear congruential generator that wraps at 32 bits. The result takes bits 16 to 30, as
    // the low bits of such a generator repeat quickly.
    sndServer.random = sndServer.random * 1103515245u + 12345u;
    return sndServer.random >> 16 & 0x7FFF;
}

void sndVariationResetSubs(uint32_t record) {
    if (record >= SND_VARIATIONS) return;
    for (SndVariationSub& v : sndServer.variations[record].subs) {
        v = SndVariationSub{};
        for (uint32_t& id : v.ids) id = 8;
    }
}

void sndVariationReset(uint32_t record) {
    if (record == 255) {
        // Calls itself with 0 to 35 only, so it never reaches 255 again.
        for (uint32_t r = 0; r < SND_VARIATIONS; r++) sndVariationReset(r);
        return;
    }
    if (record >= SND_VARIATIONS) return;
    sndServer.variations[record].id = 7;
    sndServer.variations[record].flag = 0;
    sndVariationResetSubs(record);
}

namespace {
int randomVolume(uint32_t spread, uint32_t level) {
    if (spread == 0) return int(level * 127 >> 7);
    // Spread is the largest cut in percent. Spread 50 allows a cut of 63; a draw of 40 makes it
    // 25, and level 100 becomes 102 * 100 >> 7 = 79.
    const uint32_t cut = (sndDrvRandom() % 100) * (spread * 127 / 100) / 100;
    return int((127 - cut) * level >> 7);
}
int randomPan(uint32_t spread) {
    if (spread == 0) return 64;
    // The draw moves the pan from -62 to 64 before scaling. Spread 50 and a draw of 20 give 64 +
    // 44 * 50 / 100 = 86.
    return clamp(64 + (64 - int(sndDrvRandom() % 127)) * int(spread) / 100, 0, 127);
}
int randomPitch(int range) {
    // The first draw sets the size, the second the sign. Range 8 with draws 75 and 80 gives -6.
    // Since the draw stops at 99, a small range is never quite reached: range 5 gives at most 4.
    int v = int(sndDrvRandom() % 100) * range / 100;
    if (sndDrvRandom() % 100 > 50) v = -v;
    return clamp(v, -12, 12);
}
}  // namespace

int sndVariationNote(const SndSeqSlot& slot, int note, int channel) {
    SndServer& d = sndServer;
    for (const SndVariation& r : d.variations) {
        // The slot is chosen when the sequence starts, so its bits cannot be part of the match.
        if ((r.id & ~kSlotBits) != (slot.id & ~kSlotBits)) continue;
        for (const SndVariationSub& v : r.subs) {
            if (v.channel != channel || v.note != note) continue;
            // Chance 50 lets draws 0 to 50 through and drops 51 to 99. Chance 0 needs its own
            // test, because a draw of 0 would pass.
            if (v.chance == 0 || sndDrvRandom() % 100 > v.chance) return 1;  // dropped
            // A count past the table's 16 ids picks among the 16.
            const uint32_t count = v.count > uint32_t(SND_VARIATION_IDS) ? uint32_t(SND_VARIATION_IDS) : v.count;
            if (count == 0) return 1;
            const uint32_t k = sndDrvRandom() % count;
            // A new serial for each replacement, so its voices are told apart from those of other
            // starts.
            d.serial++;
            if (d.paused) return 1;
            SndRequestExtra x{d.serial, slot.id, v.level, 0, 64, 0, 0};
            x.volume = uint8_t(randomVolume(v.volumeRandom, v.level));
            x.pan = uint8_t(randomPan(v.panRandom));
            x.transpose = int8_t(randomPitch(v.pitchRange));
            // The replacement goes through the start list like any other request, so it may be of
            // any kind and is not tied to the slot's channel.
            sndStartListAdd(v.ids[k], 0, 0, uint32_t(note), x);
            return 1;
        }
        return 0;  // only the first record of the sequence is looked in
    }
    return 0;
}
