/* typerate: vexel_set_typematic(DELAY, REPEAT) from the command line, then the A keys counted
   until Esc: "one" for 1, "few" for 2 to 12, "many" for over 50, "some" between. */
#include <stdio.h>
#include <stdlib.h>

#include "vexel.h"

static const char *how_many(uint16_t count)
{
    if (count == 1)
        return "one";
    if (count >= 2 && count <= 12)
        return "few";
    if (count > 50)
        return "many";
    return count ? "some" : "none";
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        printf("usage: TYPERATE DELAY-MS REPEAT-MS\n");
        return 2;
    }
    uint16_t delay_ms = (uint16_t)atoi(argv[1]);
    uint16_t repeat_ms = (uint16_t)atoi(argv[2]);
    if (!vexel_install(0))
        return 1;
    printf("typematic %u %u: %s\n", (unsigned)delay_ms, (unsigned)repeat_ms,
           vexel_set_typematic(delay_ms, repeat_ms) ? "taken" : "not taken");
    fflush(stdout);
    uint16_t count = 0;
    for (;;) {
        uint32_t code = vexel_getkey();
        if (VEXEL_CODE_KEY(code) == VEXEL_KEY_A)
            ++count;
        if (VEXEL_CODE_KEY(code) == VEXEL_KEY_ESC)
            break;
    }
    printf("a keys: %u (%s)\n", (unsigned)count, how_many(count));
    fflush(stdout);
    return 0;
}
