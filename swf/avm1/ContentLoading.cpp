/*
 * Carries out the load requests that scripts left in ctx.loads. runLoadRequests takes the whole
 * list and sends each entry to loadVariables, which sets name and value pairs on the target's
 * object, or to loadMovie, which parses a file and swaps it into the target clip. Observers hear
 * of start, completion and failure along the way. Content with an observer is returned, so that
 * announceInitialized can report it after its first frame has run.
 */
#include "swf/avm1/ContentLoading.h"

#include "swf/avm1/StringUtil.h"
#include "swf/avm1/Vm.h"
#include "swf/format/Parse.h"
#include "swf/player/Clip.h"
#include "swf/player/ImportedAssets.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace swf::avm1 {

namespace {

// Variables files are small; a larger one is refused rather than read.
constexpr std::uintmax_t kMaxVariablesBytes = 1u << 20;

// The size is checked before anything is read; a file of exactly kMaxVariablesBytes still passes.
// A missing file sets `ec` and counts as unreadable.
bool readText(const std::filesystem::path& path, std::string& text) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxVariablesBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void loadVariables(Vm& vm, Clip& target, const std::filesystem::path& path,
                   const std::string& url) {
    std::string text;
    if (!readText(path, text)) {
        vm.log("loadVariables: " + url + " cannot be read");
        return;
    }
    Object* object = vm.clipObject(target);
    std::size_t start = 0;
    // Walks the pairs between '&' signs: in "a=1&b=2" the first pair ends at 3 and the next starts
    // at 4. Splitting comes before decoding, so an encoded '&' or '=' stays part of its name or
    // value.
    while (start < text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view pair = std::string_view(text).substr(start, end - start);
        const std::size_t equals = pair.find('=');
        // The first '=' divides the pair, so "a=b=c" sets a to "b=c". Pieces without '=' or with
        // an empty name are skipped; an empty value is kept.
        if (equals != std::string_view::npos && equals > 0)
            object->set(percentDecode(pair.substr(0, equals), true),
                        Value(percentDecode(pair.substr(equals + 1), true)));
        start = end + 1;
    }
    // Queued rather than run here, and after all the pairs are set, so the handler finds every
    // variable in place. An unreadable file returns earlier and queues no event.
    if (RunContext* ctx = vm.runContext())
        target.queueEvent(ClipEvent::Data, *ctx);
}

// A missing file and one that is no movie or picture fail differently, as
// MovieClipLoader's onLoadError tells its listeners.
std::optional<LoadedContent> loadMovie(Vm& vm, RunContext& ctx, Clip& target,
                                       const std::filesystem::path& path,
                                       const LoadRequest& request) {
    const std::string& url = request.url;
    LoadObserver* observer = request.observer.get();
    // A clip without a parent is a root. This refusal is logged but not reported to the observer.
    if (!target.parent()) {
        vm.log("loadMovie: " + url + " would replace the whole movie; not loaded");
        return std::nullopt;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        vm.log("loadMovie: " + url + " cannot be read");
        if (observer)
            observer->failed(target, "URLNotFound");
        return std::nullopt;
    }
    ParseResult result = loadContentFile(path);
    if (!result) {
        vm.log("loadMovie: " + url + ": " + result.error);
        if (observer)
            observer->failed(target, "LoadNeverCompleted");
        return std::nullopt;
    }
    std::shared_ptr<const Movie> movie = std::move(result.movie);
    if (observer)
        observer->started(target, movie->header.fileLength);
    // replaceContent gets a plain pointer, so the context must hold a share of the movie, or it
    // would be freed when this function returns.
    ctx.loadedMovies.push_back(movie);
    Clip* content = target.replaceContent(movie.get(), ctx);
    // An empty result does not mean failure: a load nobody observes also ends here, with the
    // content already replaced.
    if (!content || !observer)
        return std::nullopt;
    observer->completed(*content);
    return LoadedContent{request.observer, content->weak_from_this()};
}

} // namespace

bool mayLoad(Vm& vm, std::string_view what, std::string_view url) {
    if (isCompanionPath(url))
        return true;
    vm.log(std::string(what) + ": " + std::string(url) +
           " is not a file inside the movie's folder; not loaded");
    return false;
}

std::vector<LoadedContent> runLoadRequests(Vm& vm, RunContext& ctx,
                                           const std::filesystem::path& folder) {
    // The list is moved out first because observers called in the loop may queue further loads;
    // those go into the emptied ctx.loads and wait for the next call.
    std::vector<LoadRequest> requests = std::move(ctx.loads);
    ctx.loads.clear();
    std::vector<LoadedContent> loaded;
    for (const LoadRequest& request : requests) {
        const std::shared_ptr<Clip> target = request.target.lock();
        // A target that has gone since the request was made drops it without a log line or a call
        // to the observer.
        if (!target || target->removed())
            continue;
        if (folder.empty()) {
            vm.log(request.url + ": the movie has no folder to load from; not loaded");
            if (request.observer)
                request.observer->failed(*target, "URLNotFound");
            continue;
        }
        // Joining with an absolute path would discard `folder`, so urls are to pass mayLoad before
        // they are queued.
        const std::filesystem::path path = folder / request.url;
        if (request.kind == LoadRequest::Kind::Variables)
            loadVariables(vm, *target, path, request.url);
        else if (auto content = loadMovie(vm, ctx, *target, path, request))
            loaded.push_back(std::move(*content));
    }
    return loaded;
}

void announceInitialized(const std::vector<LoadedContent>& loaded) {
    for (const LoadedContent& item : loaded) {
        const std::shared_ptr<Clip> content = item.content.lock();
        // The first frame's scripts may have removed the clip meanwhile. The observer needs no
        // check, as loadMovie returns content only when there is one.
        if (content && !content->removed())
            item.observer->initialized(*content);
    }
}

} // namespace swf::avm1
