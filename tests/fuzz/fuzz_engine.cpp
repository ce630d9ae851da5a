/* libFuzzer target: arbitrary keyboard bytes mixed with reader, dump, reset and install calls,
   run plain and again with the install options: the key hook, the lock lights answered by the
   simulated keyboard (at once, late, with resends or not at all), passing bytes on to the BIOS;
   any run may set a typematic rate or turn repeating off.

   The input is the byte stream the keyboard controller delivers, except that
   0xE5 starts a command: 0xE5 0xE5 delivers 0xE5 itself, 0xE5 c a runs
   command c with argument a.
   So a real recorded key sequence is a valid input as it stands. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "engine.h"
#include "options.h"
#include "sim.h"
#include "vexel.h"
#include "vexel_test.h"

namespace {

const uint8_t ESCAPE = 0xE5;

/* One run of the input: the options installed first, whether the hook is set, and how many
   status reads each of the keyboard's answers waits. */
struct Config {
    int16_t options;
    bool hook;
    size_t answer_delay;
};
const Config CONFIGS[] = {
    {0, false, 0},
    {VEXEL_OPT_LEDS, true, 0},
    {VEXEL_OPT_CHAIN, true, 0},
    {VEXEL_OPT_LEDS | VEXEL_OPT_BIOS_LOCKS, false, 3},
};

/* What the run has put in force: the options of the install that hooked vector 9. */
int16_t in_force;
bool hook_set;
size_t hook_calls, bytes_fed;
uint32_t ticks;
uint8_t told_held[VEXEL_KEYS]; /* the held keys as the hook's calls tell them */
bool told_valid;
bool repeats_off; /* vexel_set_typematic(0, 0) while installed, until the removal */

/* Around what changes the key state without the hook (reset, removal, installation, setting
   it), and may deliver held-back bytes at its closing enable: the hook's tally is not
   checked during the call and is taken afresh after it. */
void hook_untracked()
{
    told_valid = false;
}

void hook_resync()
{
    for (int k = 0; k < VEXEL_KEYS; ++k)
        told_held[k] = vexel_key_down[k];
    told_valid = true;
}

void fail(const char *what)
{
    fprintf(stderr, "invariant broken: %s\n", what);
    abort();
}

void check_state()
{
    int held = 0;
    for (int k = 0; k < VEXEL_KEYS; ++k) {
        if (vexel_key_down[k] > 1)
            fail("key-down entry neither 0 nor 1");
        held += vexel_key_down[k];
        if (k >= VEXEL_FIRST_EVENT_KEY && vexel_key_down[k])
            fail("event key marked held");
    }
    if (vexel_keys_pressed != held)
        fail("vexel_keys_pressed differs from the held keys");
    /* With both positions inside the 32 slots the queue holds at most 31 entries. */
    if (vexel_queue_read_pos >= VEXEL_QUEUE_SLOTS || vexel_queue_write_pos >= VEXEL_QUEUE_SLOTS)
        fail("queue position out of range");
    if (vexel_unexpected_count > VEXEL_UNEXPECTED_MAX)
        fail("more than 1024 unexpected codes");
    if (vexel_raw_log_pos >= VEXEL_RAW_LOG_SIZE)
        fail("raw log position out of range");
    if (vexel_prefix_count > 2 || vexel_dump_prefix_count > 2)
        fail("prefix count above 2");
    if (vexel_installed > 1)
        fail("vexel_installed neither 0 nor 1");
    for (int k = 0; hook_set && vexel_installed && k < VEXEL_KEYS; ++k)
        if (told_held[k] != vexel_key_down[k])
            fail("a key was pressed or released without the hook being told");
}

bool lights_in_force()
{
    return vexel_installed && (in_force & VEXEL_OPT_LEDS) && !(in_force & VEXEL_OPT_CHAIN);
}

uint8_t lights_wanted()
{
    uint16_t flags = vexel_shift_flags;
    return static_cast<uint8_t>((flags & VEXEL_SCROLLLOCK ? 1 : 0) | (flags & VEXEL_NUMLOCK ? 2 : 0)
                                | (flags & VEXEL_CAPSLOCK ? 4 : 0));
}

/* Called inside the interrupt once the decoder has dealt with the key. */
void check_hook(uint8_t key, uint8_t event)
{
    ++hook_calls;
    if (!hook_set)
        fail("hook called while not set");
    if (sim_irq_enabled())
        fail("hook called with interrupts enabled");
    if (key >= VEXEL_KEYS || event > VEXEL_HOOK_REPEATED)
        fail("hook told a key number or event out of range");
    bool holds = key < VEXEL_FIRST_EVENT_KEY;
    bool held = vexel_key_down[key] != 0;
    if (event == VEXEL_HOOK_PRESSED && held != holds)
        fail("hook told of a press that the key state does not show");
    if (event == VEXEL_HOOK_REPEATED && (!held || !holds))
        fail("hook told of a repeat of a key not held");
    if (event == VEXEL_HOOK_REPEATED && repeats_off)
        fail("hook told of a repeat with repeating turned off");
    if (event == VEXEL_HOOK_RELEASED && held)
        fail("hook told of a release of a key still held");
    if (told_valid && (event == VEXEL_HOOK_PRESSED) == (told_held[key] != 0))
        fail("hook told of a fresh press of a held key, or a repeat or release of one not held");
    told_held[key] = event == VEXEL_HOOK_RELEASED ? 0 : holds;
}

