/* The keyboard's identification (command 0xF2) through the command machine. */
#include "options.h"

#define KBD_IDENTIFY 0xF2

static uint8_t id_ok;
static void id_done(vexel_kbd_command *cmd, uint8_t ok)
{
    (void)cmd;
    id_ok = ok;
}
static vexel_kbd_command id_command = { { KBD_IDENTIFY, 0 }, 1, 2, { 0, 0 }, 0, id_done };

/* An enhanced keyboard answers 0xFA, 0xAB, 0x83; an AT keyboard 0xFA alone,
   and an XT's keyboard nothing at all. */
uint16_t vexel_keyboard_id(void)
{
    if (!vexel_installed)
        return 0;
    vxplat_irq_disable();
    id_ok = 0;
    uint8_t queued = vexel_options_entry_take() && vexel_kbd_send(&id_command);
    vxplat_irq_enable();
    if (!queued || !vexel_kbd_wait(&id_command) || !id_ok)
        return 0;
    uint16_t id = 0;
    for (uint8_t i = 0; i < id_command.answered; ++i)
        id = (uint16_t)(id | id_command.answer[i] << (8 - 8 * i));
    return id;
}
