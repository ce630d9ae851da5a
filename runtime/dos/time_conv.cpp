/* Calendar arithmetic: days since 1970 to year, month and day and back, in the proleptic Gregorian calendar. */
#include "time_conv.h"

static const int32_t SECONDS_PER_DAY = 86400;

/* Day numbers counted in eras of 400 years from 0000-03-01, so that February ends each year. */
static int32_t days_from_civil(int32_t y, int32_t m, int32_t d)
{
    y -= m <= 2;
    int32_t era = (y >= 0 ? y : y - 399) / 400;
    int32_t yoe = y - era * 400;
    int32_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int32_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

static void civil_from_days(int32_t z, int32_t *year, int32_t *month, int32_t *day)
{
    z += 719468;
    int32_t era = (z >= 0 ? z : z - 146096) / 146097;
    int32_t doe = z - era * 146097;
    int32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int32_t mp = (5 * doy + 2) / 153;
    *day = doy - (153 * mp + 2) / 5 + 1;
    *month = mp < 10 ? mp + 3 : mp - 9;
    *year = yoe + era * 400 + (*month <= 2);
}

static void fill_date(int32_t days, struct tm *tm)
{
    int32_t y, m, d;
    civil_from_days(days, &y, &m, &d);
    tm->tm_year = (int)(y - 1900);
    tm->tm_mon = (int)(m - 1);
    tm->tm_mday = (int)d;
    tm->tm_wday = (int)((days % 7 + 11) % 7); /* 1970-01-01 was a Thursday */
    tm->tm_yday = (int)(days - days_from_civil(y, 1, 1));
    tm->tm_isdst = 0;
}

void rt_tm_from_seconds(int32_t t, struct tm *tm)
{
    int32_t days = t / SECONDS_PER_DAY;
    int32_t rest = t % SECONDS_PER_DAY;
    tm->tm_hour = (int)(rest / 3600);
    tm->tm_min = (int)(rest / 60 % 60);
    tm->tm_sec = (int)(rest % 60);
    fill_date(days, tm);
}

/* value / n rounded down, and value left as the remainder in 0 .. n - 1. */
static int32_t carry(int32_t *value, int32_t n)
{
    int32_t q = *value / n;
    *value %= n;
    if (*value < 0) {
        *value += n;
        q--;
    }
    return q;
}

int32_t rt_seconds_from_tm(struct tm *tm)
{
    /* Every field may be far out of range: the sums stay in 32 bits for fields up to some 10^6
       years' worth, and anything past 2038 is refused below. */
    int32_t sec = tm->tm_sec, min = tm->tm_min, hour = tm->tm_hour;
    int32_t mon = tm->tm_mon, year = tm->tm_year;
    if (year < -10000 || year > 10000)
        return -1;
    min += carry(&sec, 60);
    hour += carry(&min, 60);
    int32_t extra_days = carry(&hour, 24);
    year += carry(&mon, 12);
    int32_t mday = tm->tm_mday;
    if (mday < -40000000 || mday > 40000000)
        return -1;
    int32_t days = days_from_civil(year + 1900, mon + 1, 1) + (mday - 1) + extra_days;
    /* 2038-01-19 is day 24855; its 03:14:07 is the last second time_t holds. */
    if (days < 0 || days > 24855 || (days == 24855 && hour * 3600 + min * 60 + sec > 11647))
        return -1;
    tm->tm_sec = (int)sec;
    tm->tm_min = (int)min;
    tm->tm_hour = (int)hour;
    fill_date(days, tm);
    return days * SECONDS_PER_DAY + hour * 3600 + min * 60 + sec;
}
