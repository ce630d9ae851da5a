/* keyname: the names of the arrow keys, from C. */
#ifndef KEYNAME_H
#define KEYNAME_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* "up", "down", "left" or "right" for an arrow key's number, else 0. */
const char *keyname_arrow(uint8_t key);

#ifdef __cplusplus
}
#endif

#endif
