/* Decimal string to integer: leading blanks, an optional sign, digits up to the first non-digit. */
#include <stdlib.h>

long atol(const char *s)
{
    while (*s == ' ' || (*s >= '\t' && *s <= '\r'))
        s++;
    int negative = *s == '-';
    if (*s == '-' || *s == '+')
        s++;
    unsigned long value = 0;
    for (; *s >= '0' && *s <= '9'; s++)
        value = value * 10 + (unsigned long)(*s - '0');
    return (long)(negative ? 0 - value : value);
}

int atoi(const char *s)
{
    return (int)atol(s);
}
