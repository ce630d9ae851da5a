/* The abort-like end: message on standard error, status 3, through DOS so that the terminate path unhooks. */
#include <stdio.h>

#include "dosrt.h"
#include "fatal.h"

void rt_fatal(const char *part1, const char *part2)
{
    fflush(stdout);
    fputs(part1, stderr);
    fputs(part2, stderr);
    fputs("\n", stderr);
    rt_regs r;
    rt_regs_init(&r);
    r.ah = 0x4C;
    r.al = RT_FATAL_STATUS;
    rt_intcall(0x21, &r, 0);
    for (;;) {
    }
}
