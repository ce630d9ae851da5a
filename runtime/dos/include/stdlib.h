/* Program exit, number conversion, arithmetic, random numbers, sorting, the environment and the heap for DOS programs. */
#ifndef _STDLIB_H
#define _STDLIB_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1
#define RT_ATEXIT_MAX 32
#define RAND_MAX 32767
#define RT_GETENV_MAX 255 /* getenv's value is cut at this many characters */

typedef struct { int quot, rem; } div_t;
typedef struct { long quot, rem; } ldiv_t;
typedef struct { long long quot, rem; } lldiv_t;

int  atexit(void (*fn)(void)); /* 0, or non-zero when all RT_ATEXIT_MAX entries are taken */
void exit(int status) __attribute__((noreturn));
long atol(const char *s);
int  atoi(const char *s);
/* Blanks, a sign, then digits in the base (2 to 36; 0 takes a 0x prefix as 16 and a leading 0 as 8).
   *end (when end is not null) is left after the last digit, or at s when there is none; a value out
   of range gives LONG_MIN, LONG_MAX or ULONG_MAX and errno ERANGE; a bad base gives 0 and EINVAL. */
long          strtol(const char *s, char **end, int base);
unsigned long strtoul(const char *s, char **end, int base);

int       abs(int v);
long      labs(long v);
long long llabs(long long v);
div_t     div(int a, int b);
ldiv_t    ldiv(long a, long b);
lldiv_t   lldiv(long long a, long long b);

int  rand(void); /* 0 to RAND_MAX; the same sequence for the same seed (1 at start) */
void srand(unsigned seed);

void  qsort(void *items, size_t count, size_t size, int (*compare)(const void *, const void *));
void *bsearch(const void *key, const void *items, size_t count, size_t size,
              int (*compare)(const void *, const void *));

/* A variable of the program's DOS environment, or null; the name is compared exactly. The value
   is copied into a static buffer, which the next call overwrites. */
char *getenv(const char *name);

/* The heap lies between the program's data and its stack; each gives null with errno ENOMEM when it is
   full. malloc(0) gives a block of its own; realloc(p, n) that fails leaves p as it was. */
void *malloc(size_t size);
void *calloc(size_t count, size_t size); /* null when count * size overflows */
void *realloc(void *p, size_t size);
void  free(void *p);

#ifdef __cplusplus
}
#endif

#endif
