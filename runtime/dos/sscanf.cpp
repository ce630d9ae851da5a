/* sscanf and vsscanf: the scanner over a string. */
#include <stdarg.h>
#include <stdio.h>

#include "scan.h"

// Lets rt_vscan read from a string: the context is the address of the s pointer, so a get advances
// it, an unget steps it back, and the terminating zero gives EOF without moving.
static int string_get(void *ctx)
{
    const char **p = (const char **)ctx;
    return **p ? (unsigned char)*(*p)++ : EOF;
}

static void string_unget(void *ctx, int)
{
    const char **p = (const char **)ctx;
    (*p)--;
}

int vsscanf(const char *s, const char *fmt, va_list ap)
{
    rt_scan_source source = {string_get, string_unget, &s};
    return rt_vscan(&source, fmt, ap);
}

int sscanf(const char *s, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = vsscanf(s, fmt, ap);
    va_end(ap);
    return n;
}
