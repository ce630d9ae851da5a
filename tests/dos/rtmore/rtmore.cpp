/* RTMORE.COM: the runtime's DOS and C++ headers checked on DOS: limits, setjmp, time, dos.h, conio, new.

   "RTMORE.COM" runs the checks (keys are typed for conio's getch, first from the BIOS, then with the
   handler installed); "RTMORE.COM assert", "RTMORE.COM nomem" and "RTMORE.COM pure" end through a
   failed assert, a plain new without room and a pure virtual call, each with the handler installed,
   so the scenario's prompt check proves that vector 9 was given back. */
#include <assert.h>
#include <conio.h>
#include <dos.h>
#include <float.h>
#include <limits.h>
#include <new>
#include <setjmp.h>
#include <signal.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include "vexel.h"

static const uint32_t KEY_WAIT_TICKS = 30 * 18; /* no key for about 30 s: give up */

static void check_limits(void)
{
    struct pair { char c; long l; };
    bool yes = true;
    printf("limits: %d %d %d %ld %lu %u %d %d %d %d %d\n", CHAR_BIT, SCHAR_MIN, INT_MAX, LONG_MIN, ULONG_MAX,
           UINT_MAX, INT32_MAX == INT_MAX, (int)offsetof(struct pair, l), yes, FLT_DIG, DBL_MANT_DIG);
}

static jmp_buf jump;
static int depth_reached;

static void dive(int depth)
{
    depth_reached = depth;
    if (depth > 5)
        return;
    if (depth == 5)
        longjmp(jump, depth * 10);
    dive(depth + 1);
    printf("not reached\n");
}

static void zero_jump(void)
{
    longjmp(jump, 0);
}

/* Locals live in callee-saved registers across the jump: they must come back as they were at setjmp. */
static void check_setjmp(const char *when)
{
    volatile int rounds = 0;
    uint32_t a = 0x12345678u + (uint32_t)rounds, b = 0x9abcdef0u ^ (uint32_t)rounds, c = 0x0f1e2d3cu;
    int got = setjmp(jump);
    rounds = rounds + 1;
    if (got == 0)
        dive(1);
    int got_zero = -1;
    if (rounds == 2) {
        got_zero = setjmp(jump);
        if (got_zero == 0)
            zero_jump();
    }
    char marker[8];
    strcpy(marker, "stack");
    printf("setjmp %s: %d depth %d, longjmp(0) gives %d, registers kept %d, %s\n", when, got, depth_reached,
           got_zero, a == 0x12345678u && b == 0x9abcdef0u && c == 0x0f1e2d3cu, marker);
}

static void check_time(void)
{
    struct tm tm;
    memset(&tm, 0, sizeof tm);
    tm.tm_year = 99;
    tm.tm_mon = 11;
    tm.tm_mday = 31;
    tm.tm_hour = 23;
    tm.tm_min = 59;
    tm.tm_sec = 61; /* two seconds into 2000 */
    time_t t = mktime(&tm);
    char text[100];
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %a %j %U %W %p %I", &tm);
    printf("mktime: %ld %s\n", (long)t, text);
    time_t big = 2147483647L;
    strftime(text, sizeof text, "%c|%x|%X|%B|%A|%y|%e|%%", gmtime(&big));
    printf("gmtime: %s; ctime %s", text, ctime(&big));
    memset(&tm, 0, sizeof tm);
    tm.tm_year = 138;
    tm.tm_mon = 0;
    tm.tm_mday = 20;
    printf("after 2038: %ld, difftime %ld\n", (long)mktime(&tm), (long)difftime(t, 946684800L));

    /* Now, against DOS's own date and time read through intdos. */
    union REGS r;
    r.h.ah = 0x2A;
    intdos(&r, &r);
    int year = r.x.cx, month = r.h.dh, day = r.h.dl, weekday = r.h.al;
    time_t now = time(0);
    struct tm *local = localtime(&now);
    struct tm *utc = gmtime(&now);
    int same = local->tm_year + 1900 == year && local->tm_mon + 1 == month && local->tm_mday == day &&
               local->tm_wday == weekday;
    struct tm copy = *local;
    printf("time: after 1980 %d, DOS's date %d, round trip %d, dst %d, gmtime the same %d\n",
           now > 315532800L, same, mktime(&copy) == now, local->tm_isdst, utc == local);

    clock_t c0 = clock();
    delay(1000);
    clock_t c1 = clock();
    long clocks = (long)(c1 - c0);
    printf("clock: %d per second, delay(1000) took %s\n", CLOCKS_PER_SEC,
           clocks >= 85 && clocks <= 100 ? "91 clocks or so" : "WRONG");
    if (clocks < 85 || clocks > 100)
        printf("  (%ld clocks)\n", clocks);
}

