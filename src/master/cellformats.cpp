/*
 * Decides from a number format's text whether it shows a date, a time or both, maps built-in
 * format indexes to the same answer, and turns a day serial into date or time text. ClassifyFormat
 * scans the format's first section into runs of date and time letters and weighs them against
 * digit placeholders. DateText counts the serial from its epoch through DaysFromCivil and
 * CivilFromDays, which convert between calendar dates and days since 1970-01-01, then prints the
 * parts the format shows.
 */
#include "master/cellformats.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `format` at `at` spells `word` (lower case), whatever its case.
bool Spells(const std::string &format, size_t at, const char *word)
{
    // Callers pass `at` below the size, so the subtraction cannot wrap, and a word that would
    // reach past the end fails instead of being read.
    const size_t length = std::strlen(word);
    if (format.size() - at < length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (Lower(format[at + i]) != word[i])
            return false;
    return true;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, and
// back (the civil-day algorithms).
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // March is taken as the first month so that a leap day falls last. Years run in 400-year eras
    // of 146097 days, and 719468 shifts the count from 0000-03-01 to 1970-01-01. Example:
    // 1970-01-01 gives y 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 =
    // 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, long long &y, unsigned &m, unsigned &d)
{
    // This is the inverse: the count is shifted back to 0000-03-01 and split into an era and a day
    // of the era. The month is found counted from March, and January and February then raise the
    // year by one.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
}

} // namespace

FormatShows ClassifyFormat(const std::string &format)
{
    // The date and time letters, one for each run of the same letter ("yyyy"
    // is one y); an elapsed time in brackets ("[h]") counts as its letter.
    std::vector<char> runs;
    // `letters` counts every date or time letter and `digits` every 0, # or ?; at the end they
    // decide whether the format shows a number.
    size_t letters = 0, digits = 0;
    char last = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = Lower(format[i]);
        char letter = 0;
        if (c == ';') {
            break;
        } else if (c == '"') {
            // Quoted text is skipped whole, and an unterminated quote ends the scan.
            const size_t end = format.find('"', i + 1);
            if (end == std::string::npos)
                break;
            i = end;
        } else if (c == '\\' || c == '_' || c == '*') {
            // The next character stands for itself (all its bytes).
            ++i;
            while (i + 1 < format.size() && (static_cast<unsigned char>(format[i + 1]) & 0xC0) == 0x80)
                ++i;
        } else if (c == '[') {
            const size_t end = format.find(']', i);
            if (end == std::string::npos)
                break;
            const std::string inside = format.substr(i + 1, end - i - 1);
            // The `!= 0` test stops strchr from matching the terminator of "hms". Only a bracket
            // holding one repeated h, m or s, such as [hh], counts; colours and locales add
            // nothing.
            if (!inside.empty() && inside[0] != 0 && std::strchr("hms", Lower(inside[0]))
                && inside.find_first_not_of(inside[0]) == std::string::npos)
                letter = Lower(inside[0]);
            i = end;
        } else if (Spells(format, i, "am/pm") || Spells(format, i, "a/p")) {
            // This leaves `i` on the marker's last character and the loop's ++i steps past it: 2
            // for a/p, 4 for am/pm.
            i += format[i + 1] == '/' ? 2 : 4;
        } else if (c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 's') {
            ++letters;
            if (c != last)
                runs.push_back(c);
            last = c;
            // Skipping the reset of `last` below makes a repeated letter such as yyyy one run.
            continue;
        } else if (c == '0' || c == '#' || c == '?') {
            ++digits;
        }
        if (letter) {
            ++letters;
            runs.push_back(letter);
        }
        last = 0;
    }
    // Example: "0.00" has 3 digits and no letters, so it shows a number; "yyyy-mm-dd" has 8
    // letters and runs y, m, d, so it shows a date.
    if (runs.empty() || digits >= letters)
        return FormatShows::Number;
    bool date = false, time = false;
    for (size_t i = 0; i < runs.size(); ++i) {
        // An m just after an h or just before an s is minutes, else a month.
        const bool minutes =
            runs[i] == 'm' && ((i > 0 && runs[i - 1] == 'h') || (i + 1 < runs.size() && runs[i + 1] == 's'));
        if (runs[i] == 'h' || runs[i] == 's' || minutes)
            time = true;
        else
            date = true;
    }
    return date && time ? FormatShows::DateAndTime : date ? FormatShows::Date : FormatShows::Time;
}

FormatShows BuiltInFormat(unsigned index, bool olderList)
{
    if (olderList)
        return index >= 12 && index <= 15   ? FormatShows::Date
               : index >= 16 && index <= 19 ? FormatShows::Time
               : index == 20                ? FormatShows::DateAndTime
                                            : FormatShows::Number;
    if ((index >= 14 && index <= 17) || (index >= 27 && index <= 31) || index == 36 || (index >= 50 && index <= 54)
        || index == 57 || index == 58)
        return FormatShows::Date;
    if ((index >= 18 && index <= 21) || (index >= 32 && index <= 35) || (index >= 45 && index <= 47) || index == 55
        || index == 56)
        return FormatShows::Time;
    return index == 22 ? FormatShows::DateAndTime : FormatShows::Number;
}

bool DateText(double serial, bool from1904, FormatShows shows, std::string &text)
{
    // 2958466 days from 1900 is the year 10000.
    if (shows == FormatShows::Number || !std::isfinite(serial) || serial < 0 || serial >= 2958466.0)
        return false;
    // Rounding to the second comes before the split into days, so a serial just under a whole day
    // reaches the next midnight. Example: 1.5 gives 129600 seconds, day 1 and second 43200.
    const long long seconds = std::llround(serial * 86400.0);
    const long long days = seconds / 86400;
    const long long second = seconds % 86400;
    // Day 0 of the 1900 epoch is no date ("1900-01-00"): a moment of it is
    // a time of day whatever the format.
    if (!from1904 && days == 0)
        shows = FormatShows::Time;
    long long year = 1900;
    unsigned month = 1, day = 0;
    // Day 60 of the 1900 epoch is the 29 February that 1900 lacked, so it is set directly. Later
    // days count from 1899-12-30 to absorb it, and earlier days count from 1899-12-31. Example:
    // serial 1 is 1900-01-01 and 61 is 1900-03-01.
    if (from1904)
        CivilFromDays(DaysFromCivil(1904, 1, 1) + days, year, month, day);
    else if (days == 60)
        month = 2, day = 29;
    else
        CivilFromDays(DaysFromCivil(1899, 12, days < 60 ? 31 : 30) + days, year, month, day);
    // The serial bound above is counted in 1900 days; counted from 1904, the same serials reach
    // four years further, past 9999.
    if (year > 9999)
        return false;
    char out[40];
    const int h = static_cast<int>(second / 3600), m = static_cast<int>(second / 60 % 60),
              s = static_cast<int>(second % 60);
    if (shows == FormatShows::Date)
        std::snprintf(out, sizeof out, "%04lld-%02u-%02u", year, month, day);
    else if (shows == FormatShows::Time)
        std::snprintf(out, sizeof out, "%02d:%02d:%02d", h, m, s);
    else
        std::snprintf(out, sizeof out, "%04lld-%02u-%02u %02d:%02d:%02d", year, month, day, h, m, s);
    text = out;
    return true;
}
