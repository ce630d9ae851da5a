/* The host's stand-in for dos.h, for building the drill on the host: a real delay, no speaker. */
#ifndef DRILL_HOST_DOS_H
#define DRILL_HOST_DOS_H

#include <time.h>

static inline void delay(unsigned ms)
{
    struct timespec t = {(time_t)(ms / 1000), (long)(ms % 1000) * 1000000L};
    nanosleep(&t, 0);
}
static inline void sound(unsigned) {}
static inline void nosound(void) {}

#endif
