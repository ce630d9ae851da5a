/* Searching strings: strstr, strspn, strcspn, strpbrk, strtok. */
#include <string.h>

char *strstr(const char *haystack, const char *needle)
{
    size_t n = strlen(needle);
    for (; *haystack || n == 0; haystack++)
        if (strncmp(haystack, needle, n) == 0)
            return (char *)haystack;
    return 0;
}

/* How many characters at the start of s are (or, for strcspn, are not) in set. */
static size_t span(const char *s, const char *set, int in_set)
{
    size_t n = 0;
    for (; s[n]; n++)
        if ((strchr(set, s[n]) != 0) != in_set)
            break;
    return n;
}

size_t strspn(const char *s, const char *accept)
{
    return span(s, accept, 1);
}

size_t strcspn(const char *s, const char *reject)
{
    return span(s, reject, 0);
}

char *strpbrk(const char *s, const char *accept)
{
    s += strcspn(s, accept);
    return *s ? (char *)s : 0;
}

/* Tokens between runs of delimiters; a null s goes on where the last call stopped. */
char *strtok(char *s, const char *delimiters)
{
    static char *next;
    if (!s)
        s = next;
    if (!s)
        return 0;
    s += strspn(s, delimiters);
    if (!*s) {
        next = 0;
        return 0;
    }
    char *end = s + strcspn(s, delimiters);
    next = *end ? end + 1 : 0;
    *end = 0;
    return s;
}
