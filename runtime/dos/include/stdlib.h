/* Program exit and number conversion for DOS programs. */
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

#ifdef __cplusplus
}
#endif

#endif
