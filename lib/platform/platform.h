/* The machine under the engine: ports, interrupt flag, vector 9, the handler's stack, clock and timer tick, BIOS keyboard, exit and termination registration, the escape's end, console keys, layout files. */
#ifndef VEXEL_PLATFORM_H
#define VEXEL_PLATFORM_H

#include <stdint.h>

/* Single-byte port access (vxplat_port_in, vxplat_port_out) and the interrupt flag
   (vxplat_irq_disable, vxplat_irq_enable; enabling is unconditional): each platform's
   own header, on the include path of its build; the PC's are inline. */
#include "platform_io.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A real-mode far address, laid out as the interrupt table holds one: offset, then segment;
   0:0 is null. */
typedef struct {
    uint16_t offset;
    uint16_t segment;
} vxplat_far_addr;

static inline int vxplat_far_addr_same(vxplat_far_addr a, vxplat_far_addr b)
{
    return a.segment == b.segment && a.offset == b.offset;
}

#define VXPLAT_PORT_KBD_DATA   0x60 /* keyboard controller data; a byte written is a keyboard command */
#define VXPLAT_PORT_KBD_STATUS 0x64 /* keyboard controller status */
#define VXPLAT_KBC_OUTPUT_FULL 0x01 /* status: a byte from the keyboard waits at port 0x60 */
#define VXPLAT_KBC_INPUT_FULL  0x02 /* status: the controller has not yet taken the last byte written */
#define VXPLAT_PORT_SYSCTL     0x61 /* system control: bit 7 acknowledges the keyboard */
#define VXPLAT_PORT_PIC_CMD    0x20 /* master interrupt controller command */
#define VXPLAT_PIC_EOI         0x20 /* non-specific end-of-interrupt */

/* Interrupt vector 9, and the far address of this platform's keyboard interrupt
   stub, which saves the machine state and runs the body, vexel_irq1_body.
   Getting and setting the vector never enable interrupts, so a caller can hold
   them off around a get, a set and the change of vexel_installed together. */
vxplat_far_addr vxplat_irq1_vector_get(void);
void            vxplat_irq1_vector_set(vxplat_far_addr handler);
vxplat_far_addr vxplat_irq1_stub_address(void);

/* The stubs used when an install option or a key hook is in force: each saves
   the machine state as the plain stub does; the options stub runs the body
   vexel_irq1_options_body points at and returns from the interrupt, the chain
   stub runs the one vexel_irq1_chain_body points at, restores every register, the flags and the
   stack exactly as the interrupt found them and jumps to its target.
   vxplat_irq1_chain_target_set makes previous that target (before vector 9 points at the
   chain stub, so that no interrupt sees it half written) and gives the chain stub's address. */
vxplat_far_addr vxplat_irq1_options_stub_address(void);
vxplat_far_addr vxplat_irq1_chain_target_set(vxplat_far_addr previous);

/* BIOS keyboard service (INT 0x16): function number in, 16-bit result out.
   For an odd function (a key-waiting test) no key gives 0 and a waiting key
   whose code is 0 gives 0xFFFF, so that a waiting key never reads as 0. */
uint16_t vxplat_bios_keyboard(uint8_t function);

/* The timer's tick count, about 18.2 a second, low 16 bits: read without a call into the
   BIOS or DOS, so the keyboard interrupt may use it for deadlines. */
uint16_t vxplat_ticks(void);

/* fn runs on every timer tick from now on, with interrupts off, after the BIOS's own
   handler has counted the tick; 0 stops it.  It must be short and call nothing that
   waits.  A tick that lands while the keyboard interrupt is under way (a key hook that
   enabled interrupts) skips it. */
void vxplat_timer_tick_set(void (*fn)(void));

/* The escape (Ctrl-Alt-Delete three times while installed): ends the program as soon
   as that is safe, every vector given back, with the message VXPLAT_ESCAPE_MESSAGE on
   standard error and exit status VXPLAT_ESCAPE_STATUS.  Called inside the keyboard
   interrupt; returns, and the interrupt finishes as usual. */
#define VXPLAT_ESCAPE_MESSAGE "vexel: Ctrl-Alt-Del pressed three times: program ended"
#define VXPLAT_ESCAPE_STATUS  254
void vxplat_escape(void);

/* Register an exit-time function; 0 on success, non-zero when the table is full. */
int16_t vxplat_at_exit(void (*fn)(void));

/* Register fn to run on every way the program ends, also those that bypass the exit-time
   functions (an end by the system, the escape, a processor fault), before the system gets
   the machine back: the way vector 9 goes back whatever happens.  0 on success, non-zero
   when the table is full. */
int16_t vxplat_at_termination(void (*fn)(void));

/* The console's keys, the readers' fallback while the handler is not installed.
   getch waits, without echo, and gives a key without a character as 0, then its
   scan code on the next call; the key test is non-zero when a key waits and
   removes nothing. */
int16_t vxplat_console_getch(void);
int16_t vxplat_console_kbhit(void);

/* Files, the environment and the code page, for loading keyboard layouts.  read_file gives
   up to size bytes of the file from offset on: the count read, or -1 when the file cannot be
   opened.  getenv copies a variable's value (cut to size - 1 characters, zero-terminated):
   1 when it is set, else 0.  program_dir copies the directory the program was started from,
   with its trailing separator ("" when not known).  codepage is the code page the system
   reports, 437 when it does not say. */
int16_t  vxplat_read_file(const char *path, uint16_t offset, void *buf, uint16_t size);
int16_t  vxplat_getenv(const char *name, char *buf, uint16_t size);
void     vxplat_program_dir(char *buf, uint16_t size);
uint16_t vxplat_codepage(void);

/* The handler body (library code): one keyboard byte, from port read to end-of-interrupt.
   Only the platform's keyboard interrupt stub calls it; on the PC it may change EBX, ESI and EDI,
   which the entry saves. */
void vexel_irq1_body(void);

/* The same with the install options and the key hook: the options entry's body as the
   install chose it, and the chain entry's, which leaves the acknowledge and the
   end-of-interrupt to the previous handler. */
extern void (*vexel_irq1_options_body)(void);
extern void (*vexel_irq1_chain_body)(void);

/* The bodies run on the interrupted program's stack, where compiled code of any kind may
   not: what they leave to such code runs through this, on the entries' own stack (each
   platform's platform_io.h; on the PC inline, interrupts off), the last two only as a
   body's last call:
   uint16_t vxplat_on_handler_stack(uint16_t (*fn)(uint16_t), uint16_t arg);
   uint16_t vxplat_on_handler_stack_last(uint16_t (*fn)(uint16_t), uint16_t arg);
   void vxplat_hook_on_handler_stack(void (*hook)(uint8_t, uint8_t), uint16_t args);
   (the hook gets args & 0xFF and args >> 8) */

#ifdef __cplusplus
}
#endif

#endif
