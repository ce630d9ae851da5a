/* Host tests only: put the library and the simulated PC back to their start-up state. */
#ifndef VEXEL_TEST_H
#define VEXEL_TEST_H

#ifdef __cplusplus
extern "C" {
#endif

/* Removes the handler, powers the simulated PC on afresh (sim_reset) and puts the
   library's state back as at start-up (vexel_state_clear): the built tables stay, as
   they would in any one run. */
void vexel_test_restart(void);

#ifdef __cplusplus
}
#endif

#endif