static volatile uint16_t timer_count;
static volatile uint16_t user_count;

DOS_INTERRUPT_CHAIN(rtmore_timer_entry, rtmore_timer_body, 256, previous_timer);
rt_far_addr previous_timer;
void rtmore_timer_body(void)
{
    timer_count++;
}

DOS_INTERRUPT(rtmore_user_entry, rtmore_user_body, 256);
void rtmore_user_body(void)
{
    user_count += 7;
}

static void check_dos(void)
{
    union REGS r;
    r.h.ah = 0x30;
    intdos(&r, &r);
    printf("dos: version 5 or later %d", r.h.al >= 5);

    struct SREGS s;
    segread(&s);
    r.x.ax = 0x3509;
    int86x(0x21, &r, &r, &s);
    rt_far_addr v9 = _dos_getvect(9);
    printf(", vector 9 by int86x %d, segments one %d", s.es == v9.segment && r.x.bx == v9.offset,
           s.ds == s.cs && s.cs == s.ss);
    printf("\n");
    /* DOS clears the carry on success and sets it on failure (AX then holds the error). */
    static const char *const names[] = {"RTMORE.COM", "NOFILE.XYZ"};
    for (int i = 0; i < 2; i++) {
        r.x.ax = 0x4300; /* a file's attributes */
        r.x.dx = (uint16_t)(uintptr_t)names[i];
        intdosx(&r, &r, &s);
        printf("attributes of %s: carry %d%s\n", names[i], r.x.cflag != 0, r.x.cflag && r.x.ax == 2 ? ", not found" : "");
    }

    disable();
    uint32_t flags_off, flags_on;
    __asm__ volatile("pushfl\n\tpopl %0" : "=r"(flags_off));
    enable();
    __asm__ volatile("pushfl\n\tpopl %0" : "=r"(flags_on));
    printf("interrupt flag: disable %d, enable %d\n", (int)(flags_off >> 9 & 1), (int)(flags_on >> 9 & 1));
    int mask = inp(0x21);
    outp(0x21, mask);
    printf("ports: PIC mask kept %d, inportb the same %d\n", inp(0x21) == mask, inportb(0x21) == mask);
    sound(440);
    int on = inp(0x61) & 3;
    delay(50);
    nosound();
    printf("sound: speaker bits %d, then %d\n", on, inp(0x61) & 3);

    rt_far_addr saved_user = _dos_getvect(0x61);
    _dos_setvect(0x61, _dos_far_address(rtmore_user_entry));
    r.x.ax = 0x1234;
    int86(0x61, &r, &r);
    int86(0x61, &r, &r);
    _dos_setvect(0x61, saved_user);
    printf("interrupt 61h in C: count %d, ax kept %d\n", user_count, r.x.ax == 0x1234);

    previous_timer = _dos_getvect(0x1C);
    _dos_setvect(0x1C, _dos_far_address(rtmore_timer_entry));
    delay(550);
    _dos_setvect(0x1C, previous_timer);
    uint16_t n = timer_count;
    printf("timer in C, chained: %s\n", n >= 8 && n <= 12 ? "10 ticks or so" : "WRONG");
    if (n < 8 || n > 12)
        printf("  (%d ticks)\n", n);
}

static void check_conio_screen(void)
{
    textattr(0x07);
    clrscr();
    gotoxy(10, 5);
    int x0 = wherex(), y0 = wherey();
    cputs("conio");
    int x1 = wherex();
    textattr(0x1E);
    int n = cprintf("%d-%s", 42, "x");
    textcolor(LIGHTRED);
    putch('!');
    textbackground(GREEN);
    cputs("G");
    gotoxy(1, 6);
    cputs("to be cleared");
    gotoxy(6, 6);
    clreol();
    textattr(0x07);
    gotoxy(90, 30);
    int x2 = wherex(), y2 = wherey();
    gotoxy(1, 20); /* getche echoes here */
    printf("conio: at %d,%d, after cputs %d, cprintf %d, clamped %d,%d\n", x0, y0, x1, n, x2, y2);
}

