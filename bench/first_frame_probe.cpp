// Starts a program and reports when its window first shows a drawn frame.
// Usage: first_frame_probe TITLE PROGRAM [ARGS...]
// Prints "first_frame_ms <ms> pid <pid>" and leaves the program running; exit code 1 when no frame
// appeared within 60 seconds. A frame counts as drawn once the pixel at (5, 5) of the window is the
// window background both programs clear to, RGB (27, 27, 27).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

namespace {

Window find_titled(Display* display, Window window, const char* title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const bool match = std::strcmp(name, title) == 0;
        XFree(name);
        if (match)
            return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; i++)
            found = find_titled(display, children[i], title);
        if (children)
            XFree(children);
    }
    return found;
}

bool shows_background(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 5, 5, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return (pixel & 0xFFFFFF) == 0x1B1B1B;
}

int ignore_x_errors(Display*, XErrorEvent*) {
    return 0;  // windows come and go while we look
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: first_frame_probe TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    XSetErrorHandler(ignore_x_errors);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program outlives the probe: it must not hold the probe's output open.
        const int null_fd = open("/dev/null", O_WRONLY);
        if (null_fd >= 0) {
            dup2(null_fd, STDOUT_FILENO);
            dup2(null_fd, STDERR_FILENO);
        }
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
        const Window window = find_titled(display, DefaultRootWindow(display), argv[1]);
        if (window && shows_background(display, window)) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            std::printf("first_frame_ms %lld pid %d\n", static_cast<long long>(ms.count()), static_cast<int>(pid));
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::printf("first_frame_ms none pid %d\n", static_cast<int>(pid));
    return 1;
}
