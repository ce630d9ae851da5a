/* The scanner behind sscanf, fscanf and scanf. */
#ifndef RT_SCAN_H
#define RT_SCAN_H

#include <stdarg.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Where the characters come from: get gives the next one or EOF (-1); unget gives one back, at most
   one at a time. */
typedef struct {
    int  (*get)(void *ctx);
    void (*unget)(void *ctx, int c);
    void *ctx;
} rt_scan_source;

/* The number of items stored, or EOF (-1) when the input ended before the first conversion. */
int rt_vscan(const rt_scan_source *source, const char *fmt, va_list ap);

#ifdef __cplusplus
}
#endif

#endif
