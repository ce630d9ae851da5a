/* Keyboard layouts inside the library: the section in force and its reader. */
#ifndef VEXEL_LAYOUT_H
#define VEXEL_LAYOUT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A layout file (docs/layouts.md): "KBL", version, total size (16 bits, little-endian),
   section count, name length, the name; then per code page a section: code page, body size,
   then the body: key count, dead-key count, the key records, the dead-key records. */
#define VEXEL_KBL_VERSION     1
#define VEXEL_KBL_HEAD        8    /* bytes before the name */
#define VEXEL_KBL_SECTION     4    /* code page and body size */
#define VEXEL_KBL_RECORD      10   /* key number, dead mask, eight slots */
#define VEXEL_KBL_SLOTS       8    /* Shift bit 0, AltGr bit 1, Caps Lock bit 2 */
#define VEXEL_KBL_BODY_MAX    1024 /* bytes of one section's body the library holds */
#define VEXEL_LAYOUT_KEYS     0x58 /* key numbers a layout may give characters for */

/* The section in force: its body and, by key number, its record's row (0xFF: none). */
extern const uint8_t *vexel_layout_body;
extern uint8_t vexel_layout_row[VEXEL_LAYOUT_KEYS];

/* Checks a section's body and builds rows from it: 1 when it is sound. */
int16_t vexel_layout_check(const uint8_t *body, uint16_t size, uint8_t rows[VEXEL_LAYOUT_KEYS]);

/* Shared by the two ways of choosing a layout: from a file (layout_load.cpp) and linked in
   (layout_data.cpp), so that a program that reads files links no code for linked-in data. */
extern uint8_t vexel_layout_spare_rows[VEXEL_LAYOUT_KEYS]; /* rows being checked */
extern const uint8_t *vexel_layout_linked; /* the linked-in data in force, 0 for a file's */
/* The offset and size of the wanted code page's section body, from a layout's first bytes
   (head) and read for the rest: 0 when it has none or the head is not a layout's. */
uint16_t vexel_layout_section(const uint8_t *head, uint16_t *size,
                              int16_t (*read)(uint16_t offset, uint8_t *buf, uint16_t n));
/* Puts a checked body and its rows in force. */
void vexel_layout_take(const uint8_t *body, const uint8_t rows[VEXEL_LAYOUT_KEYS]);

/* Puts the readers on the layout in force (vexel_layout_body) or, with 0, back on the built-in
   tables; a dead key waiting and a key owed are forgotten either way. */
void vexel_layout_use(int16_t on);

#ifdef __cplusplus
}
#endif

#endif
