// Small sampler synthesizer: downloaded 16-bit mono waves played by one-region
// instruments on 128 channels, with a send reverb. Channel messages come from
// any thread through a bounded lock-free queue; the mixer applies them at the
// start of each render.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/host/audio.h"
#include "platform/host/audio_backend.h"

int hostSynthFailDownloads = 0;

namespace {
// ---- tuning, volume and pan curves (all in one place) ----------------------
double synthPitchRatio(int note, int unityNote, int fineTune, const HostSynthChannel& c) {
    double semis = (note - unityNote) + fineTune / 100.0 + (c.bend - 0x2000) / 8192.0 * c.bendRange + c.coarseTune +
                   (c.fineTune - 0x2000) / 8192.0;
    return std::pow(2.0, semis / 12.0);
}
// Velocity and channel volume both follow a square law, as MIDI players do.
float synthGain(int velocity, int volume) {
    float v = velocity / 127.0f, c = volume / 127.0f;
    return v * v * c * c;
}
// Constant-power pan: 0 hard left, 64 centre, 127 hard right.
void synthPan(int pan, float* left, float* right) {
    // Pan 0 and 1 are both hard left, which puts 64 exactly in the middle: (64 - 1) / 126 = 0.5.
    // The squares of the two gains add up to 1, so loudness holds across the range.
    float a = (pan <= 0 ? 0.0f : pan >= 127 ? 1.0f : (pan - 1) / 126.0f) * 1.5707963f;
    if (pan == 64) a = 0.7853982f;
    *left = std::cos(a);
    *right = std::sin(a);
}
// -96 dB and below is full silence instead of a very small gain.
float dbToGain(float db) { return db <= -96.0f ? 0.0f : std::pow(10.0f, db / 20.0f); }

// ---- message queue (bounded, many producers, one consumer) -----------------
enum MsgType : uint8_t { MSG_MIDI, MSG_PATCH, MSG_REVERB, MSG_UNLOAD };
// value holds the patch for MSG_PATCH and the slot code for MSG_UNLOAD; reverb is read for
// MSG_REVERB alone.
struct Msg {
    MsgType type;
    uint8_t channel, status, d1, d2;
    uint32_t value;
    HostSynthReverb reverb;
};
// Positions are masked with QUEUE - 1, which picks the right cell only for a power of two, also
// when the 32-bit positions wrap.
enum { QUEUE = 4096 };  // a power of two
// seq tells whose turn the cell is. Cell 5 starts at 5 (free for position 5), becomes 6 once
// filled and 4101 once emptied, which is free for position 5 + 4096.
struct Cell {
    std::atomic<uint32_t> seq;
    Msg msg;
};
Cell gQueue[QUEUE];
std::atomic<uint32_t> gHead{0}, gTail{0};

// Only while no producer or mixer runs (start-up and reset).
void queueInit() {
    for (uint32_t i = 0; i < QUEUE; i++) gQueue[i].seq.store(i, std::memory_order_relaxed);
    gHead.store(0);
    gTail.store(0);
}
// Has to run before the first push. With every seq still zero, the second push would find 0 at
// position 1 and report a full queue.
struct QueueAtStart {
    QueueAtStart() { queueInit(); }
} gQueueAtStart;

// Returns 0 when queued and 1 when full; it does not wait for room.
int queuePush(const Msg& m) {
    uint32_t pos = gTail.load(std::memory_order_relaxed);
    for (;;) {
        Cell& c = gQueue[pos & (QUEUE - 1)];
        uint32_t seq = c.seq.load(std::memory_order_acquire);
        // The signed difference keeps the comparison right when positions wrap past 32 bits.
        int32_t diff = static_cast<int32_t>(seq - pos);
        if (diff == 0) {
            // Claims the position. On failure the exchange loads the current tail into pos and the
            // loop tries again.
            if (gTail.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed)) {
                c.msg = m;
                // The release store publishes msg: the mixer's acquire load of seq sees the
                // message complete.
                c.seq.store(pos + 1, std::memory_order_release);
                return 0;
            }
        } else if (diff < 0) {
            return 1;  // full
        } else {
            pos = gTail.load(std::memory_order_relaxed);
        }
    }
}

