/* fscanf, scanf and their va_list forms: the scanner over a stream, one character of pushback. */
#include <stdarg.h>
#include <stdio.h>

#include "scan.h"

static int stream_get(void *ctx)
{
    return fgetc((FILE *)ctx);
}

static void stream_unget(void *ctx, int c)
{
    ungetc(c, (FILE *)ctx);
}

int vfscanf(FILE *f, const char *fmt, va_list ap)
{
    rt_scan_source source = {stream_get, stream_unget, f};
    return rt_vscan(&source, fmt, ap);
}

int fscanf(FILE *f, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = vfscanf(f, fmt, ap);
    va_end(ap);
    return n;
}

int vscanf(const char *fmt, va_list ap)
{
    return vfscanf(stdin, fmt, ap);
}

int scanf(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = vfscanf(stdin, fmt, ap);
    va_end(ap);
    return n;
}
