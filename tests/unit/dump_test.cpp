/* Diagnostic dumps: the raw-code notation, prefix marks across dumps, and the unexpected codes. */
#include "fixture.h"

namespace {

// Types scan codes into the simulated keyboard, captures what the two dump functions print on
// standard output and compares the exact text. With the handler in place a raw dump also sets
// vexel_raw_log_pos back to zero, so the next shows only newer bytes. The unexpected codes have a
// separate log, which their dump empties with or without the handler.
std::string dump_raw()
{
    return stdout_of([] { vexel_dump_raw(); });
}

std::string dump_unexpected()
{
    return stdout_of([] { vexel_dump_unexpected(); });
}

using Dump = Installed;

TEST_F(Dump, RawNotation)
{
    // The cases share one installation, so none ends in E0 or E1, whose mark would spill into the
    // next. A release prints as 80+ and the code without bit 7: DF gives 80+5f, while E2 stays
    // whole.
    struct Case {
        Bytes bytes;
        const char *printed;
    } cases[] = {
        {{}, ""},
        {{0x1E, 0x9E}, "1e 80+1e "},
        {{0xE0, 0x1D}, "e0+1d "},
        {{0xE0, 0x9D}, "e0+80+1d "},
        {{0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}, "e1+1d e0+45 e1+80+1d e0+80+45 "},
        {{0xFF}, "ff "},
        {{0xE0, 0xE1, 0x1D, 0x45}, "e1+1d e0+45 "},
        {{0xFA, 0xE0, 0xFA, 0xE0, 0xFF}, "fa e0+fa e0+ff "},
        {{0x00, 0x80, 0x7F, 0xDF, 0xE2}, "00 80+00 7f 80+5f e2 "},
        {{0xE0, 0x2A, 0xE0, 0x37, 0xE0, 0xB7, 0xE0, 0xAA}, "e0+2a e0+37 e0+80+37 e0+80+2a "},
    };
    for (const auto &c : cases) {
        type(c.bytes);
        EXPECT_EQ(dump_raw(), c.printed);
        EXPECT_EQ(vexel_raw_log_pos, 0);
    }
}

/* A prefix at the end of one dump marks the first bytes of the next. */
TEST_F(Dump, PrefixMarkCarriesOver)
{
    type({0x1E, 0xE1});
    EXPECT_EQ(dump_raw(), "1e ");
    type({0x1D});
    EXPECT_EQ(dump_raw(), "e1+1d ");
    type({0x45, 0x30});
    EXPECT_EQ(dump_raw(), "e0+45 30 ");
}

TEST_F(Dump, RawLogShowsOnlyBytesSinceItWrapped)
{
    for (int i = 0; i < VEXEL_RAW_LOG_SIZE; ++i)
        type({0x1E});
    EXPECT_EQ(dump_raw(), "");
    // The position is zero here, so VEXEL_RAW_LOG_SIZE bytes bring it round to zero again and only
    // the last two, 1E and 9E, show.
    for (int i = 0; i < VEXEL_RAW_LOG_SIZE + 2; ++i)
        type({static_cast<uint8_t>(i & 1 ? 0x9E : 0x1E)});
    EXPECT_EQ(dump_raw(), "1e 80+1e ");
}

/* Bytes logged while the handler is out wait for the first dump after the next install. */
TEST_F(Dump, RawDumpNeedsTheHandler)
{
    type({0x1E});
    vexel_remove();
    vexel_decode(0x9E);
    EXPECT_EQ(dump_raw(), "");
    EXPECT_EQ(vexel_raw_log_pos, 2);
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
    EXPECT_EQ(dump_raw(), "1e 80+1e ");
}

TEST_F(Dump, UnexpectedCodesPrintedOnceWithHandlerOrWithout)
{
    EXPECT_EQ(vexel_has_unexpected(), 0);
    EXPECT_EQ(dump_unexpected(), "");
    // Six bytes make five entries: E0 DB alone leaves two, 815b and 825b.
    type({0xFA, 0x00, 0xE0, 0xDB, 0xE1, 0x2A});
    EXPECT_EQ(vexel_has_unexpected(), 1);
    vexel_remove();
    EXPECT_EQ(dump_unexpected(), "01fa 0100 815b 825b 032a ");
    EXPECT_EQ(vexel_has_unexpected(), 0);
    EXPECT_EQ(dump_unexpected(), "");
}

TEST_F(Dump, FullUnexpectedLog)
{
    for (int i = 0; i < VEXEL_UNEXPECTED_MAX + 5; ++i)
        type({0xFE});
    std::string printed = dump_unexpected();
    // An entry prints as four hex digits and a space, so the five extra codes add nothing.
    EXPECT_EQ(printed.size(), 5u * VEXEL_UNEXPECTED_MAX);
    EXPECT_EQ(printed.substr(printed.size() - 10), "01fe 01fe ");
    EXPECT_EQ(vexel_has_unexpected(), 0);
}

} /* namespace */