bool queuePop(Msg* out) {
    uint32_t pos = gHead.load(std::memory_order_relaxed);
    Cell& c = gQueue[pos & (QUEUE - 1)];
    uint32_t seq = c.seq.load(std::memory_order_acquire);
    // Also stops at a cell that a producer has claimed but not yet filled, so messages come out in
    // the order of their claimed positions.
    if (static_cast<int32_t>(seq - (pos + 1)) < 0) return false;
    *out = c.msg;
    c.seq.store(pos + QUEUE, std::memory_order_release);
    gHead.store(pos + 1, std::memory_order_relaxed);
    return true;
}

// ---- downloads --------------------------------------------------------------
// Slot states: free, being filled by the downloader, live, unloaded (the
// mixer may still play it), retired (the mixer has let go; memory is freed
// when the slot is taken again, so the mixer never reads freed samples).
enum SlotState : int { SLOT_FREE, SLOT_FILLING, SLOT_LIVE, SLOT_DEAD, SLOT_RETIRED };
// Wave ids are slot + 1 and instrument ids are this base + slot, so a single number tells which
// kind it names.
constexpr uint32_t INSTRUMENT_ID_BASE = 0x10000;
// samples, count and rate are written by whichever thread moved the slot to SLOT_FILLING, and are
// published by the release store of SLOT_LIVE.
struct WaveSlot {
    std::atomic<int> state;
    int16_t* samples;
    uint32_t count, rate;
};
struct InstrumentSlot {
    std::atomic<int> state;
    HostSynthRegion region;
};
WaveSlot gWaves[HOST_SYNTH_WAVES];
InstrumentSlot gInstruments[HOST_SYNTH_INSTRUMENTS];

bool downloadFault() {
    if (hostSynthFailDownloads <= 0) return false;
    hostSynthFailDownloads--;
    return true;
}

// ---- mixer state (rendering thread only) -------------------------------------
struct Channel {
    HostSynthChannel s;
};
enum EnvStage { ENV_OFF, ENV_ATTACK, ENV_DECAY, ENV_SUSTAIN, ENV_RELEASE };
// Refers to its instrument and wave by slot and reads them again while it plays, so neither slot
// may be refilled before the voice is off. pos counts source samples, with a fraction.
struct Voice {
    int stage;
    int channel, note, velocity;
    int instrument;  // slot index
    int wave;        // slot index
    double pos;
    float env;
    float envStep;   // per frame, for the current stage
};
// A delay line of len samples used as a ring; lowpass is the filter memory in its feedback path.
struct Comb {
    float buf[4096];
    int len, at;
    float lowpass;
};
struct Mixer {
    int rate;
    Channel channels[HOST_SYNTH_CHANNELS];
    Voice voices[HOST_SYNTH_VOICES];
    HostSynthReverb reverb;
    Comb combs[4];
};
Mixer gMix;
std::atomic<int> gRate{48000};
// Comb delays (at 48 kHz) chosen mutually prime so their echoes do not pile up.
constexpr int kCombDelay[4] = {1557, 1617, 1491, 1422};

// The values follow the field order of HostSynthChannel, so reordering its fields would shift
// these defaults.
void channelDefaults(HostSynthChannel* c) {
    *c = HostSynthChannel{0, 100, 64, 0, 0x2000, 2, 127, 127, 0, 0x2000};
}

void mixerInit(int rate) {
    std::memset(static_cast<void*>(&gMix), 0, sizeof gMix);
    gMix.rate = rate;
    for (Channel& c : gMix.channels) channelDefaults(&c.s);
    gMix.reverb = HostSynthReverb{-96.0f, -96.0f, 0.001f, 0.001f};
    for (int i = 0; i < 4; i++) {
        // Scales the delay to the output rate: 1557 becomes 1430 at 44100 Hz. The upper limit is
        // the size of Comb::buf.
        int len = static_cast<int>(static_cast<int64_t>(kCombDelay[i]) * rate / 48000);
        gMix.combs[i].len = len < 1 ? 1 : len > 4096 ? 4096 : len;
    }
}

float framesFor(int ms) { return ms <= 0 ? 0.0f : static_cast<float>(static_cast<int64_t>(ms) * gMix.rate / 1000); }

