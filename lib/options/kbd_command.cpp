/* Keyboard commands: bytes sent to the keyboard and its answers, carried on by the keyboard interrupt. */
#include "options.h"

#define KBD_ACK    0xFA
#define KBD_RESEND 0xFE

/* Status reads with no byte coming in before one goes out, some 0.6 ms at
   about a microsecond a read (an ISA bus; DOSBox and DOSBox-X count port
   reads so too).  Their keyboards throw away every byte they still hold when
   the computer writes one, and hand a held byte over 0.3 ms after the one
   before it was read: so a byte is written only once a burst has ended.  (A
   key typed less than 0.3 ms before the write can still be lost there.) */
#define QUIET_READS 550
/* Status reads while the controller has not yet taken the last byte written,
   before a command is given up. */
#define KBC_WAIT_READS 64
/* Ticks to wait for an answer: one to two whole ticks, 55 to 110 ms; a
   keyboard answers within 20 ms or not at all. */
#define ANSWER_TICKS 2

enum { IDLE, SENDING, AWAITING_ACK, COLLECTING };
enum { WRITTEN, HELD_BACK, REFUSED };

volatile uint8_t vexel_kbd_busy;
static vexel_kbd_command *queue[VEXEL_KBD_QUEUE];
static uint8_t queue_head, queue_count;
static uint8_t phase;       /* of the command at the head of the queue */
static uint8_t next_byte;   /* its byte to write, or whose answer is awaited */
static uint8_t resends;     /* left to it */
static uint8_t owed;        /* answers owed for bytes written: the awaited one last, late ones before it */
static uint16_t deadline;   /* of the answer or answer bytes awaited; while idle, of late answers */
static uint8_t running;     /* inside an entry point: a command queued now is taken by its loop */

static void start_deadline(void)
{
    deadline = (uint16_t)(vxplat_ticks() + ANSWER_TICKS);
}

static uint8_t deadline_passed(void)
{
    return (int16_t)(vxplat_ticks() - deadline) >= 0;
}

static vexel_kbd_command *head(void)
{
    return queue[queue_head];
}

/* Writes the byte once the line is quiet and the controller ready; held back
   while a byte comes in (its interrupt tries again), refused while the
   controller stays busy. */
static uint8_t write_when_quiet(uint8_t byte)
{
    uint16_t quiet = 0;
    uint8_t busy = 0;
    for (;;) {
        uint8_t status = vxplat_port_in(VXPLAT_PORT_KBD_STATUS);
        if (status & VXPLAT_KBC_OUTPUT_FULL)
            return HELD_BACK;
        if (status & VXPLAT_KBC_INPUT_FULL) {
            if (++busy == KBC_WAIT_READS)
                return REFUSED;
        } else if (++quiet == QUIET_READS) {
            break;
        }
    }
    vxplat_port_out(VXPLAT_PORT_KBD_DATA, byte);
    return WRITTEN;
}

/* The command at the head leaves the queue and its caller is told.  A command
   given up may still have answers on their way: they are taken as late ones
   until the deadline, and the next command waits for them. */
static void finish(uint8_t ok)
{
    vexel_kbd_command *cmd = head();
    queue_head = (uint8_t)((queue_head + 1) & (VEXEL_KBD_QUEUE - 1));
    --queue_count;
    phase = IDLE;
    if (!ok)
        start_deadline();
    if (cmd->done)
        cmd->done(cmd, ok);
}

/* Moves the queue on as far as it goes without an answer; every entry point ends here. */
static void advance(void)
{
    while (queue_count) {
        vexel_kbd_command *cmd = head();
        if (phase == IDLE) {
            if (owed) {
                if (!deadline_passed())
                    break;
                owed = 0; /* lost, not late */
            }
            phase = SENDING;
            next_byte = 0;
            resends = 1;
            cmd->answered = 0;
        }
        if (phase != SENDING)
            break;
        uint8_t result = write_when_quiet(cmd->bytes[next_byte]);
        if (result == HELD_BACK)
            break;
        if (result == WRITTEN) {
            ++owed;
            phase = AWAITING_ACK;
            start_deadline();
            break;
        }
        finish(0);
    }
    running = 0;
    vexel_kbd_busy = (uint8_t)(queue_count | owed);
}

/* The keyboard's answer to the byte under way. */
static void answered(uint8_t raw)
{
    vexel_kbd_command *cmd = head();
    if (raw == KBD_RESEND) {
        if (!resends) {
            finish(0);
            return;
        }
        --resends;
        phase = SENDING; /* the same byte again */
        return;
    }
    if (++next_byte < cmd->byte_count) {
        phase = SENDING;
    } else if (cmd->answer_count) {
        phase = COLLECTING;
        start_deadline();
    } else {
        finish(1);
    }
}

/* The deadline of the wait under way has passed. */
static void timed_out(void)
{
    if (phase == AWAITING_ACK) {
        if (!resends) {
            finish(0);
            return;
        }
        /* The whole command again, from its first byte: a keyboard takes a
           command byte in place of an awaited data byte as a fresh start.
           The first answer is still owed, so it is known if it comes late. */
        --resends;
        phase = SENDING;
        next_byte = 0;
    } else if (phase == COLLECTING) {
        finish(1); /* with the answer bytes that came: an older keyboard sends fewer */
    } else if (phase == IDLE) {
        owed = 0;
    }
}

uint8_t vexel_kbd_send(vexel_kbd_command *cmd)
{
    if (vexel_kbd_sent(cmd) != VEXEL_KBD_NOT_QUEUED)
        return 1;
    if (queue_count == VEXEL_KBD_QUEUE)
        return 0;
    queue[(queue_head + queue_count) & (VEXEL_KBD_QUEUE - 1)] = cmd;
    ++queue_count;
    vexel_options_take_answers();
    if (!running) {
        running = 1;
        advance();
    }
    return 1;
}

uint8_t vexel_kbd_sent(const vexel_kbd_command *cmd)
{
    for (uint8_t i = 0; i < queue_count; ++i)
        if (queue[(queue_head + i) & (VEXEL_KBD_QUEUE - 1)] == cmd)
            return (uint8_t)(i == 0 && phase != IDLE ? next_byte + (phase == AWAITING_ACK) : 0);
    return VEXEL_KBD_NOT_QUEUED;
}

uint16_t vexel_kbd_take(uint16_t raw)
{
    uint8_t mine = 0;
    running = 1;
    if ((raw == KBD_ACK || raw == KBD_RESEND) && owed) {
        /* Answers come in the order of the bytes written: the awaited one is the last owed. */
        mine = 1;
        if (--owed == 0 && phase == AWAITING_ACK)
            answered(raw);
    } else if (phase != SENDING && deadline_passed()) {
        /* Any other byte tells the time too; it is a key, decoded as usual. */
        timed_out();
    } else if (phase == COLLECTING) {
        mine = 1;
        vexel_kbd_command *cmd = head();
        cmd->answer[cmd->answered] = raw;
        if (++cmd->answered == cmd->answer_count)
            finish(1);
    }
    if (mine)
        vexel_log_raw(raw);
    advance();
    return mine;
}

void vexel_kbd_poll(uint8_t expire)
{
    running = 1;
    if (phase != SENDING && (expire || deadline_passed()))
        timed_out();
    advance();
}

void vexel_kbd_reset(void)
{
    queue_count = 0;
    phase = IDLE;
    owed = 0;
    running = 0;
    vexel_kbd_busy = 0;
}
