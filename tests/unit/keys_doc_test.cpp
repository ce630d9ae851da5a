/* docs/keys.md against the built tables: every row of its three tables, and the keys they cover. */
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

using Row = std::vector<std::string>;

// rows runs together the rows of every table under the heading; text keeps the other lines,
// newlines included.
struct Section {
    std::string text;
    std::vector<Row> rows;
};

std::string trim(const std::string &s)
{
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

/* Cells between unescaped bars; "\|" stays a bar inside a cell. */
Row cells(const std::string &line)
{
    Row row;
    std::string cell;
    // Starts past the leading bar. A cell is stored when its closing bar is reached, so "| 0x01 |
    // Esc |" gives two cells and anything after the last bar is dropped.
    for (size_t i = 1; i < line.size(); i++) {
        // Tested before the plain bar, which would otherwise end the cell in the middle of an
        // escaped one.
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
            cell += '|';
            i++;
        } else if (line[i] == '|') {
            row.push_back(trim(cell));
            cell.clear();
        } else {
            cell += line[i];
        }
    }
    return row;
}

/* The doc's sections by heading, each with its table rows (header and rule rows left out). */
std::map<std::string, Section> read_doc()
{
    std::ifstream f(VEXEL_KEYS_DOC);
    std::map<std::string, Section> sections;
    std::string line, heading;
    bool header_next = false;
    while (std::getline(f, line)) {
        // Only second-level headings open a section: "### " does not match, and its line becomes
        // text of the current one.
        if (line.rfind("## ", 0) == 0) {
            heading = line.substr(3);
            continue;
        }
        Section &s = sections[heading];
        if (line.rfind("|", 0) != 0) {
            s.text += line + "\n";
            // A non-table line means the next bar line starts a new table, whose first row is the
            // header.
            header_next = true;
        } else if (line.rfind("|---", 0) == 0) {
            continue;
        } else if (header_next) {
            header_next = false;
        } else {
            s.rows.push_back(cells(line));
        }
    }
    return sections;
}

int hex(const std::string &s)
{
    // Base 16 lets stoul take the number with or without 0x. It stops at the first character that
    // is not a hex digit, and throws when there is no digit to start with.
    return (int)std::stoul(s, nullptr, 16);
}

/* "0x02-0x0B" or "0x01", and "02-0b" or "01". */
std::vector<int> range(const std::string &s)
{
    size_t dash = s.find('-');
    // Both ends are included: "0x02-0x0B" gives ten numbers, 2 to 11.
    int first = hex(s.substr(0, dash)), last = dash == std::string::npos ? first : hex(s.substr(dash + 1));
    std::vector<int> v;
    for (int k = first; k <= last; k++)
        v.push_back(k);
    return v;
}

/* The contents of each code span, in order (`x`, or `` x `` around a backtick). */
std::vector<std::string> code_spans(const std::string &s)
{
    std::vector<std::string> spans;
    for (size_t i = 0; (i = s.find('`', i)) != std::string::npos;) {
        size_t ticks = s.find_first_not_of('`', i) - i;
        // The closing run is as long as the opening one, so a lone backtick inside a double fence
        // does not end the span.
        size_t end = s.find(std::string(ticks, '`'), i + ticks);
        std::string span = s.substr(i + ticks, end - i - ticks);
        // The padding belongs to the longer fence; a single-tick span keeps its spaces, so one
        // holding just a space still names that character.
        if (ticks > 1)
            span = trim(span);
        spans.push_back(span);
        i = end + ticks;
    }
    return spans;
}

uint16_t flag_named(const std::string &name)
{
    static const std::map<std::string, uint16_t> flags = {
        {"VEXEL_LSHIFT", VEXEL_LSHIFT},     {"VEXEL_RSHIFT", VEXEL_RSHIFT},
        {"VEXEL_LCTRL", VEXEL_LCTRL},       {"VEXEL_RCTRL", VEXEL_RCTRL},
        {"VEXEL_LALT", VEXEL_LALT},         {"VEXEL_RALT", VEXEL_RALT},
        {"VEXEL_CAPSLOCK", VEXEL_CAPSLOCK}, {"VEXEL_NUMLOCK", VEXEL_NUMLOCK},
        {"VEXEL_SCROLLLOCK", VEXEL_SCROLLLOCK}, {"VEXEL_INSERT", VEXEL_INSERT},
        {"VEXEL_PAUSE", VEXEL_PAUSE},       {"VEXEL_BREAK", VEXEL_BREAK},
    };
    auto it = flags.find(name);
    // An unknown flag name in the document fails the test here, and the 0 returned lets the row's
    // other checks go on.
    EXPECT_NE(it, flags.end()) << name;
    return it == flags.end() ? 0 : it->second;
}

