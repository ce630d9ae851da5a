/* EDGES.COM: the DOS runtime's and platform layer's hard cases, one per command-line word.

     gateway  flags through the interrupt gateway; the critical-error hook's answers
     stretch  vector 9 get and set with a timer interrupt pending: none may be taken in between
     memory   where the stack and the data are, against the program's memory block
     abort    the handler installed, then the program ended by DOS without exit

   Each prints fixed text, so a scenario compares the whole output. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "dosrt.h"
#include "platform.h"
#include "vexel.h"

extern "C" {
volatile uint16_t edges_ticks;
volatile uint16_t edges_ticks_in_stretch;
volatile uint8_t edges_in_stretch;
rt_far_addr edges_previous_timer;
void edges_timer_entry(void); /* timer_hook.S */
extern char __bss_end[];
}

static const uint8_t TIMER_VECTOR = 8;
static const uint8_t PIC_READ_IRR = 0x0A; /* the next read of port 0x20 gives the request register */
static const uint8_t PIC_TIMER_LINE = 0x01;
static const uint32_t PENDING_SPINS_MAX = 4000000; /* several timer periods at the scenario's speed */
static const uint16_t AFTER_SPINS = 1000;          /* far less than one timer period */
static const int STRETCH_ROUNDS = 8;
static const uint16_t PSP_BLOCK_END = 0x0002;

/* The routine behind INT 0x24 does nothing to the flags: what goes in must come out. */
static void check_gateway(void)
{
    rt_regs r;
    rt_regs_init(&r);
    printf("preset flags: %04lx\n", (unsigned long)r.eflags);
    static const uint32_t flag_cases[] = {RT_FLAG_CF | RT_FLAG_IF, RT_FLAG_IF, RT_FLAG_CF, 0};
    printf("flags through int 24:");
    for (uint32_t in : flag_cases) {
        rt_regs_init(&r);
        r.eflags = in;
        r.ah = 0x38;
        rt_intcall(0x24, &r, &r);
        printf(" %04lx=%04lx", (unsigned long)in, (unsigned long)(r.eflags & (RT_FLAG_CF | RT_FLAG_IF)));
    }
    printf("\n");

    /* AH bit 3 allows fail, bit 4 retry, bit 5 ignore. */
    static const uint8_t allowed_cases[] = {0x38, 0x08, 0x30, 0x20, 0x10, 0x00};
    printf("int 24 answers:");
    for (uint8_t ah : allowed_cases) {
        rt_regs_init(&r);
        r.ah = ah;
        r.al = 0xFF;
        rt_intcall(0x24, &r, &r);
        printf(" %02x=%d", ah, r.al);
    }
    printf("\n");
}

static int timer_pending(void)
{
    vxplat_port_out(VXPLAT_PORT_PIC_CMD, PIC_READ_IRR);
    return vxplat_port_in(VXPLAT_PORT_PIC_CMD) & PIC_TIMER_LINE;
}

static void unhook_timer(void)
{
    rt_set_vector(TIMER_VECTOR, edges_previous_timer);
}

/* Interrupts off, then wait until the timer's request is pending: anything
   that enables interrupts from here on takes it at once.  The stretch is
   vector 9 saved, the library's entry set and the saved one set back, as
   vexel_install and vexel_remove do it; the tick must come only after it. */
static void check_stretch(void)
{
    edges_previous_timer = rt_get_vector(TIMER_VECTOR);
    rt_far_addr hook = {(uint16_t)(uintptr_t)edges_timer_entry, rt_segment()};
    rt_set_vector(TIMER_VECTOR, hook);
    atexit(unhook_timer);

    int armed = 0, inside = 0, after = 0;
    for (int round = 0; round < STRETCH_ROUNDS; round++) {
        vxplat_irq_disable();
        for (uint32_t spins = 0; spins < PENDING_SPINS_MAX && !timer_pending(); spins++) {
        }
        armed += timer_pending() != 0;
        uint16_t inside_before = edges_ticks_in_stretch;
        edges_in_stretch = 1;
        vxplat_far_addr saved = vxplat_irq1_vector_get();
        vxplat_irq1_vector_set(vxplat_irq1_stub_address());
        vxplat_irq1_vector_set(saved);
        edges_in_stretch = 0;
        uint16_t ticks_before = edges_ticks;
        vxplat_irq_enable();
        for (uint16_t spins = 0; spins < AFTER_SPINS && edges_ticks == ticks_before; spins++) {
        }
        inside += edges_ticks_in_stretch != inside_before;
        after += edges_ticks != ticks_before;
    }
    printf("stretch: %d rounds, %d armed, %d taken inside, %d taken right after\n", STRETCH_ROUNDS, armed,
           inside, after);

    /* The table as the library writes it and as DOS reads it must agree. */
    rt_far_addr before = rt_get_vector(9);
    vexel_install(0);
    rt_far_addr during = rt_get_vector(9);
    vxplat_far_addr entry = vxplat_irq1_stub_address();
    vexel_remove();
    rt_far_addr restored = rt_get_vector(9);
    printf("vector 9 while installed: %s, after removal: %s\n",
           during.offset == entry.offset && during.segment == entry.segment ? "the library's" : "WRONG",
           restored.offset == before.offset && restored.segment == before.segment ? "the previous" : "WRONG");
}

static void check_memory(void)
{
    uint16_t seg = rt_segment();
    uint16_t block_end = rt_far_read16(seg, PSP_BLOCK_END);
    uint32_t block_bytes = block_end > seg ? (uint32_t)(block_end - seg) * 16 : 0;
    char here;
    uint32_t stack = (uint32_t)(uintptr_t)&here;
    uint32_t data_end = (uint32_t)(uintptr_t)__bss_end;
    printf("memory block: %s 64 KiB\n", block_bytes < 0x10000 ? "under" : "at least");
    printf("stack inside the block: %s\n", stack < block_bytes ? "yes" : "NO");
    printf("data inside the block: %s\n", data_end <= block_bytes ? "yes" : "NO");
}

static void said_at_exit(void)
{
    printf("at exit\n");
}

/* What DOS does on an abort: it ends the program itself, so no exit-time
   function runs; the runtime's terminate path must still put vector 9 back. */
static void check_abort(void)
{
    atexit(said_at_exit);
    printf("installed: %d\n", vexel_install(0));
    fflush(stdout);
    rt_regs r;
    rt_regs_init(&r);
    r.ax = 0x4C07;
    rt_intcall(0x21, &r, 0);
    printf("DOS did not end the program\n");
}

int main(int argc, char **argv)
{
    static const struct {
        const char *name;
        void (*run)(void);
    } sections[] = {
        {"gateway", check_gateway},
        {"stretch", check_stretch},
        {"memory", check_memory},
        {"abort", check_abort},
    };
    for (int i = 1; i < argc; i++) {
        int known = 0;
        for (const auto &s : sections) {
            if (strcmp(argv[i], s.name) == 0) {
                s.run();
                known = 1;
            }
        }
        if (!known) {
            printf("unknown section: %s\n", argv[i]);
            return 2;
        }
    }
    return 0;
}
