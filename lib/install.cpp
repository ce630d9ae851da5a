/* Handler installation: take vector 9 over, give it back, and remove the handler at exit. */
#include "engine.h"

uint16_t vexel_options;
uint8_t  vexel_exit_registered;
uint8_t  vexel_termination_registered;
vxplat_far_addr vexel_saved_irq1_vector;

/* The BIOS shift-status bits of the lock keys and Insert. */
#define BIOS_SCROLLLOCK 0x10
#define BIOS_NUMLOCK    0x20
#define BIOS_CAPSLOCK   0x40
#define BIOS_INSERT     0x80

static uint16_t bios_lock_states(void)
{
    uint16_t status = vexel_bioskey(0x02);
    uint16_t flags = 0;
    if (status & BIOS_SCROLLLOCK)
        flags |= VEXEL_SCROLLLOCK;
    if (status & BIOS_NUMLOCK)
        flags |= VEXEL_NUMLOCK;
    if (status & BIOS_CAPSLOCK)
        flags |= VEXEL_CAPSLOCK;
    if (status & BIOS_INSERT)
        flags |= VEXEL_INSERT;
    return flags;
}

/* Set by the options' own calls only (engine.h). */
const struct vexel_options_part *vexel_options_part;

/* There is nothing to prepare before hooking nor to release after it on
   either target, so VEXEL_OPT_PREPARE_FAILED is never set. */
int16_t vexel_install_plain(int16_t options)
{
    vexel_options = (uint16_t)(options & 0x00FF);

    /* Tried until it works once; a full exit table is retried on the next call. */
    if (!vexel_exit_registered && !(vexel_options & VEXEL_OPT_NO_ATEXIT)
        && vxplat_at_exit(vexel_remove) == 0) {
        vexel_exit_registered = 1;
        vexel_options |= VEXEL_OPT_ATEXIT_DONE;
    }

    if (vexel_installed)
        return (int16_t)vexel_installed;

    /* An end that bypasses the exit-time functions (an end by the system, the escape, a
       fault) must not leave vector 9 pointing into freed memory: tried until it works once. */
    if (!vexel_termination_registered)
        vexel_termination_registered = vxplat_at_termination(vexel_remove) == 0;

    uint16_t locks = bios_lock_states();
    vexel_build_tables();
    vexel_reset();
    vexel_escape_forget();
    if (vexel_options & VEXEL_OPT_BIOS_LOCKS)
        vexel_shift_flags = locks;

    vxplat_irq_disable();
    vexel_saved_irq1_vector = vxplat_irq1_vector_get();
    /* The options' part, where linked, also starts what the keyboard's answers finish. */
    const struct vexel_options_part *part = vexel_options_part;
    vxplat_irq1_vector_set(part ? part->entry() : vxplat_irq1_stub_address());
    vexel_installed = 1;
    vexel_readers_update();
    vxplat_irq_enable();
    return (int16_t)vexel_installed;
}

void vexel_remove(void)
{
    if (!vexel_installed)
        return;
    if (vexel_options_part)
        vexel_options_part->remove();
    vxplat_irq_disable();
    vexel_installed = 0;
    vexel_readers_update();
    /* Put back what was there, whatever vector 9 holds now. */
    if (vexel_saved_irq1_vector.segment || vexel_saved_irq1_vector.offset)
        vxplat_irq1_vector_set(vexel_saved_irq1_vector);
    vxplat_irq_enable();
    vexel_reset();
}
