/* keyopts: vexel's install options at work -- lock lights, keys passed on to the BIOS, a key hook.
   KEYOPTS [leds] [chain] [hook]: each key read, with the shift state and the raw bytes, until Esc. */
#include <stdio.h>
#include <string.h>

#include "vexel.h"

/* The hook runs inside the keyboard interrupt: it only counts. */
static volatile uint16_t hook_counts[3]; /* by event: released, pressed, repeated */

static void count_key(uint8_t key, uint8_t event)
{
    (void)key;
    hook_counts[event]++;
}

int main(int argc, char **argv)
{
    int16_t options = VEXEL_OPT_BIOS_LOCKS;
    uint8_t hook = 0;
    printf("options:");
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "leds") == 0)
            options |= VEXEL_OPT_LEDS;
        else if (strcmp(argv[i], "chain") == 0)
            options |= VEXEL_OPT_CHAIN;
        else if (strcmp(argv[i], "hook") == 0)
            hook = 1;
        else
            continue;
        printf(" %s", argv[i]);
    }
    printf("\n");

    /* Set before installing, so the interrupt calls it from the first key on. */
    if (hook)
        vexel_set_key_hook(count_key);
    if (!vexel_install(options)) {
        printf("could not install the keyboard handler\n");
        return 1;
    }
    /* With the exit-time table full the install registers no removal: then remove it here. */
    int16_t remove_at_end = !(vexel_options & VEXEL_OPT_ATEXIT_DONE);
    printf("Press keys; Esc ends.\n");
    fflush(stdout);
    for (;;) {
        uint32_t code = vexel_getkey(); /* 0 while the queue is empty */
        if (code == 0)
            continue;
        uint8_t key = VEXEL_CODE_KEY(code);
        printf("key %02x  shift %04x  raw ", (unsigned)key, (unsigned)(vexel_shift_flags & VEXEL_SHIFT_MASK));
        vexel_dump_raw();
        printf("\n");
        fflush(stdout);
        if (key == VEXEL_KEY_ESC)
            break;
    }
    if (hook) {
        /* Taken at once: the release of Esc is still to come. */
        uint16_t pressed = hook_counts[VEXEL_HOOK_PRESSED];
        uint16_t repeated = hook_counts[VEXEL_HOOK_REPEATED];
        uint16_t released = hook_counts[VEXEL_HOOK_RELEASED];
        printf("hook: %u presses, %u repeats, %u releases\n", (unsigned)pressed, (unsigned)repeated,
               (unsigned)released);
    }
    printf("unexpected: ");
    if (vexel_has_unexpected())
        vexel_dump_unexpected();
    else
        printf("none");
    printf("\n");
    fflush(stdout);
    /* Removal puts the lights back to the BIOS's state and vector 9 back as it was. */
    if (remove_at_end)
        vexel_remove();
    return 0;
}
