// Sound output: opens the device, runs the synth the sound driver plays on,
// downloads the two instrument banks into it, and runs the two sound threads.
#include "platform/win32/sound.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/host/system.h"
#include "runtime/preload.h"
#include "sound/sounddrv.h"

PcSoundState pcSound;
bool pcSoundFrameDriven = false;

namespace {
constexpr int kRate = 48000;
constexpr int kFallbackRate = 24000;
constexpr uint32_t kTickMs = 16;  // one sound step, about a 60th of a second
constexpr int kGameFramesPerSecond = 60;  // the frame limiter's rate
constexpr int kPerformanceChannels = 128;

// Held around the sound steps, in the workers and in pcSoundFrameStep, and lent to callers through
// pcSoundLockRequests. It is not recursive, so its holder must not call pcSoundFrameStep when the
// steps are frame-driven.
std::mutex gRequestLock;

// One repeating sound step with the thread, timer and events that drive it. In a frame-driven
// start only step is set.
struct Worker {
    HostThread* thread;
    HostEvent* tick;
    HostEvent* quit;
    int timer;
    std::atomic<int> quitWord;
    void (*step)();
};
Worker gWorkers[2];  // 0: driver, 1: sound command
bool gStarted = false;
bool gFrameDriven = false;  // the steps of this start run from the game's frame, not from threads

// Runs as the timer's callback and just signals; the step itself runs on the worker's thread.
void timerSetsTick(void* p) { hostEventSet(static_cast<Worker*>(p)->tick); }

void workerMain(void* p) {
    auto* w = static_cast<Worker*>(p);
    HostEvent* events[2] = {w->tick, w->quit};
    for (;;) {
        hostEventWaitAny(events, 2);
        // The quit word decides, not which event woke the thread, so a tick arriving together with
        // the quit request does not cause one more step.
        if (w->quitWord.load(std::memory_order_acquire) == 1) return;
        // Taken after the wait, so a sleeping worker does not keep others from the lock.
        std::lock_guard<std::mutex> hold(gRequestLock);
        w->step();
    }
}

void workerStart(Worker& w, void (*step)()) {
    // Set before the early return, because pcSoundFrameStep calls it when there is no thread.
    w.step = step;
    if (gFrameDriven) return;
    w.quitWord.store(0);
    w.tick = hostEventCreate();
    w.quit = hostEventCreate();
    w.thread = hostThreadStart(workerMain, &w);
    hostThreadSetIdlePriority(w.thread);
    // The timer starts last, as its callback needs the tick event to exist.
    w.timer = hostTimerStart(kTickMs, timerSetsTick, &w);
}

// The order matters: the timer stops before its event is destroyed, the quit word is set before
// the event that wakes the thread, and the thread is joined before both events go. The caller must
// not hold gRequestLock, or a worker waiting for it could never end and the join would not return.
void workerStop(Worker& w) {
    if (!w.thread && !w.tick) return;  // a frame-driven step has no thread
    hostTimerKill(w.timer);
    w.timer = 0;
    w.quitWord.store(1, std::memory_order_release);
    hostEventSet(w.quit);
    hostThreadJoin(w.thread);  // returns once the thread has ended
    w.thread = nullptr;
    hostEventDestroy(w.tick);
    hostEventDestroy(w.quit);
    w.tick = w.quit = nullptr;
}

void pcStartDriverThread() { workerStart(gWorkers[0], sndDrvTick); }
void pcStartSoundCmdThread() { workerStart(gWorkers[1], sndCommandStep); }

// Marks the wave and instrument slots as empty with id -1, the value the download and unload code
// tests for.
void clearBanks() {
    for (PcSoundBank& b : pcSound.banks) {
        b.waveCount = b.instrumentCount = 0;
        for (PcBankWave& w : b.waves) w.id = -1;
        for (PcBankInstrument& i : b.instruments) {
            i.id = -1;
            i.region = HostSynthRegion{};
        }
    }
}

// Opens 16-bit stereo at 48000 Hz; a device that refuses it, or plays at
// another rate, is asked for 24000 Hz.
int pcCreateOutput() {
    HostAudioFormat got{};
    if (hostAudioOpen(kRate, &got) == 0 && got.rate == kRate) {
        pcSound.format = got;
        return 0;
    }
    // Closes whatever the first attempt opened before asking again. The second attempt accepts the
    // rate it is given and records it in format.
    hostAudioClose();
    if (hostAudioOpen(kFallbackRate, &got) != 0) return 1;
    pcSound.format = got;
    return 0;
}

int pcSoundInit(HostWindow*, int channels, int) {
    if (channels != kPerformanceChannels) return 1;
    // A fresh synth before the device starts pulling from it.
    hostSynthReset();
    if (pcCreateOutput() != 0) return 1;
    pcSound.outputOpen = true;
    return 0;
}

// Puts the channels in a known state: centred, full volume, nothing sent to the reverb. If the
// synth refuses the reverb settings, synthActive is cleared and later MIDI calls do nothing.
void pcSoundPortSetup() {
    for (int c = 0; c < kPerformanceChannels; c++) {
        pcMidiPan(c, 64);
        pcMidiVolume(c, 127);
        pcMidiReverbSend(c, 0);
    }
    HostSynthReverb on{0.0f, 0.0f, 2000.0f, 0.999f};
    if (hostSynthSetReverb(&on) != 0) pcSound.synthActive = false;
}

void sendMidi(int channel, uint8_t status, int d1, int d2) {
    if (!pcSound.synthActive) return;
    // Data bytes are masked, not clamped, so 128 would be sent as 0. Callers have to bring values
    // into range first.
    hostSynthSendMidi(channel, status, static_cast<uint8_t>(d1 & 0x7f), static_cast<uint8_t>(d2 & 0x7f));
}

void pcDownloadBankWaves(int bank, int file) {
    const SndWaveEntry* table = sndWaveTable(bank);
    const ResidentFileEntry* entry = sysPreloadEntry(file);
    int count = sndWaveCount(bank);
    // A table with more waves than the bank has slots is skipped as a whole.
    if (!table || count > PC_SOUND_BANK_ENTRIES) return;
    const uint8_t* data = entry ? static_cast<const uint8_t*>(entry->buffer) : nullptr;
    uint32_t fileSize = entry && data ? entry->size : 0;
    PcSoundBank& b = pcSound.banks[bank];
    for (int i = 0; i < count; i++) {
        const SndWaveEntry& w = table[i];
        // Each wave keeps its own index so a failed one does not shift the
        // waves after it onto the wrong regions.
        b.waves[i].id = -1;
        b.waveCount = i + 1;
        // Comparing with the bytes left after the offset avoids a sum that could wrap. In a file
        // of 1000 bytes, offset 900 with size 200 fails because 200 > 100.
        if (!data || w.size < 2 || w.offset > fileSize || w.size > fileSize - w.offset) continue;
        // The table gives sizes in bytes, the synth takes 16-bit samples, hence the halving.
        HostSynthWave wave{reinterpret_cast<const int16_t*>(data + w.offset), w.size / 2, w.rate};
        uint32_t id = 0;
        if (hostSynthDownloadWave(&wave, &id) == HOST_SYNTH_E_DOWNLOAD) continue;
        b.waves[i].id = static_cast<int32_t>(id);
    }
}

// DLS time cents to milliseconds; the lowest value is no time at all.
int centsToMs(int32_t cents) {
    if (cents == INT32_MIN) return 0;
    // 0 stands for one second, and each 1200 * 65536 units double or halve it: -78643200 gives 500
    // ms.
    return static_cast<int>(std::lround(std::exp2(cents / (1200.0 * 65536.0)) * 1000.0));
}

// The region's tuning at note 60 (octaves and 1/1536 steps, that is 1/128
// semitones) as the key that plays the wave at its own rate and a remainder
// in cents.
void regionTuning(const SndRegion& r, int* unityNote, int* fineTune) {
    const int sum = r.octave * SND_PITCH_STEPS + r.fineStep;
    // Rounds down for negative sums too, so the remainder stays within 0 to 127. A sum of -1 gives
    // semis -1, unity note 61 and 127/128 of a semitone, which rounds to 99 cents.
    const int semis = sum >= 0 ? sum / 128 : -((-sum + 127) / 128);
    *unityNote = 60 - semis;
    *fineTune = static_cast<int>(std::lround((sum - semis * 128) * 100.0 / 128.0));
}

// Turns the regions of a bank into synth instruments and writes the patch number of each back into
// the region. The waves must be downloaded before, since a region refers to its wave by the
// synth's id.
void pcDownloadBankInstruments(int bank) {
    PcSoundBank& b = pcSound.banks[bank];
    const SndWaveEntry* table = sndWaveTable(bank);
    for (int wave = 0; wave < SND_BANK_WAVES; wave++) {
        SndRegion* row = sndRegionRow(bank, wave);
        if (!row) break;
        for (int r = 0; r < SND_WAVE_REGIONS && row[r].wave != -1; r++) {
            const SndRegion& reg = row[r];
            uint32_t patch = pcPatchFromCounter(pcSound.patchCounter);
            // Both stay -1 if the patch falls in no bank, and the range tests below then refuse
            // the slot.
            int at = -1, atBank = -1;
            pcPatchToBankProgram(patch, &atBank, &at);
            bool waveOk = table && reg.wave < b.waveCount && b.waves[reg.wave].id != -1;
            if (waveOk) {
                const SndWaveEntry& w = table[reg.wave];
                HostSynthRegion region{};
                region.patch = patch;
                region.waveId = static_cast<uint32_t>(b.waves[reg.wave].id);
                regionTuning(reg, &region.unityNote, &region.fineTune);
                uint32_t loopStart = 0, loopLength = 0;
                region.looped = sndWaveLoop(w, &loopStart, &loopLength) == 1;
                region.loopStart = loopStart;
                region.loopLength = loopLength;
                region.attackMs = centsToMs(reg.attack);
                region.decayMs = centsToMs(reg.decay);
                // The sustain level has 16 fraction bits, which the division drops: 6553600
                // becomes 100.
                region.sustain = reg.sustain / 65536;
                region.releaseMs = centsToMs(reg.release);
                uint32_t id = 0;
                if (hostSynthDownloadInstrument(&region, &id) == 0 && at >= 0 && at < PC_SOUND_BANK_ENTRIES &&
                    atBank >= 0 && atBank < 2) {
                    PcBankInstrument& slot = pcSound.banks[atBank].instruments[at];
                    // A slot already in use gives up its old instrument, and the count grows just
                    // for a slot that was empty.
                    if (slot.id != -1) hostSynthUnload(static_cast<uint32_t>(slot.id));
                    else pcSound.banks[atBank].instrumentCount++;
                    slot.id = static_cast<int32_t>(id);
                    slot.region = region;
                } else if (id) {
                    hostSynthUnload(id);  // no place to record it
                }
            }
            sndSetRegionPatch(bank, wave, r, patch);
            // Advances even when the wave is missing or the download failed, so the numbers of
            // later regions stay in step with the region counts that pcPatchToBankProgram
            // subtracts.
            pcSound.patchCounter++;
        }
    }
}

// Gives back the instruments of a bank before its waves, because the instruments refer to them. It
// relies on synthActive, so it has to run before that flag is cleared.
void pcSoundUnload() {
    if (!pcSound.synthActive) return;
    for (PcSoundBank& b : pcSound.banks) {
        for (PcBankInstrument& i : b.instruments) {
            if (i.id != -1) hostSynthUnload(static_cast<uint32_t>(i.id));
            i.id = -1;
        }
        for (PcBankWave& w : b.waves) {
            if (w.id != -1) hostSynthUnload(static_cast<uint32_t>(w.id));
            w.id = -1;
        }
        b.waveCount = b.instrumentCount = 0;
    }
}
}  // namespace

