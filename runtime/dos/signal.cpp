/* The interrupt signal: INT 0x23 and INT 0x1B hooks record it, rt_signal_poll delivers it. */
#include <signal.h>
#include <stdint.h>
#include <stdlib.h>

#include "dosrt.h"
#include "internal.h"

/* A Ctrl-C that no handler takes still ends the program through exit, so the
   exit-time functions run and every hooked vector is given back. */
static const int SIGINT_DEFAULT_STATUS = 3;

volatile uint8_t rt_sigint_pending;
static sighandler_t sigint_handler = SIG_DFL;
static uint8_t delivering;

sighandler_t signal(int sig, sighandler_t handler)
{
    if (sig != SIGINT)
        return SIG_ERR;
    sighandler_t previous = sigint_handler;
    sigint_handler = handler;
    return previous;
}

static void deliver(void)
{
    rt_sigint_pending = 0;
    sighandler_t handler = sigint_handler;
    if (handler == SIG_IGN)
        return;
    if (handler == SIG_DFL)
        exit(SIGINT_DEFAULT_STATUS);
    delivering = 1; /* a Ctrl-C during the handler waits until it returns */
    handler(SIGINT);
    delivering = 0;
}

int raise(int sig)
{
    if (sig != SIGINT)
        return -1;
    rt_sigint_pending = 1;
    rt_signal_poll();
    return 0;
}

void rt_signal_poll(void)
{
    if (rt_sigint_pending && !delivering && !rt_exiting)
        deliver();
}
