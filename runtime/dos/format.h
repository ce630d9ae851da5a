/* The formatter behind printf, sprintf and snprintf: %s %c %d %i %u %x %X %p %%, flags - and 0, width, precision, l. */
#ifndef RT_FORMAT_H
#define RT_FORMAT_H

#include <stdarg.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*rt_sink)(void *ctx, char c);

/* Formats to a sink, one character at a time; returns the number of characters. */
int rt_vformat(rt_sink sink, void *ctx, const char *fmt, va_list ap);

/* Bounded: never writes past buf[size - 1]; zero-terminates when size > 0;
   returns the length the whole output would have. */
int rt_vsnformat(char *buf, size_t size, const char *fmt, va_list ap);

/* Unbounded, for sprintf: the caller's buffer must hold the whole output and its zero. */
int rt_vsformat(char *buf, const char *fmt, va_list ap);

#ifdef __cplusplus
}
#endif

#endif