void pcSoundStart(HostWindow* window) {
    if (gStarted) return;
    clearBanks();
    if (pcSoundInit(window, kPerformanceChannels, 1) == 0) {
        pcSound.synthActive = true;
    } else {
        hostAudioClose();
        pcSound.outputOpen = false;
        pcSound.synthActive = false;
        hostSay("no sound device: playing without sound");
    }
    // The driver and its steps run without a device too; sendMidi then drops the messages because
    // synthActive is false.
    sndDrvInit();
    // The choice is copied at start, so changing pcSoundFrameDriven while sound runs has no effect
    // until the next start.
    gFrameDriven = pcSoundFrameDriven;
    pcStartDriverThread();
    pcStartSoundCmdThread();
    gStarted = true;
    if (pcSound.synthActive) pcSoundPortSetup();
}

void pcSoundStop() {
    if (!gStarted) return;
    // Both workers have ended before pcSoundUnload removes the waves and instruments they may be
    // playing. The device itself stays open until pcSoundRelease or pcSoundReset.
    workerStop(gWorkers[1]);
    workerStop(gWorkers[0]);
    gStarted = false;
    pcSoundUnload();
}

void pcSoundFrameStep() {
    if (!gStarted) return;
    // No device pulls the headless sink: it takes a frame's sound each frame.
    if (pcSound.outputOpen) hostAudioNullFrame(kGameFramesPerSecond);
    if (!gFrameDriven) return;
    // One hold covers both steps, driver first and then command, so no request can come between
    // them.
    std::lock_guard<std::mutex> hold(gRequestLock);
    for (Worker& w : gWorkers)
        if (w.step) w.step();
}

