/* Standard output and files on DOS handles, and formatted output, for DOS programs. */
#ifndef _STDIO_H
#define _STDIO_H

#include <stdarg.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define EOF (-1)
#define FOPEN_MAX 8 /* files open at once through fopen, besides stdout and stderr */

typedef struct rt_file FILE;
extern FILE *const stdout; /* buffered, DOS handle 1 */
extern FILE *const stderr; /* written at once, DOS handle 2 */

int printf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
int fprintf(FILE *stream, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
int vprintf(const char *fmt, va_list ap);
int vfprintf(FILE *stream, const char *fmt, va_list ap);
int sprintf(char *buf, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
int vsprintf(char *buf, const char *fmt, va_list ap);
int snprintf(char *buf, size_t size, const char *fmt, ...) __attribute__((format(printf, 3, 4)));
int vsnprintf(char *buf, size_t size, const char *fmt, va_list ap);
int fputs(const char *s, FILE *stream);
int fputc(int c, FILE *stream);
int putchar(int c);
int puts(const char *s); /* s and a newline on stdout */
int fflush(FILE *stream); /* a null stream flushes stdout and stderr */

/* Modes "r", "w" and "a", each optionally with "b" (no CR LF translation); "+" is not offered.
   Failures give NULL or EOF, or a short count, and set errno. */
FILE  *fopen(const char *path, const char *mode);
int    fclose(FILE *stream);
size_t fread(void *buffer, size_t size, size_t count, FILE *stream);
size_t fwrite(const void *buffer, size_t size, size_t count, FILE *stream);
int    fgetc(FILE *stream);
char  *fgets(char *s, int n, FILE *stream);
int    feof(FILE *stream);
int    ferror(FILE *stream);
void   clearerr(FILE *stream);
int    remove(const char *path);
int    rename(const char *from, const char *to); /* DOS refuses a new name that exists */

#define getc(stream) fgetc(stream)
#define putc(c, stream) fputc(c, stream)

#ifdef __cplusplus
}
#endif

#endif
