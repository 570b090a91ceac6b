// The driver's server: its two lists, the read-and-set and control
// commands, the voices' MIDI on the synth, the effect tables and the
// sequence player, on the data folder's generated effect tables and banks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/host/audio.h"
#include "platform/win32/sound.h"
#include "runtime/preload.h"
#include "sound/driver/drvlock.h"
#include "sound/driver/drvserver.h"
#include "sound/sounddrv.h"
#include "soundgen.h"

namespace {

// Passes raw requests to sndDrvReceive, runs sndDrvTick by hand and checks the server's state and
// the MIDI events in the host trace. Reading commands are answered on receipt, while starts and
// control commands wait on two lists that the tick empties, so most tests send, tick and then
// look. Sequences built by hand skip the lists and go straight to sndSlotStart. The server and the
// trace are global: the fixture sets both up around each test, and reading the trace also empties
// it, so a later read shows just what came after.
constexpr uint32_t kSelect = 0x8400F802;  // SD_SELECT_01: a sequence on selector 0
// Bits 15 to 17 carry the group: this id gives 1, while kKoe's gives 0. The pause protection and
// group pitch tests depend on that difference.
constexpr uint32_t kPause = 0x8C008004;   // SD_PAUSE: a single note
constexpr uint32_t kKoe = 0x8C040017;     // SD_SE_KOE_01: a single note, key-off 2 s, hold 4 s
constexpr uint32_t kWhistle = 0x8405001E; // SD_SE_WHISTLE_01: a sequence on selector 1

// Built on first use and kept for the whole run. The driver is handed pointers into these bytes,
// so they must outlive each test. Entries 0 to 6 are the effect tables, 7 and 8 the two bank
// headers.
std::vector<SoundgenFile>& files() {
    static std::vector<SoundgenFile> f = [] {
        const ResidentFileEntry* entries[PRELOAD_FILES];
        for (int i = 0; i < PRELOAD_FILES; i++) entries[i] = sysPreloadEntry(i);
        const SoundgenBank banks[2] = {{sndWaveTable(0), sndWaveCount(0)}, {sndWaveTable(1), sndWaveCount(1)}};
        return soundgenBuild(entries, banks);
    }();
    return f;
}

void send(uint32_t command, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0) {
    const SndRequest r{command, a, b, c};
    sndDrvReceive(1u << 21, &r, sizeof r);
}
// Reads the answer word after the request. A set command doesn't write that word, so asking with
// one returns whatever was there before.
uint32_t ask(uint32_t command, uint32_t a = 0, uint32_t b = 0) {
    const SndRequest r{command, a, b, 0};
    return *sndDrvReceive(1u << 21, &r, sizeof r);
}

struct DrvServer : ::testing::Test {
    void SetUp() override {
        sndDrvInterimReset();
        sndDrvInit();
        pcSound.synthActive = true;  // the MIDI goes out (to the trace)
        // The seven tables go to slots 0 to 2 and 4 to 7; no table is registered in slot 3.
        static const int kSlots[7] = {0, 1, 2, 4, 5, 6, 7};
        for (int f = 0; f < 7; f++) {
            sndRegisterEffectTable(kSlots[f], files()[f].bytes.data());
            sndSetEffectTableBytes(kSlots[f], files()[f].bytes.size());
        }
        // The header and its size are registered before the regions of the same bank are built.
        for (int bank = 0; bank < 2; bank++) {
            sndRegisterBankHeader(bank, files()[7 + bank].bytes.data());
            sndSetBankHeaderBytes(bank, files()[7 + bank].bytes.size());
            sndBuildRegions(bank, 0);
        }
        // Each row is packed with its selector twice in the low bytes, as the client's setter
        // does: selector 3 becomes 0x02020303.
        static const int kBanks[8][2] = {{0, 0}, {1, 1}, {1, 1}, {2, 2}, {1, 1}, {1, 1}, {1, 1}, {1, 1}};
        for (uint32_t s = 0; s < 8; s++)
            send(0x2200002C, uint32_t(kBanks[s][1]) << 24 | uint32_t(kBanks[s][0]) << 16 | s << 8 | s);
        send(0x22000108, 1);
        // Cleared as the last step but one, so whatever the set-up sent is not counted in a test.
        hostMidiTraceCount = 0;
        hostMidiTraceOn = true;
    }
    // Puts the global synth flag, trace and driver back, so that tests of other suites don't
    // inherit them.
    void TearDown() override {
        hostMidiTraceOn = false;
        pcSound.synthActive = false;
        sndDrvInterimReset();
        sndDrvInit();
    }
    // Copies the events and then empties the trace, so two calls never return the same event
    // twice. Calling it for nothing is how a test discards events it doesn't care about.
    static std::vector<HostMidiEvent> trace() {
        std::vector<HostMidiEvent> t(hostMidiTrace, hostMidiTrace + hostMidiTraceCount);
        hostMidiTraceCount = 0;
        return t;
    }
    // Compares the high four bits of the status: 0x90 counts note-ons and 0x80 note-offs.
    static int count(const std::vector<HostMidiEvent>& t, uint8_t status) {
        int n = 0;
        for (const HostMidiEvent& e : t) n += (e.status & 0xF0) == status;
        return n;
    }
    static void ticks(int n) {
        for (int i = 0; i < n; i++) sndDrvTick();
    }
};

// A start takes two ticks: the first prepares the channel and leaves the voice in state 2, the
// second sends pan, volume and note-on and moves it to state 1.
TEST_F(DrvServer, ASingleNoteSetsUpOnTheNextTickAndKeysOnTheTickAfter) {
    send(kPause);
    EXPECT_EQ(sndServer.startCount, 1);
    EXPECT_TRUE(trace().empty()) << "nothing is sent before the tick";
    sndDrvTick();
    std::vector<HostMidiEvent> t = trace();
    ASSERT_EQ(t.size(), 6u);
    // The voice number doubles as the event's channel, so the first event tells which voice was
    // picked.
    const int v = t[0].channel;
    // Bend range through RPN 0, the bend at centre, the patch, the reverb send.
    EXPECT_EQ(t[0].status, 0xB0);
    EXPECT_EQ(t[0].d1, 101);
    EXPECT_EQ(t[0].d2, 0);
    EXPECT_EQ(t[1].status, 0xB0);
    EXPECT_EQ(t[1].d1, 100);
    EXPECT_EQ(t[1].d2, 0);
    EXPECT_EQ(t[2].status, 0xB0);
    EXPECT_EQ(t[2].d1, 6);
    EXPECT_EQ(t[3].status, 0xE0);
    // The bend is 14 bits, low seven first: 0 | 64 << 7 is 8192, the centre.
    EXPECT_EQ(t[3].d1 | t[3].d2 << 7, 8192);
    EXPECT_EQ(t[4].status, 0x00) << "the patch change";
    EXPECT_EQ(t[5].status, 0xB0);
    EXPECT_EQ(t[5].d1, 91);
    for (const HostMidiEvent& e : t) EXPECT_EQ(e.channel, v);
    EXPECT_EQ(sndServer.voices[v].state, 2);
    sndDrvTick();
    t = trace();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].d1, 10) << "pan first";
    EXPECT_EQ(t[1].d1, 7) << "then the channel volume";
    EXPECT_GT(t[1].d2, 0);
    EXPECT_EQ(t[2].status, 0x90) << "then the note-on";
    EXPECT_GT(t[2].d2, 0);
    EXPECT_EQ(sndServer.voices[v].state, 1);
}

