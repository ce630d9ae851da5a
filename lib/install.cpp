/* Handler installation: take vector 9 over, give it back, and remove the handler at exit. */
#include "engine.h"

uint16_t vexel_options;
uint8_t  vexel_exit_registered;
rt_far_addr vexel_saved_vector9;
uint8_t vexel_options_entry_hooked;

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

static int same_address(rt_far_addr a, rt_far_addr b)
{
    return a.segment == b.segment && a.offset == b.offset;
}

/* The plain entry unless an option or the hook needs the longer body. */
static rt_far_addr entry_in_force(void)
{
    vexel_options_entry_hooked = 1;
    if (vexel_chaining)
        return vxplat_irq1_chain_stub_address(vexel_saved_vector9);
    if (vexel_leds_enabled || vexel_hook_fn || vexel_bios_codes)
        return vxplat_irq1_options_stub_address();
    vexel_options_entry_hooked = 0;
    return vxplat_irq1_stub_address();
}

/* There is nothing to prepare before hooking nor to release after it on
   either target, so VEXEL_OPT_PREPARE_FAILED is never set. */
int16_t (vexel_install)(int16_t options)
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

    uint16_t locks = bios_lock_states();
    vexel_build_tables();
    vexel_reset();
    /* Linked only where a call could give the option (vexel.h's vexel_install). */
    if (vexel_bios_codes_select)
        vexel_bios_codes_select((vexel_options & VEXEL_OPT_BIOS_CODES) != 0);
    vexel_escape_forget();
    if (vexel_options & VEXEL_OPT_BIOS_LOCKS)
        vexel_shift_flags = locks;

    /* The lights are the previous handler's business when it sees every key. */
    uint8_t chain = (vexel_options & VEXEL_OPT_CHAIN) != 0;
    vexel_leds_enabled = (vexel_options & VEXEL_OPT_LEDS) && !chain;

    vxplat_irq_disable();
    vexel_saved_vector9 = vxplat_vector9_get();
    /* A null vector is nothing to go on to. */
    vexel_chaining = chain && (vexel_saved_vector9.segment || vexel_saved_vector9.offset);
    vxplat_vector9_set(entry_in_force());
    vexel_installed = 1;
    vexel_readers_update();
    /* Started here, finished by the interrupts of the keyboard's answers;
       the lock keys' updates are the timer's. */
    if (vexel_leds_enabled) {
        vxplat_timer_tick_set(vexel_leds_tick);
        vexel_leds_follow();
    }
    vxplat_irq_enable();
    return (int16_t)vexel_installed;
}

uint8_t vexel_options_entry_take(void)
{
    if (vexel_options_entry_hooked)
        return 1;
    if (!same_address(vxplat_vector9_get(), vxplat_irq1_stub_address()))
        return 0;
    vxplat_vector9_set(vxplat_irq1_options_stub_address());
    vexel_options_entry_hooked = 1;
    return 1;
}

int16_t vexel_set_key_hook(vexel_key_hook hook)
{
    int16_t called = 1;
    vxplat_irq_disable();
    vexel_hook_fn = hook;
    /* The plain entry never calls a hook; swap it while vector 9 is still ours. */
    if (hook && vexel_installed)
        called = vexel_options_entry_take();
    vxplat_irq_enable();
    return called;
}

void vexel_remove(void)
{
    if (!vexel_installed)
        return;
    /* Linked only with vexel_set_typematic: the keyboard's rate back, repeats on again. */
    if (vexel_typematic_restore)
        vexel_typematic_restore();
    /* BIOS shift status bits 4-6 are Scroll, Num and Caps Lock: the light byte's bits 0-2. */
    if (vexel_leds_enabled)
        vexel_leds_restore((uint8_t)((vexel_bioskey(0x02) >> 4) & 0x07));
    vxplat_irq_disable();
    vexel_installed = 0;
    vexel_readers_update();
    /* Put back what was there, whatever vector 9 holds now. */
    if (vexel_saved_vector9.segment || vexel_saved_vector9.offset)
        vxplat_vector9_set(vexel_saved_vector9);
    vxplat_irq_enable();
    vexel_reset();
}
