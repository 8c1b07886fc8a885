/*
 * Lists the demo movies and writes them out one at a time, building each only when its turn to be
 * written comes.
 */
#include "tools/demo/DemoMovies.h"

#include <system_error>

namespace glimmer::demo {

const std::vector<DemoMovie>& demoMovies() {
    static const std::vector<DemoMovie> movies = {
        {"01-gradients.swf", &gradientScene}, {"02-morphs.swf", &morphScene},
        {"03-bitmaps.swf", &bitmapScene},     {"04-scripts.swf", &scriptScene},
        {"05-text.swf", &textScene},
    };
    return movies;
}

bool writeDemoMovies(const std::filesystem::path& folder, std::string& error) {
    std::error_code code;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(folder, code);
    if (code) {
        error = "cannot create " + folder.string() + ": " + code.message();
        return false;
    }
    for (const DemoMovie& movie : demoMovies()) {
        const std::filesystem::path path = folder / movie.fileName;
        // The first failure ends the run; movies written before it stay in the folder.
        if (!movie.build().writeFile(path)) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

} // namespace glimmer::demo
