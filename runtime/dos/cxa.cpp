/* What g++ calls behind C++ code: the pure virtual trap, and destructors of function-local statics run at exit. */
#include <stdint.h>
#include <stdlib.h>

#include "fatal.h"

extern "C" {
void *__dso_handle;
void __cxa_pure_virtual(void);
int  __cxa_atexit(void (*fn)(void *), void *arg, void *dso);
}

void __cxa_pure_virtual(void)
{
    rt_fatal("pure virtual function called", "");
}

/* A function-local static with a destructor registers it on first use; they run at exit, last
   constructed first, among the atexit functions in the order of registration. */
#define RT_STATIC_DESTRUCTORS_MAX 16

static struct {
    void (*fn)(void *);
    void *arg;
} destructors[RT_STATIC_DESTRUCTORS_MAX];
static uint8_t destructor_count;

static void run_one(void)
{
    if (destructor_count > 0) {
        destructor_count--;
        destructors[destructor_count].fn(destructors[destructor_count].arg);
    }
}

/* Each destructor takes its own atexit entry, so that the order among atexit functions holds. */
int __cxa_atexit(void (*fn)(void *), void *arg, void *)
{
    if (destructor_count >= RT_STATIC_DESTRUCTORS_MAX || atexit(run_one) != 0)
        return -1;
    destructors[destructor_count].fn = fn;
    destructors[destructor_count].arg = arg;
    destructor_count++;
    return 0;
}