void set_hook(bool on)
{
    hook_set = on;
    hook_untracked();
    if (vexel_set_key_hook(on ? check_hook : nullptr) != 1)
        fail("vexel_set_key_hook did not answer 1 with vector 9 still the library's");
    hook_resync();
}

void install(int16_t options)
{
    bool hooking = !vexel_installed;
    hook_untracked();
    if (vexel_install(static_cast<int16_t>(options | VEXEL_OPT_NO_ATEXIT)) != 1)
        fail("install did not answer 1");
    if (hooking)
        in_force = options;
    hook_resync();
}

/* Time passing for a waiting program: status reads, which let late answers come. */
void pass_time(size_t reads)
{
    for (size_t i = 0; i < reads; ++i)
        (void)vxplat_port_in(VXPLAT_PORT_KBD_STATUS);
}

/* One byte from the keyboard, with what must hold of the interrupt controller, the BIOS's
   share while bytes go on to it, and the hook. */
void feed(uint8_t raw)
{
    size_t bios_before = sim_bios_irq_count(), eoi_before = sim_eoi_count();
    bool installed = vexel_installed, chaining = installed && (in_force & VEXEL_OPT_CHAIN);
    ++bytes_fed;
    sim_key_byte(raw);
    if (sim_irq_enabled() && sim_pending_bytes())
        fail("a byte waits with interrupts enabled: the last one was not ended");
    size_t bios = sim_bios_irq_count() - bios_before, ended = sim_eoi_count() - eoi_before;
    if (installed && vexel_installed && !chaining && bios)
        fail("the BIOS saw a byte while the handler was in without passing bytes on");
    if (chaining && vexel_installed && bios != ended)
        fail("passing bytes on: a byte did not reach the BIOS's handler exactly once");
    if (chaining && bios && sim_bios_irq_count() <= 4096) {
        const sim_bios_irq &last = sim_bios_irq_log()[sim_bios_irq_count() - 1];
        if (!last.in_service || last.irq_enabled)
            fail("passing bytes on: the BIOS found the interrupt ended or interrupts enabled");
    }
    if (hook_calls > bytes_fed)
        fail("more hook calls than key bytes");
}

/* One timer tick: the clock moves on by one and the library's tick function runs. */
void timer_tick()
{
    sim_set_ticks(ticks++, 0);
    sim_timer_tick();
}

/* The lights the keyboard shows once every answer is in and Caps Lock has been toggled twice
   (the first update may find the keyboard still owed the light byte of one given up earlier,
   and take its command for that byte); then the BIOS's own lights after the removal. */
void check_lights(const Config &config)
{
    vxplat_irq_enable();
    sim_kbd_answers(nullptr, 0);
    sim_kbc_busy(0);
    const size_t settle = 64 * (config.answer_delay + 1);
    ticks += 1000;
    sim_set_ticks(ticks, 0);
    pass_time(settle);
    if (!lights_in_force())
        return;
    /* Each update waits for a tick with no byte; its answers come before the next. */
    static const uint8_t caps_twice[] = {0xBA, 0x3A, 0xBA, 0x3A, 0xBA};
    for (uint8_t raw : caps_twice) {
        /* Past every deadline: a command whose answer was lost is sent again or given up. */
        ticks += 3;
        sim_set_ticks(ticks, 0);
        feed(raw);
        for (int i = 0; i < 2; ++i) {
            timer_tick();
            pass_time(settle);
        }
    }
    if (sim_kbd_leds() != lights_wanted())
        fail("the keyboard's lights differ from the shift-state word once all is answered");
    uint8_t bios_lights = static_cast<uint8_t>((vexel_bioskey(0x02) >> 4) & 0x07);
    vexel_remove();
    if (sim_kbd_leds() != bios_lights)
        fail("the removal did not give the keyboard the BIOS's lights");
}

size_t queued_entries()
{
    return (vexel_queue_write_pos - vexel_queue_read_pos) & (VEXEL_QUEUE_SLOTS - 1);
}

/* Console keys for the fallback readers, exactly as many as they take, so that
   nothing waits forever.  Ctrl-C is left out: it would raise SIGINT. */
void script_console_key(uint8_t key)
{
    sim_console_push_key(key == 0x03 ? 0x04 : key);
}

