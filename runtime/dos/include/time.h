/* Date, time and the program's clock for DOS programs, from DOS's date and time and the timer tick. */
#ifndef _TIME_H
#define _TIME_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Seconds since 1970-01-01 00:00:00 in local time: DOS keeps its clock in local time and knows no
   time zone, so localtime and gmtime give the same fields and tm_isdst is 0.  32 bits signed: up to
   2038-01-19 03:14:07. */
typedef long time_t;
/* The timer ticks 1193182 / 65536 = 18.2 times a second; clock counts 5 a tick, 91 a second. */
typedef long clock_t;
#define CLOCKS_PER_SEC 91

struct tm {
    int tm_sec;   /* 0..60 */
    int tm_min;   /* 0..59 */
    int tm_hour;  /* 0..23 */
    int tm_mday;  /* 1..31 */
    int tm_mon;   /* 0..11 */
    int tm_year;  /* years since 1900 */
    int tm_wday;  /* 0..6, Sunday 0 */
    int tm_yday;  /* 0..365 */
    int tm_isdst; /* always 0 */
};

time_t  time(time_t *t);   /* DOS's date and time (INT 21h services 2Ah and 2Ch) */
clock_t clock(void);       /* since the program started, 5 a tick; -1 is never given */
/* t1 - t0 in whole seconds: the runtime has no floating point, so this is time_t, not double. */
time_t  difftime(time_t t1, time_t t0);
/* Both give the same fields (DOS's time is local time), in one static struct tm; null when t is
   before 1970 or after 2038. */
struct tm *localtime(const time_t *t);
struct tm *gmtime(const time_t *t);
/* Brings every field into range (a tm_mday of 32 is the next month's first day, and so on), sets
   tm_wday and tm_yday, and gives the time_t; -1 when the date is outside 1970..2038. */
time_t  mktime(struct tm *tm);
/* Conversions: %a %A %b %B %c %C %d %D %e %F %h %H %I %j %m %M %n %p %R %S %t %T %u %U %w %W %x %X
   %y %Y %Z (empty: no time zone) %%, in the C locale; any other is written out as it stands.  0 when
   the result and its zero do not fit in max. */
size_t  strftime(char *s, size_t max, const char *fmt, const struct tm *tm);
char   *asctime(const struct tm *tm); /* "Sun Sep 16 01:03:52 1973\n", in one static buffer */
char   *ctime(const time_t *t);       /* asctime(localtime(t)) */

#ifdef __cplusplus
}
#endif

#endif