// Enters a stage and works out its slope per frame. A stage of no length is passed through at once
// by a nested call, so a region without attack or decay starts at its sustain level.
void voiceStage(Voice& v, int stage) {
    const HostSynthRegion& r = gInstruments[v.instrument].region;
    float sustain = (r.sustain < 0 ? 0 : r.sustain > 1000 ? 1000 : r.sustain) / 1000.0f;
    v.stage = stage;
    switch (stage) {
        case ENV_ATTACK: {
            float n = framesFor(r.attackMs);
            if (n <= 0) { v.env = 1.0f; voiceStage(v, ENV_DECAY); return; }
            // With a 10 ms attack at 48000 Hz a voice starting from 0 rises by 1/480 per frame.
            v.envStep = (1.0f - v.env) / n;
            return;
        }
        case ENV_DECAY: {
            float n = framesFor(r.decayMs);
            if (n <= 0) { v.env = sustain; voiceStage(v, ENV_SUSTAIN); return; }
            // Counts on the level being 1 here, which both ways into the decay make sure of.
            v.envStep = (sustain - 1.0f) / n;
            return;
        }
        case ENV_SUSTAIN: v.envStep = 0; return;
        case ENV_RELEASE: {
            float n = framesFor(r.releaseMs);
            if (n <= 0 || v.env <= 0) { v.stage = ENV_OFF; return; }
            // Falls from the present level, so a note let go during its attack fades out from
            // there without a jump.
            v.envStep = -v.env / n;
            return;
        }
        default: v.stage = ENV_OFF; return;
    }
}

int findInstrument(uint32_t patch) {
    for (int i = 0; i < HOST_SYNTH_INSTRUMENTS; i++)
        if (gInstruments[i].state.load(std::memory_order_acquire) == SLOT_LIVE && gInstruments[i].region.patch == patch)
            return i;
    return -1;
}

// Does nothing unless a live instrument matches the channel's patch and its wave is live too. The
// check for SLOT_LIVE keeps new voices off slots that are being unloaded.
void noteOn(int ch, int note, int velocity) {
    int ins = findInstrument(gMix.channels[ch].s.patch);
    if (ins < 0) return;
    uint32_t waveId = gInstruments[ins].region.waveId;
    if (waveId < 1 || waveId > HOST_SYNTH_WAVES) return;
    int wave = static_cast<int>(waveId - 1);
    if (gWaves[wave].state.load(std::memory_order_acquire) != SLOT_LIVE) return;
    // A free voice, else the quietest one.
    int pick = 0;
    // Above any envelope level, so the first voice looked at becomes the candidate. Quietest goes
    // by the envelope alone, without velocity or volume.
    float quietest = 2.0f;
    for (int i = 0; i < HOST_SYNTH_VOICES; i++) {
        if (gMix.voices[i].stage == ENV_OFF) { pick = i; break; }
        if (gMix.voices[i].env < quietest) { quietest = gMix.voices[i].env; pick = i; }
    }
    Voice& v = gMix.voices[pick];
    v = Voice{};
    v.channel = ch;
    v.note = note;
    v.velocity = velocity;
    v.instrument = ins;
    v.wave = wave;
    v.pos = 0;
    v.env = 0;
    voiceStage(v, ENV_ATTACK);
}

// Releases every matching voice, as one note may have been struck more than once. Voices already
// in release are skipped; entering it again would stretch their fade.
void noteOff(int ch, int note) {
    for (Voice& v : gMix.voices)
        if (v.stage != ENV_OFF && v.stage != ENV_RELEASE && v.channel == ch && v.note == note) voiceStage(v, ENV_RELEASE);
}

