/* Key tables: per key number, what a press does and which character and scan code it gives. */
#include "engine.h"

uint8_t  vexel_e0_key[VEXEL_KEYS];
uint16_t vexel_press_action[VEXEL_KEYS];
uint16_t vexel_release_mask[VEXEL_KEYS];
uint8_t  vexel_scan_plain[VEXEL_KEYS];
uint8_t  vexel_scan_ctrl[VEXEL_KEYS];
uint8_t  vexel_scan_alt[VEXEL_KEYS];
uint8_t  vexel_tables_built;
uint8_t  vexel_fresh_marks[VEXEL_KEYS];

/* Characters of a queued press: without, and with Shift or Caps Lock.
   The keypad gives its legends whatever Num Lock says. */
const uint8_t vexel_chars[VEXEL_KEYS][2] = {
/*   unshifted shifted    key number and key */
    { 0,     0     }, /* 00 (no key) */
    { 0x1B,  0x1B  }, /* 01 Esc */
    { '1',   '!'   }, /* 02 1 ! */
    { '2',   '@'   }, /* 03 2 @ */
    { '3',   '#'   }, /* 04 3 # */
    { '4',   '$'   }, /* 05 4 $ */
    { '5',   '%'   }, /* 06 5 % */
    { '6',   '^'   }, /* 07 6 ^ */
    { '7',   '&'   }, /* 08 7 & */
    { '8',   '*'   }, /* 09 8 * */
    { '9',   '('   }, /* 0A 9 ( */
    { '0',   ')'   }, /* 0B 0 ) */
    { '-',   '_'   }, /* 0C - _ */
    { '=',   '+'   }, /* 0D = + */
    { 0x08,  0x08  }, /* 0E Backspace */
    { 0x09,  0x09  }, /* 0F Tab */
    { 'q',   'Q'   }, /* 10 Q */
    { 'w',   'W'   }, /* 11 W */
    { 'e',   'E'   }, /* 12 E */
    { 'r',   'R'   }, /* 13 R */
    { 't',   'T'   }, /* 14 T */
    { 'y',   'Y'   }, /* 15 Y */
    { 'u',   'U'   }, /* 16 U */
    { 'i',   'I'   }, /* 17 I */
    { 'o',   'O'   }, /* 18 O */
    { 'p',   'P'   }, /* 19 P */
    { '[',   '{'   }, /* 1A [ { */
    { ']',   '}'   }, /* 1B ] } */
    { 0x0D,  0x0D  }, /* 1C Enter */
    { 0,     0     }, /* 1D left Ctrl */
    { 'a',   'A'   }, /* 1E A */
    { 's',   'S'   }, /* 1F S */
    { 'd',   'D'   }, /* 20 D */
    { 'f',   'F'   }, /* 21 F */
    { 'g',   'G'   }, /* 22 G */
    { 'h',   'H'   }, /* 23 H */
    { 'j',   'J'   }, /* 24 J */
    { 'k',   'K'   }, /* 25 K */
    { 'l',   'L'   }, /* 26 L */
    { ';',   ':'   }, /* 27 ; : */
    { '\'',  '"'   }, /* 28 ' " */
    { '`',   '~'   }, /* 29 ` ~ */
    { 0,     0     }, /* 2A left Shift */
    { '\\',  '|'   }, /* 2B \ | */
    { 'z',   'Z'   }, /* 2C Z */
    { 'x',   'X'   }, /* 2D X */
    { 'c',   'C'   }, /* 2E C */
    { 'v',   'V'   }, /* 2F V */
    { 'b',   'B'   }, /* 30 B */
    { 'n',   'N'   }, /* 31 N */
    { 'm',   'M'   }, /* 32 M */
    { ',',   '<'   }, /* 33 , < */
    { '.',   '>'   }, /* 34 . > */
    { '/',   '?'   }, /* 35 / ? */
    { 0,     0     }, /* 36 right Shift */
    { '*',   '*'   }, /* 37 keypad * */
    { 0,     0     }, /* 38 left Alt */
    { 0x20,  0x20  }, /* 39 Space */
    { 0,     0     }, /* 3A Caps Lock */
    { 0,     0     }, /* 3B F1 */
    { 0,     0     }, /* 3C F2 */
    { 0,     0     }, /* 3D F3 */
    { 0,     0     }, /* 3E F4 */
    { 0,     0     }, /* 3F F5 */
    { 0,     0     }, /* 40 F6 */
    { 0,     0     }, /* 41 F7 */
    { 0,     0     }, /* 42 F8 */
    { 0,     0     }, /* 43 F9 */
    { 0,     0     }, /* 44 F10 */
    { 0,     0     }, /* 45 Num Lock */
    { 0,     0     }, /* 46 Scroll Lock */
    { '7',   '7'   }, /* 47 keypad 7 Home */
    { '8',   '8'   }, /* 48 keypad 8 Up */
    { '9',   '9'   }, /* 49 keypad 9 PgUp */
    { '-',   '-'   }, /* 4A keypad - */
    { '4',   '4'   }, /* 4B keypad 4 Left */
    { '5',   '5'   }, /* 4C keypad 5 */
    { '6',   '6'   }, /* 4D keypad 6 Right */
    { '+',   '+'   }, /* 4E keypad + */
    { '1',   '1'   }, /* 4F keypad 1 End */
    { '2',   '2'   }, /* 50 keypad 2 Down */
    { '3',   '3'   }, /* 51 keypad 3 PgDn */
    { '0',   '0'   }, /* 52 keypad 0 Ins */
    { ',',   ','   }, /* 53 keypad . Del */
    { 0,     0     }, /* 54 SysRq, Print Screen */
    { 0,     0     }, /* 55 (no key) */
    { 0,     0     }, /* 56 102nd key */
    { 0,     0     }, /* 57 F11 */
    { 0,     0     }, /* 58 F12 */
    { 0,     0     }, /* 59 (no key) */
    { 0,     0     }, /* 5A (no key) */
    { 0,     0     }, /* 5B (no key) */
    { 0,     0     }, /* 5C (no key) */
    { 0,     0     }, /* 5D (no key) */
    { 0,     0     }, /* 5E (no key) */
    { 0,     0     }, /* 5F (no key) */
    { 0x0D,  0x0D  }, /* 60 keypad Enter */
    { 0,     0     }, /* 61 right Ctrl */
    { '/',   '/'   }, /* 62 keypad / */
    { 0,     0     }, /* 63 (no key) */
    { 0,     0     }, /* 64 right Alt (AltGr) */
    { 0,     0     }, /* 65 (no key) */
    { 0,     0     }, /* 66 gray Home */
    { 0,     0     }, /* 67 gray Up */
    { 0,     0     }, /* 68 gray Page Up */
    { 0,     0     }, /* 69 gray Left */
    { 0,     0     }, /* 6A gray Right */
    { 0,     0     }, /* 6B gray End */
    { 0,     0     }, /* 6C gray Down */
    { 0,     0     }, /* 6D gray Page Down */
    { 0,     0     }, /* 6E gray Insert */
    { 0x7F,  0x7F  }, /* 6F gray Delete */
    { 0,     0     }, /* 70 (no key) */
    { 0,     0     }, /* 71 (no key) */
    { 0,     0     }, /* 72 (no key) */
    { 0,     0     }, /* 73 (no key) */
    { 0,     0     }, /* 74 (no key) */
    { 0,     0     }, /* 75 (no key) */
    { 0,     0     }, /* 76 (no key) */
    { 0,     0     }, /* 77 (no key) */
    { 0,     0     }, /* 78 (no key) */
    { 0,     0     }, /* 79 Pause */
    { 0,     0     }, /* 7A Ctrl-Break */
    { 0,     0     }, /* 7B fake left Shift */
    { 0,     0     }, /* 7C fake right Shift */
    { 0,     0     }, /* 7D Ctrl byte of Pause */
    { 0,     0     }, /* 7E (no key) */
    { 0,     0     }, /* 7F (no key) */
};

