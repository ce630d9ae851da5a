/* Program start after crt0 (stack placed, BSS cleared): hooks the runtime's vectors, builds argv, runs main. */
#include <stdint.h>
#include <stdlib.h>

#include "args.h"
#include "dosrt.h"
#include "internal.h"

extern "C" int main(int argc, char **argv);

static const uint16_t PSP_ENV_SEGMENT = 0x2C;
static const uint16_t PSP_TAIL = 0x80;
static const uint16_t ENV_SCAN_MAX = 0x8000;

static char arg_store[RT_TAIL_MAX + 1];
static char *arg_words[RT_ARGS_MAX + 2];
static char program_path[RT_TAIL_MAX + 1];
uint32_t rt_memory_top;

/* DOS 3 and later put the program's full path after the environment strings:
   the strings, an empty one, a word count, then the path. */
static void find_program_path(void)
{
    uint16_t env = rt_far_read16(rt_segment(), PSP_ENV_SEGMENT);
    if (env == 0)
        return;
    uint16_t off = 0;
    for (uint8_t last = 0;; off++) { /* to the empty string: a 0 after a 0, or at the start */
        if (off >= ENV_SCAN_MAX)
            return;
        uint8_t c = rt_far_read8(env, off);
        if (c == 0 && last == 0)
            break;
        last = c;
    }
    if (rt_far_read16(env, off + 1) == 0)
        return;
    off += 3;
    for (uint16_t i = 0; i < RT_TAIL_MAX; i++) {
        char c = (char)rt_far_read8(env, off + i);
        if (c == 0)
            break;
        program_path[i] = c;
    }
}

extern "C" void rt_start(void)
{
    rt_find_indos();
    rt_vectors_hook(); /* any termination from here on gives the hooks back */
    rt_ticks_start();
    find_program_path();
    arg_words[0] = program_path;
    int argc = 1 + rt_split_args((const uint8_t *)PSP_TAIL, arg_store, arg_words + 1);
    exit(main(argc, arg_words));
}