// value is 0 to 127, as apply masks it. Controllers 101 and 100 choose the parameter that a later
// data entry changes, so they have to arrive before it.
void controller(HostSynthChannel& c, int number, int value) {
    switch (number) {
        case 6:  // data entry: registered parameters 0 bend range, 1 fine and 2 coarse tuning
            if (c.rpnMsb == 0 && c.rpnLsb == 0) c.bendRange = value;
            // Replaces the high seven bits and keeps the low ones: 64 gives 64 << 7 = 0x2000, the
            // centre.
            if (c.rpnMsb == 0 && c.rpnLsb == 1) c.fineTune = value << 7 | (c.fineTune & 0x7f);
            if (c.rpnMsb == 0 && c.rpnLsb == 2) c.coarseTune = value - 64;
            break;
        case 38:  // data entry's low seven bits: fine tuning only
            if (c.rpnMsb == 0 && c.rpnLsb == 1) c.fineTune = (c.fineTune & ~0x7f) | value;
            break;
        case 7: c.volume = value; break;
        case 10: c.pan = value; break;
        case 91: c.reverbSend = value; break;
        case 100: c.rpnLsb = value; break;
        case 101: c.rpnMsb = value; break;
        default: break;
    }
}

void apply(const Msg& m) {
    switch (m.type) {
        case MSG_PATCH: gMix.channels[m.channel].s.patch = m.value; return;
        case MSG_REVERB: gMix.reverb = m.reverb; return;
        case MSG_UNLOAD:
            // Silences the voices that use the slot before it is retired, since a retired slot may
            // be refilled by a download at once.
            for (Voice& v : gMix.voices) {
                if (v.stage == ENV_OFF) continue;
                if ((m.value >= INSTRUMENT_ID_BASE && v.instrument == static_cast<int>(m.value - INSTRUMENT_ID_BASE)) ||
                    (m.value < INSTRUMENT_ID_BASE && v.wave == static_cast<int>(m.value)))
                    v.stage = ENV_OFF;
            }
            {
                std::atomic<int>& st = m.value >= INSTRUMENT_ID_BASE ? gInstruments[m.value - INSTRUMENT_ID_BASE].state
                                                                     : gWaves[m.value].state;
                // Changes the slot only if it is still SLOT_DEAD; a slot in another state is left
                // as it is.
                int dead = SLOT_DEAD;
                st.compare_exchange_strong(dead, SLOT_RETIRED);
            }
            return;
        case MSG_MIDI: break;
    }
    HostSynthChannel& c = gMix.channels[m.channel].s;
    // Data bytes are cut to seven bits, which keeps note, velocity and controller values within 0
    // to 127.
    uint8_t d1 = m.d1 & 0x7f, d2 = m.d2 & 0x7f;
    // The low four bits of the status are ignored; the channel comes from the message, as there
    // are more than sixteen.
    switch (m.status & 0xf0) {
        case 0x80: noteOff(m.channel, d1); break;
        case 0x90:
            if (d2 == 0) noteOff(m.channel, d1);
            else noteOn(m.channel, d1, d2);
            break;
        case 0xb0: controller(c, d1, d2); break;
        // Low bits first: d1 = 0 and d2 = 64 make 0x2000, no bend.
        case 0xe0: c.bend = d1 | (d2 << 7); break;
        default: break;
    }
}

// Returns the sample written len steps ago and stores the input plus the filtered echo in its
// place. A higher damp holds on to more of the old filter value, so each pass loses more treble.
float combStep(Comb& cb, float in, float feedback, float damp) {
    float out = cb.buf[cb.at];
    cb.lowpass = out + (cb.lowpass - out) * damp;
    cb.buf[cb.at] = in + cb.lowpass * feedback;
    if (++cb.at >= cb.len) cb.at = 0;
    return out;
}

// Full scale is 1.0; louder sums are clipped, so 1.5 gives 49150 and comes out as 32767.
int16_t clip16(float v) {
    int s = static_cast<int>(v * 32767.0f);
    return static_cast<int16_t>(s > 32767 ? 32767 : s < -32768 ? -32768 : s);
}
}  // namespace

// Only stores the rate; the mixer takes it up at its next render.
void hostSynthSetRate(int rate) { gRate.store(rate > 0 ? rate : 48000); }

