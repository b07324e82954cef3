/* Starts the game under an X server and watches the screen: the time from the start until the
   loading screen gives way to the logo, and the processor time the game uses while the logo
   shows. Build and run (see docs/performance.md):
     cc -O2 bench/logo_watch.c -lX11 -o build/logo_watch
     DISPLAY=:99 build/logo_watch DATADIR GAME
   Prints "logo_after_s=... logo_cpu_percent=...". The window must lie at the root's top left
   (an X server without a window manager, 800 x 600). */
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

/* utime + stime of the process, in seconds. */
static double CpuSeconds(pid_t pid) {
  char path[64], buf[1024];
  snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  size_t n = fread(buf, 1, sizeof buf - 1, f);
  fclose(f);
  buf[n] = 0;
  char* p = strrchr(buf, ')');
  if (!p) return -1;
  unsigned long ut = 0, st = 0;
  /* fields after the name: state(3) ... utime(14) stime(15) */
  if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &ut, &st) != 2) return -1;
  return (double)(ut + st) / sysconf(_SC_CLK_TCK);
}

static unsigned long Pixel(Display* d, int x, int y) {
  XImage* img = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!img) return 0;
  unsigned long p = XGetPixel(img, 0, 0);
  XDestroyImage(img);
  return p & 0xFFFFFF;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: logo_watch DATADIR GAME\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "no X display\n");
    return 2;
  }
  const double start = Now();
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(argv[1]) != 0) _exit(127);
    setenv("VORPEL_PROGRAM_DIR", argv[1], 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    freopen("/dev/null", "w", stdout);
    execl(argv[2], argv[2], (char*)NULL);
    _exit(127);
  }
  /* The loading screen is blue at the left edge; the logo screen is black there. */
  int sawLoading = 0;
  double logoAt = -1;
  while (Now() - start < 30) {
    const unsigned long p = Pixel(d, 20, 300);
    const int blue = (p & 0xFF) > 0x30;
    if (blue) sawLoading = 1;
    if (sawLoading && p == 0) {
      logoAt = Now();
      break;
    }
    usleep(1000);
  }
  if (logoAt < 0) {
    fprintf(stderr, "the logo did not show within 30 s\n");
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
    return 1;
  }
  /* Inside the logo's few seconds: 0.3 s to settle, then 2.5 s of sampling. */
  usleep(300000);
  const double c0 = CpuSeconds(pid), t0 = Now();
  usleep(2500000);
  const double c1 = CpuSeconds(pid), t1 = Now();
  kill(pid, SIGTERM);
  usleep(200000);
  kill(pid, SIGKILL);
  waitpid(pid, NULL, 0);
  printf("logo_after_s=%.3f logo_cpu_percent=%.1f\n", logoAt - start, 100.0 * (c1 - c0) / (t1 - t0));
  XCloseDisplay(d);
  return 0;
}