// At 60 ticks a second the key-off falls on the 120th tick after the set-up tick. The voice is
// then held in release state 1 for another 240 ticks before it can be used again.
TEST_F(DrvServer, ATypeSixNoteKeysOffAtItsKeyOffTimeAndIsFreedAfterItsHold) {
    send(kKoe);
    sndDrvTick();  // set up: its key-off time runs from here
    int v = -1;
    for (int i = 0; i < SND_VOICES; i++)
        if (sndServer.voices[i].id == kKoe) v = i;
    ASSERT_GE(v, 0);
    trace();
    // One tick short of two seconds, so an early key-off would show.
    ticks(2 * 60 - 1);
    EXPECT_EQ(count(trace(), 0x80), 0) << "not before 2 s";
    ticks(1);
    EXPECT_EQ(count(trace(), 0x80), 1);
    EXPECT_EQ(sndServer.voices[v].releaseState, 1u);
    ticks(4 * 60 + 1);
    EXPECT_EQ(sndServer.voices[v].releaseState, 0u) << "free after the 4 s hold";
}

// The start list and the command list each take 64 entries and drop the 65th. Their high-water
// marks are read with 0x22000114 and 0x22000115, and emptying the lists doesn't lower them.
TEST_F(DrvServer, TheSixtyFifthStartOfATickIsDroppedAndTheHighWaterMarkHeld) {
    for (int i = 0; i < 65; i++) send(kPause);
    EXPECT_EQ(sndServer.startCount, 64);
    EXPECT_EQ(ask(0x22000114), 64u);
    for (int i = 0; i < 65; i++) send(0x82000003);
    EXPECT_EQ(sndServer.commandCount, 64);
    EXPECT_EQ(ask(0x22000115), 64u);
    sndDrvTick();
    EXPECT_EQ(sndServer.startCount, 0);
    EXPECT_EQ(sndServer.commandCount, 0);
    EXPECT_EQ(ask(0x22000114), 64u) << "the mark outlives the tick";
}

TEST_F(DrvServer, ReadAndSetCommandsAnswerAtOnce) {
    EXPECT_EQ(ask(0x22000112), SND_DRIVER_VERSION);
    // The first ask finds the flag clear, answers 1 and sets it, so the second answers 0.
    EXPECT_EQ(ask(0x22000023), 1u) << "test-and-set: was clear";
    EXPECT_EQ(ask(0x22000023), 0u);
    sndDrvInterimAnswer = 5;
    EXPECT_EQ(ask(0x22000110, 0, 0), 5u) << "a set command leaves the answer word";
    EXPECT_EQ(ask(0x22000038), 0u);
    EXPECT_EQ(sndServer.commandCount, 0) << "none of them is queued";
}

TEST_F(DrvServer, ControlCommandsTakeEffectOnTheTick) {
    struct Case {
        uint32_t a, master;
    };
    // The level is clamped to 15 and multiplied by 8: 20 and 16 both give 120, 10 gives 80 and 0
    // gives 0.
    for (const Case& c : {Case{20, 120}, Case{10, 80}, Case{0, 0}, Case{16, 120}}) {
        send(0x82000006, c.a);
        EXPECT_EQ(sndServer.masterA, c.a == 20 ? 120u : sndServer.masterA) << "not before the tick";
        sndDrvTick();
        EXPECT_EQ(sndServer.masterA, c.master) << c.a;
    }
    // The low byte names the group and bit 8 the direction: 0x0103 lowers group 3 by 256 and
    // 0x0003 raises it.
    send(0x2200010F, 0x0103, 256);
    sndDrvTick();
    EXPECT_EQ(sndServer.groups[3].pitch, -256);
    send(0x2200010F, 0x0003, 256);
    sndDrvTick();
    EXPECT_EQ(sndServer.groups[3].pitch, 256);
}

