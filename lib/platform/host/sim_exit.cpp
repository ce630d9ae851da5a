/* Simulated PC: the runtime's tables of exit-time and termination functions, and the escape's end of the program. */
#include <stdlib.h>

#include "sim.h"
#include "sim_internal.h"

#define EXIT_TABLE_SIZE 32
#define TERMINATION_TABLE_SIZE 4

static void (*table[EXIT_TABLE_SIZE])(void);
static size_t count;
static size_t capacity = EXIT_TABLE_SIZE;
static uint8_t process_hooked;
static size_t escapes;
static void (*termination_table[TERMINATION_TABLE_SIZE])(void);
static size_t termination_count;

void sim_exit_power_on(void)
{
    count = 0;
    escapes = 0;
    termination_count = 0;
    capacity = EXIT_TABLE_SIZE;
}

/* Each function leaves the table before it runs, so one that ends the
   process itself does not run twice. */
void sim_run_exit_functions(void)
{
    while (count) {
        void (*fn)(void) = table[--count];
        fn();
    }
}

static void run_at_process_exit(void)
{
    sim_run_exit_functions();
}

/* The process's own exit runs the table in the place of its first
   registration, so functions the program gives atexit later run before it. */
int16_t vxplat_at_exit(void (*fn)(void))
{
    if (count >= capacity)
        return 1;
    table[count++] = fn;
    if (!process_hooked) {
        process_hooked = 1;
        atexit(run_at_process_exit);
    }
    return 0;
}

int16_t vxplat_at_termination(void (*fn)(void))
{
    if (termination_count >= TERMINATION_TABLE_SIZE)
        return 1;
    termination_table[termination_count++] = fn;
    return 0;
}

size_t sim_termination_count(void)
{
    return termination_count;
}

void sim_run_termination_functions(void)
{
    while (termination_count) {
        void (*fn)(void) = termination_table[--termination_count];
        fn();
    }
}

void sim_set_exit_capacity(size_t new_capacity)
{
    capacity = new_capacity < EXIT_TABLE_SIZE ? new_capacity : EXIT_TABLE_SIZE;
}

size_t sim_exit_count(void)
{
    return count;
}

/* The PC ends the program; the simulated one only counts, so a test goes on. */
void vxplat_escape(void)
{
    escapes++;
}

size_t sim_escape_count(void)
{
    return escapes;
}
