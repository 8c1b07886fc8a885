// Seeds for the script fuzz target: every action block of the movies under a
// folder (frame scripts, init scripts, clip events, button actions), each
// written as the target reads it, named by its content so copies merge.
// Usage: extract_scripts MOVIE_FOLDER OUT_FOLDER [MAX_BYTES]

#include "fuzz/RunScript.h"
#include "swf/format/Parse.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <variant>

namespace fs = std::filesystem;

namespace {

// Takes one parsed movie at a time and writes each script it finds to a file of its own. addMovie
// sets the version before it walks anything, because add puts that version in front of every
// script; the count runs on across movies.
class SeedWriter {
  public:
    SeedWriter(fs::path folder, std::size_t maxBytes)
        : folder_(std::move(folder)), maxBytes_(maxBytes) {}

    void addMovie(const swf::Movie& movie) {
        version_ = movie.header.version;
        addTimeline(movie.timeline);
        // Sprites are reached through the character table, not through the tags that place them,
        // so one placed many times is walked once and one never placed is still included.
        for (const auto& [id, character] : movie.characters) {
            if (const auto* sprite = std::get_if<swf::Sprite>(&character))
                addTimeline(sprite->timeline);
            else if (const auto* button = std::get_if<swf::Button>(&character))
                for (const auto& action : button->actions)
                    add(action.actions);
        }
    }

    int written() const { return written_; }

  private:
    void addTimeline(const swf::Timeline& timeline) {
        for (const auto& frame : timeline.frames)
            for (const auto& tag : frame.tags)
                std::visit([this](const auto& t) { addTag(t); }, tag);
    }

    template <class Tag> void addTag(const Tag& tag) {
        using T = std::decay_t<Tag>;
        // The choice is made at compile time, so tag types without these members still compile;
        // they fall through and add nothing.
        if constexpr (std::is_same_v<T, swf::DoAction> || std::is_same_v<T, swf::DoInitAction>) {
            add(tag.actions);
        } else if constexpr (std::is_same_v<T, swf::PlaceObject>) {
            for (const auto& clipAction : tag.clipActions)
                add(clipAction.actions);
        }
    }

    void add(std::span<const std::uint8_t> actions) {
        // The extra 1 is the version byte scriptInput puts in front: with a limit of 16384, at
        // most 16383 action bytes pass.
        if (actions.empty() || actions.size() + 1 > maxBytes_)
            return;
        // scriptInput clamps the version to 5..10, so the same script from a version 4 and a
        // version 5 movie gives equal bytes and one file.
        const auto input = glimmer::fuzz::scriptInput(version_, actions);
        const fs::path file = folder_ / (contentName(input) + ".actions");
        // The name comes from the contents, so an existing file, from this run or an earlier one,
        // already stands for this seed and is not counted again.
        if (fs::exists(file))
            return;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(input.data()),
                   static_cast<std::streamsize>(input.size()));
        ++written_;
    }

    // FNV-1a: a stable name for equal contents.
    static std::string contentName(std::span<const std::uint8_t> bytes) {
        std::uint64_t hash = 0xcbf29ce484222325ull;
        // The exclusive-or comes before the multiplication, and the product wraps modulo 2^64.
        // Changing either would rename the seeds, and new ones would no longer merge with those
        // already written.
        for (const std::uint8_t b : bytes)
            hash = (hash ^ b) * 0x100000001b3ull;
        // Sixteen hex digits and the closing NUL; leading zeros keep the names equally long.
        char name[17];
        std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
        return name;
    }

    fs::path folder_;
    std::size_t maxBytes_;
    int version_ = 0;
    int written_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s MOVIE_FOLDER OUT_FOLDER [MAX_BYTES]\n", argv[0]);
        return 2;
    }
    const fs::path movies = argv[1];
    const fs::path out = argv[2];
    // Text that is no number reads as 0, and a limit of 0 makes add turn every script away.
    const std::size_t maxBytes = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 16384;
    std::error_code error;
    fs::create_directories(out, error);
    // An output folder that already exists is no error for create_directories, so a later run adds
    // to it.
    if (!fs::is_directory(movies) || error) {
        std::fprintf(stderr, "%s: no such folder, or %s cannot be made\n", argv[1], argv[2]);
        return 1;
    }
    SeedWriter seeds(out, maxBytes);
    for (const auto& entry : fs::recursive_directory_iterator(movies)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".swf")
            continue;
        // A movie that does not load is skipped without ending the run. AVM2 movies hold a
        // different bytecode from the actions a seed carries.
        if (const auto result = swf::loadMovieFile(entry.path()); result && !result.movie->isAvm2())
            seeds.addMovie(*result.movie);
    }
    std::printf("%d script seeds in %s\n", seeds.written(), argv[2]);
    return 0;
}
