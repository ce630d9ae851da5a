/* BENCH.COM: instructions per keyboard byte, per vexel_kbhit poll and per vexel_getkey, from BIOS ticks.

   Run in DOSBox at fixed cycles (its normal core executes about that many
   instructions per emulated millisecond), with the cycle count as the first
   argument (default 20000).  Each figure is elapsed ticks x instructions per
   tick / calls, less the cost of the same loop around an empty operation.

   The handler path is the real one: the entry stub is called as the processor
   would, flags pushed and a far call with interrupts off, and the real body
   reads port 0x60, which holds whatever byte the keyboard controller last
   delivered.  The figures for chosen bytes take that measured path, less the
   decoder's cost for the byte it found, plus the decoder's cost for the bytes
   of an ordinary and of a prefixed key, each measured on its own.  DOSBox
   charges port accesses extra time to mimic slow I/O; the port figures show how
   much, so that the path can also be read with each access as one instruction. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "console.h"
#include "platform.h"
#include "vexel.h"

static const uint32_t TICKS_PER_RUN = 36; /* about 2 s each */
static const uint16_t BATCH = 64;
static const uint8_t PORT_SPARE = VXPLAT_PORT_SYSCTL; /* read, and written back unchanged */
static const int32_t HANDLER_PORT_READS = 2;      /* data port, then system control */
static const int32_t HANDLER_PORT_WRITES = 3;     /* acknowledge pulse (2), end-of-interrupt */

static volatile uint32_t sink;
static vxplat_far_addr entry;
static uint8_t sysctl_value;

static void op_empty(void) { __asm__ volatile(""); }
static void op_nop20(void) { __asm__ volatile(".rept 20\n\tnop\n\t.endr"); }

static void op_handler(void)
{
    __asm__ volatile("cli\n\tpushfw\n\tlcallw *%0\n\tsti" : : "m"(entry) : "memory");
}

static uint8_t held_byte;
static void op_decode_held(void) { vexel_decode(held_byte); }

static void op_decode_ordinary(void)
{
    vexel_decode(0x1E); /* A down */
    vexel_decode(0x9E); /* A up */
}

static void op_decode_prefixed(void)
{
    vexel_decode(0xE0); /* cursor Up down */
    vexel_decode(0x48);
    vexel_decode(0xE0); /* cursor Up up */
    vexel_decode(0xC8);
}

static void op_press_and_getkey(void)
{
    op_decode_ordinary();
    sink = vexel_getkey();
}

static void op_kbhit(void) { (void)vexel_kbhit(); }

/* One port access each: what DOSBox charges beyond one instruction. */
static void op_port_read(void)
{
    uint8_t v;
    __asm__ volatile("inb %1, %0" : "=a"(v) : "N"(PORT_SPARE));
}

static void op_port_write(void)
{
    __asm__ volatile("outb %0, %1" : : "a"(sysctl_value), "N"(PORT_SPARE));
}

static uint32_t instructions_per_tick;
static uint32_t empty_cost10;

/* Instructions per call of op, times 10, loop overhead included. */
static uint32_t measure10(void (*op)(void))
{
    uint32_t start = console_ticks();
    while (console_ticks() == start) {
    }
    start = console_ticks();
    uint32_t calls = 0;
    uint32_t elapsed;
    do {
        for (uint16_t i = 0; i < BATCH; i++)
            op();
        calls += BATCH;
        elapsed = console_ticks() - start;
    } while (elapsed < TICKS_PER_RUN);
    return elapsed * instructions_per_tick / calls * 10 +
           elapsed * instructions_per_tick % calls * 10 / calls;
}

static int32_t cost10(void (*op)(void))
{
    return (int32_t)measure10(op) - (int32_t)empty_cost10;
}

static void print_figure(const char *what, int32_t tenths)
{
    if (tenths < 0)
        tenths = 0;
    printf("%s: %ld.%ld\n", what, (long)(tenths / 10), (long)(tenths % 10));
    fflush(stdout);
}

int main(int argc, char **argv)
{
    uint32_t cycles = argc > 1 ? (uint32_t)atol(argv[1]) : 20000;
    if (cycles == 0 || cycles > 400000)
        cycles = 20000;
    /* One tick is 54.9254 ms; kept to 32 bits for cycle counts up to 400000. */
    instructions_per_tick = cycles * 54 + cycles * 9254 / 10000;
    printf("instructions estimated from BIOS ticks at %ld cycles\n", (long)cycles);

    /* The release of the Enter that started the program must not land mid-measurement. */
    uint32_t settle = console_ticks();
    while (console_ticks() - settle < 9) {
    }
    if (!vexel_install(0)) {
        printf("handler not installed\n");
        return 1;
    }
    entry = vxplat_irq1_stub_address();
    sysctl_value = vxplat_port_in(PORT_SPARE);
    held_byte = vxplat_port_in(VXPLAT_PORT_KBD_DATA);

    empty_cost10 = measure10(op_empty);
    int32_t path = cost10(op_handler);
    int32_t decode_held = cost10(op_decode_held);
    int32_t ordinary = cost10(op_decode_ordinary) / 2;
    int32_t prefixed = cost10(op_decode_prefixed) / 4;
    int32_t outside_decoder = path - decode_held;

    int32_t read_extra = cost10(op_port_read) - 10;
    int32_t write_extra = cost10(op_port_write) - 10;
    int32_t io_extra = HANDLER_PORT_READS * read_extra + HANDLER_PORT_WRITES * write_extra;

    print_figure("calibration, 20 nops", cost10(op_nop20));
    print_figure("DOSBox time per port read, beyond one instruction", read_extra);
    print_figure("DOSBox time per port write, beyond one instruction", write_extra);
    printf("port 0x60 held: %02x\n", held_byte);
    print_figure("handler path, that byte", path);
    print_figure("handler path, ordinary key byte", outside_decoder + ordinary);
    print_figure("handler path, ordinary key byte, ports as one instruction",
                 outside_decoder + ordinary - io_extra);
    print_figure("handler path, prefixed key byte", outside_decoder + prefixed);
    print_figure("handler path, prefixed key byte, ports as one instruction",
                 outside_decoder + prefixed - io_extra);
    print_figure("vexel_kbhit poll", cost10(op_kbhit));
    print_figure("vexel_getkey", cost10(op_press_and_getkey) - 2 * ordinary);
    return 0;
}
