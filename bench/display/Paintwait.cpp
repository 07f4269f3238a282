// logven-paintwait: how long a program takes to show text, measured from outside on an X display.
//
//   logven-paintwait --title TEXT [--timeout S] [--region X0,Y0,X1,Y1] [--ink N] -- COMMAND [ARG...]
//   logven-paintwait --window ID [--changed] --ready FILE [--timeout S] [--region ...] [--ink N]
//
// First form: starts COMMAND, then looks at the screen as a user would: it waits for a mapped
// top-level window whose title holds TEXT, then reads the pixels of REGION (fractions of the window,
// default the middle-left part where the first lines of a text show) every 2 ms until at least N of
// them are dark (text on a light background). Prints "SECONDS PID WINDOW" (seconds from the start of
// the command to the first such picture) and leaves the program running.
// Second form: watches the region of a window that is already there; it creates FILE once it has
// looked (so that a script knows when to press its keys), then waits for N dark pixels, or with
// --changed for N pixels that differ from that first look. Prints the wall-clock time (seconds
// since the epoch, as bash's EPOCHREALTIME) at which it saw it.
// Exit status 1 on a timeout.
// The program measured needs nothing of this tool: no switch, no marker. The screen should hold no
// other window (a virtual screen of its own): it is made white before the command starts.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double clockSeconds(clockid_t clock) {
  timespec ts;
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}
double now() {
  return clockSeconds(CLOCK_MONOTONIC);
}

// The pixels of a region of a window, as 0xRRGGBB; empty when the window is gone.
std::vector<unsigned long> look(Display* display, Window window, const double region[4]) {
  std::vector<unsigned long> pixels;
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable) return pixels;
  const int x0 = static_cast<int>(region[0] * a.width), y0 = static_cast<int>(region[1] * a.height);
  const int w = static_cast<int>((region[2] - region[0]) * a.width);
  const int h = static_cast<int>((region[3] - region[1]) * a.height);
  XImage* image =
      XGetImage(display, window, x0, y0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
  if (image == nullptr) return pixels;
  pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
  XDestroyImage(image);
  return pixels;
}

long darkPixels(const std::vector<unsigned long>& pixels) {
  long dark = 0;
  for (const unsigned long p : pixels)
    if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 110) ++dark;
  return dark;
}

long changedPixels(const std::vector<unsigned long>& before, const std::vector<unsigned long>& after) {
  if (before.size() != after.size()) return static_cast<long>(after.size());
  long changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i]) ++changed;
  return changed;
}

std::string titleOf(Display* display, Window window) {
  static const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  static const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &items, &after, &data) ==
          Success &&
      data != nullptr) {
    title.assign(reinterpret_cast<char*>(data), items);
    XFree(data);
  }
  if (title.empty()) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name != nullptr) {
      title = name;
      XFree(name);
    }
  }
  return title;
}

// The process a window belongs to (_NET_WM_PID), 0 when it does not say.
long windowPid(Display* display, Window window) {
  static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
          Success &&
      data != nullptr) {
    if (items == 1) pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
  }
  return pid;
}

// A mapped window below root (at any depth: a window manager may frame it) whose title holds text
// and that belongs to process pid (when the window names its process).
Window findWindow(Display* display, Window parent, const std::string& text, long pid) {
  Window root, up, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    const long owner = windowPid(display, children[i]);
    if (titleOf(display, children[i]).find(text) != std::string::npos && attributes.width > 50 &&
        (owner == 0 || owner == pid)) {
      found = children[i];
    } else {
      found = findWindow(display, children[i], text, pid);
    }
  }
  if (children) XFree(children);
  return found;
}

int ignoreErrors(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string title, ready;
  Window watched = 0;
  bool changed = false;
  double timeout = 120;
  double region[4] = {0.05, 0.2, 0.5, 0.6};
  long ink = 100;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (a == "--changed") {
      changed = true;
      continue;
    }
    if (i + 1 >= argc) break;
    if (a == "--title")
      title = argv[++i];
    else if (a == "--timeout")
      timeout = std::atof(argv[++i]);
    else if (a == "--ink")
      ink = std::atol(argv[++i]);
    else if (a == "--window")
      watched = std::strtoul(argv[++i], nullptr, 0);
    else if (a == "--ready")
      ready = argv[++i];
    else if (a == "--region")
      std::sscanf(argv[++i], "%lf,%lf,%lf,%lf", &region[0], &region[1], &region[2], &region[3]);
    else
      break;
  }
  if (watched == 0 && (i >= argc || title.empty())) {
    std::fprintf(stderr,
                 "usage: %s --title TEXT [--timeout S] [--region X0,Y0,X1,Y1] [--ink N] -- COMMAND...\n"
                 "       %s --window ID [--changed] --ready FILE [--timeout S] [--region ...] [--ink N]\n",
                 argv[0], argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "paintwait: no X display\n");
    return 2;
  }
  XSetErrorHandler(ignoreErrors);  // the window may go away between two looks

  if (watched != 0) {
    const std::vector<unsigned long> first = look(display, watched, region);
    if (FILE* f = std::fopen(ready.c_str(), "w")) std::fclose(f);
    const double begin = now();
    while (now() - begin < timeout) {
      const std::vector<unsigned long> seen = look(display, watched, region);
      if ((changed ? changedPixels(first, seen) : darkPixels(seen)) >= ink) {
        std::printf("%.4f\n", clockSeconds(CLOCK_REALTIME));
        return 0;
      }
      usleep(2000);
    }
    std::printf("timeout\n");
    return 1;
  }

  // A new window shows what the screen held until its program paints it: the screen is made white
  // first, so that nothing of an earlier window counts as text.
  const Window root = DefaultRootWindow(display);
  XSetWindowBackground(display, root, WhitePixel(display, DefaultScreen(display)));
  XClearWindow(display, root);
  XSync(display, False);

  const double start = now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(ConnectionNumber(display));
    dup2(2, 1);  // our output is the figure alone; a shell reading it must not wait for the program
    execvp(argv[i], argv + i);
    _exit(127);
  }
  Window window = 0;
  while (now() - start < timeout) {
    if (window == 0) window = findWindow(display, DefaultRootWindow(display), title, pid);
    if (window != 0) {
      const std::vector<unsigned long> seen = look(display, window, region);
      if (seen.empty()) {
        window = 0;
      } else if (darkPixels(seen) >= ink) {
        std::printf("%.4f %d %lu\n", now() - start, static_cast<int>(pid), window);
        return 0;
      }
    }
    usleep(2000);
  }
  std::printf("timeout %d %lu\n", static_cast<int>(pid), window);
  return 1;
}
