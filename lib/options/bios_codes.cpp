/* VEXEL_OPT_BIOS_CODES: the key values of the IBM AT enhanced BIOS (INT 16h function 10h). */
#include "options.h"

/* How a row's Shift column is chosen besides Shift: Caps Lock for letters, Num Lock for the
   keypad; and the digit a keypad key adds to a number typed with Alt held. */
#define CAPS       0x40
#define NUM        0x20
#define PAD        0x10 /* Alt composes: the digit is in the low four bits */
#define DIGIT(d)   (PAD | (d))

/* One row per key number: the BIOS's value (scan code high, character low) without Shift,
   with Shift, with Ctrl, with Alt; 0 where the BIOS puts no key in its buffer.  Ctrl wins over
   Shift, Alt over Ctrl.  Keys the BIOS keeps to itself (the shifts, the locks, Pause) and the
   numbers no key reaches are all 0. */
struct bios_row {
    uint16_t normal, shift, ctrl, alt;
    uint8_t how;
} __attribute__((packed));

static const struct bios_row bios_rows[VEXEL_KEYS] = {
/*    normal  Shift   Ctrl    Alt            key number and key */
    { 0,      0,      0,      0,      0        }, /* 00 (no key) */
    { 0x011B, 0x011B, 0x011B, 0x0100, 0        }, /* 01 Esc */
    { 0x0231, 0x0221, 0,      0x7800, 0        }, /* 02 1 ! */
    { 0x0332, 0x0340, 0x0300, 0x7900, 0        }, /* 03 2 @ (Ctrl: NUL) */
    { 0x0433, 0x0423, 0,      0x7A00, 0        }, /* 04 3 # */
    { 0x0534, 0x0524, 0,      0x7B00, 0        }, /* 05 4 $ */
    { 0x0635, 0x0625, 0,      0x7C00, 0        }, /* 06 5 % */
    { 0x0736, 0x075E, 0x071E, 0x7D00, 0        }, /* 07 6 ^ (Ctrl: RS) */
    { 0x0837, 0x0826, 0,      0x7E00, 0        }, /* 08 7 & */
    { 0x0938, 0x092A, 0,      0x7F00, 0        }, /* 09 8 * */
    { 0x0A39, 0x0A28, 0,      0x8000, 0        }, /* 0A 9 ( */
    { 0x0B30, 0x0B29, 0,      0x8100, 0        }, /* 0B 0 ) */
    { 0x0C2D, 0x0C5F, 0x0C1F, 0x8200, 0        }, /* 0C - _ (Ctrl: US) */
    { 0x0D3D, 0x0D2B, 0,      0x8300, 0        }, /* 0D = + */
    { 0x0E08, 0x0E08, 0x0E7F, 0x0E00, 0        }, /* 0E Backspace */
    { 0x0F09, 0x0F00, 0x9400, 0xA500, 0        }, /* 0F Tab */
    { 0x1071, 0x1051, 0x1011, 0x1000, CAPS     }, /* 10 Q */
    { 0x1177, 0x1157, 0x1117, 0x1100, CAPS     }, /* 11 W */
    { 0x1265, 0x1245, 0x1205, 0x1200, CAPS     }, /* 12 E */
    { 0x1372, 0x1352, 0x1312, 0x1300, CAPS     }, /* 13 R */
    { 0x1474, 0x1454, 0x1414, 0x1400, CAPS     }, /* 14 T */
    { 0x1579, 0x1559, 0x1519, 0x1500, CAPS     }, /* 15 Y */
    { 0x1675, 0x1655, 0x1615, 0x1600, CAPS     }, /* 16 U */
    { 0x1769, 0x1749, 0x1709, 0x1700, CAPS     }, /* 17 I */
    { 0x186F, 0x184F, 0x180F, 0x1800, CAPS     }, /* 18 O */
    { 0x1970, 0x1950, 0x1910, 0x1900, CAPS     }, /* 19 P */
    { 0x1A5B, 0x1A7B, 0x1A1B, 0x1A00, 0        }, /* 1A [ { (Ctrl: ESC) */
    { 0x1B5D, 0x1B7D, 0x1B1D, 0x1B00, 0        }, /* 1B ] } (Ctrl: GS) */
    { 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00, 0        }, /* 1C Enter (Ctrl: LF) */
    { 0,      0,      0,      0,      0        }, /* 1D left Ctrl */
    { 0x1E61, 0x1E41, 0x1E01, 0x1E00, CAPS     }, /* 1E A */
    { 0x1F73, 0x1F53, 0x1F13, 0x1F00, CAPS     }, /* 1F S */
    { 0x2064, 0x2044, 0x2004, 0x2000, CAPS     }, /* 20 D */
    { 0x2166, 0x2146, 0x2106, 0x2100, CAPS     }, /* 21 F */
    { 0x2267, 0x2247, 0x2207, 0x2200, CAPS     }, /* 22 G */
    { 0x2368, 0x2348, 0x2308, 0x2300, CAPS     }, /* 23 H */
    { 0x246A, 0x244A, 0x240A, 0x2400, CAPS     }, /* 24 J */
    { 0x256B, 0x254B, 0x250B, 0x2500, CAPS     }, /* 25 K */
    { 0x266C, 0x264C, 0x260C, 0x2600, CAPS     }, /* 26 L */
    { 0x273B, 0x273A, 0,      0x2700, 0        }, /* 27 ; : */
    { 0x2827, 0x2822, 0,      0x2800, 0        }, /* 28 ' " */
    { 0x2960, 0x297E, 0,      0x2900, 0        }, /* 29 ` ~ */
    { 0,      0,      0,      0,      0        }, /* 2A left Shift */
    { 0x2B5C, 0x2B7C, 0x2B1C, 0x2B00, 0        }, /* 2B \ | (Ctrl: FS) */
    { 0x2C7A, 0x2C5A, 0x2C1A, 0x2C00, CAPS     }, /* 2C Z */
    { 0x2D78, 0x2D58, 0x2D18, 0x2D00, CAPS     }, /* 2D X */
    { 0x2E63, 0x2E43, 0x2E03, 0x2E00, CAPS     }, /* 2E C */
    { 0x2F76, 0x2F56, 0x2F16, 0x2F00, CAPS     }, /* 2F V */
    { 0x3062, 0x3042, 0x3002, 0x3000, CAPS     }, /* 30 B */
    { 0x316E, 0x314E, 0x310E, 0x3100, CAPS     }, /* 31 N */
    { 0x326D, 0x324D, 0x320D, 0x3200, CAPS     }, /* 32 M */
    { 0x332C, 0x333C, 0,      0x3300, 0        }, /* 33 , < */
    { 0x342E, 0x343E, 0,      0x3400, 0        }, /* 34 . > */
    { 0x352F, 0x353F, 0,      0x3500, 0        }, /* 35 / ? */
    { 0,      0,      0,      0,      0        }, /* 36 right Shift */
    { 0x372A, 0x372A, 0x9600, 0x3700, 0        }, /* 37 keypad * */
    { 0,      0,      0,      0,      0        }, /* 38 left Alt */
    { 0x3920, 0x3920, 0x3920, 0x3920, 0        }, /* 39 Space */
    { 0,      0,      0,      0,      0        }, /* 3A Caps Lock */
    { 0x3B00, 0x5400, 0x5E00, 0x6800, 0        }, /* 3B F1 */
    { 0x3C00, 0x5500, 0x5F00, 0x6900, 0        }, /* 3C F2 */
    { 0x3D00, 0x5600, 0x6000, 0x6A00, 0        }, /* 3D F3 */
    { 0x3E00, 0x5700, 0x6100, 0x6B00, 0        }, /* 3E F4 */
    { 0x3F00, 0x5800, 0x6200, 0x6C00, 0        }, /* 3F F5 */
    { 0x4000, 0x5900, 0x6300, 0x6D00, 0        }, /* 40 F6 */
    { 0x4100, 0x5A00, 0x6400, 0x6E00, 0        }, /* 41 F7 */
    { 0x4200, 0x5B00, 0x6500, 0x6F00, 0        }, /* 42 F8 */
    { 0x4300, 0x5C00, 0x6600, 0x7000, 0        }, /* 43 F9 */
    { 0x4400, 0x5D00, 0x6700, 0x7100, 0        }, /* 44 F10 */
    { 0,      0,      0,      0,      0        }, /* 45 Num Lock */
    { 0,      0,      0,      0,      0        }, /* 46 Scroll Lock */
    { 0x4700, 0x4737, 0x7700, 0,      NUM | DIGIT(7) }, /* 47 keypad 7 Home */
    { 0x4800, 0x4838, 0x8D00, 0,      NUM | DIGIT(8) }, /* 48 keypad 8 Up */
    { 0x4900, 0x4939, 0x8400, 0,      NUM | DIGIT(9) }, /* 49 keypad 9 PgUp */
    { 0x4A2D, 0x4A2D, 0x8E00, 0x4A00, 0        }, /* 4A keypad - */
    { 0x4B00, 0x4B34, 0x7300, 0,      NUM | DIGIT(4) }, /* 4B keypad 4 Left */
    { 0x4C00, 0x4C35, 0x8F00, 0,      NUM | DIGIT(5) }, /* 4C keypad 5 */
    { 0x4D00, 0x4D36, 0x7400, 0,      NUM | DIGIT(6) }, /* 4D keypad 6 Right */
    { 0x4E2B, 0x4E2B, 0x9000, 0x4E00, 0        }, /* 4E keypad + */
    { 0x4F00, 0x4F31, 0x7500, 0,      NUM | DIGIT(1) }, /* 4F keypad 1 End */
    { 0x5000, 0x5032, 0x9100, 0,      NUM | DIGIT(2) }, /* 50 keypad 2 Down */
    { 0x5100, 0x5133, 0x7600, 0,      NUM | DIGIT(3) }, /* 51 keypad 3 PgDn */
    { 0x5200, 0x5230, 0x9200, 0,      NUM | DIGIT(0) }, /* 52 keypad 0 Ins */
    { 0x5300, 0x532E, 0x9300, 0,      NUM      }, /* 53 keypad . Del */
    { 0,      0,      0x7200, 0,      0        }, /* 54 Print Screen, SysRq (Ctrl: the printer's
                                                     Ctrl-P; else the BIOS prints or calls SysRq) */
    { 0,      0,      0,      0,      0        }, /* 55 (no key) */
    { 0x565C, 0x567C, 0,      0,      0        }, /* 56 102nd key, \ | in the US tables */
    { 0x8500, 0x8700, 0x8900, 0x8B00, 0        }, /* 57 F11 */
    { 0x8600, 0x8800, 0x8A00, 0x8C00, 0        }, /* 58 F12 */
    { 0,      0,      0,      0,      0        }, /* 59 (no key) */
    { 0,      0,      0,      0,      0        }, /* 5A (no key) */
    { 0,      0,      0,      0,      0        }, /* 5B (no key; Left Windows on later keyboards) */
    { 0,      0,      0,      0,      0        }, /* 5C (no key; Right Windows) */
    { 0,      0,      0,      0,      0        }, /* 5D (no key; Menu) */
    { 0,      0,      0,      0,      0        }, /* 5E (no key) */
    { 0,      0,      0,      0,      0        }, /* 5F (no key) */
    { 0xE00D, 0xE00D, 0xE00A, 0xA600, 0        }, /* 60 keypad Enter */
    { 0,      0,      0,      0,      0        }, /* 61 right Ctrl */
    { 0xE02F, 0xE02F, 0x9500, 0xA400, 0        }, /* 62 keypad / */
    { 0,      0,      0,      0,      0        }, /* 63 (no key) */
    { 0,      0,      0,      0,      0        }, /* 64 right Alt (AltGr) */
    { 0,      0,      0,      0,      0        }, /* 65 (no key) */
    { 0x47E0, 0x47E0, 0x77E0, 0x9700, 0        }, /* 66 gray Home */
    { 0x48E0, 0x48E0, 0x8DE0, 0x9800, 0        }, /* 67 gray Up */
    { 0x49E0, 0x49E0, 0x84E0, 0x9900, 0        }, /* 68 gray Page Up */
    { 0x4BE0, 0x4BE0, 0x73E0, 0x9B00, 0        }, /* 69 gray Left */
    { 0x4DE0, 0x4DE0, 0x74E0, 0x9D00, 0        }, /* 6A gray Right */
    { 0x4FE0, 0x4FE0, 0x75E0, 0x9F00, 0        }, /* 6B gray End */
    { 0x50E0, 0x50E0, 0x91E0, 0xA000, 0        }, /* 6C gray Down */
    { 0x51E0, 0x51E0, 0x76E0, 0xA100, 0        }, /* 6D gray Page Down */
    { 0x52E0, 0x52E0, 0x92E0, 0xA200, 0        }, /* 6E gray Insert */
    { 0x53E0, 0x53E0, 0x93E0, 0xA300, 0        }, /* 6F gray Delete */
    { 0,      0,      0,      0,      0        }, /* 70 (no key) */
    { 0,      0,      0,      0,      0        }, /* 71 (no key) */
    { 0,      0,      0,      0,      0        }, /* 72 (no key) */
    { 0,      0,      0,      0,      0        }, /* 73 (no key) */
    { 0,      0,      0,      0,      0        }, /* 74 (no key) */
    { 0,      0,      0,      0,      0        }, /* 75 (no key) */
    { 0,      0,      0,      0,      0        }, /* 76 (no key) */
    { 0,      0,      0,      0,      0        }, /* 77 (no key) */
    { 0,      0,      0,      0,      0        }, /* 78 (no key) */
    { 0,      0,      0,      0,      0        }, /* 79 Pause */
    { 0,      0,      0,      0,      0        }, /* 7A Ctrl-Break */
    { 0,      0,      0,      0,      0        }, /* 7B fake left Shift */
    { 0,      0,      0,      0,      0        }, /* 7C fake right Shift */
    { 0,      0,      0,      0,      0        }, /* 7D Ctrl byte of Pause */
    { 0,      0,      0,      0,      0        }, /* 7E (no key) */
    { 0,      0,      0,      0,      0        }, /* 7F (no key) */
};

