/* Waiting from the program for a keyboard command to end, with interrupts on. */
#include "options.h"

/* Ticks after which every wait under way is ended at once: the deadlines of a
   command, its resend and its answer bytes (two ticks each) fit well inside. */
#define WAIT_TICKS 10
/* Status reads with no tick after which the clock counts as stopped and the
   wait under way ends: some 130 ms on an ISA bus (DOSBox and DOSBox-X count a
   read so too), more than two ticks, so that a running clock keeps the
   machine's own deadlines. */
#define STALL_READS 131072u
/* Waits ended so, before the command is left to finish on its own. */
#define EXPIRES_MAX 8
#define READS_A_ROUND 256

/* The keyboard's answers reach the interrupt meanwhile; the machine is moved on
   between rounds of status reads (a byte held back, a deadline passed). */
uint8_t vexel_kbd_wait(const vexel_kbd_command *cmd)
{
    uint16_t start = vxplat_ticks();
    uint16_t last = start;
    uint32_t reads = 0;
    uint8_t expires = 0;
    for (;;) {
        vxplat_irq_disable();
        uint16_t now = vxplat_ticks();
        if (now != last) {
            last = now;
            reads = 0;
        }
        uint8_t expire = reads >= STALL_READS || (uint16_t)(now - start) > WAIT_TICKS;
        if (expire) {
            reads = 0;
            ++expires;
        }
        vexel_kbd_poll(expire);
        uint8_t queued = vexel_kbd_sent(cmd) != VEXEL_KBD_NOT_QUEUED;
        vxplat_irq_enable();
        if (!queued)
            return 1;
        if (expires == EXPIRES_MAX)
            return 0;
        for (uint16_t n = 0; n < READS_A_ROUND; ++n)
            vxplat_port_in(VXPLAT_PORT_KBD_STATUS);
        reads += READS_A_ROUND;
    }
}
