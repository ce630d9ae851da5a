/* Integer limits for DOS programs: the compiler's own limits.h, with this file as the C library's below it. */
#ifndef _LIBC_LIMITS_H_
/* The compiler's limits.h looks for a C library's limits.h below itself unless this is defined: it
   then defines CHAR_BIT, INT_MAX, LONG_MAX, LLONG_MAX and the rest for the target (int and long are
   32 bits here). */
#define _LIBC_LIMITS_H_
#include_next <limits.h>
#endif
