// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

/* Starts one X program and measures it from the outside, the same way for every
 * program: exec to the first map of a new top-level window, optionally to the first
 * frame that shows a given colour over a given rectangle of that window, the memory
 * one second after the start, and the CPU time and wake-ups over an idle period (from
 * one second after the start, or from --idle-from seconds).
 *
 *   xstart [--paint X,Y,W,H,RRGGBB]... [--idle SECONDS] [--idle-from SECONDS] [--timeout MS]
 *          -- program args...
 *
 * The frame counts as painted when every --paint rectangle (window coordinates) is all
 * of its colour: two rectangles of different colours, so that a window the server
 * clears to one colour before the program draws cannot pass for painted.
 *
 * Prints one line of key=value pairs (times in milliseconds, memory in KiB,
 * CPU in milliseconds). Runs under a server without a window manager, so the mapped
 * window is the program's own, at its own position.
 *
 * Besides the wall-clock times it gives the CPU time the program's threads had used
 * when its window was mapped and painted (map_cpu_ms, paint_cpu_ms, from schedstat in
 * nanoseconds): on a machine shared with others, waiting for a core stretches the
 * wall-clock figures but not these.
 *
 * A program that knows more about its own start may tell: the child finds the
 * monotonic clock's reading at the start in XSTART_T0_NS and a pipe's write end in
 * XSTART_REPORT_FD, and writes key=value pairs to it (space separated); they are
 * appended to the line as they came.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static void sleep_until(double t_ms) {
    for (;;) {
        double left = t_ms - now_ms();
        if (left <= 0) return;
        struct timespec ts = {(time_t)(left / 1e3), (long)((left - (time_t)(left / 1e3) * 1e3) * 1e6)};
        nanosleep(&ts, NULL);
    }
}

/* A window that vanished or is not viewable yet makes XGetImage fail; that is a
 * "not painted yet", not a reason to stop. */
static int ignore_x_error(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

/* Sums "Name: N kB" lines of /proc/PID/smaps_rollup. */
static long smaps_field(pid_t pid, const char* name) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/smaps_rollup", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    long v = -1;
    size_t n = strlen(name);
    while (fgets(line, sizeof line, f))
        if (strncmp(line, name, n) == 0 && line[n] == ':') v = strtol(line + n + 1, NULL, 10);
    fclose(f);
    return v;
}

/* utime + stime of all threads in clock ticks, from /proc/PID/stat. */
static long stat_ticks(pid_t pid) {
    char path[64], buf[1024];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    size_t len = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    buf[len] = 0;
    char* p = strrchr(buf, ')');
    if (!p) return -1;
    /* After ")": state(3) ... utime is field 14, stime 15. */
    long utime = 0, stime = 0;
    int field = 2;
    for (char* tok = strtok(p + 1, " "); tok; tok = strtok(NULL, " ")) {
        ++field;
        if (field == 14) utime = atol(tok);
        if (field == 15) {
            stime = atol(tok);
            break;
        }
    }
    return utime + stime;
}

/* Run time in nanoseconds and voluntary + involuntary context switches of each
 * thread: finer than clock ticks, and the switches count the wake-ups. */
enum { kMaxTasks = 256 };
struct tasks {
    int n;
    long tid[kMaxTasks];
    double ns[kMaxTasks];
    long sw[kMaxTasks];
};

static void task_snapshot(pid_t pid, struct tasks* t) {
    char path[320], line[256];
    t->n = 0;
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* dir = opendir(path);
    if (!dir) return;
    struct dirent* e;
    while ((e = readdir(dir)) && t->n < kMaxTasks) {
        if (e->d_name[0] == '.') continue;
        int k = t->n++;
        t->tid[k] = atol(e->d_name);
        t->ns[k] = 0;
        t->sw[k] = 0;
        snprintf(path, sizeof path, "/proc/%d/task/%s/schedstat", (int)pid, e->d_name);
        FILE* f = fopen(path, "r");
        if (f) {
            double ns;
            if (fscanf(f, "%lf", &ns) == 1) t->ns[k] = ns;
            fclose(f);
        }
        snprintf(path, sizeof path, "/proc/%d/task/%s/status", (int)pid, e->d_name);
        f = fopen(path, "r");
        if (f) {
            while (fgets(line, sizeof line, f)) {
                if (strncmp(line, "voluntary_ctxt_switches:", 24) == 0) t->sw[k] += atol(line + 24);
                if (strncmp(line, "nonvoluntary_ctxt_switches:", 27) == 0) t->sw[k] += atol(line + 27);
            }
            fclose(f);
        }
    }
    closedir(dir);
}