// Copies the samples, so the caller may drop its own afterwards. The fault check stands last, so a
// call with bad arguments does not use up an injected failure.
uint32_t hostSynthDownloadWave(const HostSynthWave* wave, uint32_t* id) {
    if (!wave || !id || !wave->samples || wave->count == 0 || wave->rate == 0 || downloadFault()) return HOST_SYNTH_E_DOWNLOAD;
    for (int i = 0; i < HOST_SYNTH_WAVES; i++) {
        WaveSlot& s = gWaves[i];
        int st = s.state.load(std::memory_order_acquire);
        // The exchange makes the claim: if two threads see the same open slot, one gets it and the
        // other moves on.
        if ((st != SLOT_FREE && st != SLOT_RETIRED) || !s.state.compare_exchange_strong(st, SLOT_FILLING)) continue;
        // This is where a retired wave's memory goes; in a slot not used before the pointer is
        // null and free does nothing.
        std::free(s.samples);
        s.samples = static_cast<int16_t*>(std::malloc(wave->count * sizeof(int16_t)));
        if (!s.samples) {
            s.state.store(SLOT_FREE);
            return HOST_SYNTH_E_DOWNLOAD;
        }
        std::memcpy(s.samples, wave->samples, wave->count * sizeof(int16_t));
        s.count = wave->count;
        s.rate = wave->rate;
        s.state.store(SLOT_LIVE, std::memory_order_release);
        *id = static_cast<uint32_t>(i + 1);
        return 0;
    }
    return HOST_SYNTH_E_DOWNLOAD;
}

// The wave has to be downloaded first, as the loop is checked against its length. With 1000
// samples and a start of 900, a length of 100 is accepted and 101 refused. Subtracting start from
// count avoids the wrap that start + length could have.
uint32_t hostSynthDownloadInstrument(const HostSynthRegion* region, uint32_t* id) {
    if (!region || !id || downloadFault()) return HOST_SYNTH_E_DOWNLOAD;
    if (region->waveId < 1 || region->waveId > HOST_SYNTH_WAVES) return HOST_SYNTH_E_DOWNLOAD;
    const WaveSlot& w = gWaves[region->waveId - 1];
    if (w.state.load(std::memory_order_acquire) != SLOT_LIVE) return HOST_SYNTH_E_DOWNLOAD;
    // A loop outside the wave would read past its samples.
    if (region->looped && (region->loopLength == 0 || region->loopStart >= w.count || region->loopLength > w.count - region->loopStart))
        return HOST_SYNTH_E_DOWNLOAD;
    for (int i = 0; i < HOST_SYNTH_INSTRUMENTS; i++) {
        InstrumentSlot& s = gInstruments[i];
        int st = s.state.load(std::memory_order_acquire);
        if ((st != SLOT_FREE && st != SLOT_RETIRED) || !s.state.compare_exchange_strong(st, SLOT_FILLING)) continue;
        s.region = *region;
        s.state.store(SLOT_LIVE, std::memory_order_release);
        *id = INSTRUMENT_ID_BASE + static_cast<uint32_t>(i);
        return 0;
    }
    return HOST_SYNTH_E_DOWNLOAD;
}

void hostSynthUnload(uint32_t id) {
    std::atomic<int>* state = nullptr;
    uint32_t slot = 0;
    if (id >= INSTRUMENT_ID_BASE && id - INSTRUMENT_ID_BASE < HOST_SYNTH_INSTRUMENTS) {
        // Keeps the base for an instrument, while a wave is sent as its plain slot index; apply
        // tells the two apart by INSTRUMENT_ID_BASE.
        slot = id;
        state = &gInstruments[id - INSTRUMENT_ID_BASE].state;
    } else if (id >= 1 && id <= HOST_SYNTH_WAVES) {
        slot = id - 1;
        state = &gWaves[id - 1].state;
    }
    if (!state) return;
    int live = SLOT_LIVE;
    // Only the call that moves the slot out of SLOT_LIVE goes on, so unloading an id twice sends
    // one message.
    if (!state->compare_exchange_strong(live, SLOT_DEAD)) return;
    Msg m{};
    m.type = MSG_UNLOAD;
    m.value = slot;
    queuePush(m);
}

HostMidiEvent hostMidiTrace[HOST_MIDI_TRACE];
int hostMidiTraceCount;
bool hostMidiTraceOn;