void pcSoundRelease() {
    // Stopping comes first: the workers must end before the device closes, and the unload needs
    // synthActive still set.
    if (gStarted) pcSoundStop();
    hostAudioClose();
    pcSound.outputOpen = false;
    pcSound.synthActive = false;
    sndDrvRelease();
}

// Hands the preloaded files to the driver and the synth: files 0 to 6 are effect tables, 7 and 8
// bank headers, 9 and 10 wave data. It does nothing unless pcSoundStart has found a device.
void pcSoundDownloadBanks() {
    if (!pcSound.synthActive) return;
    static const int kSlots[7] = {0, 1, 2, 4, 5, 6, 7};  // slot 3 stays empty
    for (int f = 0; f < 7; f++) {
        const ResidentFileEntry* e = sysPreloadEntry(f);
        sndRegisterEffectTable(kSlots[f], sysPreloadGetBuffer(f));
        // A file without a buffer is registered with size 0; kSlots sends file 3 to slot 4.
        sndSetEffectTableBytes(kSlots[f], e && e->buffer ? e->size : 0);
    }
    for (int bank = 0; bank < 2; bank++) {
        const ResidentFileEntry* e = sysPreloadEntry(7 + bank);
        sndRegisterBankHeader(bank, sysPreloadGetBuffer(7 + bank));
        sndSetBankHeaderBytes(bank, e && e->buffer ? e->size : 0);
    }
    sndBuildRegions(0, 0);
    sndBuildRegions(1, 0);
    // Waves go before instruments, which look up their ids. Bank 0 goes before bank 1 because
    // patchCounter runs on across both, the order in which pcPatchToBankProgram counts.
    pcDownloadBankWaves(0, 9);
    pcDownloadBankWaves(1, 10);
    pcDownloadBankInstruments(0);
    pcDownloadBankInstruments(1);
}

