/* strtol and strtoul: C's rules for blanks, a sign, a base prefix, the end pointer and overflow. */
#include <errno.h>
#include <stdlib.h>

#include "digit.h"

/* The magnitude, capped at `limit` with *overflow set past it; *end after the last digit, or at s
   when there is none. */
static unsigned long convert(const char *s, char **end, int base, unsigned long limit_positive,
                             unsigned long limit_negative, int *negative, int *overflow)
{
    const char *p = s;
    *negative = 0;
    *overflow = 0;
    if (end)
        *end = (char *)s;
    if (base < 0 || base == 1 || base > 36) {
        errno = EINVAL;
        return 0;
    }
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        p++;
    if (*p == '-' || *p == '+')
        *negative = *p++ == '-';
    /* "0x" counts as a prefix only when a hexadecimal digit follows; else the 0 alone is the number. */
    if ((base == 0 || base == 16) && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && rt_digit_value(p[2]) < 16) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        base = p[0] == '0' ? 8 : 10;
    }
    unsigned long limit = *negative ? limit_negative : limit_positive;
    unsigned long value = 0;
    const char *first = p;
    for (int d; (d = rt_digit_value(*p)) < base; p++) {
        if (value > (limit - (unsigned long)d) / (unsigned long)base)
            *overflow = 1;
        else
            value = value * (unsigned long)base + (unsigned long)d;
    }
    if (p == first)
        return 0;
    if (end)
        *end = (char *)p;
    if (*overflow) {
        errno = ERANGE;
        return limit;
    }
    return value;
}

long strtol(const char *s, char **end, int base)
{
    int negative, overflow;
    unsigned long max = (unsigned long)__LONG_MAX__;
    unsigned long v = convert(s, end, base, max, max + 1, &negative, &overflow);
    return negative ? (long)(0 - v) : (long)v;
}

/* A minus sign negates the value in unsigned arithmetic, as C says: "-1" is ULONG_MAX. */
unsigned long strtoul(const char *s, char **end, int base)
{
    int negative, overflow;
    unsigned long v = convert(s, end, base, (unsigned long)-1, (unsigned long)-1, &negative, &overflow);
    return negative && !overflow ? 0 - v : v;
}
