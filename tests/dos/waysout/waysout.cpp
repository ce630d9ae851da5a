/* WAYSOUT.COM: every way a program on vexel can end, one per command-line word.

     spin      installed, spinning in its own code (ends by the escape)
     chainspin the same, passing keys on
     bios      installed, waiting in the BIOS for a key (vexel_bioskey(0x10))
     dos       installed, waiting in DOS for a key (INT 21h function 08h)
     getch     installed, waiting in the runtime's console_getch
     div, ud   a divide by zero, an invalid instruction, in main
     hookd, hooku, hooke   the same, and exit(7), in the key hook at a key press; with a c
               after them (hookec) while passing keys on
     noatexit  installed with VEXEL_OPT_NO_ATEXIT, then a return of 5 without vexel_remove
     sigint    passing keys on, a SIGINT handler that prints and goes on; keys printed until Esc,
               those with Ctrl held left out
     noescape  VEXEL_OPT_NO_ESCAPE: keys printed until Esc

   Every line is flushed at once: the ends that the escape and the faults take
   flush nothing. */
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "console.h"
#include "dosrt.h"
#include "vexel.h"

static volatile uint32_t zero;

static void say(const char *text)
{
    printf("%s\n", text);
    fflush(stdout);
}

static void divide(void)
{
    volatile uint32_t x = 1000u / zero;
    (void)x;
}

static void invalid(void)
{
    __asm__ volatile("ud2");
}

static uint8_t hook_action; /* 'd', 'u' or 'e' */

static void hook(uint8_t key, uint8_t event)
{
    if (event != VEXEL_HOOK_PRESSED || key == VEXEL_KEY_ESC)
        return;
    if (hook_action == 'd')
        divide();
    else if (hook_action == 'u')
        invalid();
    else
        exit(7);
}

static void on_sigint(int sig)
{
    (void)sig;
    signal(SIGINT, on_sigint);
    say("SIGINT");
}

/* Keys off the queue, printed, until Esc (with skip_ctrl, those typed with Ctrl held are not:
   the SIGINT line may come before or after theirs). */
static void print_keys(uint8_t skip_ctrl)
{
    for (;;) {
        uint32_t code = vexel_getkey();
        if (code == 0)
            continue;
        if (skip_ctrl && (VEXEL_CODE_SHIFT(code) & (VEXEL_LCTRL | VEXEL_RCTRL)))
            continue;
        printf("key %02x\n", (unsigned)VEXEL_CODE_KEY(code));
        fflush(stdout);
        if (VEXEL_CODE_KEY(code) == VEXEL_KEY_ESC)
            return;
    }
}

static int install(int16_t options)
{
    if (!vexel_install(options)) {
        say("could not install");
        return 0;
    }
    say("installed");
    return 1;
}

int main(int argc, char **argv)
{
    const char *what = argc > 1 ? argv[1] : "";
    if (strcmp(what, "div") == 0) {
        say("dividing");
        divide();
    } else if (strcmp(what, "ud") == 0) {
        say("invalid");
        invalid();
    } else if (strncmp(what, "hook", 4) == 0) {
        hook_action = (uint8_t)what[4];
        vexel_set_key_hook(hook);
        if (install(what[4] && what[5] == 'c' ? VEXEL_OPT_CHAIN : 0))
            print_keys(0);
    } else if (strcmp(what, "spin") == 0) {
        if (install(0))
            for (;;) {
            }
    } else if (strcmp(what, "chainspin") == 0) {
        if (install(VEXEL_OPT_CHAIN))
            for (;;) {
            }
    } else if (strcmp(what, "bios") == 0) {
        if (install(0))
            for (;;)
                vexel_bioskey(0x10);
    } else if (strcmp(what, "dos") == 0) {
        if (install(0))
            for (;;) {
                rt_regs r;
                rt_regs_init(&r);
                r.ah = 0x08;
                rt_intcall(0x21, &r, &r);
            }
    } else if (strcmp(what, "getch") == 0) {
        if (install(0))
            for (;;)
                console_getch();
    } else if (strcmp(what, "noatexit") == 0) {
        install(VEXEL_OPT_NO_ATEXIT);
        return 5;
    } else if (strcmp(what, "sigint") == 0) {
        signal(SIGINT, on_sigint);
        if (install(VEXEL_OPT_CHAIN))
            print_keys(1);
    } else if (strcmp(what, "noescape") == 0) {
        if (install(VEXEL_OPT_NO_ESCAPE))
            print_keys(0);
    } else {
        say("unknown");
        return 1;
    }
    say("back in main");
    return 0;
}
