// What a test can tell of rendered sound without ears: its loudness over a stretch, the loudest
// stretch, and the pitch of a stretch by autocorrelation.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace marvolt::testing {

// Left and right summed: a track sounds on one side or both.
inline std::vector<double> monoMix(std::span<const int16_t> interleavedStereo) {
    std::vector<double> mono(interleavedStereo.size() / 2);
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = static_cast<double>(interleavedStereo[2 * i]) +
                  static_cast<double>(interleavedStereo[2 * i + 1]);
    return mono;
}

inline double rms(std::span<const double> samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (double s : samples) sum += s * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// The start of the loudest block of `block` samples, stepping by half a block.
inline size_t loudestBlock(std::span<const double> samples, size_t block) {
    size_t best = 0;
    double bestRms = -1;
    for (size_t at = 0; at + block <= samples.size(); at += block / 2) {
        const double r = rms(samples.subspan(at, block));
        if (r > bestRms) bestRms = r, best = at;
    }
    return best;
}

struct Pitch {
    double hz = 0;
    double clarity = 0; // the autocorrelation at the period, 1 for a perfectly periodic stretch
};

// The period of the stretch: the shortest lag whose normalised autocorrelation comes within 10%
// of the best one between 40 Hz and 4 kHz, so that a sound an octave up is not taken for its
// own octave below (every period repeats at twice its length too).
inline Pitch estimatePitch(std::span<const double> samples, double rate) {
    const size_t minLag = static_cast<size_t>(rate / 4000), maxLag = static_cast<size_t>(rate / 40);
    if (samples.size() < 2 * maxLag) return {};
    const size_t n = samples.size() - maxLag;
    std::vector<double> r(maxLag + 2, 0.0);
    double energy0 = 0;
    for (size_t i = 0; i < n; ++i) energy0 += samples[i] * samples[i];
    for (size_t lag = minLag; lag <= maxLag + 1; ++lag) {
        double cross = 0, energyLag = 0;
        for (size_t i = 0; i < n; ++i) {
            cross += samples[i] * samples[i + lag];
            energyLag += samples[i + lag] * samples[i + lag];
        }
        r[lag] = energy0 > 0 && energyLag > 0 ? cross / std::sqrt(energy0 * energyLag) : 0;
    }
    const double best = *std::max_element(r.begin() + static_cast<long>(minLag), r.end());
    for (size_t lag = minLag + 1; lag <= maxLag; ++lag) {
        const bool peak = r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1];
        if (!peak || r[lag] < 0.9 * best) continue;
        // A parabola through the peak and its neighbours places it between samples.
        const double a = r[lag - 1], b = r[lag], c = r[lag + 1];
        const double denominator = a - 2 * b + c;
        const double shift = denominator != 0 ? 0.5 * (a - c) / denominator : 0;
        return {rate / (static_cast<double>(lag) + shift), b};
    }
    return {};
}

} // namespace marvolt::testing
