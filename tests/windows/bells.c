/* Prints a line "bell SECONDS" for every bell rung on the X display (XBell, which is how Wine
 * sounds a Windows program's MessageBeep), SECONDS since 1970 as `date +%s.%N` gives them, until it
 * is killed. It prints "listening" once it listens. */
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <time.h>

int main(void) {
    int event_base, error_base, major = XkbMajorVersion, minor = XkbMinorVersion;
    Display* display = XkbOpenDisplay(NULL, &event_base, &error_base, &major, &minor, NULL);
    if (display == NULL) {
        fprintf(stderr, "bells: no X display with the keyboard extension\n");
        return 1;
    }
    XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    printf("listening\n");
    fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == event_base && ((XkbAnyEvent*)&event)->xkb_type == XkbBellNotify) {
            struct timespec now;
            clock_gettime(CLOCK_REALTIME, &now);
            printf("bell %lld.%09ld\n", (long long)now.tv_sec, now.tv_nsec);
            fflush(stdout);
        }
    }
}