/* The number typed so far on the keypad with Alt held; anything above 255 is no character. */
#define ALT_NUMBER_OVER 256
static uint16_t alt_number;

/* The BIOS's value for one queue entry taken alone, 0 for none.  Its Alt+keypad digits and
   Alt's release give none here: the number is the reader's. */
static uint16_t bios_value(uint16_t entry)
{
    const struct bios_row *row = &bios_rows[entry & 0x7F];
    uint16_t shift = entry >> 8;
    if (shift & (VEXEL_LALT | VEXEL_RALT))
        return row->alt;
    if (shift & (VEXEL_LCTRL | VEXEL_RCTRL))
        return row->ctrl;
    uint8_t shifted = (shift & (VEXEL_LSHIFT | VEXEL_RSHIFT)) != 0;
    if ((row->how & CAPS) && (shift & VEXEL_CAPSLOCK))
        shifted ^= 1;
    if ((row->how & NUM) && (shift & VEXEL_NUMLOCK))
        shifted ^= 1;
    return shifted ? row->shift : row->normal;
}

/* One entry in reading order.  With Alt held a keypad digit adds to the number and any
   other key forgets it; Alt's release (an entry of the Alt key's own, queued only with this
   option) gives the number as a character with scan code 0, none for 0 or above 255.  A key
   without Alt comes after Alt's release, so it finds no number open unless the full queue
   gave that release up: then the number is forgotten. */
