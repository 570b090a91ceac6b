// The sound driver's server: the two request lists, the read-and-set and
// control commands, the 128 voices on the synth, the effect tables and the
// sequence player, all worked off by sndDrvTick.
#pragma once
#include <cstddef>
#include <cstdint>

// Handed from a start request to the voices it creates.
struct SndRequestExtra {
    uint32_t serial;
    uint32_t reserved;
    uint8_t level, volume, pan;
    int8_t transpose;
    uint32_t reserved2;
};
static_assert(sizeof(SndRequestExtra) == 16);

enum : int {
    SND_LIST_ENTRIES = 64,
    SND_VOICES = 128,
    SND_SLOTS = 32,
    SND_SEQ_TRACKS = 16,
    SND_SINGLE_NOTES = 16,
    SND_STOP_IDS = 32,
    SND_GROUPS = 8,
    SND_SELECTORS = 8,
    SND_TICKS_PER_SECOND = 60,
};
constexpr uint32_t SND_DRIVER_VERSION = 329239;

struct SndGroup {
    uint8_t protect;
    uint32_t volume, volume2, pendingVolume, pendingVolume2;
    uint8_t volumeChange;
    uint32_t pendingPan, pan;
    uint8_t panChange;
    int32_t pendingPitch, pitch;
    uint8_t pitchChange;
};

struct SndVoice {
    uint8_t track, channel, program, note, state;
    int16_t basePan;
    uint16_t baseVolume;
    uint32_t id, keyedTicks;
    uint8_t direct;
    uint32_t pan, level, patch, midiNote, bendRange, velocity, reverb;
    int32_t releaseTimer;
    uint32_t releaseState;  // 0 free, 1 released, 2 until stopped, 3 until its key-off time
    uint32_t tableVolume;
    SndRequestExtra request;
    uint8_t startFlag, levelFlag;
    uint8_t pitchFlag;  // its group's pitch offset changed
};

struct SndTrackPos {
    uint32_t readDelta, position, wait, finished;
};
struct SndTrack {
    uint32_t channel, length, start;
    SndTrackPos now, loop;
    uint32_t volume;
    uint8_t lastNote;
};
struct SndSeqChannel {
    uint32_t program, volume, expression, pan;
    int32_t bend;
};
struct SndSlotRequest {
    uint32_t id;
    const uint8_t* data;
    uint32_t size;
    uint16_t volume;
    uint8_t state;  // 0 idle, 1 start now, 2 wait until free, 3 stop old then start
};
struct SndSeqSlot {
    uint32_t id;
    const uint8_t* data;
    uint32_t size, trackCount, header;
    uint32_t tempo, loopTempo;
    uint8_t loopJumped, loopWaited;
    uint32_t finished, loopFinished;
    uint8_t active;
    uint32_t loopSet, currentTrack, selector, volume;
    uint8_t fadeState;
    uint16_t fadeStep;
    uint32_t fadeLevel;
    SndTrack tracks[SND_SEQ_TRACKS];
    SndSeqChannel channels[16];
    SndSlotRequest playing, start;
    SndRequestExtra request;
    uint8_t reserved;
};

// A variation record: notes of one sequence (its id, slot bits ignored)
// that are replaced by other effects with a random volume, pan and pitch.
enum : int { SND_VARIATIONS = 36, SND_VARIATION_SUBS = 8, SND_VARIATION_IDS = 16 };
struct SndVariationSub {
    uint8_t count, chance, channel, note, level;
    int8_t pitchRange;  // semitones
    uint8_t volumeRandom, panRandom;
    uint32_t ids[SND_VARIATION_IDS];
};
struct SndVariation {
    uint32_t id;
    uint8_t flag;
    SndVariationSub subs[SND_VARIATION_SUBS];
};
static_assert(sizeof(SndVariationSub) == 72);

struct SndServer {
    SndRequestExtra startExtra[SND_LIST_ENTRIES];
    uint32_t startIds[SND_LIST_ENTRIES][4];
    int startCount, startHigh;
    uint32_t commands[SND_LIST_ENTRIES][4];
    int commandCount, commandHigh;
    uint32_t serial;
    SndGroup groups[SND_GROUPS];
    uint8_t selectorTable[SND_SELECTORS], selectorHeader[SND_SELECTORS], selectorRegion[SND_SELECTORS];
    uint8_t paused, reverbOff, reverbOn, volumesDirty;
    uint8_t pendingMode, mode;
    uint32_t masterA, masterB, pendingA, pendingB;
    uint8_t masterChange;
    uint8_t flag1B, testSet, status27;
    uint32_t timingMode, largestTracks, registration, voiceCount;
    SndVoice voices[SND_VOICES];
    uint8_t keyOn[SND_VOICES], keyOff[SND_VOICES];
    int32_t channelPitch[SND_VOICES];  // the pitch offset each synth channel was last sent
    int lastVoice;
    uint32_t stopIds[SND_STOP_IDS];
    int stopCount;
    SndSeqSlot slots[SND_SLOTS];
    int lastPicked;
    uint32_t frame;
    struct Single {
        uint32_t id, program, note, velocity;
        SndRequestExtra request;
    } singles[SND_SINGLE_NOTES];
    int singleCount;
    SndVariation variations[SND_VARIATIONS];
    uint32_t random;  // the variations' random numbers
};
extern SndServer sndServer;

// The level curve of the channel volume (CC7).
extern const uint8_t sndVolumeCurve[128];

uint32_t sndDrvSyncCommand(uint32_t code, uint32_t a, uint32_t b, uint32_t c, bool* answered);
void sndDrvControl(uint32_t code, uint32_t a, uint32_t b, uint32_t c);

int sndVoiceAlloc();
void sndVoiceNoteOn(uint32_t id, int program, int note, int velocity, const SndRequestExtra* extra);
void sndVoiceStopNote(uint32_t id, int note);
void sndVoicePan(int v);
void sndVoiceVolume(int v);
void sndVoiceSendLevels(int v);
void sndVoiceSendPitch(int v);  // the group's pitch offset, when the channel has another

// An effect table's entry: kind 1 a single note, 2 a sequence, 0 none.
struct SndEffect {
    int program, note, velocity;
    const uint8_t* data;
    uint32_t size, volume;
};
int sndFindEffect(const uint8_t* table, size_t bytes, uint32_t index, SndEffect* out);
void sndEffectStart(uint32_t id, const SndRequestExtra& extra);
void sndEffectStop(uint32_t id);
void sndSingleNoteQueue(uint32_t id, int program, int note, int velocity, const SndRequestExtra& extra);
int sndSlotPick(uint32_t* id);
void sndSlotStart(int slot, uint32_t id, const uint8_t* data, uint32_t size, uint32_t volume, const SndRequestExtra& extra);
void sndSeqStep(int slot);
void sndStopListAdd(uint32_t id);
void sndStartListAdd(uint32_t id, uint32_t a, uint32_t b, uint32_t c, const SndRequestExtra& extra);
// Variation records: reset one (or all with 255), reset a record's
// sub-records, and the note check of the sequence player: 1 when the note
// was replaced or dropped.
void sndVariationReset(uint32_t record);
void sndVariationResetSubs(uint32_t record);
int sndVariationNote(const SndSeqSlot& slot, int note, int channel);
uint32_t sndDrvRandom();

// The sound-id table's three lookups.
uint32_t sndLookupVolume(uint32_t id);
uint32_t sndLookupKeyOff(uint32_t id);
uint32_t sndLookupHold(uint32_t id);