/* The press action a note states: "sets `X`" and "toggles `X`" give X; "not queued" or a
   modifier's "(sets ...)" without "queued" adds VEXEL_NOQUEUE. */
uint16_t stated_action(const std::string &note, bool noqueue)
{
    std::smatch m;
    uint16_t action = noqueue ? VEXEL_NOQUEUE : 0;
    // m[3] is the name without its backticks, taken from the first match in the note. With noqueue
    // set, a note that toggles VEXEL_CAPSLOCK gives VEXEL_NOQUEUE | VEXEL_CAPSLOCK.
    if (std::regex_search(note, m, std::regex("(sets|toggles) (the )?`(VEXEL_[A-Z]+)`")))
        action |= flag_named(m[3]);
    return action;
}

/* "1b / 1b", "`qw` / `QW`", "-": the unshifted and shifted characters of n keys. */
void stated_chars(const std::string &cell, size_t n, std::vector<int> &plain, std::vector<int> &shifted)
{
    // A cell that starts with a dash leaves these zeros, the tables' value for no character,
    // whatever remark follows the dash.
    plain.assign(n, 0);
    shifted.assign(n, 0);
    if (cell.rfind("-", 0) == 0)
        return;
    std::vector<std::string> spans = code_spans(cell);
    size_t slash = cell.find(" / ");
    for (size_t i = 0; i < n; i++) {
        if (spans.empty()) {
            plain[i] = hex(cell.substr(0, slash));
            shifted[i] = slash == std::string::npos ? plain[i] : hex(cell.substr(slash + 3));
        } else {
            // ASSERT_EQ returns from the function it stands in, which must therefore return void
            // and hand its results back through references. It guards the indexing of spans[0]:
            // the span qw with n = 2 gives plain q, w.
            ASSERT_EQ(spans[0].size(), n) << cell;
            // The cast keeps a character above 0x7F from turning negative where char is signed.
            plain[i] = (uint8_t)spans[0][i];
            shifted[i] = (uint8_t)spans[spans.size() > 1 ? 1 : 0][i];
        }
    }
}

std::vector<int> numbers_in(const std::string &s)
{
    std::vector<int> v;
    std::regex number("0x([0-9A-Fa-f]{2})");
    for (std::sregex_iterator it(s.begin(), s.end(), number), end; it != end; ++it)
        v.push_back(hex((*it)[1]));
    return v;
}

using KeysDoc = Pc;

TEST_F(KeysDoc, SingleByteRowsMatchTheTables)
{
    const std::vector<Row> rows = read_doc()["Single-byte keys (0x01-0x58)"].rows;
    std::set<int> covered;
    for (const Row &row : rows) {
        SCOPED_TRACE(row[0] + " " + row[1]);
        ASSERT_EQ(row.size(), 5u);
        std::vector<int> keys = range(row[0]), scans = range(row[2]);
        ASSERT_EQ(scans.size(), keys.size());
        std::vector<int> plain, shifted;
        stated_chars(row[3], keys.size(), plain, shifted);
        uint16_t action = stated_action(row[4], row[4].find("not queued") != std::string::npos);
        for (size_t i = 0; i < keys.size(); i++) {
            int k = keys[i];
            EXPECT_TRUE(covered.insert(k).second) << "twice: " << k;
            EXPECT_EQ(vexel_scan_plain[k], scans[i]) << k;
            EXPECT_EQ(vexel_scan_ctrl[k], scans[i]) << k;
            EXPECT_EQ(vexel_scan_alt[k], scans[i]) << k;
            EXPECT_EQ(vexel_chars[k][0], plain[i]) << k;
            EXPECT_EQ(vexel_chars[k][1], shifted[i]) << k;
            EXPECT_EQ(vexel_press_action[k], action) << k;
        }
    }
    // Eighty-eight distinct numbers with least 0x01 and greatest 0x58 leave no gap, since that
    // range holds just eighty-eight.
    EXPECT_EQ(covered.size(), 0x58u);
    EXPECT_EQ(*covered.begin(), 0x01);
    EXPECT_EQ(*covered.rbegin(), 0x58);
}

