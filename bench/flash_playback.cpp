// Full-screen playback through the movie control on the Qt backend: the time
// from Movie written to its first frame painted, then the process's CPU (user +
// system) over a stretch of looping playback. Run it under a display, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24" flash_playback movie.swf 30

#include "flash/ShockwaveFlashObjects_OCX.h"
#include "platform/Forms.h"
#include "platform/qt/QtBackend.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Notes when the first frame of a loaded movie was painted, and counts paints.
class TTimedFlash : public TShockwaveFlash {
  public:
    using TShockwaveFlash::TShockwaveFlash;
    int paints = 0;
    Clock::time_point firstFrame{};

  protected:
    void Paint() override {
        TShockwaveFlash::Paint();
        ++paints;
        if (ReadyState() == 4 && firstFrame == Clock::time_point{}) {
            firstFrame = Clock::now();
        }
    }
};

// Runs `action` once, `delayMs` from now, on the form's loop.
void After(TComponent* owner, unsigned delayMs, std::function<void()> action) {
    auto* timer = new TTimer(owner);
    timer->SetInterval(delayMs);
    timer->OnTimer = [timer, action = std::move(action)](TObject*) {
        timer->SetEnabled(false);
        action();
    };
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: flash_playback movie.swf seconds\n");
        return 2;
    }
    const std::string movie = argv[1];
    const int seconds = std::atoi(argv[2]);
    glimmer::QtBackend backend(argc, argv);
    glimmer::ApplicationScope app(backend);
    Application->Initialize();

    TForm* form = nullptr;
    Application->CreateForm(form);
    const TSize screen = backend.ScreenSize();
    form->SetBorderStyle(bsNone);
    form->SetColor(clBlack);
    form->SetBounds(0, 0, screen.cx, screen.cy);
    auto* flash = new TTimedFlash(form);
    flash->SetParent(form);
    flash->SetBounds(0, 0, screen.cx, screen.cy);
    flash->SetLoop(true);

    Clock::time_point written;
    Clock::time_point measureStart;
    double cpuAtStart = 0;
    int paintsAtStart = 0;
    // The window settles first; the movie plays a little before CPU is counted.
    After(form, 1000, [&] {
        written = Clock::now();
        flash->SetMovie(movie);
        After(form, 2000, [&] {
            measureStart = Clock::now();
            cpuAtStart = CpuSeconds();
            paintsAtStart = flash->paints;
            After(form, static_cast<unsigned>(seconds) * 1000, [&] {
                const double wall = Millis(Clock::now() - measureStart) / 1000;
                const double cpu = CpuSeconds() - cpuAtStart;
                std::printf("%s: %d frames, screen %d x %d\n", movie.c_str(), flash->TotalFrames(),
                            screen.cx, screen.cy);
                std::printf("first frame painted %.1f ms after Movie was written\n",
                            Millis(flash->firstFrame - written));
                std::printf("CPU %.2f s in %.2f s = %.1f %% of one core, %.1f paints/s\n", cpu,
                            wall, 100 * cpu / wall, (flash->paints - paintsAtStart) / wall);
                form->Close();
            });
        });
    });
    form->Show();
    Application->Run();
    return 0;
}
