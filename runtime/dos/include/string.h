/* Memory and string functions for DOS programs (the compiler may call the first three itself). */
#ifndef _STRING_H
#define _STRING_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

void  *memset(void *dst, int c, size_t n);
void  *memcpy(void *dst, const void *src, size_t n);
void  *memmove(void *dst, const void *src, size_t n);
int    memcmp(const void *a, const void *b, size_t n);
size_t strlen(const char *s);
int    strcmp(const char *a, const char *b);
int    strncmp(const char *a, const char *b, size_t n);
char  *strcpy(char *dst, const char *src);
char  *strncpy(char *dst, const char *src, size_t n);
char  *strcat(char *dst, const char *src);
char  *strchr(const char *s, int c);
char  *strrchr(const char *s, int c);
char  *strncat(char *dst, const char *src, size_t n); /* at most n characters of src, then a zero */
void  *memchr(const void *s, int c, size_t n);
size_t strnlen(const char *s, size_t n);
char  *strstr(const char *haystack, const char *needle);
size_t strspn(const char *s, const char *accept);
size_t strcspn(const char *s, const char *reject);
char  *strpbrk(const char *s, const char *accept);
char  *strtok(char *s, const char *delimiters);
int    strcoll(const char *a, const char *b);                /* the C locale: strcmp */
size_t strxfrm(char *dst, const char *src, size_t n);        /* the C locale: a copy */
char  *strdup(const char *s);                                /* from malloc; null and ENOMEM */
char  *strndup(const char *s, size_t n);
char  *strerror(int e);                                      /* the text for an errno value */

#ifdef __cplusplus
}
#endif

#endif
