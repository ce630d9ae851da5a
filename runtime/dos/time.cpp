/* time.h on DOS: the date and time from DOS (INT 21h services 2Ah and 2Ch), the clock from the timer tick. */
#include <time.h>

#include "console.h"
#include "dosrt.h"
#include "time_conv.h"

static const clock_t CLOCKS_PER_TICK = 5; /* 91 a second at 18.2 ticks a second */

static struct tm fields;
static char text[26];

static void dos_call(uint8_t service, rt_regs *out)
{
    rt_regs r;
    rt_regs_init(&r);
    r.ah = service;
    rt_intcall(0x21, &r, out);
}

time_t time(time_t *t)
{
    rt_regs date, clock_time, again;
    /* Read the date on both sides of the time: midnight between them would pair the new time with
       the old date. */
    dos_call(0x2A, &date);
    dos_call(0x2C, &clock_time);
    dos_call(0x2A, &again);
    if (again.dx != date.dx) {
        date = again;
        dos_call(0x2C, &clock_time);
    }
    struct tm tm = {};
    tm.tm_year = (int)date.cx - 1900;
    tm.tm_mon = date.dh - 1;
    tm.tm_mday = date.dl;
    tm.tm_hour = clock_time.ch;
    tm.tm_min = clock_time.cl;
    tm.tm_sec = clock_time.dh;
    time_t now = rt_seconds_from_tm(&tm);
    if (t)
        *t = now;
    return now;
}

clock_t clock(void)
{
    return (clock_t)console_ticks() * CLOCKS_PER_TICK;
}

time_t difftime(time_t t1, time_t t0)
{
    return t1 - t0;
}

struct tm *localtime(const time_t *t)
{
    if (*t < 0)
        return 0;
    rt_tm_from_seconds(*t, &fields);
    return &fields;
}

struct tm *gmtime(const time_t *t)
{
    return localtime(t);
}

time_t mktime(struct tm *tm)
{
    return rt_seconds_from_tm(tm);
}

size_t strftime(char *s, size_t max, const char *fmt, const struct tm *tm)
{
    return rt_strftime(s, max, fmt, tm);
}

char *asctime(const struct tm *tm)
{
    rt_strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y\n", tm);
    return text;
}

char *ctime(const time_t *t)
{
    struct tm *tm = localtime(t);
    return tm ? asctime(tm) : 0;
}
