// Starts a program and times it from its exec to the moment its first
// window shows painted content on the X server, watching from outside: the
// program runs exactly as a user starts it, with nothing added to its path.
//
//   gpa-bench-firstpaint [--signal TERM|KILL] [--timeout SECONDS] [--settle MS]
//                        -- PROGRAM ARGS...
//
// Prints one line "ms=<exec to first paint> map_ms=<exec to the map of its
// first window> paint_kb=<peak resident set at the first paint>
// maxrss_kb=<peak resident set at the end>" and ends the
// program with the signal (KILL by default; TERM lets valgrind write its
// counts), --settle milliseconds after the paint (default 0), so that the
// end figure also holds what the program does right after its first paint.
// Exit status 1 when no painted window appeared.
//
// How a paint is told from a map: Qt's windows have no background pixmap,
// so a mapped but unpainted window still shows the root behind it, which the
// bench's X server draws black (Xvfb -br). The window counts as painted once
// most pixels of its middle row differ from the root's.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

// The share of pixels of the window's middle row (read from the screen, so
// that a window partly off screen cannot fail the read) that are not black.
double paintedShare(Display *display, Window root, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return 0;
    int x = 0;
    int y = 0;
    Window child;
    if (!XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child))
        return 0;
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    const int left = std::max(x, 0);
    const int right = std::min(x + attributes.width, screenWidth);
    const int row = y + attributes.height / 2;
    if (right <= left || row < 0 || row >= screenHeight)
        return 0;
    XImage *image = XGetImage(display, root, left, row, static_cast<unsigned>(right - left), 1,
                              AllPlanes, ZPixmap);
    if (!image)
        return 0;
    int lit = 0;
    for (int i = 0; i < right - left; ++i) {
        if (XGetPixel(image, i, 0) != 0)
            ++lit;
    }
    XDestroyImage(image);
    return static_cast<double>(lit) / (right - left);
}

// The child's peak resident set so far (VmHWM), in KiB; 0 when unknown.
long peakResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return 0;
}

[[noreturn]] void usage()
{
    std::fprintf(stderr,
                 "usage: gpa-bench-firstpaint [--signal TERM|KILL] [--timeout SECONDS] "
                 "[--settle MS] -- PROGRAM ARGS...\n");
    std::exit(2);
}

} // namespace

int main(int argc, char **argv)
{
    int stopSignal = SIGKILL;
    double timeoutSeconds = 60;
    int settleMs = 0;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string_view arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        if (arg == "--signal" && first + 1 < argc) {
            const std::string_view name = argv[++first];
            stopSignal = name == "TERM" ? SIGTERM : name == "KILL" ? SIGKILL : 0;
            if (stopSignal == 0)
                usage();
        } else if (arg == "--timeout" && first + 1 < argc) {
            timeoutSeconds = std::atof(argv[++first]);
        } else if (arg == "--settle" && first + 1 < argc) {
            settleMs = std::atoi(argv[++first]);
        } else {
            usage();
        }
    }
    if (first >= argc)
        usage();

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "gpa-bench-firstpaint: cannot open display\n");
        return 2;
    }
    XSetErrorHandler(ignoreXError);
    const Window root = DefaultRootWindow(display);
    // Selected before the program starts, so that its map cannot be missed.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[first], argv + first);
        std::perror("execvp");
        _exit(127);
    }

    const Clock::time_point deadline = start
        + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(timeoutSeconds));
    Window mapped = 0;
    bool painted = false;
    bool exited = false;
    int status = 0;
    struct rusage usage
    {
    };
    Clock::time_point mappedAt;
    Clock::time_point paintedAt;
    long paintKb = 0;
    while (!painted && Clock::now() < deadline) {
        if (wait4(child, &status, WNOHANG, &usage) == child) {
            exited = true;
            break;
        }
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root && !mapped
                && !event.xmap.override_redirect) {
                mapped = event.xmap.window;
                mappedAt = Clock::now();
            }
        }
        if (mapped && paintedShare(display, root, mapped) > 0.5) {
            paintedAt = Clock::now();
            paintKb = peakResidentKb(child);
            painted = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(mapped ? 250 : 1000));
    }

    if (painted && settleMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    if (!exited) {
        kill(child, painted ? stopSignal : SIGKILL);
        while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) { }
    }
    XCloseDisplay(display);

    if (!painted) {
        std::fprintf(stderr, "gpa-bench-firstpaint: %s\n",
                     exited ? "the program ended before it painted a window"
                            : "no painted window before the time-out");
        return 1;
    }
    const auto msSinceStart = [start](Clock::time_point at) {
        return std::chrono::duration<double, std::milli>(at - start).count();
    };
    std::printf("ms=%.3f map_ms=%.3f paint_kb=%ld maxrss_kb=%ld\n", msSinceStart(paintedAt),
                msSinceStart(mappedAt), paintKb, usage.ru_maxrss);
    return 0;
}