// The start is refused on receipt, not at the tick, so the list is still empty right after the
// send. Protection also applies at once: no tick is needed before the next start is accepted.
TEST_F(DrvServer, WhilePausedOnlyProtectedGroupsStart) {
    send(0x82000000);
    sndDrvTick();
    send(kPause);
    EXPECT_EQ(sndServer.startCount, 0) << "group 1 is not protected";
    send(0x22000031, 1u << 24 | 1u << 16);
    send(kPause);
    EXPECT_EQ(sndServer.startCount, 1);
}

// Of every 16 voices, number 9 is left out; in General MIDI that channel is the percussion one.
// Eight are skipped that way, which leaves the 120 voices used here.
TEST_F(DrvServer, VoicesSkipChannelNineOfEverySixteenAndWrap) {
    std::vector<int> got;
    for (int i = 0; i < 120; i++) {
        const int v = sndVoiceAlloc();
        ASSERT_GE(v, 0);
        // A voice has to be marked busy before the next call, or the allocator could hand it out
        // again.
        sndServer.voices[v].releaseState = 2;
        got.push_back(v);
    }
    EXPECT_EQ(got[0], 0);
    EXPECT_EQ(got[9], 10) << "after 8 comes 10";
    for (int v : got) EXPECT_NE(v % 16, 9);
    EXPECT_EQ(sndVoiceAlloc(), -1) << "120 usable voices, all taken";
    // Freeing a single voice in the middle makes the search wrap past the end to find it.
    sndServer.voices[5].releaseState = 0;
    EXPECT_EQ(sndVoiceAlloc(), 5);
}

TEST_F(DrvServer, TheWhistleSequencePlaysItsNoteAndEndsItsSlot) {
    send(kWhistle);
    ticks(2);
    // The answer has one bit per playing slot. The slot is bits 10 to 14 of the id, 0 for the
    // whistle, so the expected mask is 1.
    EXPECT_EQ(ask(0x2200010D), 1u << (kWhistle >> 10 & 31)) << "its slot plays";
    ticks(2);
    std::vector<HostMidiEvent> t = trace();
    EXPECT_EQ(count(t, 0x90), 1);
    // The limit of 2000 ticks turns a sequence that never ends into a failed check instead of a
    // hung test.
    int ticksToEnd = 0;
    while (ask(0x2200010D) != 0 && ticksToEnd < 2000) sndDrvTick(), ticksToEnd++;
    EXPECT_LT(ticksToEnd, 2000);
    sndDrvTick();  // the note-off of its last step goes out with the next key pass
    EXPECT_EQ(count(trace(), 0x80), 1) << "the sequence's note-off";
}

// A hand-made sequence: "ZDT1", two tracks of different lengths.
std::vector<uint8_t> twoTracks() {
    const std::vector<uint8_t> a = {0, 0xFF, 0};                     // ends at once
    // The server runs 16 steps a tick, so this track's 40 steps reach into the third tick.
    const std::vector<uint8_t> b = {0, 0xC6, 0x00, 40, 0xFF, 0};     // waits 40 steps
    // The header is 16 bytes plus two for each track's length, 20 for two tracks. Byte 12 holds
    // the track count, and the lengths start at byte 16, low byte first.
    std::vector<uint8_t> s(20, 0);
    std::memcpy(s.data(), "ZDT1", 4);
    s[12] = 2;
    s[16] = uint8_t(a.size());
    s[18] = uint8_t(b.size());
    s.insert(s.end(), a.begin(), a.end());
    s.insert(s.end(), b.begin(), b.end());
    return s;
}

// The finished counter rises as tracks end, and the slot is released when it covers them all. The
// empty track ends on the first tick and the waiting one on the third.
TEST_F(DrvServer, ASlotStaysActiveUntilEveryTrackHasEnded) {
    const std::vector<uint8_t> seq = twoTracks();
    sndSlotStart(4, 0x84001000, seq.data(), uint32_t(seq.size()), 127, SndRequestExtra{});
    ASSERT_EQ(sndServer.slots[4].active, 1);
    ticks(1);
    EXPECT_EQ(sndServer.slots[4].finished, 1u);
    EXPECT_EQ(sndServer.slots[4].active, 1) << "the second track still waits";
    ticks(2);
    EXPECT_EQ(sndServer.slots[4].active, 0);
    EXPECT_EQ(ask(0x22000113), 2u) << "largest track count";
}

// This loop goes back to its start without a single step passing, so played as written it would
// never let the tick finish. The server ends the slot instead.
TEST_F(DrvServer, ALoopThatNeverWaitsStopsItsSlot) {
    // delta 0, loop start (ctl 99 = 20, more follows), loop end (ctl 99 = 30).
    const std::vector<uint8_t> track = {0, 0x80 | 99, 0x80 | 20, 0x80 | 99, 30, 0, 0xFF, 0};
    std::vector<uint8_t> s(18, 0);
    std::memcpy(s.data(), "ZDT1", 4);
    s[12] = 1;
    s[16] = uint8_t(track.size());
    s.insert(s.end(), track.begin(), track.end());
    sndSlotStart(2, 0x84000800, s.data(), uint32_t(s.size()), 127, SndRequestExtra{});
    ticks(1);
    EXPECT_EQ(sndServer.slots[2].active, 0);
}

