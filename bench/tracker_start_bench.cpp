// The built tracker started the way a script starts it (MARVOLT_DISPLAY=none, keys Esc y from a
// pipe): the time from launch to its first key read, and from its reading "y" to its exit. The
// pipe tells both: the tracker has read a key once the pipe holds nothing any more. Each runs
// with SDL's dummy audio driver and with SDL_AUDIODRIVER unset, SDL's own search, which on a
// host without a sound card finds no device.
//   build/marvolt_bench --benchmark_filter=Tracker
// MARVOLT_BENCH_TRACKER names another tracker binary to time (its work/ beside it), so that two
// builds compare with the same bench.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path trackerBinary() {
    if (const char* named = std::getenv("MARVOLT_BENCH_TRACKER")) return named;
    return fs::read_symlink("/proc/self/exe").parent_path() / "marvolt";
}

struct StartAndStop {
    double toFirstKeyS = 0;
    double exitAfterYesS = 0;
    bool ok = false;
};

// Waits until the tracker has read every byte written to the pipe so far.
bool waitUntilRead(int pipeWriteEnd, Clock::time_point limit) {
    for (;;) {
        int left = 0;
        if (::ioctl(pipeWriteEnd, FIONREAD, &left) != 0) return false;
        if (left == 0) return true;
        if (Clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// `audioDriver` null: SDL_AUDIODRIVER unset.
StartAndStop startAndStop(const fs::path& tracker, const char* audioDriver) {
    StartAndStop r;
    char pattern[] = "/tmp/marvolt-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return r;
    const fs::path dir = pattern;
    for (const char* file : {"MARVOL.GLY", "MARVOL.PAL"})
        fs::copy_file(tracker.parent_path() / "work" / file, dir / file);
    int keys[2];
    if (::pipe(keys) != 0) return r;
    const std::string program = tracker.string(), where = dir.string();
    const Clock::time_point launched = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(keys[0], STDIN_FILENO);
        ::close(keys[0]);
        ::close(keys[1]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        if (::chdir(where.c_str()) != 0) ::_exit(126);
        ::setenv("MARVOLT_DISPLAY", "none", 1);
        if (audioDriver)
            ::setenv("SDL_AUDIODRIVER", audioDriver, 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(keys[0]);
    const Clock::time_point limit = launched + std::chrono::seconds(20);
    (void)!::write(keys[1], "\x1b", 1);
    const bool sawFirst = waitUntilRead(keys[1], limit);
    const Clock::time_point firstRead = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the exit prompt is up
    (void)!::write(keys[1], "y", 1);
    const bool sawYes = waitUntilRead(keys[1], limit);
    const Clock::time_point yesRead = Clock::now();
    int status = 0;
    ::waitpid(child, &status, 0);
    const Clock::time_point exited = Clock::now();
    ::close(keys[1]);
    fs::remove_all(dir);
    r.toFirstKeyS = seconds(firstRead - launched);
    r.exitAfterYesS = seconds(exited - yesRead);
    r.ok = sawFirst && sawYes && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

// Each run is one launch, timed by hand; ten of them give the median.
void tenLaunches(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(
        benchmark::kMillisecond);
}

// `audioDriver` null: SDL_AUDIODRIVER unset.
void timeLaunches(benchmark::State& state, double StartAndStop::*span, const char* audioDriver) {
    const fs::path tracker = trackerBinary();
    for (auto _ : state) {
        const StartAndStop r = startAndStop(tracker, audioDriver);
        if (!r.ok) state.SkipWithError("the tracker did not start and stop as asked");
        state.SetIterationTime(r.*span);
    }
}

void BM_TrackerLaunchToFirstKeyRead(benchmark::State& state, const char* audioDriver) {
    timeLaunches(state, &StartAndStop::toFirstKeyS, audioDriver);
}
BENCHMARK_CAPTURE(BM_TrackerLaunchToFirstKeyRead, dummy_audio, "dummy")->Apply(tenLaunches);
BENCHMARK_CAPTURE(BM_TrackerLaunchToFirstKeyRead, audio_driver_unset, nullptr)->Apply(tenLaunches);

void BM_TrackerExitAfterYes(benchmark::State& state, const char* audioDriver) {
    timeLaunches(state, &StartAndStop::exitAfterYesS, audioDriver);
}
BENCHMARK_CAPTURE(BM_TrackerExitAfterYes, dummy_audio, "dummy")->Apply(tenLaunches);
BENCHMARK_CAPTURE(BM_TrackerExitAfterYes, audio_driver_unset, nullptr)->Apply(tenLaunches);

} // namespace