/* Codes after a prefix that name keys of their own, each the number of the key that sends the
   code alone, and the key they name; every other code falls back to the key of the same code
   without prefix. */
static const uint8_t prefixed_keys[][2] = {
    { VEXEL_KEY_ENTER,       VEXEL_KEY_KP_ENTER     },
    { VEXEL_KEY_LCTRL,       VEXEL_KEY_RCTRL        },
    { VEXEL_KEY_LSHIFT,      VEXEL_KEY_FAKE_LSHIFT  },
    { VEXEL_KEY_SLASH,       VEXEL_KEY_KP_SLASH     },
    { VEXEL_KEY_RSHIFT,      VEXEL_KEY_FAKE_RSHIFT  },
    { VEXEL_KEY_KP_ASTERISK, VEXEL_KEY_PRINT_SCREEN }, /* one key with SysRq */
    { VEXEL_KEY_LALT,        VEXEL_KEY_RALT         },
    { VEXEL_KEY_NUM_LOCK,    VEXEL_KEY_PAUSE        }, /* the 45 of E1 1D 45 */
    { VEXEL_KEY_SCROLL_LOCK, VEXEL_KEY_CTRL_BREAK   },
    { VEXEL_KEY_KP_7,        VEXEL_KEY_HOME         },
    { VEXEL_KEY_KP_8,        VEXEL_KEY_UP           },
    { VEXEL_KEY_KP_9,        VEXEL_KEY_PAGE_UP      },
    { VEXEL_KEY_KP_4,        VEXEL_KEY_LEFT         },
    { VEXEL_KEY_KP_6,        VEXEL_KEY_RIGHT        },
    { VEXEL_KEY_KP_1,        VEXEL_KEY_END          },
    { VEXEL_KEY_KP_2,        VEXEL_KEY_DOWN         },
    { VEXEL_KEY_KP_3,        VEXEL_KEY_PAGE_DOWN    },
    { VEXEL_KEY_KP_0,        VEXEL_KEY_INSERT       },
    { VEXEL_KEY_KP_PERIOD,   VEXEL_KEY_DELETE       },
};

