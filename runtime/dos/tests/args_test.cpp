/* The command-tail splitter: blanks and tabs, CR, empty and full tails. */
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "args.h"

// Runs rt_split_args on a hand-made command tail and returns the words, checking the bounds of
// both output arrays on the way. The tail is a length byte followed by the characters, with 'Q'
// filling the rest, so reading too far shows up as extra letters. The store and the word table
// each carry 8 spare entries with known contents, which must survive the call.
static std::vector<std::string> split(const std::string &chars, int length_byte)
{
    uint8_t tail[256];
    memset(tail, 'Q', sizeof tail);
    tail[0] = (uint8_t)length_byte;
    memcpy(tail + 1, chars.data(), chars.size());
    char store[RT_TAIL_MAX + 1 + 8];
    char *words[RT_ARGS_MAX + 1 + 8];
    memset(store, 'Z', sizeof store);
    // A non-null filler proves that the null after the last word was written by the splitter and
    // was not there before.
    for (char *&w : words)
        w = (char *)&tail; /* anything but null */
    int count = rt_split_args(tail, store, words);
    for (size_t i = RT_TAIL_MAX + 1; i < sizeof store; i++)
        EXPECT_EQ(store[i], 'Z') << "store overrun at " << i;
    EXPECT_EQ(words[count], nullptr);
    for (int i = count + 1; i < RT_ARGS_MAX + 1 + 8; i++)
        EXPECT_EQ(words[i], (char *)&tail) << "words overrun at " << i;
    return std::vector<std::string>(words, words + count);
}

struct tail_case {
    const char *name;
    std::string chars;
    int length_byte;
    std::vector<std::string> want;
};

static std::string repeat(const std::string &s, size_t n)
{
    std::string out;
    while (n--)
        out += s;
    return out;
}

TEST(RuntimeArgs, SplitsTheCommandTail)
{
    // One-letter words with single blanks between them are the most words 127 characters can hold:
    // 63 * 2 + 1 characters give 64 words.
    const std::string alternating = repeat("a ", 63) + "b"; /* 127 characters, 64 words */
    std::vector<std::string> alternating_words(63, "a");
    alternating_words.push_back("b");
    const std::string one_word = repeat("w", 127);
    // The case with a zero byte passes its size to std::string, since the literal alone would be
    // cut at that zero.
    const tail_case cases[] = {
        {"empty", "\r", 0, {}},
        {"only CR", "\r", 1, {}},
        {"one argument", " 3\r", 2, {"3"}},
        {"stray blanks and tabs", " \t one  two\t\tthree \t\r", 20, {"one", "two", "three"}},
        {"blanks only", "  \t \r", 4, {}},
        {"CR before the length", " 1\r 2 3", 7, {"1"}},
        {"zero byte ends it", std::string(" 1\0 2", 5), 5, {"1"}},
        {"ends at the length, no CR", " 12 34QQQ", 6, {"12", "34"}},
        {"full tail of words", alternating + "\r", 127, alternating_words},
        {"full tail, one word", one_word + "\r", 127, {one_word}},
        {"length byte past 127", one_word + "xyz", 255, {one_word}},
    };
    for (const tail_case &c : cases)
        EXPECT_EQ(split(c.chars, c.length_byte), c.want) << c.name;
}
