/* vexel: key numbers by name, and the parts of a key code and of a queue entry (C and C++). */
#ifndef VEXEL_KEYS_H
#define VEXEL_KEYS_H

#include <stdint.h>

/* Parts of a key code (the 32 bits that vexel_getkey returns):
   bits 0-7 the character, 8-15 the BIOS-compatible scan code, 16-31 the queue entry.
   A code read from the console while the handler is not installed has only a character,
   or only a scan code (a key that the console gives as 0 and then a second byte). */
#define VEXEL_CODE_CHAR(code)  ((uint8_t)((uint32_t)(code) & 0xFFu))        /* 0: no character */
#define VEXEL_CODE_SCAN(code)  ((uint8_t)(((uint32_t)(code) >> 8) & 0xFFu))
#define VEXEL_CODE_ENTRY(code) ((uint16_t)((uint32_t)(code) >> 16))        /* 0 from the console */
#define VEXEL_CODE_KEY(code)   VEXEL_ENTRY_KEY(VEXEL_CODE_ENTRY(code))    /* a VEXEL_KEY_ number */
#define VEXEL_CODE_SHIFT(code) VEXEL_ENTRY_SHIFT(VEXEL_CODE_ENTRY(code))

/* Parts of a queue entry (the 16 bits that vexel_dequeue returns): the key number, and the
   low byte of vexel_shift_flags when the key was pressed (test it with VEXEL_LSHIFT ...
   VEXEL_NUMLOCK, which all lie in that byte). */
#define VEXEL_ENTRY_KEY(entry)   ((uint8_t)((uint16_t)(entry) & 0x7Fu))
#define VEXEL_ENTRY_SHIFT(entry) ((uint8_t)((uint16_t)(entry) >> 8))

/* Key numbers, as listed in docs/keys.md, named after the keys there: the name in upper case
   up to a " / ", ", " or " (" in it, words and hyphenated parts joined by "_" ("Page Up":
   PAGE_UP, "Ctrl-Break": CTRL_BREAK); "Left X" and "Right X" of a modifier become LX and RX
   (LCTRL, FAKE_LSHIFT), while the cursor keys keep LEFT and RIGHT; "keypad X" becomes KP_X;
   a punctuation key is named after its sign (- MINUS, = EQUALS, [ LBRACKET, ] RBRACKET,
   ; SEMICOLON, ' APOSTROPHE, ` GRAVE, \ BACKSLASH, , COMMA, . PERIOD, / SLASH, * ASTERISK,
   + PLUS).  Three keys are described there rather than named: 0x55 is CODE_55, the extra key
   of 102-key keyboards is 102ND, and the Ctrl byte of the Pause sequence is PAUSE_CTRL. */

