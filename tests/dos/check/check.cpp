/* CHECK.COM: the DOS runtime checked on DOS, then the handler installed and typed keys shown.

   Everything printed is fixed text for a given command line and keys, so a
   scenario compares the whole output.  Exit status 3 proves it reaches DOS. */
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "console.h"
#include "dosrt.h"
#include "platform.h"
#include "vexel.h"

static const int KEY_LINES_MAX = 24;
static const uint32_t IDLE_TICKS_MAX = 30 * 18; /* no key for about 30 s: give up */
static const uint8_t SCAN_ESC = 0x01;

static void at_exit_1(void) { printf("at exit 1\n"); }
static void at_exit_2(void) { printf("at exit 2\n"); }
static void at_exit_3(void) { printf("at exit 3\n"); }
static void at_exit_filler(void) {}

static void check_formats(void)
{
    printf("[%d] [%3d] [%2d] [%-4d] [%05d] [%d] [%i]\n", 0, 7, 42, 5, -42, -2147483647 - 1, 123);
    printf("[%u] [%x] [%02x] [%04x] [%08lx] [%lx] [%ld] [%lu]\n", 4294967295u, 0xbeefu, 5u, 0x1e61u,
           (unsigned long)0x001e1e61, (unsigned long)0xdeadbeef, (long)-100000, (unsigned long)3000000000u);
    printf("[%c] [%3c] [%s] [%5s] [%-5s] [%%] [%02x] [%3d]\n", 'x', 'y', "abc", "ab", "ab", 0xabu, 1234);
}

static void check_snprintf(void)
{
    char area[16];
    memset(area, 'Z', sizeof area);
    int n = snprintf(area, 5, "%s-%d", "abcdef", 12);
    int guard_ok = 1;
    for (unsigned i = 5; i < sizeof area; i++)
        guard_ok &= area[i] == 'Z';
    printf("snprintf 5: [%s] %d %s\n", area, n, guard_ok ? "guard kept" : "GUARD OVERWRITTEN");

    memset(area, 'Z', sizeof area);
    n = snprintf(area, 0, "xyz");
    printf("snprintf 0: %d %s\n", n, area[0] == 'Z' ? "untouched" : "WRITTEN");
    n = snprintf(area, 1, "xyz");
    printf("snprintf 1: [%s] %d %s\n", area, n, area[1] == 'Z' ? "guard kept" : "GUARD OVERWRITTEN");
    n = snprintf(area, sizeof area, "%2d keys now pressed: ", 3);
    printf("snprintf 16: [%s] %d\n", area, n);
}

static void check_numbers(void)
{
    printf("atol: %ld %ld %ld %ld %d\n", atol("  -17x"), atol("+8"), atol("x"), atol("\t65538"),
           (int)(int16_t)atoi("65538"));
}

static int sigint_count;
static void count_sigint(int sig)
{
    if (sig == SIGINT)
        sigint_count++;
}

/* raise, then a software INT 0x23 and INT 0x1B through the runtime's hooks:
   each is recorded and delivered at the next runtime call. */
static void check_signal(void)
{
    signal(SIGINT, count_sigint);
    raise(SIGINT);
    rt_regs r;
    rt_regs_init(&r);
    rt_intcall(0x23, &r, 0);
    fflush(stdout);
    rt_intcall(0x1B, &r, 0);
    fflush(stdout);
    printf("sigint delivered: %d\n", sigint_count);
    rt_far_addr crit = rt_get_vector(0x24);
    printf("int 24: %s\n", crit.segment == rt_segment() ? "hooked" : "NOT HOOKED");
}

static void check_ticks(void)
{
    uint32_t t0 = console_ticks();
    uint32_t spins = 0;
    while (console_ticks() < t0 + 2 && spins < 50000000u)
        spins++;
    printf("ticks: %s\n", console_ticks() >= t0 + 2 ? "advancing" : "STUCK");
}

static uint16_t cell(uint8_t col, uint8_t row)
{
    return rt_far_read16(0xB800, (uint16_t)(((row - 1) * 80 + col - 1) * 2));
}

static uint16_t bios_cursor(void) /* column and row from 1, as col * 256 + row */
{
    rt_regs r;
    rt_regs_init(&r);
    r.ah = 0x03;
    rt_intcall(0x10, &r, &r);
    return (uint16_t)((r.dl + 1) << 8 | (r.dh + 1));
}

/* The console on the real text screen: clear, colours, wrap at column 80,
   "\n", scrolling past row 25 and the BIOS cursor; each check is one letter. */
