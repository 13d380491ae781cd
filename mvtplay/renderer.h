// Rendering a started song as fast as the machine allows: ticks fired by hand on the virtual
// clock, the chip rendered between them, the sound and the register log handed to exporters.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "mvtplay/playback_rig.h"
#include "platform/export/frame_exporter.h"
#include "platform/export/register_exporter.h"

namespace marvolt::mvtplay {

struct RenderPlan {
    uint64_t totalSamples = 0; // where the render ends (the song's end or the --seconds cap)
    uint64_t fadeSamples = 0;  // the sound fades to silence over the last of these
};

struct RenderOutputs {
    pc::FrameExporter* sound = nullptr;        // needs the rig's card
    pc::RegisterExporter* registers = nullptr; // needs the rig's card with its log on
};

enum class RenderOutcome : uint8_t { Done, Interrupted, Failed };

// Called after every tick with the samples done; false stops the render (an interrupt).
using RenderProgress = std::function<bool(uint64_t samplesDone)>;

// The exporters are finished on Done; on Failed `error` says why.
RenderOutcome renderSong(PlaybackRig& rig, const RenderPlan& plan, const RenderOutputs& outputs,
                         const RenderProgress& progress, std::string& error);

// The render alone, the exporters left unfinished for the caller to finish or abandon: Done
// or Interrupted. `samplesDone` gets the samples rendered.
RenderOutcome renderUnfinished(PlaybackRig& rig, const RenderPlan& plan,
                               const RenderOutputs& outputs, const RenderProgress& progress,
                               uint64_t& samplesDone);
// Completes the exporters of a render that ended after `samples` samples.
RenderOutcome finishRender(const RenderOutputs& outputs, uint64_t samples, std::string& error);

// The gain of frame `frame` for a fade over the last `fade` frames before `total`.
float fadeGain(uint64_t frame, uint64_t total, uint64_t fade);

} // namespace marvolt::mvtplay
