/* Simulated PC: the keyboard's answers to commands and the controller's status port. */
#include "sim.h"
#include "sim_internal.h"

#define KBD_SET_LEDS 0xED
#define KBD_ACK      0xFA
#define KBD_RESEND   0xFE
#define SCRIPT_SIZE  64

static uint8_t script[SCRIPT_SIZE];
static size_t script_count, script_pos;
static uint8_t awaiting_lights; /* 0xED taken, its light byte next */
static uint8_t lights;
static size_t busy_reads;
static size_t commands;
static size_t answer_delay;
static uint8_t late[SCRIPT_SIZE]; /* answers not yet sent, oldest first */
static size_t late_count, late_reads; /* reads the oldest has still to wait */

void sim_keyboard_power_on(void)
{
    script_count = script_pos = 0;
    awaiting_lights = 0;
    lights = 0;
    busy_reads = 0;
    commands = 0;
    answer_delay = 0;
    late_count = late_reads = 0;
}

void sim_kbd_answer_delay(size_t reads)
{
    answer_delay = reads;
}

void sim_kbd_answers(const uint8_t *answers, size_t count)
{
    if (count > SCRIPT_SIZE)
        sim_fail("%zu scripted keyboard answers, at most %d", count, SCRIPT_SIZE);
    for (size_t i = 0; i < count; ++i)
        script[i] = answers[i];
    script_count = count;
    script_pos = 0;
}

uint8_t sim_kbd_leds(void)
{
    return lights;
}

size_t sim_kbd_commands(void)
{
    return commands;
}

void sim_kbc_busy(size_t reads)
{
    busy_reads = reads;
}

/* A byte written to port 0x60.  The answer comes as a byte of its own, through IRQ 1. */
void sim_keyboard_command(uint8_t byte)
{
    ++commands;
    if (busy_reads)
        sim_fail("byte %02x written to port 0x60 while the controller is busy", byte);
    uint8_t known = awaiting_lights || byte == KBD_SET_LEDS;
    uint8_t answer = known ? KBD_ACK : KBD_RESEND;
    if (script_pos < script_count)
        answer = script[script_pos++];
    if (answer == KBD_ACK) {
        if (awaiting_lights)
            lights = byte;
        awaiting_lights = !awaiting_lights && byte == KBD_SET_LEDS;
    }
    if (!answer)
        return;
    if (!answer_delay) {
        sim_key_byte(answer);
        return;
    }
    if (late_count == SCRIPT_SIZE)
        sim_fail("%d keyboard answers still to come", SCRIPT_SIZE);
    if (!late_count)
        late_reads = answer_delay;
    late[late_count++] = answer;
}

/* Time passes with each status read; an answer that is due goes out (and may
   run the handler at once, which may read the status again). */
static void pass_one_read(void)
{
    if (!late_count || --late_reads)
        return;
    uint8_t answer = late[0];
    for (size_t i = 1; i < late_count; ++i)
        late[i - 1] = late[i];
    --late_count;
    late_reads = answer_delay;
    sim_key_byte(answer);
}

uint8_t sim_controller_status(void)
{
    uint8_t status = sim_pending_bytes() ? 0x01 : 0x00;
    if (busy_reads) {
        --busy_reads;
        status |= VXPLAT_KBC_INPUT_FULL;
    }
    pass_one_read();
    return status;
}
