/* The machine under the engine: ports, interrupt flag, vector 9, BIOS keyboard, exit registration, console keys. */
#ifndef VEXEL_PLATFORM_H
#define VEXEL_PLATFORM_H

#include <stdint.h>

#include "far_addr.h"

/* Single-byte port access (vexel_port_in, vexel_port_out) and the interrupt flag
   (vexel_irq_disable, vexel_irq_enable; enabling is unconditional): each platform's
   own header, on the include path of its build; the PC's are inline. */
#include "platform_io.h"

#ifdef __cplusplus
extern "C" {
#endif

#define VEXEL_PORT_KBD_DATA   0x60 /* keyboard controller data; a byte written is a keyboard command */
#define VEXEL_PORT_KBD_STATUS 0x64 /* keyboard controller status */
#define VEXEL_KBC_INPUT_FULL  0x02 /* status: the controller has not yet taken the last byte written */
#define VEXEL_PORT_SYSCTL     0x61 /* system control: bit 7 acknowledges the keyboard */
#define VEXEL_PORT_PIC_CMD    0x20 /* master interrupt controller command */
#define VEXEL_PIC_EOI         0x20 /* non-specific end-of-interrupt */

/* Interrupt vector 9 and the far address of this platform's keyboard entry,
   which saves the machine state and runs vexel_keyboard_interrupt.  Getting
   and setting the vector never enable interrupts, so a caller can hold them
   off around a get, a set and the change of vexel_installed together. */
rt_far_addr vexel_vector9_get(void);
void        vexel_vector9_set(rt_far_addr handler);
rt_far_addr vexel_keyboard_entry(void);

/* Entries used when an install option or a key hook is in force: each saves
   the machine state as the plain entry does and runs
   vexel_keyboard_interrupt_options.  The options entry then returns from the
   interrupt; the chain entry restores every register, the flags and the
   stack exactly as the interrupt found them and jumps to previous. */
rt_far_addr vexel_keyboard_options_entry(void);
rt_far_addr vexel_keyboard_chain_entry(rt_far_addr previous);

/* BIOS keyboard service (INT 0x16): function number in, 16-bit result out.
   For an odd function (a key-waiting test) no key gives 0 and a waiting key
   whose code is 0 gives 0xFFFF, so that a waiting key never reads as 0. */
uint16_t vexel_bios_keyboard(uint8_t function);

/* Register an exit-time function; 0 on success, non-zero when the table is full. */
int16_t vexel_at_exit(void (*fn)(void));

/* The console's keys, the readers' fallback while the handler is not installed.
   getch waits, without echo, and gives a key without a character as 0, then its
   scan code on the next call; the key test is non-zero when a key waits and
   removes nothing. */
int16_t vxplat_console_getch(void);
int16_t vxplat_console_kbhit(void);

/* The handler body (library code): one keyboard byte, from port read to end-of-interrupt.
   Only the platform's keyboard entry calls it; on the PC it may change EBX, ESI and EDI,
   which the entry saves. */
void vexel_keyboard_interrupt(void);

/* The same with the install options and the key hook; while chaining it
   leaves the acknowledge and the end-of-interrupt to the previous handler. */
void vexel_keyboard_interrupt_options(void);

#ifdef __cplusplus
}
#endif

#endif
