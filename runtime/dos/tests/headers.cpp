/* Every header a DOS program gets, compiled with the kit's flags: the runtime's and the compiler's own side by side. */
#include <assert.h>
#include <conio.h>
#include <ctype.h>
#include <dos.h>
#include <errno.h>
#include <float.h>
#include <iso646.h>
#include <limits.h>
#include <new>
#include <setjmp.h>
#include <signal.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "dosrt.h"

// These checks run in the compiler, so a wrong limit, type size or layout stops the build before
// anything is linked or run.
static_assert(CHAR_BIT == 8 && SCHAR_MIN == -128 && UCHAR_MAX == 255, "char limits");
static_assert(SHRT_MAX == 32767 && USHRT_MAX == 65535, "short limits");
// INT_MIN is written as -INT_MAX - 1 because 2147483648 does not fit an int, so negating that
// literal would give a wider type.
static_assert(INT_MAX == 2147483647 && INT_MIN == -INT_MAX - 1 && UINT_MAX == 4294967295u, "int is 32 bits");
static_assert(LONG_MAX == 2147483647L && ULONG_MAX == 4294967295ul, "long is 32 bits");
static_assert(LLONG_MAX == 9223372036854775807LL, "long long limits");
static_assert(INT32_MAX == INT_MAX && UINT16_MAX == 65535 && SIZE_MAX == UINT_MAX, "stdint");
static_assert(sizeof(void *) == 4 && sizeof(time_t) == 4 && CLOCKS_PER_SEC == 91, "sizes");
static_assert(FLT_DIG == 6 && DBL_MANT_DIG == 53, "float.h");
static_assert(sizeof(union REGS) == 16 && offsetof(struct WORDREGS, cflag) == 12, "REGS layout");
static_assert(true and not false, "stdbool and iso646");

// The macro is expanded before headers_body is defined, and the chain form below before
// headers_previous is, so this also checks that both macros work in that order.
DOS_INTERRUPT(headers_entry, headers_body, 64);
void headers_body(void) {}
DOS_INTERRUPT_CHAIN(headers_chain_entry, headers_chain_body, 64, headers_previous);
rt_far_addr headers_previous;
void headers_chain_body(void) {}

int main(void)
{
    assert(sizeof(jmp_buf) == 24);
    // The nothrow form gives null when memory runs out, and delete accepts null, so no check is
    // needed between them.
    int *p = new (std::nothrow) int;
    delete p;
    return 0;
}