/* Each key as getch gives it, until the character c. */
static void read_keys_until(char last)
{
    for (;;) {
        int c = getch();
        printf(" %02x", c);
        if (c == last)
            break;
    }
    printf("\n");
}

static int wait_key(void)
{
    uint32_t start = (uint32_t)clock();
    while (!kbhit())
        if ((uint32_t)clock() - start > KEY_WAIT_TICKS * 5)
            return 0;
    return 1;
}

static volatile int sigints;
static void count_sigint(int)
{
    sigints++;
}

static void check_conio_keys(void)
{
    signal(SIGINT, count_sigint);
    printf("keys from the BIOS:\n");
    fflush(stdout);
    if (!wait_key()) {
        printf("no key\n");
        return;
    }
    printf("getch:");
    read_keys_until('q');
    printf("kbhit after: %d\n", kbhit());

    vexel_install(0);
    printf("keys from the handler: installed %d\n", vexel_installed);
    fflush(stdout);
    if (!wait_key()) {
        printf("no key\n");
        return;
    }
    printf("getch:");
    int first = getche();
    printf(" %02x", first);
    read_keys_until('q');
    printf("kbhit after: %d, Ctrl-C as SIGINT %d\n", kbhit(), sigints);
    check_setjmp("with the handler");
    vexel_remove();
}

struct Shape {
    virtual ~Shape() {}
    virtual int sides() const = 0;
};
struct Square : Shape {
    int sides() const override { return 4; }
};
struct alignas(32) Wide {
    char bytes[40];
};
struct alignas(8) Eight {
    char bytes[6];
};
struct Noisy {
    ~Noisy() { printf("static destructor ran\n"); }
};

static void check_new(void)
{
    int *numbers = new int[100];
    for (int i = 0; i < 100; i++)
        numbers[i] = i * i;
    Shape *shape = new Square;
    char place[sizeof(Square)];
    Shape *placed = new (place) Square;
    int sides = shape->sides() + placed->sides();
    placed->~Shape();
    delete shape;
    Wide *wide = new Wide;
    Wide *wides = new Wide[3];
    int aligned = ((uintptr_t)wide % 32 == 0) && ((uintptr_t)wides % 32 == 0);
    delete wide;
    delete[] wides;
    /* Past the heap's 4 but within what the compiler takes a plain new to give by default (16). */
    Eight *eights[8];
    for (int i = 0; i < 8; i++) {
        eights[i] = new Eight;
        aligned &= (uintptr_t)eights[i] % 8 == 0;
    }
    for (int i = 0; i < 8; i++)
        delete eights[i];
    int *huge = new (std::nothrow) int[0x3000000];
    char *again = new char[1000];
    printf("new: squares %d, sides %d, aligned %d, nothrow too big gives null %d, after delete %d\n",
           numbers[99], sides, aligned, huge == 0, again != 0);
    delete[] numbers;
    delete[] again;
    static Noisy noisy; /* its destructor runs at exit */
    (void)noisy;
}

static char *volatile kept;

/* A pure virtual function called while the base is being built, through a call the compiler
   cannot see into: the vtable then holds the runtime's trap. */
struct Half;
static void call_it(Half *h) __attribute__((noinline));
struct Half {
    Half() { call_it(this); }
    virtual ~Half() {}
    virtual void go() = 0;
};
struct Whole : Half {
    void go() override {}
};
static void call_it(Half *h)
{
    h->go();
}

int main(int argc, char **argv)
{
    if (argc == 2 && strcmp(argv[1], "assert") == 0) {
        vexel_install(0);
        printf("before the assert\n");
        int keys = 3;
        assert(keys == 3);
        assert(keys < 2);
        printf("not reached\n");
        return 0;
    }
    if (argc == 2 && strcmp(argv[1], "nomem") == 0) {
        vexel_install(0);
        printf("before new\n");
        for (;;)
            kept = new char[4000]; /* kept: an allocation nothing uses may be left out */
    }
    if (argc == 2 && strcmp(argv[1], "pure") == 0) {
        vexel_install(0);
        printf("before the call\n");
        Whole whole;
        printf("not reached\n");
        return 0;
    }
    printf("vexel runtime check, more headers\n");
    check_limits();
    check_setjmp("alone");
    check_time();
    check_dos();
    check_new();
    check_conio_screen();
    check_conio_keys();
    printf("end of checks\n");
    return 0;
}
