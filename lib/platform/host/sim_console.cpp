/* Simulated PC: console keys for getch and the key test (the program's and the readers' fallback), clock ticks, replay feeding. */
#include <signal.h>

#include "sim.h"
#include "sim_internal.h"
#include "console.h"

#define CONSOLE_KEYS 1024
#define CTRL_C 0x03

static uint8_t keys[CONSOLE_KEYS];
static size_t key_head, key_count;
static uint32_t ticks, tick_step;
static void (*tick_function)(void);

static const uint8_t *feed;
static size_t feed_count, feed_next;
static uint8_t feed_end_seen;

void sim_console_power_on(void)
{
    key_head = key_count = 0;
    ticks = tick_step = 0;
    tick_function = 0;
    feed = 0;
    feed_count = feed_next = 0;
    feed_end_seen = 0;
}

void sim_console_push_key(uint8_t key)
{
    if (key_count == CONSOLE_KEYS)
        sim_fail("console holds %d keys already", CONSOLE_KEYS);
    keys[(key_head + key_count) % CONSOLE_KEYS] = key;
    ++key_count;
}

size_t sim_console_keys_left(void)
{
    return key_count;
}

static uint8_t take_key(void)
{
    uint8_t key = keys[key_head];
    key_head = (key_head + 1) % CONSOLE_KEYS;
    --key_count;
    return key;
}

/* Ctrl-C never reaches the program as a key: the console takes it and raises SIGINT. */
static void take_ctrl_c(void)
{
    while (key_count && keys[key_head] == CTRL_C) {
        take_key();
        raise(SIGINT);
    }
}

/* The DOS console's key test asks the BIOS and answers exactly 1 for a waiting key. */
int16_t console_kbhit(void)
{
    take_ctrl_c();
    return key_count ? 1 : 0;
}

int16_t console_getch(void)
{
    take_ctrl_c();
    if (!key_count)
        sim_fail("console getch with no key scripted");
    return take_key();
}

int16_t vxplat_console_kbhit(void)
{
    return console_kbhit();
}

int16_t vxplat_console_getch(void)
{
    return console_getch();
}

uint32_t console_ticks(void)
{
    uint32_t now = ticks;
    ticks += tick_step;
    return now;
}

/* The same clock as the library's deadlines see it, without stepping it. */
uint16_t vxplat_ticks(void)
{
    return (uint16_t)ticks;
}

void sim_set_ticks(uint32_t now, uint32_t step_per_call)
{
    ticks = now;
    tick_step = step_per_call;
}

void vxplat_timer_tick_set(void (*fn)(void))
{
    tick_function = fn;
}

/* As IRQ 0 would run it: interrupts off, a keyboard byte that came meanwhile delivered after. */
void sim_timer_tick(void)
{
    ++ticks;
    if (!tick_function)
        return;
    int enabled = sim_irq_enabled();
    vxplat_irq_disable();
    tick_function();
    if (enabled)
        vxplat_irq_enable();
}

void sim_idle_feed(const uint8_t *raw, size_t count)
{
    feed = raw;
    feed_count = count;
    feed_next = 0;
    feed_end_seen = 0;
}

/* One byte per wait pass; the pass after the last byte still sees its
   effect, and only the one after that learns that the stream has ended. */
int16_t sim_idle(void)
{
    if (!feed)
        return 0;
    if (feed_next < feed_count) {
        sim_key_byte(feed[feed_next++]);
        return 0;
    }
    if (!feed_end_seen) {
        feed_end_seen = 1;
        return 0;
    }
    return 1;
}
