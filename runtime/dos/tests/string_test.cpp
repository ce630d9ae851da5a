/* The runtime's string and character functions against the host C library, case by case. */
#include <gtest/gtest.h>

#include <ctype.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include <string>

/* The runtime's own definitions, under names of their own beside the host's: their headers are
   the host's, already included, so only the definitions come in. */
namespace rt {
#include "ctype.cpp"
#include "string.cpp"
#include "strsearch.cpp"
#include "strdup.cpp"
#include "strerror.cpp"
}

// Every check runs one input through the runtime's function, called with rt::, and through the
// host's function, called by its plain name. The host's answer is usually the expected value, so a
// new case needs only its input. Searches are compared by the pointer or offset they return, and
// functions that write are compared over whole buffers, untouched bytes included. Where C fixes
// only the sign of a result, or only zero against non-zero, the checks reduce both sides to that.
static int sign(int v) { return (v > 0) - (v < 0); }

TEST(RuntimeString, ComparisonsMatchTheHostLibrary)
{
    // Bytes compare as unsigned char: "\xe9" (233) must sort after "a" (97), though a signed char
    // would make it -23. The "same" pair differs only after the zero at index 4, so strncmp with n
    // = 6 must still report equality.
    struct { const char *a, *b; size_t n; } cases[] = {
        {"", "", 0}, {"", "", 5}, {"abc", "abc", 3}, {"abc", "abd", 3}, {"abd", "abc", 2},
        {"ab", "abc", 5}, {"abc", "ab", 5}, {"abc", "ab", 2}, {"\xe9", "a", 1}, {"a", "\xe9", 1},
        {"same\0x", "same\0y", 6}, {"x", "y", 0},
    };
    for (auto &c : cases) {
        EXPECT_EQ(sign(rt::strcmp(c.a, c.b)), sign(strcmp(c.a, c.b))) << c.a << " " << c.b;
        EXPECT_EQ(sign(rt::strncmp(c.a, c.b, c.n)), sign(strncmp(c.a, c.b, c.n))) << c.a << " " << c.b << " " << c.n;
        // Unlike strncmp, memcmp does not stop at a zero, so m is cut to the bytes both strings
        // own, terminators included. For "ab", "abc" and 5, m becomes 3, and the zero is compared
        // with 'c'.
        size_t m = c.n < strlen(c.a) + 1 ? c.n : strlen(c.a) + 1;
        m = m < strlen(c.b) + 1 ? m : strlen(c.b) + 1;
        EXPECT_EQ(sign(rt::memcmp(c.a, c.b, m)), sign(memcmp(c.a, c.b, m))) << c.a << " " << c.b << " " << m;
    }
}

