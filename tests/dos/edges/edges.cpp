// EDGES.COM: the DOS runtime's and platform layer's hard cases, one per command-line word.
//
//   gateway  flags through the interrupt gateway
//
// Each prints fixed text, so a scenario compares the whole output.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "dosrt.h"

// The routine behind INT 0x24 does nothing to the flags: what goes in must come out.
static void check_gateway(void)
{
    rt_regs r;
    rt_regs_init(&r);
    printf("preset flags: %04lx\n", (unsigned long)r.eflags);
    static const uint32_t flag_cases[] = {RT_FLAG_CF | RT_FLAG_IF, RT_FLAG_IF, RT_FLAG_CF, 0};
    printf("flags through int 24:");
    for (uint32_t in : flag_cases) {
        rt_regs_init(&r);
        r.eflags = in;
        r.ah = 0x38;
        rt_intcall(0x24, &r, &r);
        printf(" %04lx=%04lx", (unsigned long)in, (unsigned long)(r.eflags & (RT_FLAG_CF | RT_FLAG_IF)));
    }
    printf("\n");
}

int main(int argc, char **argv)
{
    static const struct {
        const char *name;
        void (*run)(void);
    } sections[] = {
        {"gateway", check_gateway},
    };
    for (int i = 1; i < argc; i++) {
        int known = 0;
        for (const auto &s : sections) {
            if (strcmp(argv[i], s.name) == 0) {
                s.run();
                known = 1;
            }
        }
        if (!known) {
            printf("unknown section: %s\n", argv[i]);
            return 2;
        }
    }
    return 0;
}
