/* Host tests only: put the library and the simulated PC back to their start-up state. */
#ifndef VEXEL_TEST_H
#define VEXEL_TEST_H

#ifdef __cplusplus
extern "C" {
#endif

/* Removes the handler, powers the simulated PC on afresh (sim_reset) and
   clears what the library otherwise keeps for the whole run: both logs, the
   dump's prefix marks, the scan codes owed by vexel_getch and
   vexel_bios_getch, the exit registration, the options word and the saved
   vector, the options in force, the key hook and any light update.  The
   built tables stay, as they would in any one run. */
void vexel_test_restart(void);

#ifdef __cplusplus
}
#endif

#endif