TEST(RuntimeString, SearchesMatchTheHostLibrary)
{
    static const char text[] = "a/b/c\xe9";
    // The searches convert the wanted int to char: 0xe9 and its possibly negative char form must
    // find the same byte, and 0x100 + '/' must find '/'. A wanted 0 finds the terminator.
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
    // strncpy uses only src and n. With "abc", n = 3 leaves no terminator, 4 adds exactly one and
    // 8 fills the rest with zeros.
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
        // The explicit length keeps bytes after a zero in the comparison, so missing padding or a
        // write too far shows up.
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

/* The searches of string.h over texts and sets that hit at the start, the middle, the end, never. */
TEST(RuntimeString, SpansAndSubstringsMatchTheHostLibrary)
{
    const char *texts[] = {"", "a", "abc", "abcabc", "aab", "key=value; other", "\xe9t\xe9", "  x  "};
    // Each entry serves both as a character set and as a substring: over "abcabc", "bca" spans all
    // 6 characters but is found as a substring at index 1. "abcabcd" outruns that text, so strstr
    // must stop at its end.
    const char *sets[] = {"", "a", "b", "abc", "c", "=;", " ", "\xe9", "xyz", "bca", "abcabcd"};
    for (const char *t : texts) {
        for (const char *set : sets) {
            EXPECT_EQ(rt::strspn(t, set), strspn(t, set)) << t << " / " << set;
            EXPECT_EQ(rt::strcspn(t, set), strcspn(t, set)) << t << " / " << set;
            EXPECT_EQ(rt::strpbrk(t, set), strpbrk(t, set)) << t << " / " << set;
            EXPECT_EQ(rt::strstr(t, set), strstr(t, set)) << t << " / " << set;
        }
        for (int c : {(int)'a', (int)'c', (int)'=', 0, 0xe9, (int)'q'}) {
            size_t n = strlen(t) + 1;
            // The largest k takes in the terminator, so a search for 0 succeeds only there; k = 0
            // must find nothing.
            for (size_t k = 0; k <= n; k++)
                EXPECT_EQ(rt::memchr(t, c, k), memchr(t, c, k)) << t << " " << c << " " << k;
        }
        for (size_t k = 0; k < 8; k++)
            EXPECT_EQ(rt::strnlen(t, k), strnlen(t, k)) << t << " " << k;
        EXPECT_EQ(rt::strcoll(t, "abc") > 0, strcmp(t, "abc") > 0);
    }
}

/* strtok over the same text and delimiters, token by token, the delimiters changed between calls too. */
TEST(RuntimeString, StrtokMatchesTheHostLibrary)
{
    // "key=value; x=y" splits first at "=", then at "; ", giving "key", "value" and "x=y".
    const struct { const char *text, *first, *later; } cases[] = {
        {"", " ", " "}, {"   ", " ", " "}, {"a", " ", " "}, {" a b  c ", " ", " "}, {"a,b;;c", ",;", ",;"},
        {"key=value; x=y", "=", "; "}, {"abc", "", ""}, {",,a,,", ",", ","},
    };
    for (auto &c : cases) {
        char ours[32], host[32];
        memset(ours, 'Z', sizeof ours);
        memset(host, 'Z', sizeof host);
        strcpy(ours, c.text);
        strcpy(host, c.text);
        char *o = rt::strtok(ours, c.first), *h = strtok(host, c.first);
        for (int i = 0; i < 10; i++) {
            // The two buffers have different addresses, so offsets are compared, with -1 for null.
            // Once this passes, testing o alone ends both sequences.
            ASSERT_EQ(o ? o - ours : -1, h ? h - host : -1) << c.text << " token " << i;
            if (!o)
                break;
            // A null first argument continues from the position the previous call saved, so each
            // library must keep its own.
            o = rt::strtok(0, c.later);
            h = strtok(0, c.later);
        }
        EXPECT_EQ(std::string(ours, sizeof ours), std::string(host, sizeof host)) << c.text;
        EXPECT_EQ(rt::strtok(0, " "), nullptr) << "after the end, still the end";
    }
}

TEST(RuntimeString, CatsTransformsAndCopiesMatchTheHostLibrary)
{
    for (const char *src : {"", "a", "abcdef"}) {
        for (size_t n : {(size_t)0, (size_t)1, (size_t)3, (size_t)6, (size_t)9}) {
            char ours[24], host[24];
            memset(ours, 'Z', sizeof ours);
            memset(host, 'Z', sizeof host);
            strcpy(ours, "xy");
            strcpy(host, "xy");
            EXPECT_EQ(rt::strncat(ours, src, n), ours);
            strncat(host, src, n);
            EXPECT_EQ(std::string(ours, sizeof ours), std::string(host, sizeof host)) << "strncat " << src << " " << n;

            memset(ours, 'Z', sizeof ours);
            memset(host, 'Z', sizeof host);
            // The return value is the full transformed length even when n is too small to hold it.
            EXPECT_EQ(rt::strxfrm(ours, src, n), strxfrm(host, src, n)) << src << " " << n;
            EXPECT_EQ(std::string(ours, sizeof ours), std::string(host, sizeof host)) << "strxfrm " << src << " " << n;

            // The copy is released with free, so it must come from malloc. substr also stops at
            // the string's end, which covers n = 9 on "abcdef".
            char *copy = rt::strndup(src, n);
            EXPECT_EQ(std::string(copy), std::string(src).substr(0, n));
            free(copy);
        }
        char *copy = rt::strdup(src);
        EXPECT_EQ(std::string(copy), src);
        EXPECT_NE(copy, src);
        free(copy);
    }
}

TEST(RuntimeString, StrerrorMatchesTheHostLibrary)
{
    // 200 and -3 check the text given for numbers outside the named constants.
    for (int e : {0, ENOENT, EIO, EBADF, ENOMEM, EACCES, EEXIST, EXDEV, EINVAL, EMFILE, ENOSPC, EDOM, ERANGE, 200, -3})
        EXPECT_STREQ(rt::strerror(e), strerror(e)) << e;
}

TEST(RuntimeCtype, EveryByteAndEofMatchTheHostCLocale)
{
    struct { const char *name; int (*ours)(int); int (*host)(int); } classes[] = {
        {"isdigit", rt::isdigit, isdigit}, {"isalpha", rt::isalpha, isalpha}, {"isalnum", rt::isalnum, isalnum},
        {"isspace", rt::isspace, isspace}, {"isupper", rt::isupper, isupper}, {"islower", rt::islower, islower},
        {"isxdigit", rt::isxdigit, isxdigit}, {"isprint", rt::isprint, isprint}, {"ispunct", rt::ispunct, ispunct},
        {"iscntrl", rt::iscntrl, iscntrl}, {"isgraph", rt::isgraph, isgraph},
    };
    // EOF and 0 to 255 are the whole range these functions accept.
    for (int c = EOF; c <= 255; c++) {
        for (auto &k : classes)
            EXPECT_EQ(k.ours(c) != 0, k.host(c) != 0) << k.name << " " << c;
        EXPECT_EQ(rt::toupper(c), toupper(c)) << c;
        EXPECT_EQ(rt::tolower(c), tolower(c)) << c;
    }
}