static uint16_t bios_read_one(uint16_t entry)
{
    uint8_t key = (uint8_t)(entry & 0x7F);
    if (key == VEXEL_KEY_LALT || key == VEXEL_KEY_RALT) {
        uint16_t number = alt_number;
        alt_number = 0;
        return number < ALT_NUMBER_OVER ? number : 0;
    }
    uint8_t how = bios_rows[key].how;
    if ((entry & ((VEXEL_LALT | VEXEL_RALT) << 8)) && (how & PAD)) {
        uint16_t number = (uint16_t)(alt_number * 10 + (how & 0x0F));
        alt_number = number < ALT_NUMBER_OVER ? number : ALT_NUMBER_OVER;
        return 0;
    }
    alt_number = 0;
    return bios_value(entry);
}

/* The key code of the first entry from this one on that gives a key; entries that give none
   are used up on the way.  0 when the queue ran out first. */
static uint32_t bios_getkey(uint16_t entry)
{
    for (;;) {
        uint16_t value = bios_read_one(entry);
        if (value)
            return ((uint32_t)entry << 16) | value;
        entry = vexel_dequeue();
        if (!entry)
            return 0;
    }
}

/* A character byte of 0x00 or 0xE0 (the gray block) is a key without a character, as
   vexel_bios_getch reads the BIOS itself: 0 now, the scan code on the next call. */
static int16_t bios_getch(uint16_t entry)
{
    uint32_t code = bios_getkey(entry);
    if (!code)
        return -1;
    uint8_t c = (uint8_t)code;
    return vexel_char_or_owe(c == 0xE0 ? 0 : c, (uint8_t)(code >> 8), &vexel_pending_scan);
}

static const struct vexel_bios_readers bios_readers = {
    bios_getkey, bios_getch, bios_value
};

void vexel_bios_codes_select(uint8_t on)
{
    alt_number = 0;
    vexel_bios_codes = on ? &bios_readers : 0;
}

/* What vexel.h's vexel_install calls when the options may hold VEXEL_OPT_BIOS_CODES: the
   reference that links this file.  The options entry queues Alt's release (handler_options.cpp). */
int16_t vexel_install_bios_codes(int16_t options)
{
    vexel_options_part = &vexel_options_installed;
    return vexel_install_plain(options);
}