void run_command(uint8_t command, uint8_t arg)
{
    switch (command % 32) {
    case 0:
        if (!vexel_installed) {
            script_console_key(arg);
            if (!arg)
                script_console_key(0x3B);
        }
        (void)vexel_getkey();
        break;
    case 1:
        if (!vexel_installed)
            script_console_key(arg);
        (void)vexel_getch();
        break;
    case 2: {
        /* Bytes held back by a disabled interrupt flag come in at its closing enable. */
        bool quiet = sim_pending_bytes() == 0;
        size_t before = queued_entries();
        uint16_t entry = vexel_dequeue();
        if (vexel_installed && quiet && before && queued_entries() != before - 1)
            fail("dequeue did not take exactly one entry");
        (void)vexel_entry_char(entry);
        (void)vexel_entry_scan(entry);
        break;
    }
    case 3:
        (void)vexel_kbhit();
        (void)vexel_bios_kbhit();
        break;
    case 4:
        vexel_dump_raw();
        break;
    case 5: {
        bool quiet = sim_pending_bytes() == 0;
        (void)vexel_has_unexpected();
        vexel_dump_unexpected();
        if (quiet && vexel_has_unexpected())
            fail("unexpected log not empty after its dump");
        break;
    }
    case 6:
        hook_untracked();
        vexel_reset();
        hook_resync();
        break;
    case 7:
        hook_untracked();
        repeats_off = false; /* on again from the removal's start */
        vexel_remove();
        hook_resync();
        break;
    case 8:
        install(arg);
        break;
    case 9:
        if (!vexel_installed && !vexel_bios_pending_scan)
            sim_bios_push_key(static_cast<uint16_t>(arg << 8 | (arg & 1 ? 0xE0 : arg)));
        (void)vexel_bios_getch();
        break;
    case 10:
        vxplat_irq_disable(); /* bytes from here on wait in the controller */
        break;
    case 11:
        vxplat_irq_enable();
        break;
    case 12:
        (void)vexel_entry_char(static_cast<uint16_t>(arg * 0x0101));
        (void)vexel_entry_scan(static_cast<uint16_t>(arg * 0x0101));
        break;
    case 13:
        sim_bios_set_shift(arg);
        break;
    case 14:
        /* The application's one write: clear the latches with interrupts held off. */
        vxplat_irq_disable();
        vexel_shift_flags = static_cast<uint16_t>(vexel_shift_flags & ~(VEXEL_PAUSE | VEXEL_BREAK));
        vxplat_irq_enable();
        break;
    case 15: {
        /* A typematic rate, or (0, 0): repeating off; the call waits with interrupts on. */
        uint16_t ms = static_cast<uint16_t>(arg & 0x80 ? 0 : arg * 8);
        hook_untracked();
        if (ms)
            repeats_off = false; /* on from the call's start */
        (void)vexel_set_typematic(ms, ms);
        if (vexel_installed && !ms)
            repeats_off = true;
        hook_resync();
        break;
    }
    case 16:
        set_hook(arg & 1);
        break;
    case 17: {
        /* The keyboard's next four answers: acknowledge, resend, none at all. */
        static const uint8_t kinds[] = {0xFA, 0xFE, 0x00, 0xFA};
        uint8_t answers[4];
        for (int i = 0; i < 4; ++i)
            answers[i] = kinds[(arg >> (2 * i)) & 3];
        sim_kbd_answers(answers, 4);
        break;
    }
    case 18:
        pass_time(arg);
        break;
    case 19:
        sim_kbc_busy(arg % 96);
        break;
    case 20:
        ticks += arg;
        timer_tick();
        break;
    default:
        while (vexel_installed && vexel_kbhit())
            (void)vexel_getkey();
        break;
    }
}

} /* namespace */

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    /* The dumps print to standard output; keep the fuzzer's own log readable. */
    if (!freopen("/dev/null", "w", stdout))
        abort();
    return 0;
}

static void run(const Config &config, const uint8_t *data, size_t size)
{
    vexel_test_restart();
    in_force = 0;
    hook_calls = bytes_fed = 0;
    repeats_off = false;
    ticks = 0;
    sim_kbd_answer_delay(config.answer_delay);
    sim_bios_set_shift(0x50); /* Caps and Scroll Lock on, for VEXEL_OPT_BIOS_LOCKS */
    set_hook(config.hook);
    install(config.options);
    for (size_t i = 0; i < size; ++i) {
        uint8_t byte = data[i];
        if (byte != ESCAPE || i + 1 == size) {
            feed(byte);
        } else if (data[i + 1] == ESCAPE) {
            feed(ESCAPE);
            ++i;
        } else {
            uint8_t command = data[++i];
            uint8_t arg = i + 1 < size ? data[++i] : 0;
            run_command(command, arg);
        }
        if (config.answer_delay)
            pass_time(2 * config.answer_delay); /* late answers come between the key bytes */
        check_state();
    }
    check_lights(config);
    check_state();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const Config &config : CONFIGS)
        run(config, data, size);
    return 0;
}
