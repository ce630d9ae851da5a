/* Simulated PC: power-on reset of every part, and the report of a test driving it wrong. */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include "sim.h"
#include "sim_internal.h"

void sim_reset(void)
{
    sim_machine_power_on();
    sim_bios_power_on();
    sim_console_power_on();
    sim_screen_power_on();
    sim_exit_power_on();
    sim_keyboard_power_on();
    sim_set_codepage(437);
}

void sim_fail(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    fputs("simulated PC: ", stderr);
    vfprintf(stderr, format, args);
    fputc('\n', stderr);
    va_end(args);
    abort();
}
