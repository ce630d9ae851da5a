/* assert's failure: "Assertion failed: EXPR, file FILE, line N" and the abort-like end. */
#include <assert.h>
#include <stdio.h>

#include "fatal.h"

void rt_assert_failed(const char *expr, const char *file, int line)
{
    char where[160];
    snprintf(where, sizeof where, ", file %s, line %d", file, line);
    fflush(stdout);
    fputs("Assertion failed: ", stderr);
    rt_fatal(expr, where);
}
