/* Program exit, number conversion and the heap for DOS programs. */
#ifndef _STDLIB_H
#define _STDLIB_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1
#define RT_ATEXIT_MAX 32

int  atexit(void (*fn)(void)); /* 0, or non-zero when all RT_ATEXIT_MAX entries are taken */
void exit(int status) __attribute__((noreturn));
long atol(const char *s);
int  atoi(const char *s);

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
