/* Integer limits for DOS programs: the compiler's own limits.h, with this file as the C library's below it. */
#ifndef _LIBC_LIMITS_H_
/* The compiler's limits.h looks for a C library's limits.h below itself unless this is defined: it
   then defines CHAR_BIT, INT_MAX, LONG_MAX and the rest for the target (int and long are 32 bits
   here), and LLONG_MAX for C99. */
#define _LIBC_LIMITS_H_
#include_next <limits.h>
/* C++11 has the long long limits too; the compiler's file gives them to C only. */
#if defined(__cplusplus) && __cplusplus >= 201103L && !defined(LLONG_MAX)
#define LLONG_MAX  __LONG_LONG_MAX__
#define LLONG_MIN  (-LLONG_MAX - 1LL)
#define ULLONG_MAX (LLONG_MAX * 2ULL + 1ULL)
#endif
#endif