TEST_F(DrvServer, ASlotOfThirtyOneTakesTheNextFreeUnreservedSlot) {
    sndServer.slots[0].reserved = 1;
    sndServer.slots[1].active = 1;
    // Slot number 31 asks the server to choose. Slot 0 is reserved and 1 is playing, so 2 is
    // picked and written back into bits 10 to 14 of the id.
    uint32_t id = 0x84007C00;
    EXPECT_EQ(sndSlotPick(&id), 2);
    EXPECT_EQ(id >> 10 & 31, 2u);
    // Slots 0 to 30 are the ones to choose from. With all of them busy the answer is -1, and 31
    // itself is not handed out.
    for (int s = 0; s < 31; s++) sndServer.slots[s].active = 1;
    id = 0x84007C00;
    EXPECT_EQ(sndSlotPick(&id), -1) << "every slot busy: nothing plays";
}

// The reader answers 1 for a single note, 2 for a sequence and 0 when nothing is found. The low
// ten bits of an id are its number in the table: 0x8400F802 & 0x3FF is 2.
TEST_F(DrvServer, EffectTableReaderStaysInsideItsBytes) {
    const uint8_t* table = static_cast<const uint8_t*>(sndRegisteredEffectTable(0));
    const size_t bytes = sndRegisteredEffectTableBytes(0);
    SndEffect e{};
    EXPECT_EQ(sndFindEffect(table, bytes, kPause & 0x3FF, &e), 1);
    EXPECT_EQ(sndFindEffect(table, bytes, kSelect & 0x3FF, &e), 2);
    EXPECT_EQ(std::memcmp(e.data, "ZDT1", 4), 0);
    EXPECT_EQ(sndFindEffect(table, bytes, 1000, &e), 0) << "no chunk carries it";
    // Cut in the middle of the chunks: an entry past the cut is not found.
    EXPECT_EQ(sndFindEffect(table, 40, kSelect & 0x3FF, &e), 0);
    EXPECT_EQ(sndFindEffect(nullptr, 0, 0, &e), 0);
}

}  // namespace

namespace {

// Matching the id is not enough: a voice counts while it is playing or still held after its
// key-off. The result is -1 when there is none, so callers check it before using it as an index.
int voiceOf(uint32_t id) {
    for (int i = 0; i < SND_VOICES; i++)
        if (sndServer.voices[i].id == id && (sndServer.voices[i].state || sndServer.voices[i].releaseState)) return i;
    return -1;
}

// The stop comes long before the note's own key-off at two seconds. If the time left until then
// were added to the hold, the voice would stay held about 110 ticks longer than the 240 expected
// here.
TEST_F(DrvServer, StoppingANoteKeysItOffAndHoldsItForItsHoldTimeOnly) {
    send(kKoe);
    ticks(10);
    const int v = voiceOf(kKoe);
    ASSERT_GE(v, 0);
    trace();
    send(0x82000008, kKoe);
    sndDrvTick();  // the stop command, then the key pass
    EXPECT_EQ(count(trace(), 0x80), 1);
    ticks(4 * 60 - 1);
    EXPECT_EQ(sndServer.voices[v].releaseState, 1u) << "still held";
    ticks(2);
    EXPECT_EQ(sndServer.voices[v].releaseState, 0u) << "the hold, not the key-off time left, frees it";
}

// The stop names the sequence by its id. It clears the slot's playing bit and sends the note-off
// for the note that was sounding.
TEST_F(DrvServer, StoppingASequenceEndsItsSlot) {
    send(kWhistle);
    ticks(3);
    ASSERT_NE(ask(0x2200010D), 0u);
    send(0x82000008, kWhistle);
    ticks(2);
    EXPECT_EQ(ask(0x2200010D), 0u);
    EXPECT_EQ(count(trace(), 0x80), 1);
}

TEST_F(DrvServer, GroupVolumeAndPanCommandsReachTheirGroupOnTheTick) {
    // The group is in the second byte and the value in the lowest: 0x0340 sets group 3 to 0x40.
    // The volume still reads 127 until the tick runs.
    send(0x22000009, 0x0340);
    send(0x2200000A, 0x0320);
    send(0x2200002D, 0x0510);
    EXPECT_EQ(sndServer.groups[3].volume, 127u);
    sndDrvTick();
    EXPECT_EQ(sndServer.groups[3].volume, 0x40u);
    EXPECT_EQ(sndServer.groups[3].volume2, 0x20u);
    EXPECT_EQ(sndServer.groups[5].pan, 0x10u);
    EXPECT_EQ(sndServer.groups[1].volume, 127u) << "other groups keep theirs";
}

TEST_F(DrvServer, TheVolumeCurveHoldsItsKnownPointsAndNeverFalls) {
    const int points[][2] = {{0, 0}, {1, 16}, {2, 20}, {8, 36}, {16, 50}, {32, 67},
                             {64, 92}, {96, 112}, {120, 123}, {126, 127}, {127, 127}};
    for (const auto& p : points) EXPECT_EQ(sndVolumeCurve[p[0]], p[1]) << p[0];
    // The points above are samples; this pass also catches a dip between them. It starts at 1
    // because each entry is compared with the one before.
    for (int i = 1; i < 128; i++) EXPECT_GE(sndVolumeCurve[i], sndVolumeCurve[i - 1]) << i;
}

// One track on slot 5: a 32-step delta, then a note of bank 0's program 0.
std::vector<uint8_t> lateNote() {
    // Read as: wait 32 steps, note 60 at velocity 100, wait 0x40 steps, note 60 at velocity 0,
    // which is its note-off, and the end. The top bit set in 0x80 says that the next event follows
    // without a delta byte.
    const std::vector<uint8_t> track = {32, 60, 100, 0x40, 60, 0x80, 0xFF, 0};
    std::vector<uint8_t> s(18, 0);
    std::memcpy(s.data(), "ZDT1", 4);
    s[12] = 1;
    s[16] = uint8_t(track.size());
    s.insert(s.end(), track.begin(), track.end());
    return s;
}

TEST_F(DrvServer, ADeltaOfThirtyTwoStepsWaitsTwoWholeTicks) {
    const std::vector<uint8_t> seq = lateNote();
    constexpr uint32_t id = 0x84001400;  // slot 5, selector 0
    // The first field of the extra is the serial, and the voice takes it along. Later updates use
    // it to tell whether the slot still belongs to the same start.
    sndSlotStart(5, id, seq.data(), uint32_t(seq.size()), 127, SndRequestExtra{7, 0, 127, 127, 64, 0, 0});
    // Two ticks cover exactly the 32 steps of the delta; the note is played on the third.
    ticks(2);
    EXPECT_EQ(voiceOf(id), -1) << "16 steps a tick: not yet";
    sndDrvTick();
    const int v = voiceOf(id);
    ASSERT_GE(v, 0);
    EXPECT_EQ(sndServer.voices[v].direct, 0);
    EXPECT_EQ(sndServer.voices[v].channel, 0);
    EXPECT_EQ(sndServer.voices[v].request.serial, 7u);
}

// A sequence voice takes its level from the slot's fade and its pan from the slot's channel, for
// as long as both carry the same serial.
TEST_F(DrvServer, ASequenceVoiceFollowsItsSlotsFadeAndChannel) {
    const std::vector<uint8_t> seq = lateNote();
    constexpr uint32_t id = 0x84001400;
    sndSlotStart(5, id, seq.data(), uint32_t(seq.size()), 127, SndRequestExtra{7, 0, 127, 127, 64, 0, 0});
    ticks(3);
    const int v = voiceOf(id);
    ASSERT_GE(v, 0);
    const uint32_t full = sndServer.voices[v].level;
    ASSERT_GT(full, 0u);
    // The full fade level is 508, so 254 is half. The comparison allows two percent for
    // whole-number rounding.
    sndServer.slots[5].fadeLevel = 254;
    sndVoiceVolume(v);
    EXPECT_NEAR(double(sndServer.voices[v].level), full / 2.0, full * 0.02) << "half the fade, half the level";
    // The channel's pan works as an offset from the centre of 64: 100 adds 36 to the voice's own
    // pan, with the sum held at 127.
    sndServer.slots[5].channels[0].pan = 100;
    sndVoicePan(v);
    EXPECT_EQ(int(sndServer.voices[v].pan), std::min(127, sndServer.voices[v].basePan + 36));
    // A voice of an earlier start on the same slot no longer follows it.
    sndServer.slots[5].request.serial = 8;
    // The serials now differ, so the half fade still set on the slot no longer applies and the
    // level comes back up.
    sndVoiceVolume(v);
    EXPECT_GE(sndServer.voices[v].level, full) << "its slot is gone: only the voice's own level";
}

}  // namespace

