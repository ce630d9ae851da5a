/* The pacing hook on the host: the simulated PC's replay feed. */
#include "driver.h"
#include "sim.h"

int16_t test_idle(void)
{
    return sim_idle();
}
