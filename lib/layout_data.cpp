/* Choosing a layout linked in (vexel_layout_de ...), with no file. */
#include "engine.h"
#include "layout.h"

// Puts a layout already in memory in force; the data's address sits here because the section
// search calls back with only offset, buffer and count.
static const uint8_t *reading_data;

static int16_t read_data(uint16_t offset, uint8_t *buf, uint16_t n)
{
    for (uint16_t i = 0; i < n; i++)
        buf[i] = reading_data[offset + i];
    return (int16_t)n;
}

int16_t vexel_set_layout_data(const uint8_t *data)
{
    if (!data)
        return 0;
    reading_data = data;
    uint16_t size = 0;
    uint16_t offset = vexel_layout_section(data, &size, read_data);
    if (!offset || !vexel_layout_check(data + offset, size, vexel_layout_spare_rows))
        return 0;
    vexel_layout_take(data + offset, vexel_layout_spare_rows);
    // Recorded only on success; a later change of code page chooses from this data again.
    vexel_layout_linked = data;
    return 1;
}
