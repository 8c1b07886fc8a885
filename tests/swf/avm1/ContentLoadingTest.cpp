// What scripts may load from files: variables and movies inside the movie's
// own folder arrive after the frame's scripts; anything outside it is
// refused with a line in the log and the movie plays on.

#include "ScriptExpr.h"
#include "swf/format/ActionCodes.h"
#include "swf/player/Player.h"
#include "swf/writer/MovieWriter.h"
#include "tests/swf/PictureFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace swf;
using namespace swf::test::expr;

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A fresh folder under the system's temporary one, removed at the end.
class Folder {
  public:
    // The process id in the name keeps two test processes apart. Within one process each Folder
    // gets the same path, so only one may be alive at a time: a second would wipe the first one's
    // files.
    Folder()
        : path_(fs::temp_directory_path() / ("glimmer-loading-" + std::to_string(::getpid()))) {
        // Clears what an earlier run with the same process id may have left behind; remove_all on
        // a path that does not exist is no error.
        fs::remove_all(path_);
        fs::create_directories(path_ / "movie");
    }
    ~Folder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    // Paths are relative to the root, not to the movie's folder: "movie/vars.txt" lands beside the
    // movie, "secret.txt" outside its reach. The stream is a temporary, so the file is flushed and
    // closed before the player looks for it.
    void write(const fs::path& relative, const std::string& text) const {
        std::ofstream(path_ / relative, std::ios::binary) << text;
    }
    void write(const fs::path& relative, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(path_ / relative, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

  private:
    fs::path path_;
};

// A three-frame movie with an empty clip "box": frame 1 runs `load`, frame 3
// runs `check`; the second frame lets what was asked for arrive.
std::vector<std::uint8_t> loadingMovie(const std::function<void(Actions&)>& load,
                                       const std::function<void(Actions&)>& check) {
    MovieOptions options;
    options.version = 8;
    options.fileAttributes = true;
    MovieWriter writer(options);
    TimelineWriter empty;
    empty.showFrame();
    PlaceObject box;
    box.depth = 1;
    box.characterId = writer.defineSprite(empty);
    box.name = "box";
    Actions first;
    // The callbacks run here, while the movie is being built, and only append actions; those
    // actions take effect later, when the player reaches their frame.
    load(first);
    Actions third;
    check(third);
    // Holds the movie on frame 3, so a further runFrame does not go round to frame 1 and repeat
    // the requests and their traces.
    third.op(action::Stop);
    // The box is placed in the same frame as the script, so the script can already name it. It
    // stays on the stage through frames 2 and 3, which place nothing.
    writer.place(box).doAction(first.bytes()).showFrame().showFrame();
    writer.doAction(third.bytes()).showFrame();
    return writer.bytes();
}

struct Played {
    Lines traced;
    Lines logged;
};

// Goes through a real file instead of bytes in memory, because names such as "vars.txt" are
// resolved against the folder main.swf lies in.
Played play(const Folder& folder, const std::vector<std::uint8_t>& movie) {
    const fs::path file = folder.path() / "movie" / "main.swf";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(movie.data()),
               static_cast<std::streamsize>(movie.size()));
    Played played;
    Player player;
    // Both sinks are set before load, so nothing said during it is lost. They refer to `played`,
    // which is declared before the player and so outlives it.
    player.setTraceSink([&](std::string_view line) { played.traced.emplace_back(line); });
    player.setLogSink([&](std::string_view line) { played.logged.emplace_back(line); });
    player.setAutoStart(true);
    // EXPECT rather than ASSERT, as gtest's fatal checks cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(player.load(file.string()));
    for (int frame = 1; frame < 4; ++frame)
        player.runFrame();
    return played;
}

// A plus sign decodes to a space and %2B to a plus, so "1%2B2" arrives as "1+2". The pair without
// a name and the word without a value must neither disturb their neighbours nor reach the log.
TEST(ContentLoading, VariablesFromAFileBesideTheMovieArriveDecoded) {
    Folder folder;
    folder.write("movie/vars.txt", "greeting=hello+there&sum=1%2B2&=ignored&flag");
    const Played played =
        play(folder, loadingMovie(
                         [](Actions& a) {
                             evaluate(a, call(var("box"), "loadVariables", {str("vars.txt")}));
                             trace(a, get(var("box"), "greeting")); // not yet: after the frame
                         },
                         [](Actions& a) {
                             trace(a, get(var("box"), "greeting"));
                             trace(a, get(var("box"), "sum"));
                         }));
    EXPECT_EQ(played.traced, (Lines{"undefined", "hello there", "1+2"}));
    EXPECT_TRUE(played.logged.empty());
}

TEST(ContentLoading, NothingOutsideTheMoviesFolderIsRead) {
    Folder folder;
    folder.write("secret.txt", "secret=taken");
    // The same existing file by its absolute path, so the refusal cannot be put down to a file
    // that is absent.
    const std::string outside = (folder.path() / "secret.txt").string();
    const Played played =
        play(folder,
             loadingMovie(
                 [&](Actions& a) {
                     evaluate(a, call(var("box"), "loadVariables", {str("../secret.txt")}));
                     evaluate(a, call(var("box"), "loadVariables", {str(outside)}));
                     evaluate(a, call(var("box"), "loadMovie", {str("http://example.com/a.swf")}));
                     evaluate(a, call(var("box"), "loadVariables", {str("missing.txt")}));
                 },
                 [](Actions& a) {
                     trace(a, get(var("box"), "secret"));
                     // Shows that the third frame's script still runs after four failed requests.
                     trace(a, str("still playing"));
                 }));
    EXPECT_EQ(played.traced, (Lines{"undefined", "still playing"}));
    // Fatal on a mismatch, because the checks below index into the list.
    ASSERT_EQ(played.logged.size(), 4u);
    // The log follows the order of the requests: the relative path, the absolute path and the URL
    // are refused for where they point, while missing.txt lies in the allowed folder and fails
    // only on reading.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(played.logged[i].find("not loaded"), std::string::npos) << played.logged[i];
    EXPECT_NE(played.logged[3].find("missing.txt cannot be read"), std::string::npos)
        << played.logged[3];
}

// The inner movie reports its own _target, which proves that its script runs inside the box and
// not on a timeline of its own.
TEST(ContentLoading, AMovieLoadedIntoAClipPlaysThere) {
    Folder folder;
    MovieOptions options;
    options.version = 8;
    options.fileAttributes = true;
    MovieWriter inner(options);
    Actions hello;
    trace(hello, binary(str("inner at "), action::Add2, get(var("this"), "_target")));
    inner.doAction(hello.bytes()).showFrame();
    const auto bytes = inner.bytes();
    std::ofstream(folder.path() / "movie" / "inner.swf", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    const Played played =
        play(folder,
             loadingMovie(
                 [](Actions& a) { evaluate(a, call(var("box"), "loadMovie", {str("inner.swf")})); },
                 [](Actions& a) { trace(a, get(var("box"), "_name")); }));
    ASSERT_FALSE(played.traced.empty());
    // Only the first and last lines are compared: the inner movie speaks before frame 3 does, and
    // the clip keeps its instance name after its content is replaced.
    EXPECT_EQ(played.traced.front(), "inner at /box");
    EXPECT_EQ(played.traced.back(), "box");
}

// 2x2: red, half-transparent blue / green, transparent.
const std::vector<std::uint8_t>& kPicture = test::kTwoByTwoPng;

// function (target) { trace(event + " " + target._name); }
Expr eventTracer(const std::string& event) {
    // The event name is captured by copy, since the returned Expr is called after the parameter
    // may be gone.
    return [event](Actions& a) {
        Actions body;
        trace(body, binary(str(event + " "), action::Add2, get(var("target"), "_name")));
        a.defineFunction("", {"target"}, body);
    };
}

TEST(ContentLoading, AMovieClipLoaderLoadsAPictureAndTellsItsOwnHandlersHowItWent) {
    Folder folder;
    folder.write("movie/pic.png", kPicture);
    // The first 50 of the picture's 99 bytes: the file opens and starts like a PNG but cannot be
    // decoded.
    folder.write("movie/broken.png",
                 std::vector<std::uint8_t>(kPicture.begin(), kPicture.begin() + 50));
    const Played played =
        play(folder,
             loadingMovie(
                 [](Actions& a) {
                     assign(a, "loader", construct("MovieClipLoader"));
                     for (const char* event : {"onLoadError", "onLoadStart", "onLoadProgress",
                                               "onLoadComplete", "onLoadInit"})
                         setMember(a, var("loader"), event, eventTracer(event));
                     // loadClip answers whether the request was taken, not whether it worked: the
                     // missing and the broken file give true and report onLoadError later. Only
                     // the path leading out of the folder gives false, and no event follows it.
                     // The target may be a path or the clip itself.
                     trace(a, call(var("loader"), "loadClip", {str("missing.png"), str("box")}));
                     trace(a, call(var("loader"), "loadClip", {str("broken.png"), var("box")}));
                     trace(a, call(var("loader"), "loadClip", {str("pic.png"), var("box")}));
                     trace(a, call(var("loader"), "loadClip", {str("../pic.png"), var("box")}));
                 },
                 [](Actions& a) {
                     trace(a, get(var("box"), "_width"));
                     trace(a, call(var("box"), "getBytesTotal"));
                     trace(a, get(call(var("loader"), "getProgress", {var("box")}), "bytesLoaded"));
                 }));
    // All four answers precede the first event, because loading waits until the frame's scripts
    // are done. The last three lines are the picture's width and its file size, read twice.
    EXPECT_EQ(played.traced, (Lines{"true", "true", "true", "false", "onLoadError box",
                                    "onLoadError box", "onLoadStart box", "onLoadProgress box",
                                    "onLoadComplete box", "onLoadInit box", "2", "99", "99"}));
}

} // namespace
