/* abs, labs, llabs, div, ldiv, lldiv. */
#include <stdlib.h>

int abs(int v)
{
    return v < 0 ? -v : v;
}

long labs(long v)
{
    return v < 0 ? -v : v;
}

long long llabs(long long v)
{
    return v < 0 ? -v : v;
}

/* The quotient rounds toward zero; the remainder has the dividend's sign. */
div_t div(int a, int b)
{
    div_t r = {a / b, a % b};
    return r;
}

ldiv_t ldiv(long a, long b)
{
    ldiv_t r = {a / b, a % b};
    return r;
}

lldiv_t lldiv(long long a, long long b)
{
    lldiv_t r = {a / b, a % b};
    return r;
}
