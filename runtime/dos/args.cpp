/* The DOS command tail split into argument words at blanks and tabs. */
#include "args.h"

int rt_split_args(const uint8_t *tail, char *store, char **words)
{
    const char *chars = (const char *)tail + 1;
    const char *end = chars + (tail[0] > RT_TAIL_MAX ? RT_TAIL_MAX : tail[0]);
    char **word = words;
    char *out = store;
    char last = ' '; /* what went before: a blank starts a word */
    for (; chars < end && *chars != '\r' && *chars != 0; chars++) {
        char c = *chars;
        bool blank = c == ' ' || c == '\t';
        if (!blank && last == ' ')
            *word++ = out;
        if (!blank)
            *out++ = c;
        else if (last != ' ')
            *out++ = 0;
        last = blank ? ' ' : c;
    }
    *out = 0;
    *word = 0;
    return (int)(word - words);
}