namespace {
// Keeps the first HOST_MIDI_TRACE entries and ignores the rest. Callers trace before they push, so
// a message refused by a full queue is listed as well.
void traceMidi(int channel, uint8_t status, uint8_t d1, uint8_t d2, uint32_t patch) {
    if (hostMidiTraceOn && hostMidiTraceCount < HOST_MIDI_TRACE)
        hostMidiTrace[hostMidiTraceCount++] = HostMidiEvent{uint8_t(channel), status, d1, d2, patch};
}
}  // namespace

int hostSynthSendMidi(int channel, uint8_t status, uint8_t data1, uint8_t data2) {
    if (channel < 0 || channel >= HOST_SYNTH_CHANNELS) return 1;
    traceMidi(channel, status, data1, data2, 0);
    Msg m{};
    m.type = MSG_MIDI;
    m.channel = static_cast<uint8_t>(channel);
    m.status = status;
    m.d1 = data1;
    m.d2 = data2;
    return queuePush(m);
}

int hostSynthSendPatch(int channel, uint32_t patch) {
    if (channel < 0 || channel >= HOST_SYNTH_CHANNELS) return 1;
    // Bits outside the mask are dropped. findInstrument compares for equality, so a region can be
    // chosen only if its patch lies within the mask.
    traceMidi(channel, 0, 0, 0, patch & 0x7f7f7f);
    Msg m{};
    m.type = MSG_PATCH;
    m.channel = static_cast<uint8_t>(channel);
    m.value = patch & 0x7f7f7f;
    return queuePush(m);
}

int hostSynthSetReverb(const HostSynthReverb* params) {
    if (!params) return 1;
    Msg m{};
    m.type = MSG_REVERB;
    m.reverb = *params;
    return queuePush(m);
}

