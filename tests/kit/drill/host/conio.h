/* The host's stand-in for conio.h, for building the drill on the host: keys from standard input, no screen. */
#ifndef DRILL_HOST_CONIO_H
#define DRILL_HOST_CONIO_H

#include <stdio.h>

/* Standard input holds the keys typed; its end is Esc. */
static inline int getch(void)
{
    int c = getchar();
    return c == EOF ? 27 : c;
}
static inline int putch(int c) { return c; }
static inline int cputs(const char *) { return 0; }
static inline int cprintf(const char *, ...) { return 0; }
static inline void clrscr(void) {}
static inline void gotoxy(int, int) {}

#endif
