/* The runtime's calendar conversions and strftime against the host C library with TZ=UTC, over tables and generated times. */
#include <gtest/gtest.h>

#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <string>

#include "time_conv.h"

/* The host's UTC is the runtime's local time: DOS has no time zone. */
class RuntimeTime : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

static std::string fields(const struct tm &t)
{
    char s[96];
    snprintf(s, sizeof s, "%d-%d-%d %d:%d:%d wday %d yday %d dst %d", t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour,
             t.tm_min, t.tm_sec, t.tm_wday, t.tm_yday, t.tm_isdst);
    return s;
}

/* Edges of days, months, leap years (2000 is one, 2100 would not be), and the last second time_t
   holds, then times spread evenly over the whole range by a fixed generator. */
static std::vector<int32_t> times(void)
{
    std::vector<int32_t> t = {0, 1, 59, 60, 3599, 3600, 86399, 86400, 951782399, 951782400, 951868800,
                              978307199, 978307200, 1709164800, 1709251200, 2147483646, 2147483647};
    uint32_t x = 12345;
    for (int i = 0; i < 3000; i++) {
        x = x * 1103515245u + 12345u;
        t.push_back((int32_t)(x & 0x7FFFFFFF));
    }
    return t;
}

TEST_F(RuntimeTime, SecondsToFieldsMatchTheHostsGmtime)
{
    for (int32_t s : times()) {
        struct tm ours, host;
        memset(&ours, 0x55, sizeof ours);
        rt_tm_from_seconds(s, &ours);
        time_t h = s;
        gmtime_r(&h, &host);
        EXPECT_EQ(fields(ours), fields(host)) << s;
    }
}

TEST_F(RuntimeTime, FieldsToSecondsMatchTheHostsMktime)
{
    for (int32_t s : times()) {
        struct tm t;
        rt_tm_from_seconds(s, &t);
        t.tm_wday = t.tm_yday = 99; /* ignored on the way in */
        EXPECT_EQ(rt_seconds_from_tm(&t), s);
    }
    /* Fields out of range are brought into range as the host does. */
    struct { int year, mon, mday, hour, min, sec; } cases[] = {
        {99, 11, 31, 23, 59, 61},   {100, 1, 30, 0, 0, 0},    {100, 12, 1, 0, 0, 0},  {100, -1, 1, 0, 0, 0},
        {100, 0, 0, 0, 0, 0},       {100, 0, -365, 0, 0, 0},  {101, 1, 29, 0, 0, 0},  {70, 0, 1, -1, 0, 0},
        {70, 0, 1, 0, 0, -1},       {80, 0, 1, 0, -1000000, 0}, {120, 0, 1, 24 * 366, 0, 0},
        {100, 25, 1, 0, 0, 0},      {100, -25, 1, 0, 0, 0},   {138, 0, 19, 3, 14, 7}, {138, 0, 19, 3, 14, 8},
        {69, 11, 31, 23, 59, 59},   {138, 0, 20, 0, 0, 0},    {0, 0, 1, 0, 0, 0},     {200, 0, 1, 0, 0, 0},
        {90, 5, 15, 12, 30, 86400 * 10}, {70, 0, 1, 0, 0, 2147483647},
    };
    for (auto &c : cases) {
        struct tm ours = {}, host = {};
        ours.tm_year = host.tm_year = c.year;
        ours.tm_mon = host.tm_mon = c.mon;
        ours.tm_mday = host.tm_mday = c.mday;
        ours.tm_hour = host.tm_hour = c.hour;
        ours.tm_min = host.tm_min = c.min;
        ours.tm_sec = host.tm_sec = c.sec;
        time_t h = mktime(&host);
        bool fits = h >= 0 && h <= INT32_MAX;
        int32_t s = rt_seconds_from_tm(&ours);
        SCOPED_TRACE(fields(host));
        if (!fits) {
            EXPECT_EQ(s, -1);
            continue;
        }
        EXPECT_EQ(s, (int32_t)h);
        EXPECT_EQ(fields(ours), fields(host));
    }
}

TEST_F(RuntimeTime, StrftimeMatchesTheHost)
{
    static const char *const formats[] = {
        "%a %A %b %B %h", "%c", "%C %y %Y", "%d %e %j", "%D %F %x", "%H %I %M %S %p", "%R %T %X",
        "%u %w %U %W", "%n%t%%", "plain text", "%Y-%m-%dT%H:%M:%S",
    };
    for (int32_t s : times()) {
        struct tm t;
        time_t h = s;
        gmtime_r(&h, &t);
        for (const char *f : formats) {
            char ours[128], host[128];
            size_t n = rt_strftime(ours, sizeof ours, f, &t);
            size_t m = strftime(host, sizeof host, f, &t);
            ASSERT_EQ(std::string(ours, n), std::string(host, m)) << f << " at " << s;
        }
    }
}

TEST_F(RuntimeTime, StrftimeLimitsAndOwnChoices)
{
    struct tm t;
    rt_tm_from_seconds(951782400, &t); /* 2000-02-29 00:00:00, a Tuesday */
    char buf[16];
    memset(buf, 'Z', sizeof buf);
    EXPECT_EQ(rt_strftime(buf, 11, "%Y-%m-%d", &t), 10u);
    EXPECT_STREQ(buf, "2000-02-29");
    memset(buf, 'Z', sizeof buf);
    EXPECT_EQ(rt_strftime(buf, 10, "%Y-%m-%d", &t), 0u); /* no room for the zero */
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(buf[10], 'Z'); /* nothing past max */
    EXPECT_EQ(rt_strftime(buf, 0, "x", &t), 0u);
    EXPECT_EQ(rt_strftime(buf, sizeof buf, "", &t), 0u);
    /* No time zone: %Z is empty.  A conversion it does not know is written out as it stands. */
    EXPECT_EQ(rt_strftime(buf, sizeof buf, "[%Z]%q%", &t), 5u);
    EXPECT_STREQ(buf, "[]%q%");
}
