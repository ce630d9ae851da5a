/* The install options' own state and calls: lights, passing bytes on, the key hook, BIOS codes. */
#ifndef VEXEL_OPTIONS_H
#define VEXEL_OPTIONS_H

#include "engine.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Install options in force since vector 9 was last hooked, and the key hook. */
extern uint8_t vexel_options_entry_in_place; /* vector 9 holds the options or chain entry */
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
void vexel_irq1_no_repeats_body(void);       /* the last two with a held key's repeats left out */
void vexel_irq1_chain_no_repeats_body(void);
uint16_t vexel_options_step(uint16_t chaining);
uint16_t vexel_options_step_no_repeats(uint16_t chaining);
void vexel_options_take_answers(void); /* a keyboard command sent: bodies that take its answers */

/* Keyboard commands (kbd_command.cpp): each byte of a command is written to the
   keyboard and answered with 0xFA (0xFE: write it again), then the answer bytes
   asked for are taken as the command's data.  The keyboard interrupt carries a
   command on, one answer at a time, and never waits for one: bytes that come
   meanwhile are keys.  A command with no answer by its deadline (checked as
   bytes come, by vexel_kbd_poll and on the lights' timer tick) starts once
   more from its first byte, then is given up; answers still owed then are
   taken as late ones, never as keys or unexpected codes.  Commands wait
   their turn in a small queue, each queued once; the caller owns the record.
   Every function here runs with interrupts off. */
#define VEXEL_KBD_BYTES_MAX   2
#define VEXEL_KBD_ANSWERS_MAX 2
#define VEXEL_KBD_QUEUE       4    /* a power of two */
#define VEXEL_KBD_NOT_QUEUED  0xFF
typedef struct vexel_kbd_command vexel_kbd_command;
struct vexel_kbd_command {
    uint8_t bytes[VEXEL_KBD_BYTES_MAX];     /* each read as it goes out, so one not yet out may change */
    uint8_t byte_count;
    uint8_t answer_count;                   /* answer bytes to take after the last 0xFA */
    uint8_t answer[VEXEL_KBD_ANSWERS_MAX];
    uint8_t answered;                       /* answer bytes that came before the deadline */
    void (*done)(vexel_kbd_command *cmd, uint8_t ok); /* ok: every byte acknowledged; may queue again */
};
extern volatile uint8_t vexel_kbd_busy;          /* a command queued or under way, or answers owed */
uint8_t vexel_kbd_send(vexel_kbd_command *cmd);  /* queue it, unless it is already; 0: queue full */
uint8_t vexel_kbd_sent(const vexel_kbd_command *cmd); /* its bytes acknowledged or awaiting an answer; VEXEL_KBD_NOT_QUEUED */
uint16_t vexel_kbd_take(uint16_t raw);           /* the interrupt, while busy: 1 if the byte was an answer */
void    vexel_kbd_poll(uint8_t expire);          /* a waiting program: deadlines (expire: the wait
                                                    under way ends now), a byte held back */
void    vexel_kbd_reset(void);                   /* every command and owed answer forgotten */

/* The program's side of a keyboard command (command_entry.cpp, kbd_wait.cpp): vector 9
   from now on the options entry with a body that takes the keyboard's answers, unless it is
   no longer the plain entry (another program took it over): then 0; interrupts off.  And the
   wait, interrupts on, for a command to leave the queue: the machine's deadlines, or status
   reads where the timer does not tick; 0: it is still queued after a bounded wait. */
uint8_t vexel_options_entry_take(void);
uint8_t vexel_kbd_wait(const vexel_kbd_command *cmd);

/* Typematic rate (typematic.cpp): the rate byte for a delay and a repeat period, each the
   nearest the keyboard has; and, linked only with vexel_set_typematic, what vexel_remove
   undoes. */
uint8_t vexel_typematic_byte(uint16_t delay_ms, uint16_t repeat_ms);
void vexel_typematic_restore(void) __attribute__((weak));

/* Lock lights (leds.cpp): what they ask of the command machine. */
extern volatile uint8_t vexel_leds_shown;    /* light byte the keyboard took last; 0xFF not known */
extern volatile uint8_t vexel_leds_due;      /* a lock toggled: the timer sends an update once the keyboard is quiet */
void    vexel_leds_tick(void);               /* each timer tick while installed with the lights */
uint8_t vexel_leds_wanted(void);             /* light byte: Scroll bit 0, Num bit 1, Caps bit 2 */
void    vexel_leds_follow(void);             /* an update to the wanted lights, or the one under way changed */
uint16_t vexel_leds_fresh(uint16_t did);     /* the decoder's call for a fresh press of a lock or escape key */
void    vexel_leds_restore(uint8_t lights);  /* at removal: set lights, waiting a bounded time */
void    vexel_leds_forget(void);             /* lights off and unknown, nothing due (vexel_state_clear) */

/* VEXEL_OPT_BIOS_CODES (bios_codes.cpp): the readers set or cleared; weak, so that only a
   program whose install call can give the option links it. */
void vexel_bios_codes_select(uint8_t on) __attribute__((weak));

#ifdef __cplusplus
}
#endif

#endif
