/* Standard output for DOS programs: the part of stdio that vexel's programs use. */
#ifndef _STDIO_H
#define _STDIO_H

#include <stdarg.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define EOF (-1)

typedef struct rt_file FILE;
extern FILE *const stdout; /* buffered, DOS handle 1 */
extern FILE *const stderr; /* written at once, DOS handle 2 */

int printf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
int fprintf(FILE *stream, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
int fputs(const char *s, FILE *stream);
int fflush(FILE *stream);
int snprintf(char *buf, size_t size, const char *fmt, ...) __attribute__((format(printf, 3, 4)));
int vsnprintf(char *buf, size_t size, const char *fmt, va_list ap);

#ifdef __cplusplus
}
#endif

#endif
