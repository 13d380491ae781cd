// Rendering a song several times at once, each on a rig of its own with some chip channels
// muted: the mix and one stem per group of Tracks. The chips never rest, so that their free-
// running phases stay equal and the stems add up to the mix sample for sample.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "mvtplay/playback_rig.h"
#include "mvtplay/renderer.h"
#include "mvtplay/track_groups.h"
#include "platform/export/frame_exporter.h"

namespace marvolt::mvtplay {

// One render of the job: its channels, its exporter, and afterwards how it went.
struct StemRender {
    std::string name;                         // the group's ("T01+T02"); empty for the mix
    std::string path;                         // where its file goes, for the messages
    pc::ChannelMask muted = 0;                // the channels it does not hear
    pc::ChannelMask own = 0;                  // a stem is kept only if one of these was keyed
    std::unique_ptr<pc::FrameExporter> sound; // may be null: rendered, nothing kept

    RenderOutcome outcome = RenderOutcome::Interrupted; // Done once rendered to the end
    bool sounded = false;                               // a key-on reached one of `own`
    uint64_t samples = 0;                               // rendered

    bool isMix() const { return name.empty(); }
    // The mix always; a stem when its group sounded.
    bool keep() const { return isMix() || sounded; }
};

// The mix (first) and then one stem per group, each hearing only its group's channels; none
// hears `muted`.
std::vector<StemRender> stemRenders(const std::vector<TrackGroup>& groups, pc::ChannelMask muted);

// Called on the calling thread about ten times a second with the samples done by all the
// renders together; false stops them all.
using JobProgress = std::function<bool(uint64_t samplesDone)>;

// Renders each of `renders` on its own rig (the settings' mutes replaced by the render's),
// `workers` at a time. The exporters are left unfinished (see finishRender). False when the
// progress stopped the job.
bool renderAll(std::span<const uint8_t> songFile, const RigSettings& settings,
               const RenderPlan& plan, std::vector<StemRender>& renders, unsigned workers,
               const JobProgress& progress);

// "OUT-NAME.EXT" beside "OUT.EXT".
std::string stemPath(const std::string& output, const std::string& name);

} // namespace marvolt::mvtplay
