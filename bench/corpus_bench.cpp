// Speed on the reference corpus: reading and decoding every movie, and
// rendering corpus frames at 1920 x 1080. Frames are timed in thread CPU time,
// which a busy machine disturbs less than the wall clock: "mean_frame_ms" and
// "median_frame_ms" over every frame rendered. Skips when the corpus is absent.

#include "swf/format/Parse.h"
#include "swf/player/Player.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <time.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = GLIMMER_CORPUS_DIR;

// A file that cannot be opened gives an empty vector, not an error, and still takes a place in the
// list.
std::vector<std::uint8_t> readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Folders that are missing are passed over, so a partial corpus still gives a result. The
// extension test is case-sensitive.
std::vector<std::vector<std::uint8_t>> moviesUnder(const std::vector<std::string>& folders) {
    std::vector<fs::path> paths;
    for (const auto& folder : folders) {
        if (!fs::is_directory(kCorpus / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(kCorpus / folder))
            if (entry.is_regular_file() && entry.path().extension() == ".swf")
                paths.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting makes each run visit the movies in the same
    // sequence.
    std::sort(paths.begin(), paths.end());
    std::vector<std::vector<std::uint8_t>> files;
    for (const auto& path : paths)
        files.push_back(readAll(path));
    return files;
}

// Every movie of the corpus, broken ones included.
const std::vector<std::vector<std::uint8_t>>& everyMovie() {
    // The static is filled on the first call and kept, so later repetitions do not read the disk
    // again.
    static const auto files =
        moviesUnder({"ruffle-visual", "ruffle-visual-as3-noscript", "swf-corpus", "swfdec-sound"});
    return files;
}

// The image tests' movies, parsed once, the ones that parse.
const std::vector<std::shared_ptr<const swf::Movie>>& imageTestMovies() {
    static const auto movies = [] {
        std::vector<std::shared_ptr<const swf::Movie>> parsed;
        for (const auto& bytes : moviesUnder({"ruffle-visual", "ruffle-visual-as3-noscript"}))
            if (auto result = swf::parseMovie(bytes))
                parsed.push_back(result.movie);
        return parsed;
    }();
    return movies;
}

// Times parsing from memory: the files are loaded before the loop starts. Movies that fail to
// parse are timed and counted like the others.
void BM_ReadCorpus(benchmark::State& state) {
    const auto& files = everyMovie();
    if (files.empty()) {
        state.SkipWithError("corpus not found");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& file : files) {
            auto result = swf::parseMovie(file);
            benchmark::DoNotOptimize(result.movie);
        }
    }
    // One pass is summed here and multiplied by the iterations below: 10 MB of files over 3
    // iterations counts as 30 MB. The sizes are those of the files as stored.
    for (const auto& file : files)
        bytes += file.size();
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
    state.counters["movies"] = static_cast<double>(files.size());
}

// Only differences between two readings are used. A reading of 2 s and 500,000 ns gives 2000.5 ms.
// Work done on other threads is not included.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A player per movie, a few frames in, as a screen would show it.
std::vector<std::unique_ptr<swf::Player>> playersAtTheirThirdFrame() {
    std::vector<std::unique_ptr<swf::Player>> players;
    for (const auto& movie : imageTestMovies()) {
        auto player = std::make_unique<swf::Player>();
        player->setAutoStart(true);
        if (!player->loadMovie(movie))
            continue;
        player->runFrame();
        player->runFrame();
        players.push_back(std::move(player));
    }
    return players;
}

// Only render is called in the loop, so the players never advance and each iteration draws the
// same frames. Each repetition builds its own players.
void BM_RenderCorpus1080p(benchmark::State& state) {
    const auto quality = state.range(0) == 0 ? swf::Quality::Low : swf::Quality::High;
    auto players = playersAtTheirThirdFrame();
    if (players.empty()) {
        state.SkipWithError("corpus not found");
        return;
    }
    // One surface serves all players, which keeps its allocation out of the frame times.
    swf::Surface surface(1920, 1080);
    std::vector<double> frameMs;
    for (auto _ : state) {
        for (auto& player : players) {
            // The clock is read around each player, so one sample is one movie's frame, while the
            // benchmark's own time covers a pass over all players.
            const double start = threadCpuMs();
            player->render(surface, swf::ScaleMode::ShowAll, quality);
            benchmark::DoNotOptimize(surface.pixels.data());
            frameMs.push_back(threadCpuMs() - start);
        }
    }
    state.counters["mean_frame_ms"] =
        std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / static_cast<double>(frameMs.size());
    // A full sort is not needed, only the middle element in its place. With an even count this is
    // the upper middle: of 4 samples, the third smallest. The mean is taken first, but the
    // reordering would not change what it measures.
    std::nth_element(frameMs.begin(), frameMs.begin() + frameMs.size() / 2, frameMs.end());
    state.counters["median_frame_ms"] = frameMs[frameMs.size() / 2];
    state.counters["movies"] = static_cast<double>(players.size());
}

} // namespace

BENCHMARK(BM_ReadCorpus)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderCorpus1080p)
    ->ArgNames({"high"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
