/* A character's value as a digit, for strtol and the scanner. */
#include "digit.h"

int rt_digit_value(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    int lower = c | 0x20; /* ASCII's letters differ from their lower case in bit 5 alone */
    return lower >= 'a' && lower <= 'z' ? lower - 'a' + 10 : 99;
}
