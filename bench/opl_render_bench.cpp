// Rendering cost of the sound card with all 18 voices sounding, beside the bare Nuked core and
// the audio clock at 50 ticks a second; "x_realtime" is seconds of audio per second of CPU.
#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <vector>

#include "platform/audio/sound_clock.h"
#include "platform/machine.h"
#include "platform/opl/opl_card.h"

extern "C" {
#include <adplug/nukedopl.h>
}

namespace {

constexpr size_t kFramesPerIteration = 4096;
constexpr std::array<uint8_t, 9> kOperatorOffsets = {0x00, 0x01, 0x02, 0x08, 0x09,
                                                     0x0A, 0x10, 0x11, 0x12};

using RegisterWrite = std::function<void(uint16_t reg, uint8_t value)>; // bank 1 as 100h | reg

// OPL3 mode and a sounding A-4 on every channel of both banks.
void keyEighteenVoices(const RegisterWrite& write) {
    write(0x105, 0x01);
    for (uint16_t bank : {0x000, 0x100}) {
        for (uint8_t ch = 0; ch < 9; ++ch) {
            const uint8_t op = kOperatorOffsets[ch];
            const std::array<std::pair<uint8_t, uint8_t>, 11> voice = {{
                {0x20 + op, 0x01},
                {0x40 + op, 0x10},
                {0x60 + op, 0xF0},
                {0x80 + op, 0x77},
                {0x23 + op, 0x01},
                {0x43 + op, 0x00},
                {0x63 + op, 0xF0},
                {0x83 + op, 0x77},
                {0xC0 + ch, 0x30},
                {0xA0 + ch, 0x44},
                {0xB0 + ch, 0x32},
            }};
            for (auto [reg, value] : voice) write(static_cast<uint16_t>(bank | reg), value);
        }
    }
}

void reportRealTime(benchmark::State& state) {
    const double frames = static_cast<double>(state.iterations() * kFramesPerIteration);
    state.SetItemsProcessed(static_cast<int64_t>(frames));
    state.counters["x_realtime"] =
        benchmark::Counter(frames / pc::OplCard::kSampleRate, benchmark::Counter::kIsRate);
}

void writeThroughPorts(pc::Machine& machine, uint16_t reg, uint8_t value) {
    const uint16_t index = (reg & 0x100) ? 0x38A : 0x388;
    machine.out(index, static_cast<uint8_t>(reg));
    machine.out(static_cast<uint16_t>(index + 1), value);
}

void BM_BareNuked18Voices(benchmark::State& state) {
    auto chip = std::make_unique<opl3_chip>();
    OPL3_Reset(chip.get(), pc::OplCard::kSampleRate);
    // Buffered, as the card writes: the chip then sits in the same state as in BM_Card18Voices
    // (written unbuffered, all 18 voices start in step and render about 12% faster).
    keyEighteenVoices(
        [&](uint16_t reg, uint8_t value) { OPL3_WriteRegBuffered(chip.get(), reg, value); });
    int16_t frame[2] = {0, 0};
    for (auto _ : state) {
        for (size_t i = 0; i < kFramesPerIteration; ++i) OPL3_Generate(chip.get(), frame);
        benchmark::DoNotOptimize(frame);
    }
    reportRealTime(state);
}
BENCHMARK(BM_BareNuked18Voices);

void BM_Card18Voices(benchmark::State& state) {
    pc::Machine machine;
    pc::OplCard card(machine, pc::OplChipType::Opl3);
    keyEighteenVoices([&](uint16_t reg, uint8_t value) { writeThroughPorts(machine, reg, value); });
    std::vector<int16_t> buffer(2 * kFramesPerIteration);
    for (auto _ : state) {
        card.render(buffer.data(), kFramesPerIteration);
        benchmark::DoNotOptimize(buffer.data());
    }
    reportRealTime(state);
}
BENCHMARK(BM_Card18Voices);

// The audio clock at 50 Hz in 512-frame callbacks, each tick rewriting all 18 voices' keys and
// frequencies (36 writes), as a busy row does.
void BM_SoundClock18VoicesBusyTicks(benchmark::State& state) {
    pc::Machine machine;
    pc::OplCard card(machine, pc::OplChipType::Opl3);
    keyEighteenVoices([&](uint16_t reg, uint8_t value) { writeThroughPorts(machine, reg, value); });
    machine.out(0x43, 0x36);
    machine.out(0x40, 23864 & 0xFF);
    machine.out(0x40, 23864 >> 8);
    machine.interrupts().setVector(pc::InterruptController::kTimerVector, [&] {
        for (uint16_t bank : {0x000, 0x100})
            for (uint8_t ch = 0; ch < 9; ++ch) {
                writeThroughPorts(machine, static_cast<uint16_t>(bank | (0xA0 + ch)), 0x44);
                writeThroughPorts(machine, static_cast<uint16_t>(bank | (0xB0 + ch)), 0x32);
            }
    });
    pc::SoundClock clock(machine, card);
    constexpr size_t kCallbackFrames = 512;
    std::vector<int16_t> buffer(2 * kCallbackFrames);
    for (auto _ : state) {
        for (size_t done = 0; done < kFramesPerIteration; done += kCallbackFrames)
            clock.render(buffer.data(), kCallbackFrames);
        benchmark::DoNotOptimize(buffer.data());
    }
    reportRealTime(state);
}
BENCHMARK(BM_SoundClock18VoicesBusyTicks);

} // namespace
