/* The install options' own state and calls: lights, passing bytes on, the key hook, BIOS codes. */
#ifndef VEXEL_OPTIONS_H
#define VEXEL_OPTIONS_H

#include "engine.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Install options in force since vector 9 was last hooked, and the key hook. */
extern uint8_t vexel_options_entry_hooked; /* vector 9 holds the options or chain entry */
extern uint8_t vexel_chaining;             /* bytes go on to the saved previous vector */
extern uint8_t vexel_leds_enabled;         /* the lock lights follow the shift-state word */
extern volatile vexel_key_hook vexel_hook_fn;
extern const struct vexel_options_part vexel_options_installed; /* what the options' calls set */

/* The options' keyboard interrupt bodies (handler_options.cpp), one for each option alone,
   and for several at once or BIOS codes one that runs vexel_options_step (options_step.cpp)
   on the handler's stack: the options entry runs the one vexel_irq1_options_body points
   at, the chain entry the one vexel_irq1_chain_body points at. */
void vexel_irq1_leds_body(void);
void vexel_irq1_hook_body(void);
void vexel_irq1_all_options_body(void);
void vexel_irq1_chain_only_body(void);
void vexel_irq1_chain_all_body(void);
uint16_t vexel_options_step(uint16_t chaining);

/* Lock-light updates (leds.cpp).  Step and lights, for the host tests' restart. */
extern volatile uint8_t vexel_leds_step;   /* 0 idle, else the answer awaited */
extern volatile uint8_t vexel_leds_shown;  /* lights the keyboard took last; 0xFF not known */
extern volatile uint8_t vexel_leds_restoring;
uint8_t  vexel_leds_wanted(void);             /* light byte: Scroll bit 0, Num bit 1, Caps bit 2 */
void     vexel_leds_begin(void);              /* start an update; interrupts off */
uint16_t vexel_leds_answer(uint16_t raw);     /* 1: the byte answered an update and is used up */
uint16_t vexel_leds_toggled(uint16_t did);    /* a fresh press of a lock key: an update */
void     vexel_leds_restore(uint8_t lights);  /* at removal: set lights, waiting a bounded time */

/* VEXEL_OPT_BIOS_CODES (bios_codes.cpp): the readers set or cleared; weak, so that only a
   program whose install call can give the option links it. */
void vexel_bios_codes_select(uint8_t on) __attribute__((weak));

#ifdef __cplusplus
}
#endif

#endif