/* What the threads did between two snapshots, thread by thread: one that started in
 * between counts from zero; one that ended in between is left out, its figures went
 * with it (summing totals instead would subtract them). */
static void task_delta(const struct tasks* a, const struct tasks* b, double* ns, long* sw) {
    *ns = 0;
    *sw = 0;
    for (int i = 0; i < b->n; ++i) {
        double ns0 = 0;
        long sw0 = 0;
        for (int j = 0; j < a->n; ++j)
            if (a->tid[j] == b->tid[i]) {
                ns0 = a->ns[j];
                sw0 = a->sw[j];
                break;
            }
        *ns += b->ns[i] - ns0;
        *sw += b->sw[i] - sw0;
    }
}

/* Run time of all threads so far, in milliseconds. */
static double cpu_ms(pid_t pid) {
    static struct tasks now;
    task_snapshot(pid, &now);
    double ns = 0;
    for (int k = 0; k < now.n; ++k) ns += now.ns[k];
    return ns / 1e6;
}

/* True when every pixel of the rectangle has the colour (within a small tolerance:
 * the server's depth may drop low bits). */
static int rect_has_colour(Display* d, Window w, int x, int y, int wd, int ht, unsigned long rgb) {
    XImage* img = XGetImage(d, w, x, y, (unsigned)wd, (unsigned)ht, AllPlanes, ZPixmap);
    if (!img) return 0;
    int ok = 1;
    for (int j = 0; j < ht && ok; ++j)
        for (int i = 0; i < wd && ok; ++i) {
            unsigned long p = XGetPixel(img, i, j);
            int dr = (int)((p >> 16) & 255) - (int)((rgb >> 16) & 255);
            int dg = (int)((p >> 8) & 255) - (int)((rgb >> 8) & 255);
            int db = (int)(p & 255) - (int)(rgb & 255);
            if (abs(dr) > 8 || abs(dg) > 8 || abs(db) > 8) ok = 0;
        }
    XDestroyImage(img);
    return ok;
}