static void check_console(void)
{
    struct {
        char name;
        int ok;
    } checks[7];
    int n = 0;
    uint8_t start_attr = console_attribute();
    console_text_attr(0x1F);
    console_clear();
    checks[n++] = {'c', cell(1, 1) == 0x1F20 && cell(80, 25) == 0x1F20 && bios_cursor() == 0x0101};
    console_text_color(0x0E);
    checks[n++] = {'a', console_attribute() == 0x1E};
    console_goto(79, 1);
    console_write("ab");
    checks[n++] = {'w', cell(79, 1) == 0x1E61 && cell(80, 1) == 0x1E62};
    console_write("c");
    checks[n++] = {'r', cell(1, 2) == 0x1E63 && bios_cursor() == 0x0202};
    console_goto(1, 25);
    console_write("x\ny");
    checks[n++] = {'s', cell(1, 1) == 0x1E63 && cell(1, 24) == 0x1E78 && cell(1, 25) == 0x1E79 &&
                            cell(2, 25) == 0x1E20 && bios_cursor() == 0x0219};
    console_goto(0, 99);
    checks[n++] = {'g', bios_cursor() == 0x0119};
    console_text_attr(start_attr);
    console_clear();
    checks[n++] = {'k', cell(40, 12) == (uint16_t)(start_attr << 8 | ' ')};
    printf("console:");
    for (int i = 0; i < n; i++)
        printf(" %c=%s", checks[i].name, checks[i].ok ? "ok" : "WRONG");
    printf("\n");
}

/* A key stored in the BIOS buffer, as if typed (function 0x05). */
static void store_key(uint16_t value)
{
    rt_regs r;
    rt_regs_init(&r);
    r.ah = 0x05;
    r.cx = value;
    rt_intcall(0x16, &r, &r);
}

/* The handler not installed: the key test answers exactly 1 for a waiting key; the console
   passes 0x00E0 on as a character and 0x0000 as 0 then 0, where the BIOS reader gives lone 0s. */
static void check_console_keys(void)
{
    printf("kbhit: %d", vexel_kbhit());
    store_key(0x1E61);
    printf(" %d", vexel_kbhit());
    printf(" getkey=%08lx\n", (unsigned long)vexel_getkey());
    static const uint16_t keys[] = {0x00E0, 0x48E0, 0x0000, 0x1E61};
    for (uint16_t k : keys)
        store_key(k);
    printf("getch:");
    for (int i = 0; i < 6; i++)
        printf(" %02x", (unsigned)vexel_getch());
    printf("\n");
    for (uint16_t k : keys)
        store_key(k);
    printf("bios getch:");
    for (int i = 0; i < 5; i++)
        printf(" %02x", (unsigned)vexel_bios_getch());
    printf("\n");
}

static void check_exit_table(void)
{
    atexit(at_exit_1);
    atexit(at_exit_2);
    atexit(at_exit_3);
    int more = 0;
    while (atexit(at_exit_filler) == 0)
        more++;
    printf("atexit: %d more, then full\n", more);
}

static void show_keys(void)
{
    int16_t installed = vexel_install(0);
    printf("installed: %d\n", installed);
    fflush(stdout);
    int lines = 0;
    uint32_t last_key_ticks = console_ticks();
    while (lines < KEY_LINES_MAX) {
        if (vexel_shift_flags & VEXEL_PAUSE) {
            printf("pause     st=%04x  ", vexel_shift_flags & VEXEL_SHIFT_MASK);
            vexel_dump_raw();
            printf("\n");
            fflush(stdout);
            vxplat_irq_disable();
            vexel_shift_flags &= (uint16_t)~VEXEL_PAUSE;
            vxplat_irq_enable();
            lines++;
            last_key_ticks = console_ticks();
            continue;
        }
        if (!vexel_kbhit()) {
            if (console_ticks() - last_key_ticks > IDLE_TICKS_MAX) {
                printf("no key for 30 s\n");
                break;
            }
            continue;
        }
        uint32_t key = vexel_getkey();
        printf("key=%08lx st=%04x  ", (unsigned long)key, vexel_shift_flags & VEXEL_SHIFT_MASK);
        vexel_dump_raw();
        printf("\n");
        fflush(stdout);
        lines++;
        last_key_ticks = console_ticks();
        if (((key >> 8) & 0xFF) == SCAN_ESC)
            break;
    }
    if (vexel_has_unexpected()) {
        printf("unexpected: ");
        vexel_dump_unexpected();
        printf("\n");
    }
}

int main(int argc, char **argv)
{
    printf("vexel DOS check\n");
    printf("argc=%d\n", argc);
    for (int i = 0; i < argc; i++)
        printf("argv[%d]=[%s]\n", i, argv[i]);
    printf("argv[argc] %s\n", argv[argc] ? "SET" : "null");
    check_formats();
    check_snprintf();
    check_numbers();
    check_signal();
    check_ticks();
    check_console();
    check_console_keys();
    show_keys();   /* vexel_install registers vexel_remove first: it runs last */
    check_exit_table();
    printf("end of main\n");
    return 3;
}
