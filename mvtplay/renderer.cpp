// renderSong: one tick, its register writes stamped with the sample where the tick falls, then
// the chip's sound up to the next tick.
#include "mvtplay/renderer.h"

#include <algorithm>
#include <vector>

namespace marvolt::mvtplay {

namespace {
class TickRenderer {
  public:
    TickRenderer(PlaybackRig& rig, const RenderPlan& plan, const RenderOutputs& outputs)
        : rig_(rig), plan_(plan), outputs_(outputs) {}

    void sendWrites() {
        if (!outputs_.registers || !rig_.card()) return;
        std::vector<pc::OplWrite> log = rig_.card()->takeLog();
        for (pc::OplWrite& w : log) w.sample = position_;
        outputs_.registers->addWrites(log);
    }

    void renderUntil(uint64_t end) {
        const uint64_t frames = end - position_;
        if (outputs_.sound && rig_.card() && frames > 0) {
            buffer_.resize(2 * frames);
            rig_.card()->render(buffer_.data(), frames);
            applyFade();
            outputs_.sound->addFrames(buffer_);
        }
        position_ = end;
    }

    uint64_t position() const { return position_; }

  private:
    void applyFade() {
        const uint64_t frames = buffer_.size() / 2;
        const uint64_t fadeStart =
            plan_.totalSamples - std::min(plan_.fadeSamples, plan_.totalSamples);
        if (plan_.fadeSamples == 0 || position_ + frames <= fadeStart) return;
        for (size_t i = 0; i < frames; ++i) {
            const float g = fadeGain(position_ + i, plan_.totalSamples, plan_.fadeSamples);
            buffer_[2 * i] = static_cast<int16_t>(static_cast<float>(buffer_[2 * i]) * g);
            buffer_[2 * i + 1] = static_cast<int16_t>(static_cast<float>(buffer_[2 * i + 1]) * g);
        }
    }

    PlaybackRig& rig_;
    const RenderPlan& plan_;
    const RenderOutputs& outputs_;
    uint64_t position_ = 0;
    std::vector<int16_t> buffer_;
};
} // namespace

float fadeGain(uint64_t frame, uint64_t total, uint64_t fade) {
    if (fade == 0 || frame + fade < total) return 1.0f;
    if (frame >= total) return 0.0f;
    return static_cast<float>(total - frame) / static_cast<float>(fade);
}

RenderOutcome renderUnfinished(PlaybackRig& rig, const RenderPlan& plan,
                               const RenderOutputs& outputs, const RenderProgress& progress,
                               uint64_t& samplesDone) {
    TickRenderer renderer(rig, plan, outputs);
    renderer.sendWrites(); // the chip set-up and the play start, before the first tick
    for (uint64_t n = 0; renderer.position() < plan.totalSamples; ++n) {
        if (!rig.tick()) break; // the song ended before the planned length
        renderer.sendWrites();
        renderer.renderUntil(std::min(rig.sampleOfTick(n + 1), plan.totalSamples));
        samplesDone = renderer.position();
        if (progress && !progress(renderer.position())) return RenderOutcome::Interrupted;
    }
    samplesDone = renderer.position();
    return RenderOutcome::Done;
}

RenderOutcome finishRender(const RenderOutputs& outputs, uint64_t samples, std::string& error) {
    if (outputs.sound && !outputs.sound->finish(error)) return RenderOutcome::Failed;
    if (outputs.registers && !outputs.registers->finish(samples, error))
        return RenderOutcome::Failed;
    return RenderOutcome::Done;
}

RenderOutcome renderSong(PlaybackRig& rig, const RenderPlan& plan, const RenderOutputs& outputs,
                         const RenderProgress& progress, std::string& error) {
    uint64_t samples = 0;
    const RenderOutcome outcome = renderUnfinished(rig, plan, outputs, progress, samples);
    return outcome == RenderOutcome::Done ? finishRender(outputs, samples, error) : outcome;
}

} // namespace marvolt::mvtplay