int main(int argc, char** argv) {
    enum { kMaxRects = 8 };
    int px[kMaxRects], py[kMaxRects], pw[kMaxRects], ph[kMaxRects];
    unsigned long prgb[kMaxRects];
    int want_paint = 0;
    double idle_s = 0, idle_from_s = 1, timeout_ms = 10000;
    int i = 1;
    for (; i < argc; ++i) {
        if (strcmp(argv[i], "--") == 0) {
            ++i;
            break;
        }
        if (strcmp(argv[i], "--paint") == 0 && i + 1 < argc && want_paint < kMaxRects) {
            int k = want_paint++;
            if (sscanf(argv[++i], "%d,%d,%d,%d,%lx", &px[k], &py[k], &pw[k], &ph[k], &prgb[k]) != 5) return 2;
        } else if (strcmp(argv[i], "--idle") == 0 && i + 1 < argc) {
            idle_s = atof(argv[++i]);
        } else if (strcmp(argv[i], "--idle-from") == 0 && i + 1 < argc) {
            idle_from_s = atof(argv[++i]);
        } else if (strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
            timeout_ms = atof(argv[++i]);
        } else {
            fprintf(stderr, "xstart: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (i >= argc) {
        fprintf(stderr,
                "usage: xstart [--paint X,Y,W,H,RRGGBB] [--idle S] [--idle-from S] [--timeout MS] -- prog args\n");
        return 2;
    }

    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "xstart: cannot open display\n");
        return 2;
    }
    XSetErrorHandler(ignore_x_error);
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    int report[2];
    if (pipe(report) != 0) return 2;
    fcntl(report[0], F_SETFD, FD_CLOEXEC);
    fcntl(report[0], F_SETFL, O_NONBLOCK);

    struct timespec t0_ts;
    clock_gettime(CLOCK_MONOTONIC, &t0_ts);
    double t0 = t0_ts.tv_sec * 1e3 + t0_ts.tv_nsec / 1e6;
    pid_t pid = fork();
    if (pid == 0) {
        char value[32];
        close(ConnectionNumber(d));
        snprintf(value, sizeof value, "%lld", (long long)t0_ts.tv_sec * 1000000000LL + t0_ts.tv_nsec);
        setenv("XSTART_T0_NS", value, 1);
        snprintf(value, sizeof value, "%d", report[1]);
        setenv("XSTART_REPORT_FD", value, 1);
        execvp(argv[i], argv + i);
        _exit(127);
    }
    if (pid < 0) return 2;
    close(report[1]);

    double t_map = -1, t_paint = -1, cpu_map = -1, cpu_paint = -1;
    Window win = 0;
    int fd = ConnectionNumber(d);
    while (t_map < 0 && now_ms() - t0 < timeout_ms) {
        while (XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (ev.type == MapNotify && ev.xmap.event == root && !ev.xmap.override_redirect && t_map < 0) {
                t_map = now_ms() - t0;
                cpu_map = cpu_ms(pid);
                win = ev.xmap.window;
            }
        }
        if (t_map >= 0) break;
        struct pollfd pfd = {fd, POLLIN, 0};
        poll(&pfd, 1, 1);
        int st;
        if (waitpid(pid, &st, WNOHANG) == pid) {
            fprintf(stderr, "xstart: %s ended before mapping a window\n", argv[i]);
            return 1;
        }
    }
    if (want_paint && win) {
        /* Polling small rectangles costs the server little; 0.25 ms between looks. */
        while (now_ms() - t0 < timeout_ms) {
            int all = 1;
            for (int k = 0; k < want_paint && all; ++k)
                all = rect_has_colour(d, win, px[k], py[k], pw[k], ph[k], prgb[k]);
            if (all) {
                t_paint = now_ms() - t0;
                cpu_paint = cpu_ms(pid);
                break;
            }
            struct timespec ts = {0, 250000};
            nanosleep(&ts, NULL);
        }
    }

    sleep_until(t0 + 1000);
    long rss = smaps_field(pid, "Rss");
    long pss = smaps_field(pid, "Pss");
    long uss = smaps_field(pid, "Private_Clean") + smaps_field(pid, "Private_Dirty");
    /* The idle period starts later when asked, so that what a program does only in
       its first seconds (a caret that blinks until it times out) stays out of it. */
    if (idle_s > 0 && idle_from_s > 1) sleep_until(t0 + idle_from_s * 1000);
    long ticks0 = stat_ticks(pid);
    static struct tasks before, after;
    task_snapshot(pid, &before);

    long ticks1 = ticks0;
    double idle_ns = 0;
    long idle_sw = 0;
    if (idle_s > 0) {
        sleep_until(t0 + (idle_from_s > 1 ? idle_from_s : 1) * 1000 + idle_s * 1000);
        ticks1 = stat_ticks(pid);
        task_snapshot(pid, &after);
        task_delta(&before, &after, &idle_ns, &idle_sw);
    }
    long hz = sysconf(_SC_CLK_TCK);

    /* What the program told of itself by now (it writes early in its life, so the
       pipe's buffer holds it). */
    char told[1024];
    ssize_t told_n = read(report[0], told, sizeof told - 1);
    told[told_n > 0 ? told_n : 0] = 0;
    for (char* c = told; *c; ++c)
        if (*c == '\n') *c = ' ';

    printf("map_ms=%.2f paint_ms=%.2f map_cpu_ms=%.2f paint_cpu_ms=%.2f rss_kib=%ld pss_kib=%ld uss_kib=%ld", t_map,
           t_paint, cpu_map, cpu_paint, rss, pss, uss);
    if (idle_s > 0)
        printf(" idle_s=%.0f idle_tick_ms=%.0f idle_run_ms=%.3f idle_switches=%ld", idle_s,
               (ticks1 - ticks0) * 1000.0 / hz, idle_ns / 1e6, idle_sw);
    if (told[0]) printf(" %s", told);
    printf("\n");
    fflush(stdout);

    kill(pid, SIGTERM);
    for (int k = 0; k < 200; ++k) {
        int st;
        if (waitpid(pid, &st, WNOHANG) == pid) return 0;
        struct timespec ts = {0, 10000000};
        nanosleep(&ts, NULL);
    }
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
    XCloseDisplay(d);
    return 0;
}
