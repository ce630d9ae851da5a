/* The DOS command tail split into argument words at blanks and tabs. */
#include "args.h"

static int is_blank(char c)
{
    return c == ' ' || c == '\t';
}

int rt_split_args(const uint8_t *tail, char *store, char **words)
{
    int length = tail[0] > RT_TAIL_MAX ? RT_TAIL_MAX : tail[0];
    const char *chars = (const char *)tail + 1;
    int end = 0;
    while (end < length && chars[end] != '\r' && chars[end] != 0)
        end++;

    int count = 0;
    int out = 0;
    int i = 0;
    for (;;) {
        while (i < end && is_blank(chars[i]))
            i++;
        if (i == end)
            break;
        words[count++] = store + out;
        while (i < end && !is_blank(chars[i]))
            store[out++] = chars[i++];
        store[out++] = 0;
    }
    words[count] = 0;
    return count;
}
