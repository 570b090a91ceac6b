// The sound layer's three hot paths, each beside its own baseline:
//   a driver tick with all 128 voices busy (baseline: an idle tick; the
//     goal is under 1 ms),
//   the synth mixing as many voices as it sounds at once, a note started on
//     each of 120 channels (counter x_realtime: seconds of sound made per
//     second; the goal is at least 10; baseline: no voices),
//   ADX decoding of a stereo stream (x_realtime, the goal at least 100;
//     baseline: copying the same bytes).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "adxgen.h"
#include "platform/host/audio.h"
#include "platform/win32/sound.h"
#include "runtime/preload.h"
#include "sound/adxb.h"
#include "sound/driver/drvserver.h"
#include "sound/sounddrv.h"
#include "soundgen.h"

namespace {

constexpr int kRate = 48000;

const std::vector<SoundgenFile>& files() {
    static std::vector<SoundgenFile> f = [] {
        const ResidentFileEntry* entries[PRELOAD_FILES];
        for (int i = 0; i < PRELOAD_FILES; i++) entries[i] = sysPreloadEntry(i);
        const SoundgenBank banks[2] = {{sndWaveTable(0), sndWaveCount(0)}, {sndWaveTable(1), sndWaveCount(1)}};
        return soundgenBuild(entries, banks);
    }();
    return f;
}

// The driver on the generated files, every selector on its bank.
void driverUp() {
    sndDrvInterimReset();
    sndDrvInit();
    static const int kSlots[7] = {0, 1, 2, 4, 5, 6, 7};
    for (int f = 0; f < 7; f++) {
        sndRegisterEffectTable(kSlots[f], files()[size_t(f)].bytes.data());
        sndSetEffectTableBytes(kSlots[f], files()[size_t(f)].bytes.size());
    }
    for (int bank = 0; bank < 2; bank++) {
        sndRegisterBankHeader(bank, files()[size_t(7 + bank)].bytes.data());
        sndSetBankHeaderBytes(bank, files()[size_t(7 + bank)].bytes.size());
        sndBuildRegions(bank, 0);
    }
    for (uint32_t s = 0; s < 8; s++) {
        const uint32_t bank = s == 0 ? 0 : s == 3 ? 2 : 1;
        const SndRequest r{0x2200002C, bank << 24 | bank << 16 | s << 8 | s, 0, 0};
        sndDrvReceive(1u << 21, &r, sizeof r);
    }
}

void DriverTick(benchmark::State& state) {
    driverUp();
    pcSound.synthActive = false;  // the driver's own work only
    const bool busy = state.range(0) != 0;
    if (busy) {
        // Every usable voice keyed and held, levels recomputed each tick.
        const SndRequestExtra extra{1, 0, 127, 127, 64, 0, 0};
        for (int v = 0; v < SND_VOICES; v++) sndVoiceNoteOn(0x8C040017u, 19, 60, 100, &extra);
        sndDrvTick();
    }
    for (auto _ : state) {
        if (busy) sndServer.volumesDirty = 1;
        sndDrvTick();
        if (busy)
            for (SndVoice& v : sndServer.voices) v.releaseTimer = 1000;
    }
    int keyed = 0;
    for (const SndVoice& v : sndServer.voices) keyed += v.state == 1;
    state.counters["voices"] = keyed;
    sndDrvInit();
    sndDrvInterimReset();
}
BENCHMARK(DriverTick)->Arg(0)->Name("driver_tick_idle_baseline");
BENCHMARK(DriverTick)->Arg(1)->Name("driver_tick_128_voices");

// A looping wave on every synth channel but the tenth of each sixteen.
void SynthMix(benchmark::State& state) {
    hostSynthReset();
    HostAudioFormat got{};
    hostAudioOpen(kRate, &got);
    std::vector<int16_t> pcm(kRate);
    for (size_t i = 0; i < pcm.size(); i++) pcm[i] = int16_t((int(i * 37) % 2000) * 8 - 8000);
    uint32_t wave = 0, ins = 0;
    HostSynthWave w{pcm.data(), uint32_t(pcm.size()), 22050};
    hostSynthDownloadWave(&w, &wave);
    HostSynthRegion r{};
    r.patch = 1, r.waveId = wave, r.unityNote = 60, r.looped = true, r.loopStart = 0, r.loopLength = uint32_t(pcm.size());
    r.sustain = 1000;
    hostSynthDownloadInstrument(&r, &ins);
    const int voices = int(state.range(0));
    for (int c = 0, n = 0; c < 128 && n < voices; c++) {
        if (c % 16 == 9) continue;
        hostSynthSendPatch(c, 1);
        hostSynthSendMidi(c, 0x90, uint8_t(48 + c % 24), 100);
        n++;
    }
    constexpr int kBlock = 1024;
    std::vector<int16_t> out(kBlock * 2);
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        hostAudioNullRender(out.data(), kBlock);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = hostSynthActiveVoices();
    state.counters["x_realtime"] = seconds > 0 ? double(state.iterations()) * kBlock / kRate / seconds : 0;
    hostAudioClose();
    hostSynthReset();
}
BENCHMARK(SynthMix)->Arg(0)->Name("synth_mix_silent_baseline");
BENCHMARK(SynthMix)->Arg(120)->Name("synth_mix_full");

// Ten seconds of a stereo 44.1 kHz stream with busy blocks.
const PackBytes& stream() {
    static PackBytes s = [] {
        PackBytes a = adxSilent(44100, 2, 441000);
        AdxHeader h{};
        adxReadHeader(a.data(), a.size(), h);
        uint32_t seed = 7;
        for (size_t at = h.dataStart; at + 18 <= a.size(); at += 18) {
            a[at] = 0x01, a[at + 1] = 0x00;  // a scale, then random nibbles
            for (int k = 2; k < 18; k++) seed = seed * 1664525u + 1013904223u, a[at + size_t(k)] = uint8_t(seed >> 24);
        }
        return a;
    }();
    return s;
}

void AdxDecode(benchmark::State& state) {
    const PackBytes& s = stream();
    constexpr int32_t kRing = 8192;
    std::vector<int16_t> ring(size_t(2) * (kRing + ADXB_RING_SLACK));
    std::vector<uint8_t> copy(s.size());
    const bool decode = state.range(0) != 0;
    int64_t samples = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!decode) {
            std::memcpy(copy.data(), s.data(), s.size());
            benchmark::DoNotOptimize(copy.data());
            samples += 441000;
        } else {
            AdxbHandle* h = adxbCreate(ring.data(), kRing, 0, 0);
            const int32_t len = adxbDecodeHeader(h, s.data(), int32_t(s.size()));
            int32_t at = len, pos = 0;
            while (len > 0 && at < int32_t(s.size())) {
                adxbSetInput(h, s.data() + at, int32_t(s.size()) - at, pos, kRing / 2);
                adxbStart(h);
                adxbExec(h);
                adxbExec(h);
                const int32_t n = adxbGetProducedSamples(h), used = adxbGetConsumedBytes(h);
                adxbAck(h);
                if (n <= 0 || used <= 0) break;
                samples += n;
                at += used;
                pos = (pos + n) % kRing;
            }
            adxbDestroy(h);
            benchmark::DoNotOptimize(ring.data());
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["x_realtime"] = seconds > 0 ? double(samples) / 44100.0 / seconds : 0;
}
BENCHMARK(AdxDecode)->Arg(0)->Name("adx_copy_baseline");
BENCHMARK(AdxDecode)->Arg(1)->Name("adx_decode_stereo");

}  // namespace
