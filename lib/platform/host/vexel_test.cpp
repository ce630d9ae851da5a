/* Host tests only: the library back to its start-up state between tests in one process. */
#include "vexel_test.h"

#include "engine.h"
#include "sim.h"

void vexel_test_restart(void)
{
    vexel_remove();
    sim_reset();
    vexel_state_clear();
}
