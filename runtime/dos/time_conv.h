/* Seconds since 1970 to calendar fields and back, and strftime's formatter: no DOS calls, so the host tests them too. */
#ifndef RT_TIME_CONV_H
#define RT_TIME_CONV_H

#include <stddef.h>
#include <stdint.h>
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The fields of t (0 .. INT32_MAX), tm_isdst 0. */
void    rt_tm_from_seconds(int32_t t, struct tm *tm);
/* Normalizes every field, sets tm_wday and tm_yday; the seconds, or -1 outside 1970 .. 2038-01-19
   03:14:07 (the fields are then left as given). */
int32_t rt_seconds_from_tm(struct tm *tm);
/* strftime's work; 0 when the result and its zero do not fit in max. */
size_t  rt_strftime(char *s, size_t max, const char *fmt, const struct tm *tm);

#ifdef __cplusplus
}
#endif

#endif
