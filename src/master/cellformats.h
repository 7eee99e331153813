#pragma once
// Dates in workbooks: a date is a number of days whose cell format shows it
// as a date or a time. Which formats do, and the text of such a number.
// Plain C++ without Qt, for the workbook reader (master/biffscan.h).
#include <string>

// What a number format shows: nothing of a date, or a date, a time of day
// or both. Only the format's first section counts; quoted and escaped
// texts, colours and locales in brackets are not part of it.
enum class FormatShows { Number, Date, Time, DateAndTime };
FormatShows ClassifyFormat(const std::string &format);

// The text of `serial`, days since the workbook's epoch (1900, whose day 60
// is the 29 February spreadsheets count, or 1904), as `shows` says:
// "yyyy-MM-dd", "HH:mm:ss" or both, to the nearest second; a moment of day
// 0 of the 1900 epoch is a time of day. False when it is no date up to the
// year 9999 (or `shows` is Number).
bool DateText(double serial, bool from1904, FormatShows shows, std::string &text);

// What a built-in format shows, by its index: those of BIFF5 and BIFF8
// workbooks (with the Chinese edition's dates and times, 27 to 36 and 50 to
// 58), or, for the worksheet files of BIFF2 to BIFF4 that list no formats
// of their own, the list those files were written with.
FormatShows BuiltInFormat(unsigned index, bool olderList);
