/* libFuzzer target: arbitrary keyboard bytes mixed with reader, dump, reset and install calls.

   The input is the byte stream the keyboard controller delivers, except that
   0xE5 starts a command: 0xE5 0xE5 delivers 0xE5 itself, 0xE5 c a runs
   command c with argument a.
   So a real recorded key sequence is a valid input as it stands. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "engine.h"
#include "sim.h"
#include "vexel.h"
#include "vexel_test.h"

namespace {

const uint8_t ESCAPE = 0xE5;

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
    switch (command % 16) {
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
        vexel_reset();
        break;
    case 7:
        vexel_remove();
        break;
    case 8:
        if (vexel_install(static_cast<int16_t>(arg | VEXEL_OPT_NO_ATEXIT)) != 1)
            fail("install did not answer 1");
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    vexel_test_restart();
    if (vexel_install(VEXEL_OPT_NO_ATEXIT) != 1)
        fail("install did not answer 1");
    for (size_t i = 0; i < size; ++i) {
        uint8_t byte = data[i];
        if (byte != ESCAPE || i + 1 == size) {
            sim_key_byte(byte);
        } else if (data[i + 1] == ESCAPE) {
            sim_key_byte(ESCAPE);
            ++i;
        } else {
            uint8_t command = data[++i];
            uint8_t arg = i + 1 < size ? data[++i] : 0;
            run_command(command, arg);
        }
        check_state();
    }
    vxplat_irq_enable();
    check_state();
    return 0;
}