namespace {

// The counterpart to the loop that never waits: with 16 steps inside it, the loop takes time on
// each pass, and the server must leave it running.
TEST_F(DrvServer, ALoopWithAWaitRepeatsItsNoteAndKeepsItsSlot) {
    // delta 0, loop start, note-on, 16 steps, note-off, loop end, end of track.
    const std::vector<uint8_t> track = {0, 0x80 | 99, 0x80 | 20, 60, 100, 16, 60, 0x80, 0x80 | 99, 30, 0, 0xFF, 0};
    std::vector<uint8_t> s(18, 0);
    std::memcpy(s.data(), "ZDT1", 4);
    s[12] = 1;
    s[16] = uint8_t(track.size());
    s.insert(s.end(), track.begin(), track.end());
    // One pass lasts 16 steps, about a tick, so 20 ticks leave plenty of room for the five notes
    // asked for.
    sndSlotStart(6, 0x84001800, s.data(), uint32_t(s.size()), 127, SndRequestExtra{3, 0, 127, 127, 64, 0, 0});
    ticks(20);
    EXPECT_EQ(sndServer.slots[6].active, 1) << "the loop never reaches its end of track";
    EXPECT_GE(count(trace(), 0x90), 5) << "one note a pass";
}

// Type 6 gains 30 and type 2 gains 20: 98 + 30 would be 128 and is held at 127, 90 becomes 120 or
// 110, and 107 + 20 lands exactly on 127.
TEST_F(DrvServer, VelocityGainsTwentyOrThirtyByTypeUpTo127) {
    struct Case {
        uint32_t id;
        int velocity;
        uint32_t sent;
    };
    for (const Case& c : {Case{0x8C000000, 98, 127}, Case{0x8C000000, 90, 120}, Case{0x84000000, 90, 110},
                          Case{0x84000000, 107, 127}}) {
        // Starting over for each case removes the previous voice. It also clears the bank selector
        // and the track volume, so both are set again afterwards.
        sndDrvInit();
        send(0x2200002C, 0);
        sndServer.slots[31].tracks[0].volume = 508;  // a sequence note needs its track's volume
        const SndRequestExtra extra{1, 0, 127, 127, 64, 0, 0};
        // Or-ing in 0x7C00 sets the slot bits to 31, which is why the track volume is given to
        // slot 31 above.
        sndVoiceNoteOn(c.id | 0x7C00, 0, 60, c.velocity, &extra);
        const int v = voiceOf(c.id | 0x7C00);
        ASSERT_GE(v, 0) << std::hex << c.id;
        EXPECT_EQ(sndServer.voices[v].velocity, c.sent) << std::hex << c.id << std::dec << " " << c.velocity;
    }
}

}  // namespace

