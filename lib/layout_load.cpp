/* Choosing a layout by name, from NAME.KBL files; and the code page. */
#include "engine.h"
#include "layout.h"

// Turns a layout name into a file name, looks for that file beside the program and then in the
// directories of VEXEL_LAYOUTS, and puts the section for the wanted code page in force. The head
// is read first to find the section; the body then goes into the spare buffer and replaces the
// former layout only once checked. The section search, the check and the final switch also serve
// linked-in data. A change of code page repeats the last choice, so its file name or data address
// is kept.
#define NAME_MAX_CHARS 15  /* an xkb name and variant, e.g. "ch(fr)" */
#define PATH_CHARS     128

/* Two bodies: a file is read into the spare one, so a failed read keeps the layout in force. */
static uint8_t bodies[2][VEXEL_KBL_BODY_MAX];
uint8_t vexel_layout_spare_rows[VEXEL_LAYOUT_KEYS];
static uint8_t active_body;                /* which of bodies a loaded file is in */
static uint16_t codepage_override;         /* vexel_set_codepage's, 0 for the system's */
static char loaded_name[NAME_MAX_CHARS + 1]; /* the layout in force came from this file name */
const uint8_t *vexel_layout_linked;       /* or from these linked-in data */

/* Linked only by a program that calls it (layout_data.cpp), which is the only way
   vexel_layout_linked is ever set. */
extern "C" int16_t vexel_set_layout_data(const uint8_t *data) __attribute__((weak));

static uint16_t get16(const uint8_t *p)
{
    return (uint16_t)(p[0] | (p[1] << 8));
}

static uint16_t wanted_codepage(void)
{
    return codepage_override ? codepage_override : vxplat_codepage();
}

// Fills rows even when it then refuses the body, so callers pass a spare table. 0xFF marks a key
// without a record, which also exposes a second record for the same key. The readers index the
// body without bounds tests of their own and rely on these.
int16_t vexel_layout_check(const uint8_t *body, uint16_t size, uint8_t rows[VEXEL_LAYOUT_KEYS])
{
    if (size < 2)
        return 0;
    uint8_t keys = body[0], deads = body[1];
    uint32_t end = 2 + (uint32_t)keys * VEXEL_KBL_RECORD;
    if (end > size)
        return 0;
    for (uint8_t k = 0; k < VEXEL_LAYOUT_KEYS; k++)
        rows[k] = 0xFF;
    for (uint8_t r = 0; r < keys; r++) {
        const uint8_t *rec = body + 2 + r * VEXEL_KBL_RECORD;
        if (rec[0] >= VEXEL_LAYOUT_KEYS || rows[rec[0]] != 0xFF)
            return 0;
        for (uint8_t s = 0; s < VEXEL_KBL_SLOTS; s++) {
            // A dead slot holds a record number counted from 1, not a character: with two dead
            // keys, 1 and 2 pass, 0 and 3 are refused.
            if (((rec[1] >> s) & 1) && (rec[2 + s] == 0 || rec[2 + s] > deads))
                return 0;
        }
        rows[rec[0]] = r;
    }
    // Records vary in length, so each is reached through the one before: a pair count of 3 takes 2
    // + 2 * 3 = 8 bytes. Pairs running past the end are caught by the next round or by the final
    // return.
    for (uint8_t d = 0; d < deads; d++) {
        if (end + 2 > size)
            return 0;
        end += 2 + 2 * (uint32_t)body[end + 1];
    }
    return end <= size;
}

// Returns the body's offset, past the section's own head: with a 6-byte name the first section
// starts at 14 and its body at 18. The first section for the wanted code page wins, and size is
// written only then.
uint16_t vexel_layout_section(const uint8_t *head, uint16_t *size,
                              int16_t (*read)(uint16_t offset, uint8_t *buf, uint16_t n))
{
    if (head[0] != 'K' || head[1] != 'B' || head[2] != 'L' || head[3] != VEXEL_KBL_VERSION)
        return 0;
    uint16_t total = get16(head + 4);
    uint16_t offset = (uint16_t)(VEXEL_KBL_HEAD + head[7]);
    uint16_t cp = wanted_codepage();
    for (uint8_t i = 0; i < head[6]; i++) {
        uint8_t sec[VEXEL_KBL_SECTION];
        if (offset + VEXEL_KBL_SECTION > total || read(offset, sec, VEXEL_KBL_SECTION) != VEXEL_KBL_SECTION)
            return 0;
        uint16_t body = get16(sec + 2);
        // Summed in 32 bits, so a large body size can't wrap round to below the total.
        if ((uint32_t)offset + VEXEL_KBL_SECTION + body > total)
            return 0;
        if (get16(sec) == cp) {
            *size = body;
            return (uint16_t)(offset + VEXEL_KBL_SECTION);
        }
        offset = (uint16_t)(offset + VEXEL_KBL_SECTION + body);
    }
    return 0;
}

static const char *reading_path;

static int16_t read_path(uint16_t offset, uint8_t *buf, uint16_t n)
{
    return vxplat_read_file(reading_path, offset, buf, n);
}

