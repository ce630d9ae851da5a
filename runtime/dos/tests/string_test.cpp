/* The runtime's string and character functions against the host C library, case by case. */
#include <gtest/gtest.h>

#include <ctype.h>
#include <string.h>

#include <string>

/* The runtime's own definitions, under names of their own beside the host's: their headers are
   the host's, already included, so only the definitions come in. */
namespace rt {
#include "ctype.cpp"
#include "string.cpp"
}

static int sign(int v) { return (v > 0) - (v < 0); }

TEST(RuntimeString, ComparisonsMatchTheHostLibrary)
{
    struct { const char *a, *b; size_t n; } cases[] = {
        {"", "", 0}, {"", "", 5}, {"abc", "abc", 3}, {"abc", "abd", 3}, {"abd", "abc", 2},
        {"ab", "abc", 5}, {"abc", "ab", 5}, {"abc", "ab", 2}, {"\xe9", "a", 1}, {"a", "\xe9", 1},
        {"same\0x", "same\0y", 6}, {"x", "y", 0},
    };
    for (auto &c : cases) {
        EXPECT_EQ(sign(rt::strcmp(c.a, c.b)), sign(strcmp(c.a, c.b))) << c.a << " " << c.b;
        EXPECT_EQ(sign(rt::strncmp(c.a, c.b, c.n)), sign(strncmp(c.a, c.b, c.n))) << c.a << " " << c.b << " " << c.n;
        size_t m = c.n < strlen(c.a) + 1 ? c.n : strlen(c.a) + 1;
        m = m < strlen(c.b) + 1 ? m : strlen(c.b) + 1;
        EXPECT_EQ(sign(rt::memcmp(c.a, c.b, m)), sign(memcmp(c.a, c.b, m))) << c.a << " " << c.b << " " << m;
    }
}

TEST(RuntimeString, SearchesMatchTheHostLibrary)
{
    static const char text[] = "a/b/c\xe9";
    const int wanted[] = {'a', '/', 'c', 'z', 0, 0xe9, (char)0xe9, 0x100 + '/'};
    for (int c : wanted) {
        EXPECT_EQ(rt::strchr(text, c), strchr(text, c)) << c;
        EXPECT_EQ(rt::strrchr(text, c), strrchr(text, c)) << c;
        EXPECT_EQ(rt::strchr("", c), strchr("", c)) << c;
        EXPECT_EQ(rt::strrchr("", c), strrchr("", c)) << c;
    }
}

/* Each copy goes into a guarded area: the same bytes as the host's, nothing past n or the zero. */
TEST(RuntimeString, CopiesMatchTheHostLibrary)
{
    struct { const char *dst_start, *src; size_t n; } cases[] = {
        {"", "", 0}, {"", "abc", 2}, {"", "abc", 3}, {"", "abc", 4}, {"", "abc", 8}, {"xy", "", 3},
        {"ab", "cd", 0}, {"ab", "cdef", 6},
    };
    for (auto &c : cases) {
        char ours[16], host[16];
        memset(ours, 'Z', sizeof ours);
        memset(host, 'Z', sizeof host);
        EXPECT_EQ(rt::strncpy(ours, c.src, c.n), ours);
        strncpy(host, c.src, c.n);
        EXPECT_EQ(std::string(ours, sizeof ours), std::string(host, sizeof host)) << "strncpy " << c.src << " " << c.n;

        memset(ours, 'Z', sizeof ours);
        memset(host, 'Z', sizeof host);
        EXPECT_EQ(rt::strcpy(ours, c.dst_start), ours);
        strcpy(host, c.dst_start);
        EXPECT_EQ(rt::strcat(ours, c.src), ours);
        strcat(host, c.src);
        EXPECT_EQ(std::string(ours, sizeof ours), std::string(host, sizeof host)) << "strcat " << c.dst_start << c.src;
    }
}

TEST(RuntimeCtype, EveryByteAndEofMatchTheHostCLocale)
{
    struct { const char *name; int (*ours)(int); int (*host)(int); } classes[] = {
        {"isdigit", rt::isdigit, isdigit}, {"isalpha", rt::isalpha, isalpha}, {"isalnum", rt::isalnum, isalnum},
        {"isspace", rt::isspace, isspace}, {"isupper", rt::isupper, isupper}, {"islower", rt::islower, islower},
        {"isxdigit", rt::isxdigit, isxdigit}, {"isprint", rt::isprint, isprint}, {"ispunct", rt::ispunct, ispunct},
        {"iscntrl", rt::iscntrl, iscntrl}, {"isgraph", rt::isgraph, isgraph},
    };
    for (int c = EOF; c <= 255; c++) {
        for (auto &k : classes)
            EXPECT_EQ(k.ours(c) != 0, k.host(c) != 0) << k.name << " " << c;
        EXPECT_EQ(rt::toupper(c), toupper(c)) << c;
        EXPECT_EQ(rt::tolower(c), tolower(c)) << c;
    }
}