void pcMidiPatch(int channel, uint32_t patch) {
    if (pcSound.synthActive) hostSynthSendPatch(channel, patch & 0x7f7f7f);
}
// Controllers 101 and 100 select registered parameter 0, the bend range, and controller 6 enters
// its value in semitones.
void pcMidiBendRange(int channel, int semitones) {
    sendMidi(channel, 0xb0, 101, 0);
    sendMidi(channel, 0xb0, 100, 0);
    sendMidi(channel, 0xb0, 6, semitones);
}
void pcMidiNoteOff(int channel, int note, int velocity) { sendMidi(channel, 0x80, note, velocity); }
void pcMidiNoteOn(int channel, int note, int velocity) { sendMidi(channel, 0x90, note, velocity); }
// A pitch offset in 1/128 semitones: whole semitones as the coarse tuning,
// the rest as the fine tuning (8192 steps per semitone).
void pcMidiTuning(int channel, int offset) {
    // The division rounds toward zero, so the rest may be negative. Offset -100 gives semis 0 and
    // rest -100, and fine becomes 8192 - 6400 = 1792, sent as 14 and 0. The rest stays within -127
    // to 127, so fine always fits 14 bits.
    const int semis = offset / 128, rest = offset - semis * 128;
    const int coarse = semis < -64 ? 0 : semis > 63 ? 127 : semis + 64;
    const int fine = 0x2000 + rest * 64;
    sendMidi(channel, 0xb0, 101, 0);
    sendMidi(channel, 0xb0, 100, 2);
    sendMidi(channel, 0xb0, 6, coarse);
    sendMidi(channel, 0xb0, 100, 1);
    sendMidi(channel, 0xb0, 6, fine >> 7);
    sendMidi(channel, 0xb0, 38, fine & 0x7f);
    sendMidi(channel, 0xb0, 100, 0);  // back to the bend range, which the driver sets by data entry alone
}