/* What a fresh press XORs into the shift word; bit 15 keeps modifiers, locks and events out of
   the queue. */
static const struct __attribute__((packed)) {
    uint8_t  key;
    uint16_t action;
} press_actions[] = {
    { VEXEL_KEY_LCTRL,       VEXEL_NOQUEUE | VEXEL_LCTRL      },
    { VEXEL_KEY_LSHIFT,      VEXEL_NOQUEUE | VEXEL_LSHIFT     },
    { VEXEL_KEY_RSHIFT,      VEXEL_NOQUEUE | VEXEL_RSHIFT     },
    { VEXEL_KEY_LALT,        VEXEL_NOQUEUE | VEXEL_LALT       },
    { VEXEL_KEY_CAPS_LOCK,   VEXEL_NOQUEUE | VEXEL_CAPSLOCK   },
    { VEXEL_KEY_NUM_LOCK,    VEXEL_NOQUEUE | VEXEL_NUMLOCK    },
    { VEXEL_KEY_SCROLL_LOCK, VEXEL_NOQUEUE | VEXEL_SCROLLLOCK },
    { VEXEL_KEY_RCTRL,       VEXEL_NOQUEUE | VEXEL_RCTRL      },
    { VEXEL_KEY_RALT,        VEXEL_NOQUEUE | VEXEL_RALT       },
    { VEXEL_KEY_INSERT,      VEXEL_INSERT                     }, /* gray Insert, queued */
    { VEXEL_KEY_PAUSE,       VEXEL_NOQUEUE | VEXEL_PAUSE      },
    { VEXEL_KEY_CTRL_BREAK,  VEXEL_NOQUEUE | VEXEL_BREAK      },
    { VEXEL_KEY_FAKE_LSHIFT, VEXEL_NOQUEUE                    },
    { VEXEL_KEY_FAKE_RSHIFT, VEXEL_NOQUEUE                    },
    { VEXEL_KEY_PAUSE_CTRL,  VEXEL_NOQUEUE                    },
};

/* The held modifiers, whose release lets go of their bit, and the locks, which keep theirs. */
#define HELD_MODIFIERS (VEXEL_LSHIFT | VEXEL_RSHIFT | VEXEL_LCTRL | VEXEL_RCTRL | VEXEL_LALT | VEXEL_RALT)
#define LOCKS          (VEXEL_CAPSLOCK | VEXEL_NUMLOCK | VEXEL_SCROLLLOCK)

void vexel_build_tables(void)
{
    uint8_t k;

    if (vexel_tables_built)
        return;
    vexel_tables_built = 1;

    for (k = 0; k < VEXEL_KEYS; ++k)
        vexel_e0_key[k] = k;
    for (k = 0; k < sizeof prefixed_keys / sizeof prefixed_keys[0]; ++k)
        vexel_e0_key[prefixed_keys[k][0]] = prefixed_keys[k][1];

    /* A prefixed key scans like the code after its prefix, so the gray block
       reads as the keypad keys that share its legends. */
    for (k = 0; k < VEXEL_KEYS; ++k)
        vexel_scan_plain[k] = k;
    for (k = 0; k < VEXEL_KEYS; ++k)
        if (vexel_e0_key[k] != k)
            vexel_scan_plain[vexel_e0_key[k]] = k;

    for (k = 0; k < VEXEL_KEYS; ++k)
        vexel_press_action[k] = 0;
    for (k = 0; k < sizeof press_actions / sizeof press_actions[0]; ++k)
        vexel_press_action[press_actions[k].key] = press_actions[k].action;

    /* The locks' fresh presses the lights follow; the escape's keys, keypad Del and gray Delete. */
    for (k = 0; k < VEXEL_KEYS; ++k) {
        uint16_t action = vexel_press_action[k];
        vexel_release_mask[k] = (uint16_t)~(action & HELD_MODIFIERS);
        vexel_fresh_marks[k] = (action & LOCKS) ? VEXEL_FRESH_LOCK : 0;
    }
    vexel_fresh_marks[VEXEL_KEY_KP_PERIOD] = VEXEL_FRESH_ESCAPE;
    vexel_fresh_marks[VEXEL_KEY_DELETE] = VEXEL_FRESH_ESCAPE;

    /* With Alt the gray block and keypad Enter have scan codes of their own. */
    for (k = 0; k < VEXEL_KEYS; ++k)
        vexel_scan_alt[k] = vexel_scan_plain[k];
    for (k = VEXEL_KEY_HOME; k <= VEXEL_KEY_DELETE; ++k)
        vexel_scan_alt[k] = (uint8_t)(vexel_scan_alt[k] + 0x50);
    vexel_scan_alt[VEXEL_KEY_KP_ENTER] = 0xA6;

    for (k = 0; k < VEXEL_KEYS; ++k)
        vexel_scan_ctrl[k] = vexel_scan_plain[k];
}