TEST_F(KeysDoc, PrefixedRowsMatchTheTables)
{
    const std::vector<Row> rows = read_doc()["Prefixed keys"].rows;
    std::set<int> codes;
    for (const Row &row : rows) {
        SCOPED_TRACE(row[0] + " " + row[1]);
        ASSERT_EQ(row.size(), 6u);
        ASSERT_EQ(row[0].substr(0, 3), "E0 ");
        int code = hex(row[0].substr(3)), k = hex(row[2]);
        codes.insert(code);
        EXPECT_EQ(vexel_e0_key[code], k);
        EXPECT_EQ(vexel_scan_plain[k], hex(row[3]));
        EXPECT_EQ(vexel_scan_ctrl[k], hex(row[3]));
        EXPECT_EQ(vexel_scan_alt[k], hex(row[4]));
        std::vector<int> plain, shifted;
        stated_chars(row[5], 1, plain, shifted);
        EXPECT_EQ(vexel_chars[k][0], plain[0]);
        EXPECT_EQ(vexel_chars[k][1], shifted[0]);
        // Here silence means queued; a "(sets" remark reverses that unless the cell also says
        // queued.
        bool queued = row[5].find("(sets") == std::string::npos || row[5].find("queued") != std::string::npos;
        EXPECT_EQ(vexel_press_action[k], stated_action(row[5], !queued));
    }
    /* Every code after E0 that names a key of its own, below the event keys, has its row. */
    for (int code = 0; code < VEXEL_KEYS; code++) {
        // An entry equal to its own index means the prefix changes nothing, and 0x78 upwards
        // belongs to the event table, so neither needs a row here.
        if (vexel_e0_key[code] != code && vexel_e0_key[code] < 0x78) {
            EXPECT_EQ(codes.count(code), 1u) << "no row for E0 " << code;
        }
    }
}

TEST_F(KeysDoc, EventRowsMatchTheTables)
{
    const Section events = read_doc()["Event keys (0x78-0x7F)"];
    std::set<int> listed;
    for (const Row &row : events.rows) {
        SCOPED_TRACE(row[0] + " " + row[1]);
        ASSERT_EQ(row.size(), 4u);
        std::vector<int> keys = numbers_in(row[2]);
        ASSERT_FALSE(keys.empty());
        if (row[0].rfind("E0 ", 0) == 0) {
            EXPECT_EQ(vexel_e0_key[hex(row[0].substr(3, 2))], keys[0]);
        }
        uint16_t toggled = stated_action(row[3], false);
        // A row that states no flag has nothing to look for; one that does needs a key among its
        // numbers with exactly that flag plus VEXEL_NOQUEUE.
        bool found = toggled == 0;
        for (int k : keys) {
            listed.insert(k);
            EXPECT_TRUE(vexel_press_action[k] & VEXEL_NOQUEUE) << k;
            found = found || vexel_press_action[k] == (VEXEL_NOQUEUE | toggled);
            if (toggled == 0) {
                EXPECT_EQ(vexel_press_action[k], VEXEL_NOQUEUE) << k;
            }
        }
        EXPECT_TRUE(found);
    }
    /* The rest are named in the text as queued, with no press action. */
    std::smatch m;
    // [^()] also matches a newline, so the list of numbers may wrap across lines in the text.
    ASSERT_TRUE(std::regex_search(events.text, m, std::regex("Key numbers ([^()]*?), which")));
    for (int k : numbers_in(m[1])) {
        EXPECT_EQ(vexel_press_action[k], 0) << k;
        listed.insert(k);
    }
    // Eight distinct numbers, and the loop below finds each of 0x78-0x7F among them, so the
    // document lists that range and nothing else.
    EXPECT_EQ(listed.size(), 8u);
    for (int k = 0x78; k <= 0x7F; k++)
        EXPECT_EQ(listed.count(k), 1u) << k;
}

} /* namespace */