void pcMidiBend(int channel, int value) {
    // Clamped here because the masks in sendMidi would wrap a value outside 14 bits. The centre,
    // 0x2000, is sent as 0 and 64.
    int v = value < 0 ? 0 : value > 0x3fff ? 0x3fff : value;
    sendMidi(channel, 0xe0, v & 0x7f, v >> 7);
}
void pcMidiVolume(int channel, int v) { sendMidi(channel, 0xb0, 7, v); }
void pcMidiPan(int channel, int v) { sendMidi(channel, 0xb0, 10, v); }
void pcMidiReverbSend(int channel, int v) { sendMidi(channel, 0xb0, 91, v); }

void pcReverbEnable(int on) {
    if (!pcSound.synthActive) return;
    // Off: gains at the -96 dB floor, the shortest time and ratio allowed.
    HostSynthReverb p = on ? HostSynthReverb{0.0f, 0.0f, 2000.0f, 0.999f} : HostSynthReverb{-96.0f, -96.0f, 0.001f, 0.001f};
    hostSynthSetReverb(&p);
}

// Rebuilds the running number from the three 7-bit fields and subtracts bank sizes until it falls
// inside one. With banks of 100 and 50 regions, number 120 leaves 20 after bank 0, so the answer
// is bank 1, index 20. If no bank holds it, the outputs are left as they were.
void pcPatchToBankProgram(uint32_t patch, int* bank, int* index) {
    int32_t n = static_cast<int32_t>(((patch >> 16) & 0x7f) * 16384 + ((patch >> 8) & 0x7f) * 128 + (patch & 0x7f));
    for (int b = 0; b < 16; b++) {
        int32_t before = n;
        n -= sndBankRegionCount(b);
        if (n < 0) {
            if (bank) *bank = b;
            if (index) *index = before;
            return;
        }
    }
}

// Spreads the counter over three bytes of 7 bits, the form a patch takes: 200 is 1 * 128 + 72 and
// becomes 0x0148.
uint32_t pcPatchFromCounter(uint32_t counter) {
    return (counter & 0x7f) | ((counter >> 7) & 0x7f) << 8 | ((counter >> 14) & 0x7f) << 16;
}

// Keeps the sound steps out while the caller works on shared sound state. The same thread must
// unlock it, and must not call pcSoundStop in between.
void pcSoundLockRequests() { gRequestLock.lock(); }
void pcSoundUnlockRequests() { gRequestLock.unlock(); }

int pcSoundThreadsRunning() {
    int n = 0;
    for (Worker& w : gWorkers) n += hostThreadIsRunning(w.thread);
    return n;
}

void pcSoundReset() {
    if (gStarted) pcSoundStop();
    hostAudioClose();
    // Runs after the stop, which still needs the recorded ids to unload. clearBanks then marks the
    // slots of the fresh state as empty.
    pcSound = PcSoundState{};
    clearBanks();
}
