/* Prints the monitors that Windows (here Wine) presents to programs, one line each:
 * "left top width height" of the monitor's area in virtual-screen pixels, the primary first
 * marked by a trailing "primary". The Windows tests compare the stage's window with these. */
#include <stdio.h>
#include <windows.h>

static BOOL CALLBACK PrintMonitor(HMONITOR monitor, HDC dc, LPRECT area, LPARAM unused) {
    MONITORINFO info = {.cbSize = sizeof info};
    (void)dc;
    (void)unused;
    GetMonitorInfoW(monitor, &info);
    printf("%ld %ld %ld %ld%s\n", area->left, area->top, area->right - area->left,
           area->bottom - area->top, (info.dwFlags & MONITORINFOF_PRIMARY) ? " primary" : "");
    return TRUE;
}

int main(void) {
    SetProcessDPIAware();
    EnumDisplayMonitors(NULL, NULL, PrintMonitor, 0);
    fflush(stdout);
    return 0;
}
