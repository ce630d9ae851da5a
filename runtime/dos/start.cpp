// Program start: checks the room for the stack, hooks the runtime's vectors, builds argv, runs main.
#include <stdint.h>
#include <stdlib.h>

#include "args.h"
#include "dosrt.h"
#include "internal.h"

extern "C" int main(int argc, char **argv);
extern "C" char __bss_end[];

static const uint16_t RT_STACK_MIN = 2048; // below this the stack would run into the program
static const uint16_t PSP_ENV_SEGMENT = 0x2C;
static const uint16_t PSP_TAIL = 0x80;
static const uint16_t ENV_SCAN_MAX = 0x8000;

static char arg_store[RT_TAIL_MAX + 1];
static char *arg_words[RT_ARGS_MAX + 2];
static char program_path[RT_TAIL_MAX + 1];
uint32_t rt_memory_top;

// DOS 3 and later put the program's full path after the environment strings:
// the strings, an empty one, a word count, then the path.
static void find_program_path(void)
{
    uint16_t env = rt_far_read16(rt_segment(), PSP_ENV_SEGMENT);
    if (env == 0)
        return;
    uint16_t off = 0;
    while (off < ENV_SCAN_MAX && rt_far_read8(env, off) != 0) {
        while (off < ENV_SCAN_MAX && rt_far_read8(env, off) != 0)
            off++;
        off++;
    }
    if (off >= ENV_SCAN_MAX || rt_far_read16(env, off + 1) == 0)
        return;
    off += 3;
    for (uint16_t i = 0; i < RT_TAIL_MAX; i++) {
        char c = (char)rt_far_read8(env, off + i);
        if (c == 0)
            break;
        program_path[i] = c;
    }
}

static void stop_no_memory(void)
{
    static const char message[] = "Not enough memory\r\n";
    rt_regs r;
    rt_regs_init(&r);
    r.ah = 0x40;
    r.bx = 2;
    r.cx = sizeof message - 1;
    r.dx = (uint16_t)(uintptr_t)message;
    rt_intcall(0x21, &r, &r);
    rt_regs_init(&r);
    r.ax = 0x4C01;
    rt_intcall(0x21, &r, 0);
}

extern "C" void rt_start(uint32_t stack_top)
{
    if (stack_top < (uint32_t)(uintptr_t)__bss_end + RT_STACK_MIN)
        stop_no_memory();
    rt_memory_top = stack_top;
    rt_crit_hook();
    rt_signal_hook();
    rt_ticks_start();
    find_program_path();
    arg_words[0] = program_path;
    int argc = 1 + rt_split_args((const uint8_t *)PSP_TAIL, arg_store, arg_words + 1);
    exit(main(argc, arg_words));
}
