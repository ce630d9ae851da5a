/* The install options' share of installing and removing, the key hook's setting, and vexel_install with every option. */
#include "options.h"

uint8_t vexel_options_entry_in_place;
volatile vexel_key_hook vexel_hook_fn;

/* The plain entry unless an option or the hook needs a longer body, each the shortest that
   does all that is asked. */
static vxplat_far_addr options_entry(void)
{
    uint16_t options = vexel_options;
    if (vexel_bios_codes_select)
        vexel_bios_codes_select((options & VEXEL_OPT_BIOS_CODES) != 0);
    /* The lights are the previous handler's business when it sees every key; a null vector
       is nothing to go on to. */
    uint8_t chain = (options & VEXEL_OPT_CHAIN) != 0;
    vexel_leds_enabled = (options & VEXEL_OPT_LEDS) && !chain;
    vexel_chaining = chain && (vexel_saved_irq1_vector.segment || vexel_saved_irq1_vector.offset);
    vexel_options_entry_in_place = 1;
    uint8_t more = vexel_hook_fn || vexel_bios_codes;
    if (vexel_chaining) {
        vexel_irq1_chain_body = more ? vexel_irq1_chain_all_body : vexel_irq1_chain_only_body;
        return vxplat_irq1_chain_target_set(vexel_saved_irq1_vector);
    }
    vexel_irq1_options_body = !vexel_leds_enabled ? (vexel_bios_codes ? vexel_irq1_all_options_body
                                                                      : vexel_irq1_hook_body)
                              : more ? vexel_irq1_all_options_body : vexel_irq1_leds_body;
    /* Started here (interrupts are off), finished by the interrupts of the keyboard's answers;
       the lock keys' updates are the timer's. */
    if (vexel_leds_enabled) {
        vxplat_timer_tick_set(vexel_leds_tick);
        vexel_leds_follow();
    }
    if (vexel_leds_enabled || vexel_hook_fn || vexel_bios_codes)
        return vxplat_irq1_options_stub_address();
    vexel_options_entry_in_place = 0;
    return vxplat_irq1_stub_address();
}

/* The bodies of one option alone but the lights' take no keyboard answers: a command
   sent gets the bodies that do (those with every option, with repeats or without). */
void vexel_options_take_answers(void)
{
    void (*body)(void) = vexel_irq1_options_body;
    if (body == vexel_irq1_hook_body || body == vexel_irq1_body)
        vexel_irq1_options_body = vexel_irq1_all_options_body;
    if (vexel_irq1_chain_body == vexel_irq1_chain_only_body)
        vexel_irq1_chain_body = vexel_irq1_chain_all_body;
}

static void options_remove(void)
{
    /* Linked only with vexel_set_typematic: the keyboard's rate back, repeats on again. */
    if (vexel_typematic_restore)
        vexel_typematic_restore();
    /* BIOS shift status bits 4-6 are Scroll, Num and Caps Lock: the light byte's bits 0-2. */
    if (vexel_leds_enabled)
        vexel_leds_restore((uint8_t)((vexel_bioskey(0x02) >> 4) & 0x07));
}

const struct vexel_options_part vexel_options_installed = { options_entry, options_remove };

int16_t vexel_install_options(int16_t options)
{
    vexel_options_part = &vexel_options_installed;
    return vexel_install_plain(options);
}

/* Called by name or through a pointer, the options word is not known when compiling: every
   option's code is linked. */
int16_t (vexel_install)(int16_t options)
{
    return vexel_install_linking(options);
}

int16_t vexel_set_key_hook(vexel_key_hook hook)
{
    int16_t called = 1;
    vexel_options_part = &vexel_options_installed;
    vxplat_irq_disable();
    vexel_hook_fn = hook;
    /* The plain entry and the lights' body never call a hook, and the hook's body calls
       the one set: change them while vector 9 is still ours. */
    if (vexel_installed && !vexel_options_entry_in_place) {
        if (hook) {
            if (vxplat_far_addr_same(vxplat_irq1_vector_get(), vxplat_irq1_stub_address())) {
                vexel_irq1_options_body = vexel_irq1_hook_body;
                vxplat_irq1_vector_set(vxplat_irq1_options_stub_address());
                vexel_options_entry_in_place = 1;
            } else {
                called = 0;
            }
        }
    } else if (vexel_installed && vexel_chaining) {
        if (hook && vexel_irq1_chain_body == vexel_irq1_chain_only_body)
            vexel_irq1_chain_body = vexel_irq1_chain_all_body;
    } else if (vexel_installed) {
        void (*body)(void) = vexel_irq1_options_body;
        if (body == vexel_irq1_hook_body && !hook)
            vexel_irq1_options_body = vexel_irq1_body;
        else if (body == vexel_irq1_body && hook)
            vexel_irq1_options_body = vexel_irq1_hook_body;
        else if (body == vexel_irq1_leds_body && hook)
            vexel_irq1_options_body = vexel_irq1_all_options_body;
    }
    vxplat_irq_enable();
    return called;
}
