/* The 64-bit integer helpers that gcc and clang call for long long on a 32-bit target, in 32-bit operations only. */
#include <stdint.h>

/* A 64-bit value as the halves these functions work on; building one back is a move of two registers. */
static uint32_t high(uint64_t v) { return (uint32_t)(v >> 32); }
static uint32_t low(uint64_t v) { return (uint32_t)v; }
static uint64_t join(uint32_t hi, uint32_t lo) { return ((uint64_t)hi << 32) | lo; }

extern "C" {

/* Division by zero traps as the processor's own division does (INT 0). */
static uint32_t divide_by_zero(uint32_t n)
{
    volatile uint32_t zero = 0;
    return n / zero;
}

/* Unsigned quotient, and the remainder through rem when it is not null: 32-bit division when both
   fit, else one bit at a time (64 steps of shifts, compares and subtractions). */
uint64_t __udivmoddi4(uint64_t a, uint64_t b, uint64_t *rem)
{
    uint32_t bh = high(b), bl = low(b);
    uint32_t qh = high(a), ql = low(a), rh = 0, rl = 0;
    if ((qh | bh) == 0) {
        rl = ql % bl;
        ql /= bl;
    } else if ((bh | bl) == 0) {
        ql = divide_by_zero(ql);
    } else {
        /* The dividend shifts out of q into r as the quotient's bits shift into q. */
        for (int i = 0; i < 64; i++) {
            uint32_t carry = rh >> 31;
            rh = (rh << 1) | (rl >> 31);
            rl = (rl << 1) | (qh >> 31);
            qh = (qh << 1) | (ql >> 31);
            ql <<= 1;
            if (carry || rh > bh || (rh == bh && rl >= bl)) {
                rh = rh - bh - (rl < bl);
                rl -= bl;
                ql |= 1;
            }
        }
    }
    if (rem)
        *rem = join(rh, rl);
    return join(qh, ql);
}

uint64_t __udivdi3(uint64_t a, uint64_t b)
{
    return __udivmoddi4(a, b, 0);
}

uint64_t __umoddi3(uint64_t a, uint64_t b)
{
    uint64_t r;
    __udivmoddi4(a, b, &r);
    return r;
}

static uint64_t magnitude(int64_t v)
{
    return v < 0 ? 0 - (uint64_t)v : (uint64_t)v;
}

/* The quotient rounds toward zero; the remainder has the dividend's sign. */
int64_t __divmoddi4(int64_t a, int64_t b, int64_t *rem)
{
    uint64_t r;
    uint64_t q = __udivmoddi4(magnitude(a), magnitude(b), &r);
    if (rem)
        *rem = (int64_t)(a < 0 ? 0 - r : r);
    return (int64_t)((a < 0) != (b < 0) ? 0 - q : q);
}

int64_t __divdi3(int64_t a, int64_t b)
{
    return __divmoddi4(a, b, 0);
}

int64_t __moddi3(int64_t a, int64_t b)
{
    int64_t r;
    __divmoddi4(a, b, &r);
    return r;
}

/* The low 64 bits of the product, from 16-bit pieces so that each product fits in 32 bits. */
int64_t __muldi3(int64_t a, int64_t b)
{
    uint32_t al = low((uint64_t)a), bl = low((uint64_t)b);
    uint32_t a0 = al & 0xffff, a1 = al >> 16, b0 = bl & 0xffff, b1 = bl >> 16;
    uint32_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0;
    uint32_t mid = (p00 >> 16) + (p01 & 0xffff) + (p10 & 0xffff);
    uint32_t lo = (mid << 16) | (p00 & 0xffff);
    uint32_t hi = a1 * b1 + (p01 >> 16) + (p10 >> 16) + (mid >> 16);
    hi += high((uint64_t)a) * bl + al * high((uint64_t)b);
    return (int64_t)join(hi, lo);
}

/* Shifts by 0 to 63 bits. */
int64_t __ashldi3(int64_t a, int n)
{
    uint32_t hi = high((uint64_t)a), lo = low((uint64_t)a);
    if (n >= 32)
        return (int64_t)join(lo << (n - 32), 0);
    if (n == 0)
        return a;
    return (int64_t)join((hi << n) | (lo >> (32 - n)), lo << n);
}

uint64_t __lshrdi3(uint64_t a, int n)
{
    uint32_t hi = high(a), lo = low(a);
    if (n >= 32)
        return join(0, hi >> (n - 32));
    if (n == 0)
        return a;
    return join(hi >> n, (lo >> n) | (hi << (32 - n)));
}

int64_t __ashrdi3(int64_t a, int n)
{
    int32_t hi = (int32_t)high((uint64_t)a);
    uint32_t lo = low((uint64_t)a);
    if (n >= 32)
        return (int64_t)join((uint32_t)(hi >> 31), (uint32_t)(hi >> (n - 32)));
    if (n == 0)
        return a;
    return (int64_t)join((uint32_t)(hi >> n), (lo >> n) | ((uint32_t)hi << (32 - n)));
}

int64_t __negdi2(int64_t a)
{
    uint32_t lo = low((uint64_t)a);
    return (int64_t)join(0 - high((uint64_t)a) - (lo != 0), 0 - lo);
}

/* 0, 1 or 2 for less, equal or greater. */
int __cmpdi2(int64_t a, int64_t b)
{
    int32_t ah = (int32_t)high((uint64_t)a), bh = (int32_t)high((uint64_t)b);
    uint32_t al = low((uint64_t)a), bl = low((uint64_t)b);
    if (ah != bh)
        return ah < bh ? 0 : 2;
    return al < bl ? 0 : al > bl ? 2 : 1;
}

int __ucmpdi2(uint64_t a, uint64_t b)
{
    uint32_t ah = high(a), bh = high(b), al = low(a), bl = low(b);
    if (ah != bh)
        return ah < bh ? 0 : 2;
    return al < bl ? 0 : al > bl ? 2 : 1;
}

/* Bit counts: these loops are no pattern the compiler turns back into a call. */
static int ones(uint32_t v)
{
    int n = 0;
    for (; v; v >>= 1)
        n += (int)(v & 1);
    return n;
}

static int trailing_zeros(uint32_t v)
{
    int n = 0;
    for (; !(v & 1); v >>= 1)
        n++;
    return n;
}

static int leading_zeros(uint32_t v)
{
    int n = 0;
    for (; !(v & 0x80000000u); v <<= 1)
        n++;
    return n;
}

int __popcountdi2(uint64_t a)
{
    return ones(high(a)) + ones(low(a));
}

int __paritydi2(uint64_t a)
{
    return __popcountdi2(a) & 1;
}

/* Undefined for 0, as the builtins say; here 64. */
int __ctzdi2(uint64_t a)
{
    if (low(a))
        return trailing_zeros(low(a));
    return high(a) ? 32 + trailing_zeros(high(a)) : 64;
}

int __clzdi2(uint64_t a)
{
    if (high(a))
        return leading_zeros(high(a));
    return low(a) ? 32 + leading_zeros(low(a)) : 64;
}

/* One more than the index of the lowest set bit, 0 for 0. */
int __ffsdi2(int64_t a)
{
    return a ? __ctzdi2((uint64_t)a) + 1 : 0;
}

/* The redundant sign bits: the leading bits equal to the sign bit, less one. */
int __clrsbdi2(int64_t a)
{
    uint64_t v = (uint64_t)(a < 0 ? ~a : a);
    return __clzdi2(v) - 1;
}

}
