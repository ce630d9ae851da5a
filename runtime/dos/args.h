/* Splitting the DOS command tail into argument words. */
#ifndef RT_ARGS_H
#define RT_ARGS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define RT_TAIL_MAX   127 /* characters a command tail can hold */
#define RT_ARGS_MAX    64 /* 127 characters make at most 64 words */

/* tail: the length byte, then the characters, normally ending in CR.  Words
   are separated by blanks and tabs; the tail ends at its length, at CR or at
   a zero byte, whichever comes first.  store receives the words, each
   zero-terminated (RT_TAIL_MAX + 1 bytes); words[0..count-1] point into it and
   words[count] is null (RT_ARGS_MAX + 1 entries).  Returns the word count. */
int rt_split_args(const uint8_t *tail, char *store, char **words);

#ifdef __cplusplus
}
#endif

#endif
