/* Simulated PC: the keyboard's answers to commands, the bytes it holds, and the controller's status port. */
#include "sim.h"
#include "sim_internal.h"

#define KBD_SET_LEDS  0xED
#define KBD_IDENTIFY  0xF2
#define KBD_TYPEMATIC 0xF3
#define KBD_ACK       0xFA
#define KBD_RESEND    0xFE
#define SCRIPT_SIZE   64
#define HELD_SIZE     4096
#define ID_SIZE       2
#define TRANSFER_READS 300 /* a byte the keyboard holds goes out so long after the one before it */

static uint8_t script[SCRIPT_SIZE];
static size_t script_count, script_pos;
static uint8_t awaiting; /* 0xED or 0xF3 taken, its data byte next */
static uint8_t lights;
static uint8_t typematic;
static uint8_t id[ID_SIZE];
static size_t id_count;
static size_t busy_reads;
static size_t commands;
static size_t answer_delay;
static uint8_t drops_held;
static size_t tick_reads, reads_to_tick;

/* What the keyboard has still to send, oldest first, each `wait` status reads
   after the one before it went out (the first: after it became the oldest). */
typedef struct {
    uint8_t byte;
    size_t wait;
} held_byte;
static held_byte held[HELD_SIZE];
static size_t held_count, held_reads; /* reads the oldest has still to wait */

/* What the typist has still to press, one every `typed_apart` reads. */
static uint8_t typed[HELD_SIZE];
static size_t typed_count, typed_pos, typed_apart, typed_reads;

void sim_keyboard_power_on(void)
{
    script_count = script_pos = 0;
    awaiting = 0;
    lights = 0;
    typematic = 0;
    id[0] = 0xAB;
    id[1] = 0x83;
    id_count = 2;
    busy_reads = 0;
    commands = 0;
    answer_delay = 0;
    drops_held = 0;
    tick_reads = reads_to_tick = 0;
    held_count = held_reads = 0;
    typed_count = typed_pos = typed_apart = typed_reads = 0;
}

void sim_kbd_answer_delay(size_t reads)
{
    answer_delay = reads;
}

/* A test's bytes into one of the keyboard's tables; more than it holds is the test's fault. */
static void set_bytes(uint8_t *table, size_t size, const uint8_t *bytes, size_t count, const char *what)
{
    if (count > size)
        sim_fail("%zu %s, at most %zu", count, what, size);
    for (size_t i = 0; i < count; ++i)
        table[i] = bytes[i];
}

void sim_kbd_answers(const uint8_t *answers, size_t count)
{
    set_bytes(script, SCRIPT_SIZE, answers, count, "scripted keyboard answers");
    script_count = count;
    script_pos = 0;
}

void sim_kbd_identity(const uint8_t *bytes, size_t count)
{
    set_bytes(id, ID_SIZE, bytes, count, "identification bytes");
    id_count = count;
}

uint8_t sim_kbd_leds(void)
{
    return lights;
}

uint8_t sim_kbd_typematic(void)
{
    return typematic;
}

size_t sim_kbd_commands(void)
{
    return commands;
}

void sim_kbc_busy(size_t reads)
{
    busy_reads = reads;
}

size_t sim_kbd_held(void)
{
    return held_count + (typed_count - typed_pos);
}

void sim_ticks_every_reads(size_t reads)
{
    tick_reads = reads_to_tick = reads;
}

void sim_kbd_drops_held_bytes(int drops)
{
    drops_held = (uint8_t)(drops != 0);
}

static void hold(uint8_t byte, size_t wait)
{
    if (held_count == HELD_SIZE)
        sim_fail("the keyboard holds %d bytes already", HELD_SIZE);
    if (!held_count)
        held_reads = wait;
    held[held_count].byte = byte;
    held[held_count].wait = wait;
    ++held_count;
}

void sim_kbd_type(const uint8_t *raw, size_t count, size_t reads_apart)
{
    if (!reads_apart || count > HELD_SIZE)
        sim_fail("%zu bytes typed %zu reads apart: at most %d, at least one read apart", count,
                 reads_apart, HELD_SIZE);
    for (size_t i = 0; i < count; ++i)
        typed[i] = raw[i];
    typed_count = count;
    typed_pos = 0;
    typed_apart = typed_reads = reads_apart;
}

/* An answer byte: to the controller at once, or after the delay behind what the keyboard holds. */
static void answer(uint8_t byte)
{
    if (answer_delay)
        hold(byte, answer_delay);
    else
        sim_key_byte(byte);
}

/* A byte written to port 0x60.  A data byte is one below 0x80 after 0xED or
   0xF3; any other byte is a command, a new one in place of awaited data too. */
void sim_keyboard_command(uint8_t byte)
{
    ++commands;
    if (busy_reads)
        sim_fail("byte %02x written to port 0x60 while the controller is busy", byte);
    if (drops_held)
        held_count = held_reads = 0;
    uint8_t data = awaiting && byte < 0x80;
    uint8_t known = data || byte == KBD_SET_LEDS || byte == KBD_TYPEMATIC || byte == KBD_IDENTIFY;
    uint8_t reply = known ? KBD_ACK : KBD_RESEND;
    if (script_pos < script_count)
        reply = script[script_pos++];
    /* Taken unless it asks for the byte again; a scripted silence loses the answer only. */
    if (known && reply != KBD_RESEND) {
        if (data && awaiting == KBD_SET_LEDS)
            lights = byte;
        if (data && awaiting == KBD_TYPEMATIC)
            typematic = byte;
        awaiting = data ? 0 : byte == KBD_SET_LEDS || byte == KBD_TYPEMATIC ? byte : 0;
    }
    if (!reply)
        return;
    answer(reply);
    if (reply == KBD_ACK && byte == KBD_IDENTIFY && !data)
        for (size_t i = 0; i < id_count; ++i)
            answer(id[i]);
}

/* Time passes with each status read; a byte that is due goes out (and may
   run the handler at once, which may read the status again). */
static void pass_one_read(void)
{
    if (tick_reads && !--reads_to_tick) {
        sim_timer_tick();
        reads_to_tick = tick_reads;
    }
    if (typed_pos < typed_count && !--typed_reads) {
        hold(typed[typed_pos++], TRANSFER_READS);
        typed_reads = typed_apart;
    }
    if (!held_count || --held_reads)
        return;
    uint8_t byte = held[0].byte;
    for (size_t i = 1; i < held_count; ++i)
        held[i - 1] = held[i];
    --held_count;
    if (held_count)
        held_reads = held[0].wait;
    sim_key_byte(byte);
}

uint8_t sim_controller_status(void)
{
    uint8_t status = sim_pending_bytes() ? VXPLAT_KBC_OUTPUT_FULL : 0x00;
    if (busy_reads) {
        --busy_reads;
        status |= VXPLAT_KBC_INPUT_FULL;
    }
    pass_one_read();
    return status;
}