/* Single-byte keys: each key's number is the byte it sends. */
#define VEXEL_KEY_ESC          0x01
#define VEXEL_KEY_1            0x02
#define VEXEL_KEY_2            0x03
#define VEXEL_KEY_3            0x04
#define VEXEL_KEY_4            0x05
#define VEXEL_KEY_5            0x06
#define VEXEL_KEY_6            0x07
#define VEXEL_KEY_7            0x08
#define VEXEL_KEY_8            0x09
#define VEXEL_KEY_9            0x0A
#define VEXEL_KEY_0            0x0B
#define VEXEL_KEY_MINUS        0x0C
#define VEXEL_KEY_EQUALS       0x0D
#define VEXEL_KEY_BACKSPACE    0x0E
#define VEXEL_KEY_TAB          0x0F
#define VEXEL_KEY_Q            0x10
#define VEXEL_KEY_W            0x11
#define VEXEL_KEY_E            0x12
#define VEXEL_KEY_R            0x13
#define VEXEL_KEY_T            0x14
#define VEXEL_KEY_Y            0x15
#define VEXEL_KEY_U            0x16
#define VEXEL_KEY_I            0x17
#define VEXEL_KEY_O            0x18
#define VEXEL_KEY_P            0x19
#define VEXEL_KEY_LBRACKET     0x1A
#define VEXEL_KEY_RBRACKET     0x1B
#define VEXEL_KEY_ENTER        0x1C
#define VEXEL_KEY_LCTRL        0x1D
#define VEXEL_KEY_A            0x1E
#define VEXEL_KEY_S            0x1F
#define VEXEL_KEY_D            0x20
#define VEXEL_KEY_F            0x21
#define VEXEL_KEY_G            0x22
#define VEXEL_KEY_H            0x23
#define VEXEL_KEY_J            0x24
#define VEXEL_KEY_K            0x25
#define VEXEL_KEY_L            0x26
#define VEXEL_KEY_SEMICOLON    0x27
#define VEXEL_KEY_APOSTROPHE   0x28
#define VEXEL_KEY_GRAVE        0x29
#define VEXEL_KEY_LSHIFT       0x2A
#define VEXEL_KEY_BACKSLASH    0x2B
#define VEXEL_KEY_Z            0x2C
#define VEXEL_KEY_X            0x2D
#define VEXEL_KEY_C            0x2E
#define VEXEL_KEY_V            0x2F
#define VEXEL_KEY_B            0x30
#define VEXEL_KEY_N            0x31
#define VEXEL_KEY_M            0x32
#define VEXEL_KEY_COMMA        0x33
#define VEXEL_KEY_PERIOD       0x34
#define VEXEL_KEY_SLASH        0x35
#define VEXEL_KEY_RSHIFT       0x36
#define VEXEL_KEY_KP_ASTERISK  0x37
#define VEXEL_KEY_LALT         0x38
#define VEXEL_KEY_SPACE        0x39
#define VEXEL_KEY_CAPS_LOCK    0x3A
#define VEXEL_KEY_F1           0x3B
#define VEXEL_KEY_F2           0x3C
#define VEXEL_KEY_F3           0x3D
#define VEXEL_KEY_F4           0x3E
#define VEXEL_KEY_F5           0x3F
#define VEXEL_KEY_F6           0x40
#define VEXEL_KEY_F7           0x41
#define VEXEL_KEY_F8           0x42
#define VEXEL_KEY_F9           0x43
#define VEXEL_KEY_F10          0x44
#define VEXEL_KEY_NUM_LOCK     0x45
#define VEXEL_KEY_SCROLL_LOCK  0x46
#define VEXEL_KEY_KP_7         0x47
#define VEXEL_KEY_KP_8         0x48
#define VEXEL_KEY_KP_9         0x49
#define VEXEL_KEY_KP_MINUS     0x4A
#define VEXEL_KEY_KP_4         0x4B
#define VEXEL_KEY_KP_5         0x4C
#define VEXEL_KEY_KP_6         0x4D
#define VEXEL_KEY_KP_PLUS      0x4E
#define VEXEL_KEY_KP_1         0x4F
#define VEXEL_KEY_KP_2         0x50
#define VEXEL_KEY_KP_3         0x51
#define VEXEL_KEY_KP_0         0x52
#define VEXEL_KEY_KP_PERIOD    0x53
#define VEXEL_KEY_SYSRQ        0x54 /* and Print Screen: one key number */
#define VEXEL_KEY_CODE_55      0x55 /* no key on common keyboards */
#define VEXEL_KEY_102ND        0x56 /* the extra key of 102-key keyboards */
#define VEXEL_KEY_F11          0x57
#define VEXEL_KEY_F12          0x58

/* Prefixed keys (0xE0 first): numbers of their own. */
#define VEXEL_KEY_KP_ENTER     0x60
#define VEXEL_KEY_RCTRL        0x61
#define VEXEL_KEY_KP_SLASH     0x62
#define VEXEL_KEY_RALT         0x64 /* AltGr */
#define VEXEL_KEY_HOME         0x66
#define VEXEL_KEY_UP           0x67
#define VEXEL_KEY_PAGE_UP      0x68
#define VEXEL_KEY_LEFT         0x69
#define VEXEL_KEY_RIGHT        0x6A
#define VEXEL_KEY_END          0x6B
#define VEXEL_KEY_DOWN         0x6C
#define VEXEL_KEY_PAGE_DOWN    0x6D
#define VEXEL_KEY_INSERT       0x6E
#define VEXEL_KEY_DELETE       0x6F
#define VEXEL_KEY_PRINT_SCREEN 0x54 /* the same number as SysRq */

/* Event keys: never held, counted or queued; they act on vexel_shift_flags only. */
#define VEXEL_KEY_PAUSE        0x79 /* toggles VEXEL_PAUSE */
#define VEXEL_KEY_CTRL_BREAK   0x7A /* toggles VEXEL_BREAK */
#define VEXEL_KEY_FAKE_LSHIFT  0x7B /* sent around gray keys; no effect */
#define VEXEL_KEY_FAKE_RSHIFT  0x7C
#define VEXEL_KEY_PAUSE_CTRL   0x7D /* the 1D inside the Pause sequence */

#endif