namespace {

// One note on channel 0 (note 60), then the end of the track.
std::vector<uint8_t> oneNote() {
    const std::vector<uint8_t> track = {0, 60, 100, 16, 60, 0, 0, 0xFF, 0};
    std::vector<uint8_t> s(18, 0);
    std::memcpy(s.data(), "ZDT1", 4);
    s[12] = 1;
    s[16] = uint8_t(track.size());
    s.insert(s.end(), track.begin(), track.end());
    return s;
}

// The server's packing of a variation record, as the client sends it.
void variation(uint32_t record, uint32_t sub, uint32_t seqId, const uint8_t p[8], uint32_t replacement) {
    // The second argument holds the record in its top byte and 1 in the next, which ends up as the
    // record's flag: record 3 sends 0x03010000.
    send(0x22000109, seqId, ((record << 8) + 1) << 16);
    // The eight parameters are, in order: count, chance, channel, note, level, pitch range, volume
    // spread and pan spread. The first shares a word with the record and sub-record numbers.
    send(0x2200010A, uint32_t(p[0]) << 24 | record << 16 | sub << 8,
         uint32_t(p[1]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 8 | p[4],
         uint32_t(p[5]) << 24 | uint32_t(p[6]) << 16 | uint32_t(p[7]) << 8);
    // The same replacement goes into each id the count covers, up to the 16 a sub-record has room
    // for. A count of 0 stores none.
    for (uint32_t k = 0; k < p[0] && k < 16; k++) send(0x22000110, record << 24 | sub << 16 | k << 8, replacement);
}

// When the sequence reaches its note, the matching record takes it and puts another effect on the
// start list. That happens during the tick, so the replacement is still waiting when the tick
// returns and sounds a few ticks later.
TEST_F(DrvServer, AVariationReplacesItsNoteByAnotherEffect) {
    const std::vector<uint8_t> seq = oneNote();
    constexpr uint32_t id = 0x84001400;  // slot 5
    // Matched with the slot bits ignored: stored for slot 9.
    const uint8_t p[8] = {2, 100, 0, 60, 100, 0, 0, 0};
    variation(3, 1, id | 9 << 10, p, kPause);
    EXPECT_EQ(sndServer.variations[3].id, id | 9 << 10);
    EXPECT_EQ(sndServer.variations[3].flag, 1);
    EXPECT_EQ(sndServer.variations[3].subs[1].count, 2);
    EXPECT_EQ(sndServer.variations[3].subs[1].level, 100);
    sndSlotStart(5, id, seq.data(), uint32_t(seq.size()), 127, SndRequestExtra{7, 0, 127, 127, 64, 0, 0});
    // Read before the tick, because the replacement takes the next serial, not the one its
    // sequence was started with.
    const uint32_t serial = sndServer.serial;
    sndDrvTick();
    ASSERT_EQ(sndServer.startCount, 1) << "the replacement waits on the start list";
    EXPECT_EQ(sndServer.startIds[0][0], kPause);
    EXPECT_EQ(sndServer.startIds[0][3], 60u) << "c carries the note";
    const SndRequestExtra& x = sndServer.startExtra[0];
    EXPECT_EQ(x.serial, serial + 1);
    // The replacement remembers the id of the sequence it came from.
    EXPECT_EQ(x.reserved, id);
    EXPECT_EQ(x.level, 100);
    EXPECT_EQ(x.volume, 99) << "no spread: the level x 127 >> 7";
    EXPECT_EQ(x.pan, 64);
    EXPECT_EQ(x.transpose, 0);
    for (const SndVoice& v : sndServer.voices) EXPECT_NE(v.id, id) << "the sequence's own note is not played";
    ticks(2);
    const int v = voiceOf(kPause);
    ASSERT_GE(v, 0) << "the replacement plays";
    EXPECT_EQ(sndServer.voices[v].request.volume, 99);
}

// A record that matches the note consumes it even when its chance or count leaves nothing to play.
// In the third case the record asks for note 61, so note 60 sounds as usual.
TEST_F(DrvServer, AVariationWithoutChanceOrIdsDropsTheNote) {
    const std::vector<uint8_t> seq = oneNote();
    constexpr uint32_t id = 0x84001400;
    for (int kind = 0; kind < 3; kind++) {
        // Starting over clears the records and the slot that the previous case left behind.
        sndDrvInit();
        send(0x2200002C, 0);
        const uint8_t chanceless[8] = {2, 0, 0, 60, 100, 0, 0, 0}, countless[8] = {0, 100, 0, 60, 100, 0, 0, 0};
        const uint8_t otherNote[8] = {2, 100, 0, 61, 100, 0, 0, 0};
        variation(0, 0, id, kind == 0 ? chanceless : kind == 1 ? countless : otherNote, kPause);
        sndSlotStart(5, id, seq.data(), uint32_t(seq.size()), 127, SndRequestExtra{7, 0, 127, 127, 64, 0, 0});
        sndDrvTick();
        EXPECT_EQ(sndServer.startCount, 0) << kind;
        EXPECT_EQ(voiceOf(id) >= 0, kind == 2) << kind << ": only another note's variation leaves it played";
    }
    // Reset, the records match nothing again.
    send(0x2200010B, 255);
    EXPECT_EQ(sndServer.variations[0].id, 7u);
    EXPECT_EQ(sndServer.variations[0].subs[0].ids[0], 8u);
    EXPECT_EQ(sndServer.variations[0].subs[0].chance, 0);
}

// 0x2200010C resets a record's sub-records and keeps its id, while 0x2200010B resets the id as
// well.
TEST_F(DrvServer, VariationRecordsResetOneAtATimeAndIgnoreOutOfRangeFields) {
    const uint8_t p[8] = {3, 50, 2, 40, 90, 5, 10, 20};
    variation(4, 2, 0x84001400, p, kKoe);
    variation(5, 0, 0x84001800, p, kKoe);
    send(0x2200010C, 4);
    EXPECT_EQ(sndServer.variations[4].subs[2].count, 0) << "its sub-records reset";
    EXPECT_EQ(sndServer.variations[4].subs[2].ids[0], 8u);
    EXPECT_EQ(sndServer.variations[4].id, 0x84001400u) << "its id kept";
    send(0x2200010B, 5);
    EXPECT_EQ(sndServer.variations[5].id, 7u);
    EXPECT_EQ(sndServer.variations[5].subs[0].count, 0);
    // Past the 36 records, 8 sub-records and 16 ids: nothing is written.
    const SndVariation before = sndServer.variations[35];
    // The last valid numbers are record 35, sub-record 7 and id 15. Each command here goes one
    // past one of them, and record 35 is compared because a stray write would most likely hit it.
    send(0x22000109, 1, (36u << 8) << 16);
    send(0x2200010A, 1u << 24 | 35u << 16 | 8u << 8, 0xFFFFFFFF, 0);
    send(0x22000110, 35u << 24 | 7u << 16 | 16u << 8, 1);
    send(0x2200010B, 36);
    send(0x2200010C, 36);
    EXPECT_EQ(std::memcmp(&before, &sndServer.variations[35], sizeof before), 0);
}

TEST_F(DrvServer, VariationSpreadsStayInsideTheirRanges) {
    SndSeqSlot slot{};
    slot.id = 0x84001400;
    // A count past 16 picks among the 16 ids.
    const uint8_t p[8] = {200, 100, 0, 60, 120, 12, 100, 100};
    variation(0, 0, slot.id, p, kPause);
    // The packing stores one id in all places, so distinct ids are written directly to make the
    // pick visible.
    for (int k = 0; k < 16; k++) sndServer.variations[0].subs[0].ids[k] = kPause + uint32_t(k);
    int up = 0, down = 0, left = 0, right = 0, quiet = 0;
    for (int i = 0; i < 400; i++) {
        // The list is emptied on each pass, since it would be full after 64 starts. A chance of
        // 100 lets each draw play, as draws run from 0 to 99.
        sndServer.startCount = 0;
        ASSERT_EQ(sndVariationNote(slot, 60, 0), 1);
        ASSERT_EQ(sndServer.startCount, 1);
        const SndRequestExtra& x = sndServer.startExtra[0];
        ASSERT_GE(sndServer.startIds[0][0], kPause);
        ASSERT_LT(sndServer.startIds[0][0], kPause + 16);
        // The loudest result has no cut: 120 * 127 >> 7 is 119. The lower bound, 120 >> 7, works
        // out to 0.
        ASSERT_LE(x.volume, 120 * 127 >> 7);
        ASSERT_GE(x.volume, 1 * 120 >> 7);
        ASSERT_LE(x.pan, 127);
        ASSERT_GE(x.transpose, -12);
        ASSERT_LE(x.transpose, 12);
        up += x.transpose > 0, down += x.transpose < 0, left += x.pan < 40, right += x.pan > 88, quiet += x.volume < 60;
    }
    // Over 400 draws each side must come up at least once; a spread that only ever went one way
    // would pass the range checks above.
    EXPECT_GT(up, 0);
    EXPECT_GT(down, 0);
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    EXPECT_GT(quiet, 0);
    EXPECT_EQ(sndVariationNote(slot, 61, 0), 0) << "another note";
    EXPECT_EQ(sndVariationNote(slot, 60, 1), 0) << "another channel";
    // While paused the replacement is counted but not started.
    sndServer.startCount = 0;
    // The note still counts as taken and the serial still moves on, so a pause doesn't bring back
    // the original note.
    sndServer.paused = 1;
    const uint32_t serial = sndServer.serial;
    EXPECT_EQ(sndVariationNote(slot, 60, 0), 1);
    EXPECT_EQ(sndServer.startCount, 0);
    EXPECT_EQ(sndServer.serial, serial + 1);
}

// A group's pitch offset reaches its voices' channels as coarse and fine
// tuning at the next tick; other groups' voices are left alone.
TEST_F(DrvServer, AGroupPitchOffsetRepitchesItsVoices) {
    send(kPause);  // group 1
    // The voice has to be set up and keyed first, so that the events after the pitch command are
    // the retuning alone.
    ticks(3);
    const int v = voiceOf(kPause);
    ASSERT_GE(v, 0);
    trace();
    send(0x2200010F, 0x0101, 200);  // down 200/128: one semitone and 72/128
    sndDrvTick();
    std::vector<HostMidiEvent> t = trace();
    // Controller numbers and values are flattened into pairs, so the order of the messages can be
    // compared in one go.
    std::vector<int> cc;
    for (const HostMidiEvent& e : t)
        if (e.channel == v && e.status == 0xB0) cc.push_back(e.d1), cc.push_back(e.d2);
    // The levels are sent again first (a pitch change marks the volumes), then the tuning.
    ASSERT_GE(cc.size(), 4u);
    EXPECT_EQ(cc[0], 10);
    EXPECT_EQ(cc[2], 7);
    // Removes the two leading pairs, pan and volume, which leaves the tuning messages.
    cc.erase(cc.begin(), cc.begin() + 4);
    // 200 is 128 + 72: one whole semitone, sent as coarse 64 - 1 = 63, and 72/128 of one, sent as
    // 8192 - 72 * 64 = 3584, split into 28 and 0. The closing 100, 0 selects parameter 0 again,
    // the bend range.
    const int fine = 0x2000 - 72 * 64;
    const std::vector<int> want = {101, 0, 100, 2, 6, 63, 100, 1, 6, fine >> 7, 38, fine & 0x7F, 100, 0};
    EXPECT_EQ(cc, want);
    for (const HostMidiEvent& e : t) {
        // Controller 100 with value 2 selects coarse tuning, so it marks a retuned channel; the
        // voice behind it must belong to group 1.
        if (e.status == 0xB0 && e.d1 == 100 && e.d2 == 2) {
            EXPECT_EQ(sndServer.voices[e.channel].id >> 15 & 7, 1u);
        }
    }
    // Unchanged, nothing more is sent; a new voice of the group is tuned at its set-up.
    sndDrvTick();
    for (const HostMidiEvent& e : trace()) EXPECT_FALSE(e.status == 0xB0 && e.d1 == 100 && e.d2 == 2);
    send(kKoe);  // group 0
    sndDrvTick();
    for (const HostMidiEvent& e : trace()) EXPECT_FALSE(e.status == 0xB0 && e.d1 == 100 && e.d2 == 2) << "group 0";
}

}  // namespace

namespace {

// The driver's draws, replayed: each spread is the formula over the same
// random numbers (random % 100 for the chance, % count for the id, then
// volume, pan and the pitch's two).
struct Draws {
    // Has to start from the server's own seed and be advanced once for each number the server
    // draws.
    uint32_t seed;
    uint32_t next() {
        // The multiplication is meant to wrap at 32 bits, which unsigned arithmetic guarantees; a
        // wider or signed type would give other numbers.
        seed = seed * 1103515245u + 12345u;
        return seed >> 16 & 0x7FFF;
    }
};

TEST_F(DrvServer, VariationDrawsFollowTheirFormulas) {
    SndSeqSlot slot{};
    slot.id = 0x84001400;
    const uint8_t p[8] = {5, 60, 0, 60, 100, 9, 70, 40};
    variation(0, 0, slot.id, p, kPause);
    for (uint32_t k = 0; k < 5; k++) sndServer.variations[0].subs[0].ids[k] = 0x8C000000u + k;
    // Both generators start from the same value. From here one draw too many or too few on either
    // side would put all later passes out of step.
    sndServer.random = 12345;
    Draws d{12345};
    int played = 0, dropped = 0;
    for (int i = 0; i < 200; i++) {
        sndServer.startCount = 0;
        ASSERT_EQ(sndVariationNote(slot, 60, 0), 1);
        // Draws of 0 to 60 play and 61 to 99 drop the note. A dropped note uses this single draw,
        // so the loop moves on without taking more.
        if (d.next() % 100 > 60) {
            EXPECT_EQ(sndServer.startCount, 0) << i;
            dropped++;
            continue;
        }
        played++;
        const uint32_t k = d.next() % 5;
        // The largest cut is 70 * 127 / 100 = 88 scaled by the draw, at most 87, so the volume
        // runs from (127 - 87) * 100 >> 7 = 31 up to 99.
        const uint32_t cut = (d.next() % 100) * (70 * 127 / 100) / 100;
        const int volume = int((127 - cut) * 100 >> 7);
        // The cast to int lets the difference go negative. It runs from 64 to -62, which at 40
        // percent gives pans from 89 down to 40.
        const int pan = std::clamp(64 + (64 - int(d.next() % 127)) * 40 / 100, 0, 127);
        int pitch = int(d.next() % 100) * 9 / 100;
        // The sign takes its own draw even when the pitch came out as 0. With a range of 9 the
        // largest shift is 99 * 9 / 100 = 8 semitones either way.
        if (d.next() % 100 > 50) pitch = -pitch;
        ASSERT_EQ(sndServer.startCount, 1) << i;
        EXPECT_EQ(sndServer.startIds[0][0], 0x8C000000u + k) << i;
        EXPECT_EQ(sndServer.startExtra[0].volume, volume) << i;
        EXPECT_EQ(sndServer.startExtra[0].pan, pan) << i;
        EXPECT_EQ(sndServer.startExtra[0].transpose, pitch) << i;
    }
    // About 61 draws in 100 play, some 122 of the 200, so both bounds leave a wide margin.
    EXPECT_GT(played, 80);
    EXPECT_GT(dropped, 40);
    // No spread: the level scaled by 127/128, the centre, no transpose.
    const uint8_t flat[8] = {1, 100, 0, 60, 100, 0, 0, 0};
    variation(0, 0, slot.id, flat, kPause);
    sndServer.startCount = 0;
    sndVariationNote(slot, 60, 0);
    ASSERT_EQ(sndServer.startCount, 1);
    EXPECT_EQ(sndServer.startExtra[0].volume, 99);
    EXPECT_EQ(sndServer.startExtra[0].pan, 64);
    EXPECT_EQ(sndServer.startExtra[0].transpose, 0);
}

}  // namespace