// Writes frames pairs of left and right samples, so out needs room for 2 * frames values. Queued
// messages all take effect at the start of the block, so timing is no finer than one block.
void hostSynthRender(int16_t* out, int frames) {
    int rate = gRate.load();
    // gMix.rate starts at 0, so the first render sets up the mixer here. A later change of rate
    // drops voices, channel settings and echoes too. Waiting messages survive, because the queue
    // is drained afterwards.
    if (gMix.rate != rate) mixerInit(rate);
    Msg m;
    while (queuePop(&m)) apply(m);

    const HostSynthReverb& rv = gMix.reverb;
    float inGain = dbToGain(rv.inGainDb), wet = dbToGain(rv.mixDb);
    float timeSec = rv.timeMs / 1000.0f;
    // Loss per pass through each comb, so that all fade in the same time. With a delay of 1557 at
    // 48000 Hz and 1 second it is 10^(-0.097), about 0.8.
    float feedback[4];
    for (int i = 0; i < 4; i++)
        feedback[i] = timeSec <= 0 ? 0.0f : std::pow(10.0f, -3.0f * gMix.combs[i].len / (rate * timeSec));  // 60 dB down after the time
    // An hfRatio of 0.25 gives a damp of 0.75. The limits keep the filter from freezing at 1.
    float damp = 1.0f - (rv.hfRatio < 0.001f ? 0.001f : rv.hfRatio > 0.999f ? 0.999f : rv.hfRatio);

    // Per-voice constants for this block.
    struct Block { double step; float left, right, send; };
    // Entries of silent voices stay unset. They are not read, because voices start only while
    // messages are applied, before this block is worked out.
    Block blk[HOST_SYNTH_VOICES];
    for (int i = 0; i < HOST_SYNTH_VOICES; i++) {
        Voice& v = gMix.voices[i];
        if (v.stage == ENV_OFF) continue;
        const HostSynthChannel& c = gMix.channels[v.channel].s;
        const HostSynthRegion& r = gInstruments[v.instrument].region;
        // Source samples per output frame: a 24000 Hz wave at its unity note moves by 0.5 at an
        // output rate of 48000.
        blk[i].step = synthPitchRatio(v.note, r.unityNote, r.fineTune, c) * gWaves[v.wave].rate / rate;
        float g = synthGain(v.velocity, c.volume), l, rr;
        synthPan(c.pan, &l, &rr);
        blk[i].left = g * l;
        blk[i].right = g * rr;
        blk[i].send = c.reverbSend / 127.0f;
    }

    for (int f = 0; f < frames; f++) {
        float l = 0, r = 0, send = 0;
        for (int i = 0; i < HOST_SYNTH_VOICES; i++) {
            Voice& v = gMix.voices[i];
            if (v.stage == ENV_OFF) continue;
            const WaveSlot& w = gWaves[v.wave];
            const HostSynthRegion& reg = gInstruments[v.instrument].region;
            uint32_t at = static_cast<uint32_t>(v.pos);
            // The end of a wave without a loop turns the voice off, whatever stage its envelope is
            // in.
            if (at >= w.count) { v.stage = ENV_OFF; continue; }
            // Blends two neighbours: position 10.25 takes three quarters of sample 10 and one
            // quarter of the next.
            float frac = static_cast<float>(v.pos - at);
            uint32_t nextAt = at + 1;
            // Past the last sample a loop blends towards its start, while a single shot holds its
            // last value.
            if (nextAt >= w.count) nextAt = reg.looped ? reg.loopStart : at;
            float s = (w.samples[at] + (w.samples[nextAt] - w.samples[at]) * frac) / 32768.0f;
            s *= v.env;
            l += s * blk[i].left;
            r += s * blk[i].right;
            // Taken after volume and envelope, as the mean of both sides, so the reverb input is
            // mono.
            send += s * (blk[i].left + blk[i].right) * 0.5f * blk[i].send;
            v.pos += blk[i].step;
            if (reg.looped) {
                // Subtracting the length keeps the fraction: a loop at 100 of length 50 turns
                // 151.5 into 101.5. It repeats because a high note can step over more than one
                // loop, and ends because downloads refuse a length of 0.
                double end = static_cast<double>(reg.loopStart) + reg.loopLength;
                while (v.pos >= end) v.pos -= reg.loopLength;
            }
            // Moves on after the sample was used, so a voice with an attack begins at level 0.
            v.env += v.envStep;
            if (v.stage == ENV_ATTACK && v.env >= 1.0f) { v.env = 1.0f; voiceStage(v, ENV_DECAY); }
            else if (v.stage == ENV_DECAY && v.envStep <= 0 && v.env <= 1.0f &&
                     v.env <= (reg.sustain < 0 ? 0 : reg.sustain > 1000 ? 1000 : reg.sustain) / 1000.0f) voiceStage(v, ENV_SUSTAIN);
            else if (v.stage == ENV_RELEASE && v.env <= 0) { v.env = 0; v.stage = ENV_OFF; }
        }
        // Runs with no voice sounding too, so echoes ring out after the last note.
        float in = send * inGain, wl = 0, wr = 0;
        for (int i = 0; i < 4; i++) {
            float o = combStep(gMix.combs[i], in, feedback[i], damp);
            // Combs 0 and 2 feed the left side, 1 and 3 the right; their different delays give the
            // reverb its width.
            if (i & 1) wr += o; else wl += o;
        }
        out[f * 2] = clip16(l + wl * wet * 0.5f);
        out[f * 2 + 1] = clip16(r + wr * wet * 0.5f);
    }
}

// Shows the state after the last render; messages still queued are not in it. A channel out of
// range gives a zeroed struct, not the defaults.
HostSynthChannel hostSynthChannelState(int channel) {
    HostSynthChannel c{};
    if (channel >= 0 && channel < HOST_SYNTH_CHANNELS) c = gMix.channels[channel].s;
    return c;
}

HostSynthReverb hostSynthReverbState() { return gMix.reverb; }

// Counts voices in release or held at a silent sustain as well, as they still occupy a slot.
int hostSynthActiveVoices() {
    int n = 0;
    for (const Voice& v : gMix.voices) n += v.stage != ENV_OFF;
    return n;
}

// Frees samples directly, without the retire step, so neither a render nor a sender may be
// running. Emptying the queue also drops unload messages that would name slots from before the
// reset.
void hostSynthReset() {
    queueInit();
    for (WaveSlot& w : gWaves) {
        std::free(w.samples);
        w.samples = nullptr;
        w.state.store(SLOT_FREE);
    }
    for (InstrumentSlot& s : gInstruments) s.state.store(SLOT_FREE);
    hostSynthFailDownloads = 0;
    gRate.store(48000);
    mixerInit(48000);
}
