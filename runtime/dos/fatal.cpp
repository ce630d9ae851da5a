/* The abort-like end: message on standard error, status 3, the end every way out shares. */
#include <stdio.h>

#include "dosrt.h"
#include "fatal.h"
#include "internal.h"

void rt_fatal(const char *part1, const char *part2)
{
    fflush(stdout);
    fputs(part1, stderr);
    fputs(part2, stderr);
    fputs("\n", stderr);
    rt_end_message = 0; /* written above */
    rt_end_status = RT_FATAL_STATUS;
    rt_end_now();
}