// The rows are copied but the body is kept by address, so it must stay unchanged while in force.
void vexel_layout_take(const uint8_t *body, const uint8_t rows[VEXEL_LAYOUT_KEYS])
{
    vexel_layout_body = body;
    for (uint8_t k = 0; k < VEXEL_LAYOUT_KEYS; k++)
        vexel_layout_row[k] = rows[k];
    vexel_layout_use(1);
}

static int16_t load_file(const char *path)
{
    uint8_t head[VEXEL_KBL_HEAD];
    reading_path = path;
    if (vxplat_read_file(path, 0, head, VEXEL_KBL_HEAD) != VEXEL_KBL_HEAD)
        return 0;
    uint16_t size = 0;
    uint16_t offset = vexel_layout_section(head, &size, read_path);
    if (!offset || size > VEXEL_KBL_BODY_MAX)
        return 0;
    uint8_t *body = bodies[active_body ^ 1];
    if (vxplat_read_file(path, offset, body, size) != (int16_t)size
        || !vexel_layout_check(body, size, vexel_layout_spare_rows))
        return 0;
    active_body ^= 1;
    vexel_layout_take(body, vexel_layout_spare_rows);
    return 1;
}

/* "ch(fr)" -> "CH_FR.KBL": upper case, '(' and '-' as '_', ')' dropped, at most 8 characters. */
static int16_t file_name(const char *name, char *out)
{
    uint8_t n = 0, i = 0;
    for (; name[i]; i++) {
        char c = name[i];
        if (i >= NAME_MAX_CHARS)
            return 0;
        if (c >= 'a' && c <= 'z')
            c = (char)(c - 'a' + 'A');
        else if (c == '(' || c == '-')
            c = '_';
        else if (c == ')')
            continue;
        else if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return 0;
        // Characters past the eighth are dropped but still checked, so long names may share one
        // file.
        if (n < 8)
            out[n++] = c;
    }
    if (n == 0)
        return 0;
    const char *ext = ".KBL";
    for (i = 0; ext[i]; i++)
        out[n++] = ext[i];
    out[n] = 0;
    return 1;
}

/* dir + file into path; a separator goes between unless dir ends in one (or is empty): '/'
   when dir uses that one, else '\\'. */
static int16_t join(char *path, const char *dir, uint16_t dir_len, const char *file)
{
    uint16_t n = 0;
    char separator = '\\';
    // 14 covers a separator, the 8 + 4 characters of the file name and the closing NUL.
    if (dir_len + 14 >= PATH_CHARS)
        return 0;
    for (; n < dir_len; n++) {
        path[n] = dir[n];
        if (dir[n] == '/')
            separator = '/';
    }
    if (n && path[n - 1] != '\\' && path[n - 1] != '/' && path[n - 1] != ':')
        path[n++] = separator;
    for (uint16_t i = 0; file[i]; i++)
        path[n++] = file[i];
    path[n] = 0;
    return 1;
}

static int16_t load_named(const char *file)
{
    char dir[PATH_CHARS], path[PATH_CHARS];
    vxplat_program_dir(dir, sizeof dir);
    uint16_t len = 0;
    while (dir[len])
        len++;
    if (join(path, dir, len, file) && load_file(path))
        return 1;
    char list[PATH_CHARS];
    if (!vxplat_getenv("VEXEL_LAYOUTS", list, sizeof list))
        return 0;
    /* Directories separated by ';', as in PATH. */
    for (uint16_t start = 0, i = 0;; i++) {
        if (list[i] == ';' || list[i] == 0) {
            // An empty entry is skipped, and a directory whose file is absent or refused gives way
            // to the next.
            if (i > start && join(path, list + start, (uint16_t)(i - start), file) && load_file(path))
                return 1;
            if (list[i] == 0)
                return 0;
            start = (uint16_t)(i + 1);
        }
    }
}

static int16_t is_us(const char *name)
{
    return (name[0] == 'u' || name[0] == 'U') && (name[1] == 's' || name[1] == 'S') && name[2] == 0;
}

int16_t vexel_set_layout(const char *name)
{
    if (!name)
        return 0;
    if (is_us(name)) {
        vexel_layout_use(0);
        loaded_name[0] = 0;
        vexel_layout_linked = 0;
        return 1;
    }
    char file[NAME_MAX_CHARS + 1];
    if (!file_name(name, file) || !load_named(file))
        return 0;
    for (uint8_t i = 0; (loaded_name[i] = file[i]) != 0; i++) {
    }
    vexel_layout_linked = 0;
    return 1;
}

// The override is set before reloading because the section search reads it, and put back on
// failure, when the former layout stays in force. With no layout chosen it waits for the next
// load.
int16_t vexel_set_codepage(uint16_t codepage)
{
    uint16_t before = codepage_override;
    codepage_override = codepage;
    if (!vexel_layout_hook)
        return 1;
    if (vexel_layout_linked ? vexel_set_layout_data(vexel_layout_linked) : load_named(loaded_name))
        return 1;
    codepage_override = before;
    return 0;
}
