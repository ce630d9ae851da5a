/* Standard input and output and files on DOS handles, formatted output and input, for DOS programs. */
#ifndef _STDIO_H
#define _STDIO_H

#include <stdarg.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define EOF (-1)
#define FOPEN_MAX 8 /* files open at once through fopen, besides stdin, stdout and stderr */
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2

typedef struct rt_file FILE;
typedef long fpos_t;
extern FILE *const stdin;  /* DOS handle 0, text mode: the keyboard's lines or a file redirected with < */
extern FILE *const stdout; /* buffered, DOS handle 1 */
extern FILE *const stderr; /* written at once, DOS handle 2 */

/* Formatted output: flags - + blank # 0, widths and precisions (* too), lengths hh h l ll j z t,
   conversions d i o u x X c s p n %. No floating point: %f %e %g %a (and capitals) take their double
   and print "(float)". An unknown conversion, and everything after it, goes out as written, with no
   more arguments taken. */
int printf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
int fprintf(FILE *stream, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
int vprintf(const char *fmt, va_list ap) __attribute__((format(printf, 1, 0)));
int vfprintf(FILE *stream, const char *fmt, va_list ap) __attribute__((format(printf, 2, 0)));
int sprintf(char *buf, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
int vsprintf(char *buf, const char *fmt, va_list ap) __attribute__((format(printf, 2, 0)));
int snprintf(char *buf, size_t size, const char *fmt, ...) __attribute__((format(printf, 3, 4)));
int vsnprintf(char *buf, size_t size, const char *fmt, va_list ap) __attribute__((format(printf, 3, 0)));

/* Formatted input: lengths hh h l ll j z t, conversions d i o u x X p c s [ n %, * to skip.
   No floating point: %f %e %g %a stop the scan as a mismatch. The number of items stored, or EOF when
   the input ends before the first conversion. */
int scanf(const char *fmt, ...) __attribute__((format(scanf, 1, 2)));
int fscanf(FILE *stream, const char *fmt, ...) __attribute__((format(scanf, 2, 3)));
int sscanf(const char *s, const char *fmt, ...) __attribute__((format(scanf, 2, 3)));
int vscanf(const char *fmt, va_list ap) __attribute__((format(scanf, 1, 0)));
int vfscanf(FILE *stream, const char *fmt, va_list ap) __attribute__((format(scanf, 2, 0)));
int vsscanf(const char *s, const char *fmt, va_list ap) __attribute__((format(scanf, 2, 0)));

int fputs(const char *s, FILE *stream);
int fputc(int c, FILE *stream);
int putchar(int c);
int getchar(void);
void perror(const char *s); /* "s: " and strerror(errno) on stderr */
int puts(const char *s); /* s and a newline on stdout */
int fflush(FILE *stream); /* a null stream flushes every output stream: stdout, stderr and the open files */

/* Modes "r", "w" and "a", each optionally with "b" (no CR LF translation); "+" is not offered.
   Failures give NULL or EOF, or a short count, and set errno. */
FILE  *fopen(const char *path, const char *mode);
int    fclose(FILE *stream);
size_t fread(void *buffer, size_t size, size_t count, FILE *stream);
size_t fwrite(const void *buffer, size_t size, size_t count, FILE *stream);
int    fgetc(FILE *stream);
int    ungetc(int c, FILE *stream); /* one character; clears the end-of-file indicator */
char  *fgets(char *s, int n, FILE *stream);
int    feof(FILE *stream);
int    ferror(FILE *stream);
void   clearerr(FILE *stream);
/* Positions are byte offsets in the file, CR LF counted as two in text mode too. */
int    fseek(FILE *stream, long offset, int whence);
long   ftell(FILE *stream);
void   rewind(FILE *stream);
int    fgetpos(FILE *stream, fpos_t *pos);
int    fsetpos(FILE *stream, const fpos_t *pos);
int    remove(const char *path);
int    rename(const char *from, const char *to); /* DOS refuses a new name that exists */

#define getc(stream) fgetc(stream)
#define putc(c, stream) fputc(c, stream)

#ifdef __cplusplus
}
#endif

#endif
