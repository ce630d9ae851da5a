/* Pieces of the simulated PC that its own files share. */
#ifndef VEXEL_SIM_INTERNAL_H
#define VEXEL_SIM_INTERNAL_H

#include <stdint.h>

/* Power-on state of each part, for sim_reset. */
void sim_machine_power_on(void);
void sim_bios_power_on(void);
void sim_console_power_on(void);
void sim_screen_power_on(void);
void sim_exit_power_on(void);
void sim_keyboard_power_on(void);

/* The keyboard behind port 0x60 and the controller's status at port 0x64. */
void    sim_keyboard_command(uint8_t byte);
uint8_t sim_controller_status(void);

/* A test drove the simulation somewhere it cannot go: say so and stop. */
[[noreturn]] void sim_fail(const char *format, ...) __attribute__((format(printf, 1, 2)));

#endif
