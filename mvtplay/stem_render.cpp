// renderAll: workers take the renders in turn; the calling thread waits, showing the progress
// of the whole job and stopping every render when it is told to.
#include "mvtplay/stem_render.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace marvolt::mvtplay {

namespace {
// The longest sleep between two progress calls, and so roughly how late a stop request can be
// noticed; a worker that finishes wakes the waiting thread sooner.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

// What the workers share: the next render to take, the samples done, the stop.
class Job {
  public:
    // Only references are kept for the settings, plan and renders, and a span for the song, so all
    // of them must outlive the job, and the vector must not be resized while workers run.
    Job(std::span<const uint8_t> songFile, const RigSettings& settings, const RenderPlan& plan,
        std::vector<StemRender>& renders)
        : songFile_(songFile), settings_(settings), plan_(plan), renders_(renders) {}

    void work() {
        // The atomic increment gives each index to a single worker, so no two threads touch the
        // same render and the list needs no lock. With 3 renders and 2 workers, 0 and 1 go first,
        // whoever finishes takes 2, and the later 3 and 4 end the loops.
        for (size_t i = next_++; i < renders_.size() && !stopped_; i = next_++) render(renders_[i]);
        // Counting under the mutex keeps the wake-up from falling between the waiting thread's
        // test of the count and its sleep.
        std::lock_guard guard(mutex_);
        ++workersDone_;
        changed_.notify_all();
    }

    // Until every worker is done, or `progress` stops the job; false when it did.
    bool watch(unsigned workers, const JobProgress& progress) {
        std::unique_lock lock(mutex_);
        while (workersDone_ < workers) {
            changed_.wait_for(lock, kProgressInterval);
            // Once stopped, progress is not asked again, but the loop still waits for the workers,
            // which notice the flag through their own counting callback.
            if (progress && !stopped_ && !progress(samplesDone_.load())) stopped_ = true;
        }
        return !stopped_;
    }

  private:
    void render(StemRender& r) {
        // A copy for this render, since the other workers read the shared settings at the same
        // time.
        RigSettings s = settings_;
        s.mutedChannels = r.muted;
        s.chipMayRest = false;
        s.logWrites = false;
        PlaybackRig rig(songFile_, s);
        rig.start();
        uint64_t counted = 0;
        // The callback gets this render's running total, so only the growth is added to the shared
        // sum: totals of 1000 and then 1500 add 1000 and 500.
        const RenderProgress count = [&](uint64_t done) {
            samplesDone_ += done - counted;
            counted = done;
            return !stopped_;
        };
        r.outcome = renderUnfinished(rig, plan_, {r.sound.get(), nullptr}, count, r.samples);
        r.sounded = (rig.card()->keyedChannels() & r.own) != 0;
    }

    std::span<const uint8_t> songFile_;
    const RigSettings& settings_;
    const RenderPlan& plan_;
    std::vector<StemRender>& renders_;
    std::atomic<size_t> next_{0};
    std::atomic<uint64_t> samplesDone_{0};
    std::atomic<bool> stopped_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    unsigned workersDone_ = 0; // under mutex_
};
} // namespace

std::vector<StemRender> stemRenders(const std::vector<TrackGroup>& groups, pc::ChannelMask muted) {
    std::vector<StemRender> renders(groups.size() + 1);
    renders[0].muted = muted;
    renders[0].own = pc::kEveryChannel;
    for (size_t i = 0; i < groups.size(); ++i) {
        StemRender& stem = renders[i + 1];
        stem.name = groups[i].name();
        // Everything outside the group is muted on top of the caller's mutes. For a group on
        // channel bits 0b11 with 0b10 muted, only bit 0 is left to hear.
        stem.muted = muted | (pc::kEveryChannel & ~groups[i].channels);
        stem.own = groups[i].channels;
    }
    return renders;
}

bool renderAll(std::span<const uint8_t> songFile, const RigSettings& settings,
               const RenderPlan& plan, std::vector<StemRender>& renders, unsigned workers,
               const JobProgress& progress) {
    // The lower bound matters because hardware_concurrency may report 0: 0 workers become 1, and 8
    // workers for 5 renders become 5.
    workers = std::max(1u, std::min<unsigned>(workers, static_cast<unsigned>(renders.size())));
    Job job(songFile, settings, plan, renders);
    // Declared after the job, so the threads are joined before the job they refer to is destroyed.
    std::vector<std::jthread> threads;
    for (unsigned i = 0; i < workers; ++i) threads.emplace_back([&job] { job.work(); });
    return job.watch(workers, progress);
}

std::string stemPath(const std::string& output, const std::string& name) {
    const std::filesystem::path path(output);
    std::filesystem::path stem = path;
    // Only the last extension is split off: "out/a.b.wav" with "T01" gives "out/a.b-T01.wav".
    stem.replace_filename(path.stem().string() + "-" + name + path.extension().string());
    return stem.string();
}

} // namespace marvolt::mvtplay
